#pragma once

#include <string>

#include "engine/Instance.hpp"

struct Item;

// The weapon a fighter holds in its hand; its owner places it every end step (WeaponAlign) and then runs
// its per-frame update, user event 0.
class Weapon : public eng::Object<Weapon> {
  public:
    eng::InstanceId owner = eng::kNoone;
    const Item* data = nullptr;  // the melee record, shared with the catalogue
    const Item* alt = nullptr;   // the ranged record
    std::string state = "idle";
    double handAngle = 0;
    double wpnAngle = 0;
    double handRad = 0;
    double shake = 0;
    double idleWiggle = 0;
    double spin = 0;
};
