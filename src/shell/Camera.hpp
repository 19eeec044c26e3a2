#pragma once

#include "engine/Instance.hpp"

// The world view's owner; follows the focus point within the level's bounds.
class Camera : public eng::Object<Camera> {
  public:
    double leftBound = 0;
    double rightBound = 0;

    void onCreate() override;
};

// Sizes the window, the world view and the screen overlay for the platform, then sets the caller's frame
// timer 0 to one frame.
void ScaleScreen(eng::Instance& caller);
