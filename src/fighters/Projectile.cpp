#include "fighters/Projectile.hpp"

#include "fighters/Effects.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "core/Boom.hpp"
#include "core/Camera.hpp"
#include "core/Game.hpp"
#include "core/MathHelpers.hpp"
#include "core/Misc.hpp"
#include "core/Named.hpp"
#include "core/Particles.hpp"
#include "core/Singletons.hpp"
#include "core/Value.hpp"
#include "engine/Collision.hpp"
#include "engine/Runtime.hpp"
#include "fighters/Ai.hpp"
#include "fighters/BossPart.hpp"
#include "fighters/Character.hpp"
#include "fighters/Coin.hpp"
#include "fighters/Damage.hpp"
#include "fighters/Rig.hpp"
#include "fighters/Weapon.hpp"
#include "items/Items.hpp"

namespace {

const NamedSound kSoundBeam{"snd_beam"};
const NamedSound kSoundShot{"snd_shot"};
const NamedSound kSoundThrow{"snd_throw"};

constexpr double kPi = std::numbers::pi;
constexpr double kGroundLift = 16;  // bounces and landings happen this far above the ground line
constexpr double kFarOff = 1024;
constexpr double kEndless = 9999;   // a range no shot flies out of
constexpr double kTargetLift = 32;  // a homing shot aims at the body, not the feet
constexpr double kSpread = 15;
constexpr double kStrikeAhead = 64;
constexpr double kHedgehogRide = 32;
constexpr double kHeadBombLift = 64;
constexpr double kCasingOut = 48;
constexpr int kCasingDepth = -98;
constexpr double kShotGain = 0.4;

constexpr const char* kBullet = "projectileBullet";
constexpr const char* kShotgun = "projectileBulletShotgun";
constexpr const char* kToast = "projectileToast";
constexpr const char* kShuriken = "projectileShuriken";
constexpr const char* kGrenade = "projectileGrenade";
constexpr const char* kRocket = "projectileRocket";
constexpr const char* kBeam = "projectileBeam";
constexpr const char* kSnakeSpit = "projectileSnakeSpit";
constexpr const char* kBee = "projectileBee";
constexpr const char* kIceShard = "projectileIceShard";
constexpr const char* kStrike = "projectileStrike";
constexpr const char* kBone = "projectileBone";
constexpr const char* kHedgehog = "projectileHedgehog";
constexpr const char* kPumpkin = "projectilePumpkin";
constexpr const char* kShroom = "projectileShroom";
constexpr const char* kHeadBomb = "projectileHeadBomb";

// Who fires and how: the owner, the instance whose drawn angle aims the shot, and that angle turned for
// the owner's facing.
struct Shot {
    eng::Runtime& rt;
    Character* owner = nullptr;
    const eng::Instance* shooter = nullptr;
    int facing = 1;
    double angle = 0;
};

Shot shotFrom(eng::Runtime& rt, Character* owner, const eng::Instance* shooter) {
    Shot s{.rt = rt, .owner = owner, .shooter = shooter};
    if (!s.shooter && owner) {
        const eng::Instance* held = rt.find<Weapon>(owner->weapon);
        s.shooter = held ? held : owner;
    }
    s.facing = owner && owner->bdir < 0 ? -1 : 1;
    s.angle = (s.shooter ? s.shooter->angle : 0) + (s.facing < 0 ? 180 : 0);
    return s;
}

// Ignores the drawn angle, for shots that fly level whichever way the hand points.
double straightAhead(const Shot& s) {
    return s.facing > 0 ? 0 : 180;
}

eng::SpriteId spriteOf(std::string_view kind) {
    // Shots are made all through a fight; their pictures are looked up once per sprite table.
    static const std::pair<std::string_view, NamedSprite> kSprites[] = {
        {kBullet, NamedSprite{"sprite_projectile_bullet"}},
        {kToast, NamedSprite{"sprite_projectile_toast"}},
        {kShuriken, NamedSprite{"sprite_projectile_shuriken"}},
        {kGrenade, NamedSprite{"sprite_projectile_grenade"}},
        {kRocket, NamedSprite{"sprite_projectile_rocket"}},
        {kBeam, NamedSprite{"sprite_projectile_beam"}},
        {kSnakeSpit, NamedSprite{"sprite_projectile_spit"}},
        {kBee, NamedSprite{"sprite_projectile_bee"}},
        {kIceShard, NamedSprite{"sprite_projectile_ice"}},
        {kStrike, NamedSprite{"sprite_projectile_strike"}},
        {kBone, NamedSprite{"sprite_projectile_bone"}},
        {kHedgehog, NamedSprite{"sprite_projectile_hedgehog"}},
        {kPumpkin, NamedSprite{"sprite_projectile_pumpkin"}},
        {kShroom, NamedSprite{"sprite_projectile_shroom"}},
        {kHeadBomb, NamedSprite{"sprite_projectile_bomb_head"}},
    };
    for (const auto& [name, sprite] : kSprites) {
        if (name == kind) return sprite.id();
    }
    // Catches kinds with no row above, so a new kind shows this picture until it gets one.
    static const NamedSprite kDefault{"sprite_projectile_default"};
    return kDefault.id();
}

// ---- set-up by kind ----

void flies(Projectile& p, double direction, double speed) {
    p.setMotion(direction, speed);
}

// The shot neither falls nor tumbles; `spin` then draws it along its flight unless its angle is
// fixed.
void level(Projectile& p) {
    p.pgrav = 0;
    p.rotate = 0;
}

// Shots that weapons cannot bat away and whose knockback follows their flight.
void hardShot(Projectile& p) {
    p.directKb = 1;
    p.canBounceOffWpn = 0;
    // `onStep` counts this down and mayTouch refuses contacts while it is above zero, so the shot
    // first gets clear of where it was fired.
    p.ignoreAll = 2;
}

void setupBullet(Projectile& p, const Shot& s) {
    flies(p, s.angle, 16);
    level(p);
    hardShot(p);
    CameraShake(20);
}

void setupToast(Projectile& p, const Shot& s) {
    flies(p, s.angle, 14);
    p.pgrav = 0.1;
    hardShot(p);
    CameraShake(20);
}

void setupShuriken(Projectile& p, const Shot& s) {
    flies(p, s.angle + s.facing, 15);
    p.directKb = 1;
    p.ignoreAll = 2;
    if (Weapon* w = s.shooter ? s.rt.find<Weapon>(s.shooter->id) : nullptr) {
        w->handRad = 0;
        w->handAngle += 45;
    }
}

void setupGrenade(Projectile& p, const Shot& s) {
    // Lobbed 15 degrees above the aim: with a level aim, 15 facing right and 165 facing left.
    flies(p, s.angle + s.facing * 15, 12);
    p.bounces = 3;
    p.directKb = 1;
    p.ignoreAll = 2;
}

void setupRocket(Projectile& p, const Shot& s) {
    flies(p, s.angle, s.owner && s.owner->isPlayer ? 10 : 6);
    level(p);
    // Negative means no range limit, whatever range the caller passed.
    p.range = -1;
    p.yscale = s.facing;
    // Flies straight until its 30th step, then steers for 45 more. Its speed rises by 1 at both
    // ends of that stretch, so a hero's rocket goes from 10 to 11 to 12.
    p.homingIn = 30;
    p.homeFor = 45;
    p.trailIndex = cloudTrail;
    p.trailSteps = 4;
    p.stray = 1;
    p.explosive = 1;
}

void setupBeam(Projectile& p, const Shot& s) {
    // Has no speed of its own: scanBeam walks it along its direction.
    flies(p, s.angle, 0);
    level(p);
    p.beam = 1;
    p.beamStep = 58;
}

void setupSnakeSpit(Projectile& p, const Shot& s) {
    flies(p, s.angle, 14);
    p.pgrav = 0.1;
    p.rotate = 0;
    p.yscale = DirFromAngle(p.direction());
    p.kbMod = 0.2;
    p.destroyOnHit = 1;
    hardShot(p);
}

// The bees of a burst fan out: the first of each three straight, then up, then down.
double beeFan(const Shot& s) {
    static constexpr double kFan[] = {0, 10, -10};
    const auto* w = s.rt.as<Weapon>(s.shooter);
    const int shot = w ? std::max(w->rangedShots, 1) - 1 : 0;
    return kFan[shot % 3];
}

void setupBee(Projectile& p, const Shot& s) {
    flies(p, s.angle + beeFan(s), 10);
    level(p);
    p.yscale = s.facing;
    p.destroyOnHit = 1;
    p.trail = 0;
    p.homingIn = 15;
    if (s.owner && s.owner->isPlayer) p.homingTargets = TargetKind::Enemy;
    CameraShake(15);
}

void setupIceShard(Projectile& p, const Shot& s) {
    flies(p, s.angle, 14);
    level(p);
}

// The hand's blow leaves from in front of the body, wherever the hand is at the end of the swing.
void setupStrike(Projectile& p, const Shot& s) {
    flies(p, straightAhead(s), 24);
    level(p);
    if (s.owner) {
        p.x = s.owner->x + kStrikeAhead * s.facing;
        p.y = s.owner->y;
        // An enemy's blow spares enemies, and a friend's spares heroes.
        if (s.owner->isEnemy) p.hitsEnemies = 0;
        if (s.owner->isFriend) p.hitsPlayers = 0;
    }
    // `onStep` copies this into `visible`, so the blow strikes unseen.
    p.visibility = 0;
    p.destroyOnHit = 1;
    p.trail = 0;
    p.ignoreAll = 1;
}

void inFrontOfOwner(Projectile& p, const Shot& s, int layers) {
    if (s.owner) p.depth = s.owner->depth - layers;
}

void setupBone(Projectile& p, const Shot& s) {
    // A steep throw forward: 55 degrees facing right, 125 facing left.
    flies(p, 90 - s.facing * 35, 12);
    p.range = kEndless;
    p.directKb = 1;
    p.ignoreAll = 2;
    inFrontOfOwner(p, s, 2);
}

void setupHedgehog(Projectile& p, const Shot& s) {
    flies(p, straightAhead(s), 11);
    p.pgrav = 0;
    p.bounces = 3;
    // Starts above the bounce line, which lies 16 over the ground, so that the first step does not
    // count as a landing.
    p.y = p.ground - kHedgehogRide;
    p.hitsEnemies = 0;
    // The owner has to stay the hedgehog, since hedgehogReturns finds the hidden body through it.
    p.transferOwner = 0;
    p.endOffView = 1;
    p.visible = true;
    inFrontOfOwner(p, s, 2);
}

void setupPumpkin(Projectile& p, const Shot& s) {
    flies(p, s.angle, 10);
    p.bounces = 1;
    p.range = kEndless;
}

void setupShroom(Projectile& p, const Shot&) {
    // No motion is set for this kind; it comes from SpawnProjectileAtAngle's speed or from the
    // caller.
    p.range = -1;
    p.trailIndex = cloudPoison;
    p.trailSteps = 3;
    p.stray = 1;
    p.explosive = 1;
}

void setupHeadBomb(Projectile& p, const Shot& s) {
    flies(p, s.angle, 14);
    p.pgrav = 0.3;
    p.bounces = 1;
    p.range = -1;
    p.fixedDamage = 10;
    p.hitsEnemies = 1;
    p.stray = 1;
    p.trailIndex = cloudParticle;
    p.trailSteps = 4;
    // Thirty steps without contact carry the head away from the bomber before it can meet anyone.
    p.ignoreAll = 30;
    p.slowmo = 1;
}

using Setup = void (*)(Projectile&, const Shot&);

// Set up a shot by its kind; the kinds' table follows their ends.
void setupKind(Projectile& p, const Shot& s);

// The common part of every shot, then its kind's own values.
Projectile* makeShot(std::string_view kind, double x, double y, double range, const Shot& s) {
    Projectile* p = s.rt.create<Projectile>(x, y);
    p->ID = kind;
    p->sprite = spriteOf(kind);
    if (s.owner) {
        p->owner = s.owner->id;
        p->target = s.owner->target;
        p->ground = s.owner->ground;
        if (s.owner->isFollower) p->hitsPlayers = 0;
    }
    p->range = range;
    p->setDirection(s.angle);
    setupKind(*p, s);
    return p;
}

void spreadCopies(std::string_view kind, double x, double y, double range, Shot s) {
    const double straight = s.angle;
    // With the straight shot from SpawnProjectile this makes three, at 0, 15 and -15 degrees for a
    // level aim. `s` is a copy, so the caller's angle stays as it was.
    for (const double turn : {kSpread, -kSpread}) {
        s.angle = straight + turn;
        makeShot(kind, x, y, range, s);
    }
}

// The bomber's head flies in the first hero's name from above the bomber, on the bomber's floor line.
Projectile* spawnHeadBomb(Character* bomber, double x, double y, double range, Shot s) {
    s.owner = GameFirstHero(s.rt);
    Projectile* p = makeShot(kHeadBomb, x, y - kHeadBombLift, range, s);
    if (bomber) {
        p->ground = bomber->ground;
        p->depth = bomber->depth - 1;
        p->xscale = bomber->bdir;
    }
    return p;
}

// ---- casings ----

// The casing each gun throws out where it is not the common one; nullptr: the gun throws none.
struct GunCasing {
    std::string_view itemId;
    const char* sprite;
};

constexpr GunCasing kGunCasings[] = {
    {"weaponGrinder", nullptr},
    {"weaponToasterGun", nullptr},
    {"weaponBazooka", nullptr},
    {"weaponMinigun", "sprite_casing_rifle"},
    {"weaponAk47", "sprite_casing_rifle"},
    {"weaponUzi", "sprite_casing_small"},
    {"weaponPistol", "sprite_casing_small"},
    {"weaponRevolver", "sprite_casing_small"},
};

// The plane fires in its rider's name, but the casing is the plane gun's own.
const char* casingSprite(const Shot& s) {
    const Character* owner = s.owner;
    if (!owner) return nullptr;
    const eng::Runtime& rt = s.rt;
    const auto* gun = rt.as<Character>(s.shooter);
    if (owner->isVehicle || (gun && gun->isVehicle)) return "sprite_casing_rifle";
    const Weapon* w = rt.find<Weapon>(owner->weapon);
    const Item* item = w ? (w->alt ? w->alt : w->data) : nullptr;
    const std::string_view id = item ? std::string_view(item->itemId) : std::string_view();
    for (const GunCasing& casing : kGunCasings) {
        if (casing.itemId == id) return casing.sprite;
    }
    return "sprite_casing";
}

void throwCasing(const Shot& s) {
    const char* picture = casingSprite(s);
    if (!picture || !s.shooter) return;
    const auto* w = s.rt.as<Weapon>(s.shooter);
    const double out = (w ? w->tangle : s.shooter->direction()) * kPi / 180;
    eng::Random& random = s.rt.random();
    // A casing is a coin that is not one: it tumbles like a coin, never fades and is gone at its third
    // contact with the floor.
    Coin* c = s.rt.create<Coin>(s.shooter->x + kCasingOut * std::cos(out),
                                s.shooter->y - kCasingOut * std::sin(out));
    c->coin = 0;
    c->sprite = SpriteNamed(picture);
    c->ground = s.owner->ground;
    c->depth = kCasingDepth;
    c->setMotion(90 + s.facing * (12 + random.real(4)), 10 + random.real(2));
}

// ---- firing noise ----

// ---- flight ----

const eng::View& view(const Projectile& p) {
    return p.rt().view();
}

bool outOfView(const Projectile& p) {
    const eng::View& v = view(p);
    return p.x < v.x - 32 || p.x > v.x + v.w + 32 || p.y < v.y - 32 || p.y > v.y + v.h + 64;
}

bool farOff(const Projectile& p) {
    const eng::View& v = view(p);
    return p.x < v.x - kFarOff || p.x > v.x + v.w + kFarOff || p.y < v.y - kFarOff;
}

bool beamPointGone(const Projectile& p) {
    const eng::View& v = view(p);
    return p.x < v.x - 64 || p.x > v.x + v.w + 64 || p.y < v.y || p.y > p.ground;
}

std::vector<eng::InstanceId> charactersAt(eng::Runtime& rt, double x, double y) {
    std::vector<eng::InstanceId> found;
    eng::OrientedBox box;
    for (Character& c : rt.each<Character>()) {
        if (c.collisionBox(box) && eng::containsPoint(box, x, y)) found.push_back(c.id);
    }
    return found;
}

// True when the beam struck someone or was destroyed meanwhile: either way its scan is over.
bool beamStrikes(Projectile& p) {
    for (const eng::InstanceId id : charactersAt(p.rt(), p.x, p.y)) {
        Character* c = p.rt().find<Character>(id);
        if (c && ProjectileHitsCharacter(p, *c)) return true;
        if (!p.alive()) return true;
    }
    return false;
}

void beamSpark(const Projectile& p) {
    const double d = p.direction();
    // The particle type is shared between beams, so it is turned to this beam's direction just
    // before the spark is made.
    GameParticles().type(pBrizoBeam).setOrientation(d, d);
    ParticlesCreate(ps, p.x, p.y, pBrizoBeam, 1);
}

// The whole line at once: it strikes the first character along it that takes the hit, and ends there, at the
// view's edge, under its floor line or at its range (a negative range runs to the view's edge).
void scanBeam(Projectile& p) {
    const double rad = p.direction() * kPi / 180;
    // The lower limit matters: a step of 0 would test the same point without end. With a step of
    // 58 and a range of 200, the points at 0, 58, 116 and 174 are tested.
    const double stepLength = std::max(p.beamStep, 1.0);
    for (double d = 0; p.range < 0 || d < p.range; d += stepLength) {
        if (beamStrikes(p) || beamPointGone(p)) break;
        beamSpark(p);
        p.x += stepLength * std::cos(rad);
        p.y -= stepLength * std::sin(rad);
    }
    p.destroy();
}

void startHoming(Projectile& p) {
    // The step that reaches zero turns homing on but does not steer yet; `home` takes over in the
    // next one.
    if (--p.homingIn > 0) return;
    p.homing = 1;
    p.depth = -999;
    p.setSpeed(p.speed() + 1);
}

bool livingTarget(const eng::Runtime& rt, const eng::Instance* t) {
    if (const auto* c = rt.as<Character>(t)) return !c->dead;
    if (const auto* part = rt.as<BossPart>(t)) return !part->dead;
    return t != nullptr;
}

// The last living candidate on the side the shot is mirrored toward; it steers by it from the next frame.
void pickTarget(Projectile& p) {
    const int side = p.yscale < 0 ? -1 : 1;
    for (Character& c : p.rt().each<Character>()) {
        if (!c.dead && CharIsKind(c, p.homingTargets) && (c.x - p.x) * side > 0) p.target = c.id;
    }
}

// Whether there is a point to steer for. A shot whose target has gone steers for where it last stood; one
// that never had a target or a fixed point keeps its course rather than turn for the room's corner.
bool homePoint(Projectile& p) {
    if (p.homeToPos) return true;
    const eng::Instance* t = p.rt().find<eng::Instance>(p.target);
    if (t && livingTarget(p.rt(), t)) {
        p.homeToX = t->x;
        p.homeToY = t->y + kTargetLift;
        p.homeKnown = 1;
        return true;
    }
    if (p.homingTargets != TargetKind::None) pickTarget(p);
    return p.homeKnown != 0;
}

void turnToward(Projectile& p, double goal) {
    // Takes the shorter way round. On course 350 with a goal of 10 the difference is 20, so a turn
    // speed of 2 brings the shot to 352. A goal of 300 gives 310, then -50, and brings it to 348.
    double diff = NormalizedAngle(goal - p.direction());
    if (diff > 180) diff -= 360;
    p.setDirection(p.direction() + std::clamp(diff, -p.turnSpeed, p.turnSpeed));
}

void home(Projectile& p) {
    p.turnSpeed = 2;
    // Screen y grows downwards while angles grow anticlockwise, so the vertical difference is
    // taken the other way round.
    if (homePoint(p)) turnToward(p, std::atan2(p.y - p.homeToY, p.homeToX - p.x) * 180 / kPi);
    // A `homeFor` of 0 is not counted down, and homing then has no end of its own.
    if (p.homeFor > 0 && --p.homeFor == 0) {
        p.homing = 0;
        p.setSpeed(p.speed() + 1);
    }
}

void spin(Projectile& p) {
    if (p.rotate) {
        p.angle -= DirFromAngle(p.direction()) * p.speed();
    } else if (!p.fixedAngle) {
        const Misc* misc = Singleton<Misc>(p.rt());
        p.angle = p.direction() + 3 * (misc ? misc->sin01 : 0);
    }
}

void leaveTrail(const Projectile& p) {
    // Leaves a particle once every `trailSteps` steps; the lower limit of 1 keeps the remainder
    // from dividing by zero.
    if (!p.trail || p.trailIndex == eng::kNoParticleType || p.step % std::max(p.trailSteps, 1) != 0) return;
    if (p.trailIndex == pTrail) {
        const double across = p.direction() + 90;
        GameParticles().type(pTrail).setDirection(across, across);
    }
    ParticlesCreate(ps, p.x, p.y, p.trailIndex, 1);
}

// False when it landed for good.
bool meetGround(Projectile& p) {
    const double line = p.ground - kGroundLift;
    if (p.y <= line) return true;
    // A bounce keeps 80 percent of the speed, so 12 becomes 9.6 and then 7.68. Putting the shot
    // back on the line keeps the same landing from being counted twice.
    if (p.bounces > 0) {
        --p.bounces;
        p.setDirection(BounceOffAngle(p.direction(), 90));
        p.setSpeed(p.speed() * 0.8);
        p.y = line;
        return true;
    }
    // Without `grounddestroy` the shot goes on below the line.
    if (!p.grounddestroy) return true;
    p.destroy();
    return false;
}

// False when it ran out of range or, with `endOffView`, left the view. A negative range is unlimited.
bool stillFlying(Projectile& p) {
    if (p.range >= 0) {
        // At speed 16 a range of 100 lasts until the 7th step, when it falls to -12. That same
        // step ends the shot, so the negative value is not taken for an unlimited range.
        if (p.range > 0) p.range -= p.speed();
        if (p.range <= 0) return false;
    }
    return !(p.endOffView && outOfView(p));
}

// ---- hits ----

bool mayTouch(const Projectile& p, const Character& c) {
    // With `hitsEnemies` off, a shot can touch heroes alone; with `hitsPlayers` off, everyone but
    // heroes. Beams are left out here because scanBeam deals their hits itself.
    if (!p.hitsEnemies && !c.isPlayer) return false;
    if (p.ignoreAll > 0 || c.ghost || !c.hasHitbox || p.beam) return false;
    return p.hitsPlayers || !c.isPlayer;
}

bool mayTouch(const Projectile& p, const BossPart& part) {
    return part.canBeAimedAt && !part.dead && part.hasHitbox && !p.beam && p.ignoreAll <= 0 &&
           p.owner != part.id;
}

bool refused(const Character& owner, const Character& c, double strikeID) {
    // A hero's shots spare other heroes and friends. The last test keeps a shot passing through a
    // body from hurting it again in the next frame of contact, as long as `lastHit` still holds
    // its strike.
    if (owner.isPlayer && c.isPlayer && &owner != &c) return true;
    if (owner.isPlayer && c.isFriend) return true;
    return RealEqual(c.lastHit, strikeID);
}

bool takesHits(const Character& owner, const Character& c) {
    // The owner is ruled out here, since `refused` lets a hero's own shot through to the hero.
    return c.hitable && &c != &owner && !c.dead && c.god == 0;
}

void endOnContact(Projectile& p) {
    if (!p.destroyOnCollide) return;
    PartCircle(psBack, p.x, p.y, cloudParticle, 3);
    p.destroy();
}

// ---- the end of a shot ----

void hedgehogHops(Character& h, const Projectile& ball, int facing) {
    const double hop = ball.speed() * facing * 0.5;
    // Batted back by a weapon, the hedgehog is thrown from the ball's height with two full turns;
    // otherwise it hops up from the ground. A ball rolling right at speed 10 gives a sideways
    // speed of 5.
    if (ball.bouncedOffWpn) {
        h.basey = ball.y;
        RigJump(h, -5, hop);
        RigRoll(h, 720, -15 * facing);
    } else {
        h.basey = h.ground - h.heightFix + h.groundDistFix;
        RigJump(h, -5, hop);
    }
    h.kb = 1;
}

// The hedgehog was hidden while it rolled; it unrolls where the ball stopped.
void hedgehogReturns(const Projectile& ball) {
    Character* h = ball.rt().find<Character>(ball.owner);
    if (!h) return;
    const int facing = DirFromAngle(ball.direction());
    CharStateChange(*h, CharacterState::Idle);
    h->ghost = h->static_ = h->frozen = 0;
    h->visible = true;
    h->basex = ball.x;
    h->bdir = facing;
    RigRoll(*h, 310, -20 * facing);
    hedgehogHops(*h, ball, facing);
}

// A shard or a spit bursts into a tinted ring a little ahead of where it ended.
void burstRing(const Projectile& p, int colour) {
    const double rad = p.direction() * kPi / 180;
    SpellBlast* ring = p.rt().create<SpellBlast>(p.x + 16 * std::cos(rad), p.y - 16 * std::sin(rad));
    ring->blend = static_cast<eng::Color>(colour);
}

void endIceShard(const Projectile& p) {
    burstRing(p, kIceColour);
}

void endSnakeSpit(const Projectile& p) {
    burstRing(p, kPoisonColour);
}

void endPumpkin(const Projectile& p) {
    PartCircle(ps, p.x, p.y, cloudParticle, 5);
    // `hitCharacter` is set in `onCollision`, so a pumpkin that touched nobody leaves the puff
    // without a blast.
    if (p.hitCharacter) MakeBoom(p.x, p.y, 1, 0);
}

void endShroom(const Projectile& p) {
    MakeBoom(p.x, p.y, 1, 0);
}

void endHeadBomb(const Projectile& p) {
    MakeBoom(p.x, p.y, 1, 3);
}

void endRocket(const Projectile& p) {
    MakeBoom(p.x, p.y, 1, 2);
}

// The sound a kind makes when fired: a gunshot with its puff unless the kind has a sound of its own.
enum class Noise { Gunshot, Beam, Throw, Silent };

// Each kind's set-up, and what sets its shots apart where other code meets them.
struct ShotKind {
    std::string_view id;
    Setup setup;
    ProjectileTraits traits = {};
    void (*ends)(const Projectile&) = nullptr;  // what is left where it ends, besides the common end
    Noise noise = Noise::Gunshot;
};

constexpr ProjectileTraits kThrowsHigh = {.hitLift = 2};
constexpr ProjectileTraits kPoisons = {.affliction = kEffectPoison};

// A new kind needs a row here and a picture in spriteOf. A kind without a row still gets the
// common values and a gunshot's noise. In a row, `setup` must be filled in because setupKind calls
// it unchecked, while `ends` may stay null.
constexpr ShotKind kShotKinds[] = {
    {kBullet, setupBullet},
    {kToast, setupToast},
    {kShuriken, setupShuriken, {}, nullptr, Noise::Throw},
    {kGrenade, setupGrenade},
    {kRocket, setupRocket, {.hitLift = 2, .returnsHard = true}, endRocket},
    {kBeam, setupBeam, {}, nullptr, Noise::Beam},
    {kSnakeSpit, setupSnakeSpit, kPoisons, endSnakeSpit},
    {kBee, setupBee},
    {kIceShard, setupIceShard, {.affliction = kEffectIce}, endIceShard},
    {kStrike, setupStrike, {}, nullptr, Noise::Silent},
    {kBone, setupBone},
    {kHedgehog, setupHedgehog, {.alwaysDeflectable = true, .returnsHard = true}, hedgehogReturns},
    {kPumpkin, setupPumpkin, {}, endPumpkin},
    {kShroom, setupShroom, kPoisons, endShroom},
    {kHeadBomb, setupHeadBomb, kThrowsHigh, endHeadBomb},
};

const ShotKind* shotKindOf(std::string_view id) {
    for (const ShotKind& kind : kShotKinds) {
        if (kind.id == id) return &kind;
    }
    return nullptr;
}

void setupKind(Projectile& p, const Shot& s) {
    if (const ShotKind* kind = shotKindOf(p.ID)) kind->setup(p, s);
}

void kindEnds(const Projectile& p) {
    if (const ShotKind* kind = shotKindOf(p.ID); kind && kind->ends) kind->ends(p);
}

void shotNoise(std::string_view kind, const Shot& s, double x, double y) {
    const ShotKind* shot = shotKindOf(kind);
    switch (shot ? shot->noise : Noise::Gunshot) {
        case Noise::Silent:
            return;
        case Noise::Beam:
            PlaySound(kSoundBeam, kShotGain);
            return;
        case Noise::Throw:
            PlaySound(kSoundThrow, kShotGain);
            return;
        case Noise::Gunshot:
            break;
    }
    PlaySound(kSoundShot, kShotGain);
    // The puff follows the gun's own drawn angle: a gun held to the left is already drawn mirrored.
    const double a = s.shooter ? s.shooter->angle : 0;
    PartCircleInRange(ps, x, y, shotgunShot, 3, a - 30, a + 30);
}

}  // namespace

