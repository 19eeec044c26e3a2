#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Instance.hpp"

struct Item;
class BossPart;
class Character;
class Projectile;

// Weapon states, as `state` holds them.
enum class WeaponState { Idle, Windup, Charge, Strike, StrikeEnd };

// Strike kinds, as `strikeType` holds them. Nothing stores or shows them, so they carry no names.
enum class StrikeType { Default, Uppercut, BackflipUppercut, Frontflip, DownSlam, DownSlamHard, Ranged };

// The rows of the hero's combo set that its moves strike with: the two basic swings (the slams strike with
// the downswing, the uppercuts with the upswing), the dash's front flip, the backflip uppercut and the shot.
enum class StrikeRow { Downswing = 0, Upswing = 1, Frontflip = 2, BackflipUppercut = 3, Ranged = 4 };

// The row's place in a weapon's combo move tables.
constexpr int StrikeRowIndex(StrikeRow row) {
    return static_cast<int>(row);
}

// `aimat` while nothing is aimed at.
inline constexpr double kNoAim = 9999;

// A fresh strike identifier. One counter serves every weapon, projectile and dodge of the launch, so a
// victim's `lastHit` of one strike can never refuse a hit of another.
double StrikeIdNext();

// The weapon a character holds and how it may use it. Mixed into Character.
struct WeaponHold {
    eng::InstanceId weapon = eng::kNoone;
    int ranged = 0;
    double ammo = 999;
    double rangeMin = 0;
    int fixedCombo = 0;
};

// What a striking hero counts besides its body; the hero type carries it next to Character.
struct HeroStrikeState {
    int strikeCounter = 0;
    int sliding = 0;
};

// The weapon a fighter holds in its hand; its owner places it every end step (WeaponAlign) and then runs
// its per-frame update, user event 0. It is inert until its set-up (frame timer 0) has read an item.
class Weapon : public eng::Object<Weapon> {
  public:
    eng::InstanceId owner = eng::kNoone;
    const Item* data = nullptr;  // the melee record, shared with the catalogue
    const Item* alt = nullptr;   // the ranged record
    std::array<std::string, 2> ID{"itemNone", "itemNone"};
    double lvl = 0;
    std::string title;
    // The melee and the ranged look (`sprite[0]` and `sprite[1]`; `sprite` is the look shown now).
    std::array<eng::SpriteId, 2> sprites{eng::kNoSprite, eng::kNoSprite};
    std::array<double, 2> length{128, 128};
    int visibility = 1;
    int hasHitbox = 1;
    eng::InstanceId extension = eng::kNoone;
    int setup = 0;
    // A combo set named by an enemy's set-up; empty: the item's own.
    std::string comboSet;

    WeaponState state = WeaponState::Idle;
    double handAngle = 0;
    double wpnAngle = 90;
    double handRad = 56;
    double targetHandRad = 32;
    double idleHandRad = 32, windHandRad = 32, strikeHandRad = 24, handRadMod = 1;
    int adir = 1;

    // The combo move rows, index 0 to comboCount - 1.
    std::vector<double> windupAngle, windupDir, strikeAngle, strikeDir, weaponAngle, angleDir;
    std::vector<int> attackType;
    int comboCount = 0;
    std::array<int, 2> count{0, 0};
    int comboIndex = 0;
    int strikes = 0;
    int attack = 0;

    double charge = 0;
    int windTime = 0;
    int strikeTime = 0;
    double strikeTurn = 0, minTurn = 90;
    double windupSpeed = 10, strikeSpeed = 30, idleSpeed = 10;
    double weight = 1, spdMod = 1;
    int swingSmoothing = 0;
    double smoothMod = 0;
    int lock = 0;
    int freeze = 0;
    double shake = 0;
    double spin = 0, spinSpd = 12;
    int addSpin = 0;
    double idleAngle = 270, idleWeaponAngle = 80, idleWiggle = 0, idleWiggleRange = 3;
    int rangedIdleLock = 0;
    int idleTime = 0;
    int doesDamage = 0;
    double strikeID = 0;
    StrikeType strikeType = StrikeType::Default;
    std::optional<StrikeRow> lastStrike;  // none before the first `WeaponDoStrike`
    int meleeBlast = 0, meleeTrail = 1;
    bool hasTrail = false;
    int trail = 0;
    int fakeRanged = 0;
    int autoaim = 0;
    double aimat = kNoAim, aimAngleFix = 0;

    int rangedShots = 0, rangedShotsMax = 1;
    double rangedShotAngleAdd = 0, rangedShotAngleStart = 0;
    int rangedShotDelay = 5;
    std::string projectile = "projectileBullet";
    std::array<double, 2> range{512, 512};
    double ammoDrain = 1;
    double tangle = 0, tx = 0, ty = 0, tangleFix = 0;
    std::array<double, 2> strikeKbHor{3, 2}, strikeKbDir{1, -1}, strikeKbVer{-3, -2};
    int blip = 0;

    void onCreate() override;
    void onDestroy() override;
    void onAlarm(int n) override;
    void onUser(int n) override;
    void onCollision(eng::Instance& other) override;
    void onCollisionWith(Character& other);
    std::optional<eng::InstanceId> soleCollisionPartner(const Character*) const;
    void onCollisionWith(BossPart& part);
    void onCollisionWith(Projectile& shot);
    bool collisionsWanted() const override;
    void onDraw() override;
};

// A body that holds its weapon in its own drawing (`weaponDrawOnChar`) draws it with this, last of its parts.
void WeaponDrawHeld(Weapon& w);
// Collision events of weapons and tip hitboxes; every weapon registers them as it is made, and a pair
// registered again changes nothing.
void WeaponRegisterCollisions(eng::Runtime& rt);

// Run in a fighter holding a weapon: starts the strike of combo row `move` at once. 1, except for
// "strikeRanged": whether the burst has shots left after this one.
int WeaponDoStrike(Character& fighter, StrikeRow move, StrikeType strikeKind = StrikeType::Default);
// A computer fighter's virtual button: one frame of holding it, and its release (with a hop). The release
// in motion follows a forced windup and starts the swing trail. 0 while not set up or paused.
int WeaponButtonDown(Weapon& w);
int WeaponButtonRelease(Weapon& w);
int WeaponButtonReleaseInMotion(Weapon& w);
// One windup step; with a row, the forced windup of that row.
void WeaponWindup(Weapon& w, std::optional<int> row = std::nullopt);
void WeaponCharge(Weapon& w);
void WeaponStrike(Weapon& w);
void WeaponIdle(Weapon& w);
// The per-frame update (user event 0).
void WeaponUpdate(Weapon& w);
// 0 melee, 1 ranged: the attack kind a computer fighter uses now.
int WeaponAttackType(const Weapon& w);
bool WeaponHasAmmo(const Weapon& w);
void WeaponSpawnProjectile(Weapon& w);
void WeaponCalculateTipPosition(Weapon& w);
void WeaponFindTargetForRanged(Weapon& w);
void WeaponAddComboMove(Weapon& w, double windupAngle, double windupDir, double strikeAngle, double strikeDir,
                        double weaponAngle, double angleDir, int attackType);
// Set-up from the weapon's items (frame timer 0). Reads the catalogue records, never writes them.
void WeaponSetup(Weapon& w);
// Run in a non-player character: hands it the catalogue weapon of that id, set up on the next frame.
Weapon* WeaponEquip(Character& self, std::string_view itemId);
