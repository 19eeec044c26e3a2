#pragma once

#include "engine/Instance.hpp"

// A shot, thrown weapon or bomb in flight. For now it carries the fields that the shadows read.
class Projectile : public eng::Object<Projectile> {
  public:
    int hasShadow = 1;
    double altitude = 0;
    double ground = 0;
};