// ---- Projectile ----

void Projectile::onCreate() {
    visible = false;
    strikeID = StrikeIdNext();
    trailIndex = pTrail;
    sprite = spriteOf(ID);
    // Once per game in effect; a shot born inside a collision event starts meeting others next frame.
    rt().registerCollision<Projectile, Character>();
    rt().registerCollision<Projectile, BossPart>();
}

void Projectile::onStep() {
    if (GamePaused()) {
        // A pause stops the shot through its speed, and `lastSpeed` gives it back afterwards. That
        // value is noted at the end of a full step, hence the test for a step above 0.
        setSpeed(0);
        pausedLast_ = true;
        return;
    }
    if (pausedLast_ && step > 0) setSpeed(lastSpeed);
    pausedLast_ = false;
    if (ignoreAll > 0) --ignoreAll;
    // 270 is straight down, so this adds the shot's gravity to its flight.
    addMotion(270, pgrav);
    // Creation hides the shot and its first full step shows it, so a beam scans its line in the
    // second one and is destroyed there.
    if (beam && visible) {
        scanBeam(*this);
        return;
    }
    if (homingIn > 0) {
        startHoming(*this);
    } else if (homing) {
        home(*this);
    }
    spin(*this);
    leaveTrail(*this);
    if (!meetGround(*this)) return;
    if (!stillFlying(*this)) {
        destroy();
        return;
    }
    visible = visibility != 0;
    lastSpeed = speed();
    ++step;
    if (farOff(*this)) destroy();
}

