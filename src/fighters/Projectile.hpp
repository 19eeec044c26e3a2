#pragma once

#include <string>
#include <string_view>

#include "engine/Instance.hpp"

// A shot, thrown weapon or bomb in flight. For now it carries the fields that the shadows and the weapons
// read.
class Projectile : public eng::Object<Projectile> {
  public:
    std::string ID = "projectileDefault";
    eng::InstanceId owner = eng::kNoone;
    double range = 1024;
    int hasShadow = 1;
    double altitude = 0;
    double ground = 0;
    double pgrav = 0.2;
    int ignoreAll = 5;
    int hitsEnemies = 1;
    int destroyOnHit = 0;
    int canBounceOffWpn = 1;
    int transferOwner = 1;
    int bouncedOffWpn = 0;
    int stray = 0;
    int homing = 0;
    double fixedDamage = 0;
};

// Fires a projectile of a kind in the name of `character` from (x, y) over `range` pixels.
Projectile* SpawnProjectile(std::string_view kind, eng::InstanceId character, double x, double y,
                            double range);
