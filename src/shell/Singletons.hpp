#pragma once

#include "engine/Runtime.hpp"

// The persistent singletons (Config, Game, Camera, Misc, Shadows, CrossPromo) by type; nullptr while the
// one asked for does not exist yet (during start-up) or in a runtime that never booted the game.
template <class T>
T* Singleton() {
    if (!eng::Runtime::hasCurrent()) return nullptr;
    return eng::Runtime::current().first<T>();
}