void Projectile::onCollision(eng::Instance& other) {
    // One frame can bring several contacts, and an earlier one may already have ended the shot.
    if (!alive()) return;
    if (auto* c = rt().as<Character>(&other)) {
        if (!mayTouch(*this, *c)) return;
        ProjectileHitsCharacter(*this, *c);
        // Set for the touch itself, even when ProjectileHitsCharacter refused the hit.
        hitCharacter = 1;
    } else if (auto* part = rt().as<BossPart>(&other)) {
        if (mayTouch(*this, *part)) ProjectileHitsBossPart(*this, *part);
    }
}

void Projectile::onDestroy() {
    PartCircle(ps, x, y, pWhiteRectTiny, 6);
    kindEnds(*this);
}

void Projectile::onDraw() {
    drawSelf();
}

// ---- scripts ----

Projectile* SpawnProjectile(std::string_view kind, eng::InstanceId character, double x, double y,
                            double range, const eng::Instance* shooter) {
    eng::Runtime& rt = eng::Runtime::current();
    Character* owner = rt.find<Character>(character);
    const Shot s = shotFrom(rt, owner, shooter);
    if (kind == kHeadBomb) return spawnHeadBomb(owner, x, y, range, s);
    const std::string_view as = kind == kShotgun ? std::string_view(kBullet) : kind;
    Projectile* p = makeShot(as, x, y, range, s);
    if (kind == kShotgun || kind == kSnakeSpit) spreadCopies(as, x, y, range, s);
    if (as == kBullet || as == kToast) throwCasing(s);
    shotNoise(as, s, x, y);
    return p;
}

