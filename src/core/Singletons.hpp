#pragma once

#include "engine/Runtime.hpp"

// The persistent singletons (Config, Game, Camera, Misc, Shadows, CrossPromo) and the room's LevelControl by
// type; nullptr while the one asked for does not exist yet (during start-up) or in a runtime that never
// booted the game. Handlers pass their own runtime.
template <class T>
T* Singleton(eng::Runtime& rt) {
    return rt.first<T>();
}

// The same in the game whose frame is running, for scripts that have no instance or runtime at hand.
template <class T>
T* Singleton() {
    if (!eng::Runtime::hasCurrent()) return nullptr;
    return Singleton<T>(eng::Runtime::current());
}
