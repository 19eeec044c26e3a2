#pragma once

#include "engine/Instance.hpp"

// Draws the characters' shadows and keeps the blood decals.
class Shadows : public eng::Object<Shadows> {
  public:
    void onCreate() override { persistent = true; }
};
