#pragma once

#include "engine/Instance.hpp"

// A piece of a boss that the hero sees, strikes and is hurt by; its brain (`owner`) holds the hit points.
class BossPart : public eng::Object<BossPart> {
  public:
    eng::InstanceId owner = eng::kNoone;
    int dead = 0;
    int hasHitbox = 1;
    int canBeHit = 1;
    int canBeAimedAt = 0;
    int canBeDodged = 1;     // a somersaulting hero passes through
    int doesBodyDamage = 0;  // touching it hurts the hero
    double damage = 5;       // taken from a touched hero, times the preset's enemy damage
    double kbPower = 1;      // how hard a touch throws the hero back
    double strikeID = 0;     // a new value lets the next touch hurt again
    double lastHit = -1;
    double basex = 0, basey = 0;
    double hSpeed = 0, vSpeed = 0;
};

// A blow or shot of a hero on a part; the hit goes to the brain.
void BossPartGetsHit(eng::InstanceId attacker, eng::InstanceId part,
                     eng::InstanceId projectile = eng::kNoone);