void SpawnProjectileAtAngle(std::string_view kind, eng::InstanceId character, double x, double y,
                            double angle, double speed) {
    eng::Runtime& rt = eng::Runtime::current();
    Shot s = shotFrom(rt, rt.find<Character>(character), nullptr);
    s.angle = angle;
    Projectile* p = makeShot(kind, x, y, 1024, s);
    p->setMotion(angle, speed);
}

int ProjectileHitsCharacter(Projectile& self, Character& character) {
    eng::Runtime& rt = self.rt();
    Character* owner = rt.find<Character>(self.owner);
    if (!owner || !character.alive() || refused(*owner, character, self.strikeID)) return 0;
    if (!takesHits(*owner, character)) return 0;
    const bool heroShot = owner->isPlayer != 0;
    const eng::InstanceId struck = character.id;
    CharGetsHitByWeapon(owner->id, struck, self.id);
    PartCircle(ps, self.x, self.y, starParticle, 6);
    if (Character* still = rt.find<Character>(struck)) {
        if (heroShot) still->god = 1;
        endOnContact(self);
    }
    return 1;
}

int ProjectileHitsBossPart(Projectile& self, BossPart& part) {
    const Character* owner = self.rt().find<Character>(self.owner);
    if (!owner || !part.alive() || RealEqual(part.lastHit, self.strikeID) || !owner->isPlayer) return 0;
    BossPartGetsHit(owner->id, part.id, self.id);
    PartCircle(ps, self.x, self.y, starParticle, 6);
    endOnContact(self);
    return 1;
}

const ProjectileTraits& ProjectileTraitsOf(const Projectile& p) {
    // Static, because the caller gets a reference that has to outlive this call.
    static constexpr ProjectileTraits kNone = {};
    const ShotKind* kind = shotKindOf(p.ID);
    return kind ? kind->traits : kNone;
}
