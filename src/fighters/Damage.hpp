#pragma once

#include "engine/Instance.hpp"

class Character;

// Life and damage: hit points, death and the corpse's countdown, what may hit it and how hard its own blows
// are. Mixed into Character.
struct Vitals {
    double hp = 100;
    double dmg = 0;
    int dead = 0;
    int deadTime = 0;
    int selfDestruct = 0;
    int hitable = 1;
    int hasHitbox = 1;
    int ghost = 0;
    int canGetHurt = 1;
    int god = 0;
    int dmgCooldown = 0;
    int canBeDodged = 1;
    int diesOnExplode = 0;
    double lastHit = -1;  // the strike id that hit it last: one hit per strike
};

// Damage and death. Instances are passed by id: the attacker may be gone (a shot outlives its shooter) and
// the defender may be destroyed while its hit resolves, so each side is looked up when it is used.

// One weapon or projectile hit on a character. 0 when the hit is refused (the defender is invulnerable or a
// ghost, the attacker is on damage cooldown) or the defender is already dead; 1 when it landed. The attacker
// of a projectile hit is the projectile's owner; kNoone when it has none.
int CharGetsHitByWeapon(eng::InstanceId attacker, eng::InstanceId defender,
                        eng::InstanceId projectile = eng::kNoone);

// Damage to a hero, from a hit or a touch. 1 when the hero took it; 0 when a plane carried it (the hit ejects
// it) or it cannot get hurt.
int PlayerReceivesDamage(eng::InstanceId hero, double damage);

// A hero striking from the air hops on, except from slams and shots; run when its blow lands.
void HeroHopsOnStrike(Character& hero);

// Damage from a status effect, shown in `colour`; it never takes a hero's last hit point.
void CharGetsEffectDamage(Character& ch, double damage, int colour);

// Damage dealt back to an enemy that hit a hero; it spares an enemy that it would kill.
void CharGetsDamageOnHit(Character& ch, double damage);

// The death of an enemy (or the wreck of a plane), run in the dying character. 0 when it was already dead,
// else 1. The killer gains the experience (none after an explosion); `counted` says whether the kill counts
// and sounds.
int EnemyDestroy(Character& self, eng::InstanceId killer, int counted);
