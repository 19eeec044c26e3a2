#pragma once

#include "engine/Runtime.hpp"
#include "fighters/Npc.hpp"
#include "support/TestWorld.hpp"

// What the camp tests do on a booted run: find the camp character of a kind, and tap a point of the world
// where it shows in the window.
inline Npc* CampNpcOfKind(TestWorld& world, int kind) {
    for (Npc& npc : world.rt().each<Npc>())
        if (npc.ID.integer() == kind) return &npc;
    return nullptr;
}

inline eng::Vec2 CampWindowAt(TestWorld& world, double x, double y) {
    eng::Runtime& rt = world.rt();
    const eng::View& v = rt.view();
    return {(x - v.x) / v.w * rt.windowWidth(), (y - v.y) / v.h * rt.windowHeight()};
}

inline void CampTapAt(TestWorld& world, double x, double y) {
    const eng::Vec2 w = CampWindowAt(world, x, y);
    world.input().mouseDown(eng::MouseButton::Left, w.x, w.y);
    world.step();
    world.input().mouseUp(eng::MouseButton::Left, w.x, w.y);
    world.step();
}
