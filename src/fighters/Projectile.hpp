#pragma once

#include <memory_resource>
#include <string>
#include <string_view>

#include "engine/Instance.hpp"
#include "engine/Particles.hpp"
#include "engine/Recycled.hpp"
#include "fighters/Ai.hpp"

class Character;
class BossPart;

// Every shot in flight: bullets, rockets, thrown bones, bees, the grinder's beam, the zombie hand's invisible
// strike, the rolling hedgehog, the bomber's head. `ID` (a projectile kind) picks the set-up; the flight,
// the hits and the end are shared. Angles are degrees counter-clockwise with y downward.
class Projectile : public eng::Object<Projectile> {
  public:
    std::pmr::string ID{"projectileDefault", eng::recycledMemory()};
    eng::InstanceId owner = eng::kNoone;  // hits are made in its name
    eng::InstanceId target = eng::kNoone;
    double ground = 0;    // bounces and landing happen 16 px above it
    double range = 1024;  // distance left; negative: unlimited
    double altitude = 0;  // height above `ground` as the shadow reads it
    double pgrav = 0.2;
    int rotate = 1;
    int fixedAngle = 0;
    int bounces = 0;
    int grounddestroy = 1;
    int ignoreAll = 5;  // frames during which it hits nothing and weapons ignore it
    double strikeID = 0;
    int hitsEnemies = 1;
    int hitsPlayers = 1;
    int destroyOnCollide = 1;
    int destroyOnHit = 0;
    int canBounceOffWpn = 1;
    int transferOwner = 1;
    int bouncedOffWpn = 0;
    int stray = 0;
    int explosive = 0;
    int directKb = 0;
    double kbMod = 1;
    double fixedDamage = 0;
    int homing = 0;
    int homingIn = 0;  // frames before homing starts
    int homeFor = 0;   // frames of homing left; 0: it never stops
    double turnSpeed = 2;
    TargetKind homingTargets = TargetKind::None;  // whom it may pick as target
    int homeToPos = 0;
    double homeToX = 0, homeToY = 0;
    int homeKnown = 0;  // a target has given the home point; a lost target leaves it where it stood
    int beam = 0;
    double beamStep = 58;
    int endOffView = 0;
    int trail = 1;
    eng::ParticleTypeId trailIndex = eng::kNoParticleType;
    int trailSteps = 1;
    int visibility = 1;
    int hitCharacter = 0;
    double lastSpeed = 0;
    int step = 0;
    int hasShadow = 1;
    int slowmo = 0;  // marks the bomber's head: a shot worth watching in slow motion

    void onCreate() override;
    void onStep() override;
    void onCollision(eng::Instance& other) override;
    void onDestroy() override;
    void onDraw() override;

  private:
    bool pausedLast_ = false;
};

// Fires a projectile of `kind` in the name of `character` from (x, y) over `range` pixels (negative:
// unlimited). The shooter's angle is the drawn angle of `shooter` (by default the character's weapon, or the
// character when it holds none), turned half round for a character facing left. A shotgun shot is three
// bullets (the first is returned), a snake spit three spits. A head bomb takes the bomber as `character`: it
// starts 64 px above (x, y) with the bomber's ground line, one layer in front of it, owned by the first hero.
// Callers may change fields of the result.
Projectile* SpawnProjectile(std::string_view kind, eng::InstanceId character, double x, double y,
                            double range, const eng::Instance* shooter = nullptr);
// What sets a projectile kind's shots apart where the fight code meets them, beyond the kind's set-up.
struct ProjectileTraits {
    double hitLift = 0;              // added to the upward throw of a body it hits
    int affliction = 0;              // the status effect its hits give; 0: none
    bool alwaysDeflectable = false;  // a weapon's blow turns it back whoever fired it
    bool returnsHard = false;        // turned back by a blow, it flies faster and hits for 10
};
// The traits of the shot's kind; all empty for a kind without any.
const ProjectileTraits& ProjectileTraitsOf(const Projectile& p);

// A projectile with the owner, target, ground line and facing of `character`, thrown at `angle` with
// `speed` (the dying shroomie's spores).
void SpawnProjectileAtAngle(std::string_view kind, eng::InstanceId character, double x, double y,
                            double angle, double speed);

// One hit of a projectile on a character or a boss part; 1 when it landed.
int ProjectileHitsCharacter(Projectile& self, Character& character);
int ProjectileHitsBossPart(Projectile& self, BossPart& part);
