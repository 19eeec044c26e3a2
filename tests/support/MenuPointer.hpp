#pragma once

#include "core/DrawHelpers.hpp"
#include "engine/Input.hpp"
#include "interface/Button.hpp"
#include "support/TestWorld.hpp"

// Presses at points in menu units: buttons and widgets are laid out in menu units and drawn in the
// overlay, while pointers arrive in window coordinates.
class MenuPointerDriver {
  public:
    explicit MenuPointerDriver(TestWorld& world) : world_(world) {}

    eng::Vec2 window(double mx, double my) const {
        eng::Runtime& rt = world_.rt();
        const double k = MenuScale();
        return {mx * k * rt.windowWidth() / rt.overlayWidth(),
                my * k * rt.windowHeight() / rt.overlayHeight()};
    }
    // The left button down at the point for `frames` frames, then up for one frame.
    void hold(double mx, double my, int frames) {
        const eng::Vec2 w = window(mx, my);
        world_.input().mouseDown(eng::MouseButton::Left, w.x, w.y);
        world_.step(frames);
        world_.input().mouseUp(eng::MouseButton::Left, w.x, w.y);
        world_.step();
    }
    void press(double mx, double my) { hold(mx, my, 1); }

  private:
    TestWorld& world_;
};
