/*
 * Runs a held weapon as a state machine (Idle, Windup, Charge, Strike, StrikeEnd, back to Idle)
 * that swings the hand between the angles of a table of combo rows. Set-up fills that table from
 * the item records, and nothing works before it is done. A strike begins either with the virtual
 * button, held over many frames and then released, or with WeaponDoStrike, which does the whole
 * windup in one call. The per-frame update then turns the hand to its goal, lets the blow recover
 * and eases it back to rest. Collisions count during the swing and for a few frames after it, and
 * a strike identifier shared with the victim's `lastHit` keeps one swing from hitting twice.
 */
#include "fighters/Weapon.hpp"

#include <algorithm>
#include <cmath>

#include "core/Game.hpp"
#include "core/MathHelpers.hpp"
#include "core/Misc.hpp"
#include "core/Named.hpp"
#include "core/Particles.hpp"
#include "core/Settings.hpp"
#include "core/Singletons.hpp"
#include "core/Stats.hpp"
#include "engine/Runtime.hpp"
#include "fighters/BossPart.hpp"
#include "fighters/Character.hpp"
#include "fighters/Damage.hpp"
#include "fighters/Enemy.hpp"
#include "fighters/HeroLanding.hpp"
#include "fighters/Inventory.hpp"
#include "fighters/Player.hpp"
#include "fighters/PlayerFighter.hpp"
#include "fighters/Projectile.hpp"
#include "fighters/Rig.hpp"
#include "fighters/Vehicle.hpp"
#include "fighters/WeaponHitbox.hpp"
#include "fighters/WeaponTrail.hpp"
#include "items/Items.hpp"

namespace {

const NamedSound kSoundSwing{"snd_swing"};
const NamedSound kSoundSwing2{"snd_swing2"};
const NamedSound kSoundSwing3{"snd_swing3"};

constexpr const char* kDefaultSword = "sprite_weaponSwordx";
const NamedSound kPunchSound{"snd_hit"};
const NamedSound kBlockSound{"snd_block"};
const NamedSound kEmptyGunSound{"snd_click"};
// The search for the nearest target starts from this distance, so a candidate at or beyond it is
// not chosen.
constexpr double kMaxAimDistance = 90000;

// The signed shortest difference a - b, in [-180, 180).
double angleDiff(double a, double b) {
    // Shifting by 180 before the wrap and back after it gives the short way round: for 10 and 350
    // the sum is -160, which wraps to 200 and yields 20. fmod keeps the sign of its first
    // argument, hence the correction for negative results.
    double d = std::fmod(a - b + 180, 360.0);
    if (d < 0) d += 360;
    return d - 180;
}

// Degrees counted anticlockwise with 0 to the right. The y difference is reversed because y grows
// downwards on the screen, so a point straight above gives 90.
double directionTo(double x1, double y1, double x2, double y2) {
    return std::atan2(y1 - y2, x2 - x1) * 180 / M_PI;
}

// A value that misses the limit only by rounding still counts as having reached it.
bool atLeast(double value, double limit) {
    return value > limit || RealEqual(value, limit);
}

// Looked up by id on every call, since the owner may be gone while the weapon still exists;
// callers must expect nullptr.
Character* ownerOf(const Weapon& w) {
    return w.rt().find<Character>(w.owner);
}

bool ownerIsHero(const Weapon& w) {
    const Character* o = ownerOf(w);
    return o && o->isPlayer;
}

// A weapon without an owner counts as facing right.
int facing(const Weapon& w) {
    const Character* o = ownerOf(w);
    return o && o->bdir < 0 ? -1 : 1;
}

// The row in use, kept inside the table so a weapon without the asked-for kind of row stays sane.
int row(const Weapon& w) {
    // With an empty table this still gives 0, so a caller that reads a column must first make sure
    // that hasRows holds.
    return std::clamp(w.comboIndex, 0, std::max(0, w.comboCount - 1));
}

bool hasRows(const Weapon& w) {
    return w.comboCount > 0;
}

bool rowIsRanged(const Weapon& w) {
    return w.attackType[static_cast<std::size_t>(row(w))] == 1;
}

double rowValue(const std::vector<double>& column, const Weapon& w) {
    return column[static_cast<std::size_t>(row(w))];
}

void showLook(Weapon& w, int kind) {
    w.sprite = w.sprites[static_cast<std::size_t>(kind)];
}

bool active(const Weapon& w) {
    return w.setup && !GamePaused();
}

void tipSparks(const Weapon& w, int tiny, int tiny2) {
    PartCircle(ps, w.tx, w.ty, pWhiteRectTiny, tiny);
    if (tiny2 > 0) PartCircle(ps, w.tx, w.ty, pWhiteRectTiny2, tiny2);
}

// ---- the per-frame update ----

void twirl(Weapon& w) {
    // Turns the weapon by `spinSpd` each frame until the spin is used up: 360 at 12 a frame is one
    // full turn in 30 frames.
    if (w.spin > 0) {
        w.spin -= w.spinSpd;
        w.wpnAngle += w.spinSpd;
    } else {
        w.spin = 0;
    }
}

void updateWiggle(Weapon& w) {
    // While a hero holds a ranged attack the wiggle widens with the charge, from 5 up to 10 at a
    // charge of 100, unless `rangedIdleLock` holds it still.
    const double sin01 = MiscSin01();
    if (w.attack == 1 && ownerIsHero(w)) {
        w.idleWiggle = w.rangedIdleLock ? 0 : (5 + std::min(w.charge * 0.05, 5.0)) * sin01;
    } else {
        w.idleWiggle = w.idleWiggleRange * sin01;
    }
}

// The state goes back to Idle even without an owner; with one, the fighter's own state is freed as
// well and its user event 0 runs.
void rest(Weapon& w) {
    w.state = WeaponState::Idle;
    Character* o = ownerOf(w);
    if (!o) return;
    o->fightState = FightState::Idle;
    o->eventUser(0);
}

void recover(Weapon& w) {
    // The lock runs out first and only then does the spin unwind, so a strike with added spin
    // keeps the fighter busy for the lock plus the 30 frames of the turn.
    w.shake = std::max(0.0, w.shake - 4);
    if (w.lock > 0) {
        --w.lock;
    } else {
        twirl(w);
    }
    if (w.lock == 0 && RealEqual(w.spin, 0)) rest(w);
}

void chargeStep(Weapon& w) {
    // The shake grows with the charge and stops at 10. `blip` is set once on entering Charge, so
    // the sparks show a single time per charge.
    w.shake = std::min(10.0, w.charge);
    if (!w.blip) return;
    tipSparks(w, 5, 0);
    w.blip = 0;
}

void runState(Weapon& w) {
    // Windup has no branch here: it moves only when WeaponWindup is called, which a held button
    // does once per call.
    if (w.state == WeaponState::Strike) {
        WeaponStrike(w);
    } else if (w.state == WeaponState::Charge) {
        chargeStep(w);
    } else if (w.state == WeaponState::StrikeEnd) {
        recover(w);
    } else if (w.state == WeaponState::Idle) {
        twirl(w);
        WeaponIdle(w);
    }
}

void easeHandRadius(Weapon& w) {
    if (w.state == WeaponState::Charge) w.targetHandRad = w.windHandRad;
    if (w.state == WeaponState::Idle) w.targetHandRad = w.idleHandRad;
    // Within one step of 4 the radius snaps to its target; otherwise it would swing back and forth
    // around it. In the other states the last target stays in force.
    if (std::fabs(w.targetHandRad - w.handRad) <= 4) {
        w.handRad = w.targetHandRad;
    } else {
        w.handRad += w.targetHandRad > w.handRad ? 4 : -4;
    }
}

void followAim(Weapon& w) {
    const Character* o = ownerOf(w);
    if (!w.autoaim || !o) return;
    const Character* target = w.rt().find<Character>(o->target);
    if (!target) return;
    const double d = directionTo(w.x, w.y, target->x, target->y);
    // Angles are kept as if the owner faced right, so facing left mirrors them: a direction of 150
    // is stored as 30, before the item's correction is taken off.
    w.aimat = (o->bdir >= 0 ? d : 180 - d) - w.aimAngleFix;
}

// ---- strikes ----

double strikeGoal(const Weapon& w) {
    // Only a ranged row with auto-aim follows the aim; all other strikes end at the angle of their
    // row.
    if (rowIsRanged(w) && w.autoaim) return w.aimat;
    return rowValue(w.strikeAngle, w);
}

void fireShot(Weapon& w, Character& o) {
    WeaponSpawnProjectile(w);
    o.ammo -= w.ammoDrain;
    if (!o.isPlayer) return;
    StatRunChange("propAmmo", -w.ammoDrain);
    StatUpdateStrings();
}

// Returns whether a shot was wanted but the gun was empty.
bool endRangedStrike(Weapon& w) {
    // The order matters: the hand takes its final radius, the owner places the weapon with it, and
    // only then is the tip computed, because the shot leaves from the tip.
    w.handRad = w.targetHandRad = w.strikeHandRad;
    Character* o = ownerOf(w);
    if (o) WeaponAlign(*o, true);
    WeaponCalculateTipPosition(w);
    const bool loaded = WeaponHasAmmo(w);
    if (loaded && o) {
        fireShot(w, *o);
    } else if (!loaded) {
        PlaySound(kEmptyGunSound, 0.5);
        PlaySound(kEmptyGunSound, 0.5);
    }
    if (!w.fakeRanged) tipSparks(w, 5, 3);
    w.shake = 5;
    if (w.addSpin) w.spin = 360;
    w.lock = static_cast<int>(10 * w.weight);
    w.hasTrail = true;
    return !loaded;
}

void endMeleeStrike(Weapon& w) {
    // The blast replaces the recoil. The lock stays at the 0 set by the windup, so a fighter other
    // than a hero recovers on the next update if no spin is left.
    if (w.meleeBlast) {
        SpawnProjectile("projectileStrike", w.owner, w.tx, w.ty, 64);
        return;
    }
    w.shake = 20;
    w.lock = static_cast<int>(10 * w.weight);
}

void endStrike(Weapon& w, double goal) {
    w.trail = 0;
    // The hand is put exactly on the goal before the ranged ending aligns the weapon and fires
    // from its tip.
    w.handAngle = goal;
    const bool emptyShot = rowIsRanged(w) ? endRangedStrike(w) : (endMeleeStrike(w), false);
    w.state = WeaponState::StrikeEnd;
    if (ownerIsHero(w)) {
        // `doesDamage` keeps the blow alive after the swing: 8 more updates for a hero, 2 for
        // others. The fixed lock of 10 replaces the one just derived from the weight.
        w.doesDamage = 8;
        w.lock = 10;
        WeaponTrailEndAll(w.rt());
    } else {
        w.doesDamage = 2;
    }
    ++w.strikes;
    // Melee rows take turns: with two of them the first strike selects row 1 and the second row 0
    // again. WeaponIdle restarts the count unless the owner has `fixedCombo`.
    if (w.count[0] > 0) w.comboIndex = w.strikes % w.count[0];
    // Comes last because the branches above have just opened the damage frames; an empty gun must
    // not hit with them.
    if (emptyShot) w.doesDamage = 0;
}

void swingSound(eng::Runtime& rt) {
    PlaySound(*rt.random().choose({&kSoundSwing, &kSoundSwing2, &kSoundSwing3}));
}

// The common part of both releases; true when the weapon left its charge and now strikes.
bool release(Weapon& w) {
    // A release during a swing changes nothing, so the swing isn't restarted. In the other states
    // a living owner gets its normal gravity back, even when no strike follows because the windup
    // was not finished.
    if (w.state == WeaponState::Strike) return false;
    w.strikeTime = 0;
    if (Character* o = ownerOf(w); o && !o->dead) {
        o->hang = 0;
        o->gravMod = 1;
    }
    if (w.state != WeaponState::Charge) return false;
    // A fresh identifier for each strike lets victims of the last one be hit again.
    w.strikeID = StrikeIdNext();
    swingSound(w.rt());
    w.state = WeaponState::Strike;
    w.shake = 0;
    w.windTime = 0;
    return true;
}

void hop(Weapon& w) {
    Character* o = ownerOf(w);
    if (!o || !o->onGround || o->kb) return;
    // Indexed by attack kind: by default a melee strike hops forwards at 3 and a ranged one
    // recoils backwards at 2, because its direction is -1.
    const auto kind = static_cast<std::size_t>(w.attack);
    o->dir = o->bdir * static_cast<int>(w.strikeKbDir[kind]);
    // Negative is upwards, so min picks the higher hop: for melee's -3, a speed of 10 gives -2.5
    // and -3 stays, while a speed of 20 gives -3.5 and wins.
    const double vertical = std::min(w.strikeKbVer[kind], -(1.5 + o->hSpeed * 0.1));
    RigJump(*o, vertical, o->dir * w.strikeKbHor[kind]);
}

void startTrail(Weapon& w) {
    const Character* o = ownerOf(w);
    if (!o) return;
    WeaponTrail* t = w.rt().create<WeaponTrail>(w.x, w.y);
    t->track = w.id;
    t->depth = o->depth + 1;
    const double colour = ItemProp(w.data, kPropTrailColor);
    const double width = ItemProp(w.data, kPropTrailWidth);
    const double taper = ItemProp(w.data, kPropTrailTaper);
    // A property of 0 means the item doesn't set it, and the trail keeps its own value.
    if (colour != 0) t->color = static_cast<int>(colour);
    if (width != 0) t->width = width;
    if (taper != 0) t->slim = taper;
}

// ---- the hero's ranged aim ----

double aimFromOwner(const Weapon& w, const Character& o, double direction) {
    // Each shot of a burst is turned a little further than the one before; `rangedShots` is raised
    // only after aiming, so the first shot uses the start angle alone.
    const double spread = w.rangedShotAngleStart + w.rangedShots * w.rangedShotAngleAdd;
    return (o.bdir >= 0 ? direction : 180 - direction) + o.angle + spread;
}

// The aim point is the target's base one frame ahead.
bool aimAt(Weapon& w, const Character& o) {
    eng::Runtime& rt = w.rt();
    double ax = 0, ay = 0;
    // The target id may name a fighter or a boss part, so both kinds are tried; false means that
    // it names neither any more.
    if (const Character* t = rt.find<Character>(o.target)) {
        ax = t->basex + t->hSpeed;
        ay = t->basey + t->vSpeed;
    } else if (const BossPart* p = rt.find<BossPart>(o.target)) {
        ax = p->basex + p->hSpeed;
        ay = p->basey + p->vSpeed;
    } else {
        return false;
    }
    w.aimat = aimFromOwner(w, o, directionTo(o.basex, o.basey, ax, ay));
    return true;
}

int aimRanged(Weapon& w, Character& o) {
    // Undoes the freeze that WeaponDoStrike has just set, so that a shot starts without delay.
    w.freeze = 0;
    w.autoaim = 1;
    o.roll = 0;
    // Without a target the burst fans out from 0, one `rangedShotAngleAdd` further per shot. The
    // counter is not reset here, so a new burst has to begin with `rangedShots` at 0.
    if (w.rangedShots == 0) w.aimat = 0;
    const auto* hero = dynamic_cast<HeroStrikeState*>(&o);
    // A sliding hero keeps its body angle, which aimFromOwner then adds to the aim.
    if (!hero || !hero->sliding) {
        o.angle = 0;
        o.targetAngle = 0;
    }
    o.pin = 5;
    WeaponFindTargetForRanged(w);
    if (o.target != eng::kNoone && aimAt(w, o)) {
        WeaponTrailEndFor(w.rt(), w.id);
    } else {
        w.aimat += w.rangedShotAngleAdd;
    }
    ++w.rangedShots;
    // With three shots the calls return 1, 1 and 0, so 0 marks the last shot of the burst.
    return w.rangedShots < w.rangedShotsMax ? 1 : 0;
}

// ---- ranged targets ----

bool ahead(const Character& o, double x) {
    return o.bdir >= 0 ? x > o.x : x < o.x;
}

template <class T, class Fit>
T* nearestAhead(Character& o, Fit&& fits) {
    T* best = nullptr;
    // Candidates level with the owner's x are not ahead on either side. Of two at the same
    // distance the first one met is kept; nullptr means nothing suitable lies ahead.
    double bestD = kMaxAimDistance;
    for (T& cand : o.rt().template each<T>()) {
        if (!fits(cand) || !ahead(o, cand.x)) continue;
        const double d = std::hypot(cand.x - o.x, cand.y - o.y);
        if (d < bestD) {
            best = &cand;
            bestD = d;
        }
    }
    return best;
}

// ---- set-up ----

void addRow(Weapon& w, std::array<double, 6> r, int kind) {
    // The six values are windup angle and direction, strike angle and direction, then weapon angle
    // and its direction. A direction of 1 raises the angle and -1 lowers it, so {130, 1, 260, -1,
    // ...} swings from 130 down through 0 to -100, which is 260: a turn of 230 degrees.
    WeaponAddComboMove(w, r[0], r[1], r[2], r[3], r[4], r[5], kind);
}

void addBasicSwings(Weapon& w) {
    addRow(w, {130, 1, 260, -1, 90, 1}, 0);
    addRow(w, {180, -1, 120, 1, 270, -1}, 0);
}

void addComboSet(Weapon& w, const std::string& set) {
    // The five rows must stay in the order of StrikeRow, since WeaponDoStrike uses its values as
    // indices. The ranged row comes last because WeaponWindup looks for it right after the melee
    // rows, at `count[0]`, here 4.
    if (set == kComboZombieFighter) {
        addBasicSwings(w);
        addRow(w, {140, 1, 100, -1, 90, 1}, 0);
        addRow(w, {180, -1, 180, 1, 270, -1}, 0);
        addRow(w, {355, 1, 365, 1, 0, -1}, 1);
        w.rangedIdleLock = 1;
        w.idleWiggleRange = 5;
        w.idleAngle = 110;
        w.aimAngleFix = 15;
        w.addSpin = 1;
    } else if (set == kComboOverheadSwing) {
        addRow(w, {130, 1, 260, -1, 90, 1}, 0);
    } else if (set == kComboHand) {
        // The only row is of the ranged kind, and `fakeRanged` makes WeaponAttackType choose it at
        // any distance. A `handRadMod` of 0 later makes all hand radii 0.
        addRow(w, {60, 1, 200, -1, 90, 1}, 1);
        w.handRadMod = 0;
        w.hasTrail = false;
        w.idleWiggleRange = 10;
        w.fakeRanged = 1;
    } else {
        // Any other name, the empty one included, gets three melee rows.
        addBasicSwings(w);
        addRow(w, {160, 1, 220, -1, 90, 1}, 0);
    }
}

std::string comboSetOf(const Weapon& w, bool hero) {
    // A hero has the same rows with every item, as its moves rely on them. For others a set named
    // on the weapon goes before the item's own.
    if (hero) return kComboZombieFighter;
    return w.comboSet.empty() ? w.data->wpnComboSet : w.comboSet;
}

void setUpBurst(Weapon& w, const Item& gun) {
    w.rangedShotsMax = static_cast<int>(ItemProp(&gun, kPropShots));
    if (w.rangedShotsMax > 1) {
        w.rangedShotAngleAdd = ItemProp(&gun, kPropShotAngle);
        // Shifts the fan back so that it spreads around the aim: 3 shots, a spread of 0.5 and an
        // angle of 10 start at -15, and the shots go at -15, -5 and 5.
        w.rangedShotAngleStart = -w.rangedShotsMax * ItemProp(&gun, kPropSpread) * w.rangedShotAngleAdd;
        w.rangedShotDelay = static_cast<int>(ItemProp(&gun, kPropShotDelay));
    } else {
        w.rangedShotsMax = 1;
        w.rangedShots = 0;
        w.rangedShotAngleAdd = 0;
        w.rangedShotAngleStart = 0;
        w.rangedShotDelay = 5;
    }
}

void setUpAlternate(Weapon& w, const Item& gun) {
    setUpBurst(w, gun);
    w.projectile = gun.wpnProjectile;
    w.sprites[1] = SpriteNamed(gun.wpnSpriteRanged);
    w.range[1] = gun.wpnRangedRange;
    w.length[1] = ItemProp(&gun, kPropLength);
    w.tangleFix = gun.wpnAngleFix;
    w.ammoDrain = gun.wpnAmmoDrain;
}

void setUpRangedPrimary(Weapon& w, const Item& item) {
    // Runs after setUpAlternate, so where both items are ranged the primary one's projectile,
    // look, range and angle correction win.
    w.projectile = item.wpnProjectile;
    w.sprites[1] = SpriteNamed(item.wpnSpriteRanged);
    w.range[1] = item.wpnRangedRange;
    w.tangleFix = item.wpnAngleFix;
    if (item.wpnProjectile == "projectileBone") {
        addRow(w, {200, 1, 90, -1, 90, 1}, 1);
        w.addSpin = 1;
    } else if (item.itemId == "weaponBazooka") {
        addRow(w, {360, 1, 380, 1, 10, -1}, 1);
        w.addSpin = 1;
        w.autoaim = 0;
        w.aimAngleFix = 18;
    }
}

// Set-up runs again whenever the weapon gets a new item; without this the new rows would be added
// behind the old ones and the row indices would point at the wrong moves.
void clearRows(Weapon& w) {
    w.comboCount = 0;
    w.count = {0, 0};
    for (auto* column :
         {&w.windupAngle, &w.windupDir, &w.strikeAngle, &w.strikeDir, &w.weaponAngle, &w.angleDir})
        column->clear();
    w.attackType.clear();
}

void makeTipHitbox(Weapon& w) {
    // A repeated set-up keeps the hitbox it already has.
    if (w.rt().exists(w.extension)) return;
    WeaponHitbox* box = w.rt().create<WeaponHitbox>(w.x, w.y);
    box->weapon = w.id;
    w.extension = box->id;
}

void equipDefault(Weapon& w) {
    Character* o = ownerOf(w);
    if (o) ItemEquip(*o, ItemGetById(Default("defaultCharWeapon").text()));
}

// ---- hits ----

bool striking(const Weapon& w) {
    return w.state == WeaponState::Strike || w.doesDamage > 0;
}

bool strikingPastStart(const Weapon& w) {
    // WeaponStrike counts `strikeTime` up from 0, so the first two frames of a swing don't hit by
    // sweep; the frames after the swing do.
    return (w.state == WeaponState::Strike && w.strikeTime > 2) || w.doesDamage > 0;
}

bool meleeKind(const Weapon& w) {
    return w.strikeType != StrikeType::Ranged;
}

bool faces(const Character& o, double x) {
    // A point at exactly the owner's x counts as being on its left.
    return o.bdir == (x > o.x ? 1 : -1);
}

bool unhookedOrHurtable(const Character& c) {
    return c.hookedTo == eng::kNoone || c.hookedDamage;
}

bool aimedBlow(const Weapon& w, const Character& o, const Character& victim) {
    // Needs the owner's current target and the owner turned towards it, but unlike the sweep it
    // may land from the first frame of the strike.
    return striking(w) && !RealEqual(victim.lastHit, w.strikeID) && o.target == victim.id &&
           o.bdir == o.dirToTarget;
}

void hitEnemy(Weapon& w, Character& o, Character& enemy) {
    if (!enemy.hasHitbox || enemy.isFriend || enemy.ghost || enemy.dead || !unhookedOrHurtable(enemy)) return;
    const bool fresh = !RealEqual(enemy.lastHit, w.strikeID);
    // A hero's melee sweep hits every valid enemy in front of it, another fighter's only its
    // target. The freeze halts WeaponUpdate for three frames, which holds the swing at the moment
    // of impact.
    if (meleeKind(w) && strikingPastStart(w) && fresh && faces(o, enemy.x) &&
        (o.isPlayer || o.target == enemy.id)) {
        CharGetsHitByWeapon(o.id, enemy.id);
        w.freeze = 3;
    } else if (aimedBlow(w, o, enemy)) {
        CharGetsHitByWeapon(o.id, enemy.id);
    }
}

void hitHero(Weapon& w, Character& o, Character& hero) {
    // WeaponEquip clears `hasHitbox`, so a weapon handed out by it doesn't hurt heroes by touch.
    if (o.dead || !w.hasHitbox || hero.id == o.id || o.isPlayer) return;
    if (aimedBlow(w, o, hero)) CharGetsHitByWeapon(o.id, hero.id);
}

void hitPlane(Weapon& w, Character& o, Vehicle& plane) {
    if (!plane.hitable || plane.ghost || plane.dead || !unhookedOrHurtable(plane)) return;
    // The rider is left out, so its own swings don't damage the plane it sits in.
    if (meleeKind(w) && strikingPastStart(w) && !RealEqual(plane.lastHit, w.strikeID) &&
        (o.isPlayer || o.target == plane.id) && plane.owner != o.id) {
        CharGetsHitByWeapon(o.id, plane.id);
        w.freeze = 3;
    }
}

void hitBossPart(Weapon& w, Character& o, BossPart& part) {
    if (!o.isPlayer || !part.canBeHit) return;
    Character* boss = w.rt().find<Character>(part.owner);
    // The strike is marked on the boss as well as on the part, so a swing that touches several
    // parts of one boss counts once. Both marks are set before the hit is handled.
    if (boss && RealEqual(boss->lastHit, w.strikeID)) return;
    if (!meleeKind(w) || !strikingPastStart(w) || RealEqual(part.lastHit, w.strikeID) || !faces(o, part.x))
        return;
    part.lastHit = w.strikeID;
    if (boss) boss->lastHit = w.strikeID;
    BossPartGetsHit(o.id, part.id);
}

bool deflectable(const Character& o, const Projectile& p) {
    return p.owner == o.target || p.stray || ProjectileTraitsOf(p).alwaysDeflectable ||
           (p.canBounceOffWpn && o.isPlayer);
}

void creditHero(const Character& o) {
    if (o.isPlayer) PlayerAddComboHit(o.id);
}

void smash(const Character& o, Projectile& p) {
    PartCircle(psBack, p.x, p.y, cloudParticle, 3);
    p.destroy();
    PlaySound(kPunchSound, 0.8);
    creditHero(o);
}

double deflectDirection(const Weapon& w, const Character& o) {
    // A strike that lowers the hand angle sends the shot off flat at 15 degrees, any other at 45;
    // facing left these become 165 and 135.
    const double up = w.adir == -1 ? 15 : 45;
    return o.bdir >= 0 ? up : 180 - up;
}

void knockBack(const Weapon& w, const Character& o, Projectile& p) {
    creditHero(o);
    if (o.isPlayer) StatInc("projectileDeflects");
    const double direction = deflectDirection(w, o);
    PlaySound(kPunchSound, 0.8);
    PlaySound(kBlockSound, 0.9);
    PartCircle(ps, p.x, p.y, starParticle, 6);
    p.homing = 0;
    p.pgrav = 0.2;
    double speed = p.speed() + 2;
    // Such a shot gains 6 in all, from 8 to 14 for example, and deals a fixed 10.
    if (ProjectileTraitsOf(p).returnsHard) {
        speed += 4;
        p.fixedDamage = 10;
    }
    p.setMotion(direction, speed);
    p.bouncedOffWpn = 1;
    if (p.transferOwner) p.owner = o.id;
    p.hitsEnemies = o.isPlayer ? 1 : 0;
    const double rad = direction * M_PI / 180;
    // The shot is moved 32 pixels along its new path, and hitProjectile skips it while `ignoreAll`
    // is not 0, so the same swing doesn't catch it again at once.
    p.x += 32 * std::cos(rad);
    p.y -= 32 * std::sin(rad);
    p.ignoreAll = 20;
}

void hitProjectile(Weapon& w, Character& o, Projectile& p) {
    // Only melee attacks meet projectiles. A shot that can be both destroyed and bounced is
    // destroyed.
    if (p.ignoreAll != 0 || !striking(w) || w.attack != 0 || !deflectable(o, p)) return;
    if (p.destroyOnHit) {
        smash(o, p);
    } else if (p.canBounceOffWpn) {
        knockBack(w, o, p);
    }
}

void hitCharacter(Weapon& w, Character& o, Character& other) {
    // A plane is a Character too, so it has to be tested first to get its own rules.
    if (w.rt().isA<Vehicle>(other)) {
        hitPlane(w, o, static_cast<Vehicle&>(other));
    } else if (w.rt().isA<Player>(other)) {
        hitHero(w, o, other);
    } else if (other.isEnemy) {
        hitEnemy(w, o, other);
    }
}

// The game's strike counter, in its runtime. It counts up from far above ten times any instance id, so that
// identifiers still derived from instance ids never meet these.
struct StrikeIds {
    double next = 1e12;
};

}  // namespace

double StrikeIdNext() {
    // Doubles hold whole numbers exactly up to about 9e15, so counting up by 1 from 1e12 keeps the
    // identifiers distinct.
    return ++eng::Runtime::current().gameData<StrikeIds>().next;
}

// ---- handlers ----

void Weapon::onCreate() {
    // Stays hidden until the set-up has given it its real look.
    visible = false;
    strikeID = StrikeIdNext();
    sprites = {SpriteNamed(kDefaultSword), SpriteNamed(kDefaultSword)};
    sprite = sprites[0];
    WeaponRegisterCollisions(rt());
}

void Weapon::onDestroy() {
    // The tip hitbox belongs to this weapon and goes with it.
    if (eng::Instance* box = rt().find(extension)) box->destroy();
}

void Weapon::onAlarm(int n) {
    if (n == 0) WeaponSetup(*this);
}

void Weapon::onUser(int n) {
    if (n == 0) WeaponUpdate(*this);
}

void Weapon::onCollision(eng::Instance& other) {
    if (auto* ch = rt().as<Character>(&other)) {
        onCollisionWith(*ch);
    } else if (auto* part = rt().as<BossPart>(&other)) {
        onCollisionWith(*part);
    } else if (auto* shot = rt().as<Projectile>(&other)) {
        onCollisionWith(*shot);
    }
}

void Weapon::onCollisionWith(Character& other) {
    if (Character* o = ownerOf(*this); o && setup) hitCharacter(*this, *o, other);
}

// In a crowd a striking weapon meets many fighters, yet any owner's but a hero's strikes only the owner's
// target (see hitCharacter), so only that one is tested.
std::optional<eng::InstanceId> Weapon::soleCollisionPartner(const Character*) const {
    const Character* o = ownerOf(*this);
    if (!o) return eng::kNoone;
    // nullopt sets no limit, because a hero's sweep may hit several enemies at once.
    if (o->isPlayer) return std::nullopt;
    return o->target;
}

void Weapon::onCollisionWith(BossPart& part) {
    if (Character* o = ownerOf(*this); o && setup) hitBossPart(*this, *o, part);
}

void Weapon::onCollisionWith(Projectile& shot) {
    if (Character* o = ownerOf(*this); o && setup) hitProjectile(*this, *o, shot);
}

// Every blow, deflection and smash asks for a strike under way; a weapon at rest touches nothing, and in
// a crowd most weapons are at rest.
bool Weapon::collisionsWanted() const {
    return setup && striking(*this);
}

// A weapon its owner draws as part of its body is left to that drawing, so it shows in the body's layer.
void Weapon::onDraw() {
    const Character* o = ownerOf(*this);
    if (!o || !o->inView || o->weaponDrawOnChar) return;
    drawSelf();
}

void WeaponDrawHeld(Weapon& w) {
    if (w.visible) w.drawSelf();
}

void WeaponRegisterCollisions(eng::Runtime& rt) {
    rt.registerCollision<Weapon, Character>();
    rt.registerCollision<Weapon, BossPart>();
    rt.registerCollision<Weapon, Projectile>();
    rt.registerCollision<WeaponHitbox, Character>();
}

// ---- scripts ----

void WeaponUpdate(Weapon& w) {
    const Character* o = ownerOf(w);
    if (!w.setup || !o || o->frozen) return;
    // Done before the freeze check, so the tip and its hitbox keep following the hand while the
    // swing stands still. Everything below waits, the countdown of the damage frames included.
    WeaponCalculateTipPosition(w);
    if (w.freeze > 0) {
        --w.freeze;
        return;
    }
    // Counted down before the state runs, so the frames granted by a strike that ends in this
    // update are not shortened by it.
    if (w.doesDamage > 0) --w.doesDamage;
    if (o->bdir < 0) w.tangle = w.angle + 180 + w.tangleFix * o->bdir;
    updateWiggle(w);
    runState(w);
    easeHandRadius(w);
    // Has to follow runState, whose steps set the shake.
    if (w.attack == 1) w.shake = 0;
    followAim(w);
}

void WeaponWindup(Weapon& w, std::optional<int> forcedRow) {
    if (!hasRows(w)) return;
    w.strikeTurn = 0;
    w.smoothMod = 0;
    // A forced row skips the turning: the hand jumps to its windup pose and the state to Charge
    // within this call, even out of a running strike.
    if (forcedRow) {
        w.comboIndex = std::clamp(*forcedRow, 0, w.comboCount - 1);
        w.attack = w.attackType[static_cast<std::size_t>(w.comboIndex)];
        showLook(w, w.attack);
    } else {
        w.attack = WeaponAttackType(w);
    }
    // A ranged attack starts at the first row behind the melee ones. If there is no ranged row,
    // that index lies past the end and the next line brings it back to the last row.
    if (w.attack == 1 && w.comboIndex < w.count[0]) w.comboIndex = w.count[0];
    w.comboIndex = row(w);
    double goal = rowValue(w.windupAngle, w);
    if (w.attack == 1 && w.autoaim && !RealEqual(w.aimat, kNoAim)) goal = w.aimat;
    const double holdAngle = rowValue(w.weaponAngle, w);
    if (std::fabs(angleDiff(w.wpnAngle, holdAngle)) >= 10) w.wpnAngle += 10 * rowValue(w.angleDir, w);
    const double step = w.windupSpeed * w.spdMod;
    // One step per call: from a hand angle of 270 to 130 in direction 1, at 10 a step, the hand
    // turns 220 degrees in 22 calls and the 23rd snaps it into place and begins the charge.
    if (!forcedRow && atLeast(std::fabs(angleDiff(w.handAngle, goal)), step)) {
        w.adir = static_cast<int>(rowValue(w.windupDir, w));
        w.handAngle += step * w.adir;
        w.state = WeaponState::Windup;
        ++w.windTime;
    } else {
        w.handAngle = goal;
        w.wpnAngle = holdAngle;
        w.state = WeaponState::Charge;
        w.charge = 0;
        w.blip = 1;
    }
    showLook(w, w.attack);
    w.lock = 0;
}

void WeaponCharge(Weapon& w) {
    ++w.charge;
    if (hasRows(w)) showLook(w, w.attackType[static_cast<std::size_t>(row(w))]);
}

int WeaponButtonDown(Weapon& w) {
    if (!active(w)) return 0;
    // During Strike and StrikeEnd holding the button has no effect, yet the result is still 1.
    if (w.state == WeaponState::Idle || w.state == WeaponState::Windup) {
        WeaponWindup(w);
    } else if (w.state == WeaponState::Charge) {
        WeaponCharge(w);
    }
    return 1;
}

int WeaponButtonRelease(Weapon& w) {
    if (!active(w)) return 0;
    if (release(w)) hop(w);
    return 1;
}

int WeaponButtonReleaseInMotion(Weapon& w) {
    if (!active(w)) return 0;
    // release comes first in the test because it performs the release. When it is true the weapon
    // came from Charge, so there is a row to read.
    if (release(w) && !rowIsRanged(w) && w.hasTrail) startTrail(w);
    return 1;
}

void WeaponStrike(Weapon& w) {
    if (!hasRows(w)) return;
    ++w.strikeTime;
    w.adir = static_cast<int>(rowValue(w.strikeDir, w));
    w.hasTrail = !rowIsRanged(w) && w.meleeTrail;
    w.trail = 1;
    const double goal = strikeGoal(w);
    // With smoothing the swing gathers speed over ten frames: the factor goes 0.1, 0.2 and so on
    // up to 1, which turns a step of 30 into 3, 6, 9 and so on. The windup puts it back to 0.
    w.smoothMod = w.swingSmoothing ? std::min(1.0, std::max(0.1, w.smoothMod + 0.1)) : 1;
    const double step = w.strikeSpeed * w.spdMod * MiscSpd() * w.smoothMod;
    const bool far = atLeast(std::fabs(angleDiff(goal, w.handAngle)), step);
    // A melee swing must turn by more than `minTurn` before it may end. The hero's row from 180 to
    // 180 starts on its goal; without this rule it would end at once, with it the hand makes a
    // full circle.
    const bool tooShort = !rowIsRanged(w) && (w.strikeTurn < w.minTurn || RealEqual(w.strikeTurn, w.minTurn));
    if (far || tooShort) {
        w.handAngle += step * w.adir;
        w.strikeTurn += step;
    } else {
        endStrike(w, goal);
    }
}

void WeaponIdle(Weapon& w) {
    const double step = w.idleSpeed * w.spdMod;
    const bool handFar = atLeast(std::fabs(angleDiff(w.idleAngle, w.handAngle)), step);
    const bool holdFar = std::fabs(angleDiff(w.idleWeaponAngle, w.wpnAngle)) >= 20;
    if (handFar) {
        w.handAngle += step * AngleDirection(w.handAngle, w.idleAngle);
        ++w.idleTime;
    }
    if (holdFar) w.wpnAngle += 20 * AngleDirection(w.wpnAngle, w.idleWeaponAngle);
    // Both angles snap to rest only when both are close, so the one that arrives first waits for
    // the other.
    if (!handFar && !holdFar) {
        w.handAngle = w.idleAngle;
        w.wpnAngle = w.idleWeaponAngle;
        w.idleTime = 0;
    }
    showLook(w, 0);
    w.shake = 0;
    w.charge = 0;
    w.windTime = 0;
    const Character* o = ownerOf(w);
    // `fixedCombo` keeps the combo position through the rest; otherwise the next attack starts
    // again at row 0.
    if (o && o->fixedCombo) return;
    w.comboIndex = 0;
    w.strikes = 0;
}

int WeaponAttackType(const Weapon& w) {
    if (!w.setup) return 0;
    if (w.fakeRanged) return 1;
    const Character* o = ownerOf(w);
    // Without an owner the distance counts as very large, so ranged rows are used if there are
    // any.
    const double dist = o ? o->distToTarget : 99999;
    // A fighter marked as ranged shoots inside its own band of distances, where a `rangeMin` of 0
    // means no lower limit. Failing that, the weapon's melee range decides: with 512, a target at
    // 400 gets a blow and one at 600 a shot if a ranged row exists.
    if (o && o->ranged && dist < o->range && (RealEqual(o->rangeMin, 0) || o->rangeMin < dist)) return 1;
    if (w.count[1] == 0 || dist <= w.range[0]) return 0;
    return 1;
}

bool WeaponHasAmmo(const Weapon& w) {
    const Game* game = Singleton<Game>(w.rt());
    // With ammunition switched off in the game every weapon counts as loaded, even one without an
    // owner.
    if (game && !game->ammo) return true;
    const Character* o = ownerOf(w);
    return o && atLeast(o->ammo, w.ammoDrain);
}

void WeaponSpawnProjectile(Weapon& w) {
    SpawnProjectile(w.projectile, w.owner, w.tx, w.ty, w.range[1]);
}

void WeaponCalculateTipPosition(Weapon& w) {
    const int f = facing(w);
    const double fix = w.attack == 1 ? w.tangleFix : 0;
    // Facing left turns the direction by 180 and flips the sign of the correction: at angle 0
    // without correction, a length of 128 puts the tip 128 pixels to the left.
    w.tangle = w.angle + fix * f + (f < 0 ? 180 : 0);
    const double rad = w.tangle * M_PI / 180;
    const double reachOfLook = w.length[static_cast<std::size_t>(w.attack == 1 ? 1 : 0)];
    w.tx = w.x + std::cos(rad) * reachOfLook;
    w.ty = w.y - std::sin(rad) * reachOfLook;
    if (WeaponHitbox* box = w.rt().find<WeaponHitbox>(w.extension)) {
        box->x = w.tx;
        box->y = w.ty;
    }
}

void WeaponFindTargetForRanged(Weapon& w) {
    Character* o = ownerOf(w);
    if (!o) return;
    // The old target is dropped first, so the owner has none if nothing lies ahead. Enemies go
    // before boss parts, even when a part is nearer.
    o->target = eng::kNoone;
    if (Enemy* e = nearestAhead<Enemy>(*o, [](const Enemy& c) { return c.canBeAimedAt && !c.dead; })) {
        o->target = e->id;
    } else if (BossPart* p =
                   nearestAhead<BossPart>(*o, [](const BossPart& c) { return c.canBeAimedAt != 0; })) {
        o->target = p->id;
    }
}

void WeaponAddComboMove(Weapon& w, double windupAngle, double windupDir, double strikeAngle, double strikeDir,
                        double weaponAngle, double angleDir, int attackType) {
    // All columns grow together, since one index reads them all. Any kind other than 1 is stored
    // as melee.
    w.windupAngle.push_back(windupAngle);
    w.windupDir.push_back(windupDir);
    w.strikeAngle.push_back(strikeAngle);
    w.strikeDir.push_back(strikeDir);
    w.weaponAngle.push_back(weaponAngle);
    w.angleDir.push_back(angleDir);
    w.attackType.push_back(attackType == 1 ? 1 : 0);
    ++w.count[static_cast<std::size_t>(attackType == 1 ? 1 : 0)];
    ++w.comboCount;
}

int WeaponDoStrike(Character& fighter, StrikeRow move, StrikeType strikeKind) {
    Weapon* w = fighter.rt().find<Weapon>(fighter.weapon);
    if (!w || !w->setup) return 0;
    const bool ranged = strikeKind == StrikeType::Ranged;
    if (!ranged) fighter.spam += 20;
    w->strikeType = strikeKind;
    // Ends the damage frames of the strike before, so they can't carry over into this one.
    w->doesDamage = 0;
    w->freeze = 2;
    // Aiming comes before the windup, which already reads `aimat` and `autoaim`. The forced windup
    // then reaches Charge, the only state from which the release starts a strike.
    const int result = ranged ? aimRanged(*w, fighter) : 1;
    WeaponWindup(*w, StrikeRowIndex(move));
    WeaponButtonReleaseInMotion(*w);
    w->lastStrike = move;
    if (auto* hero = dynamic_cast<HeroStrikeState*>(&fighter)) ++hero->strikeCounter;
    return result;
}

void WeaponSetup(Weapon& w) {
    clearRows(w);
    if (!w.data) {
        // Without an item the owner is given the default one and this run ends before marking the
        // weapon as ready.
        equipDefault(w);
        return;
    }
    const Item& item = *w.data;
    const bool hero = ownerIsHero(w);
    w.ID[0] = item.itemId;
    if (w.alt) w.ID[1] = w.alt->itemId;
    if (hero) makeTipHitbox(w);
    w.length[0] = ItemProp(&item, kPropLength);
    w.length[1] = w.length[0];
    // The combo set goes first: the ranged items below may append rows of their own, and these
    // must stand behind the melee rows.
    addComboSet(w, comboSetOf(w, hero));
    w.sprites[0] = SpriteNamed(item.wpnSpriteMelee);
    if (w.alt && w.alt->wpnRanged) setUpAlternate(w, *w.alt);
    if (item.wpnRanged) setUpRangedPrimary(w, item);
    // Comes after both items have set their looks, because fighters other than heroes show the
    // enemy versions instead.
    if (!hero) {
        w.sprites[1] = SpriteNamed(item.wpnSpriteRangedEnemy);
        w.sprites[0] = SpriteNamed(item.wpnSpriteMeleeEnemy);
    }
    // A weight of 0 or less counts as 1, which also keeps the division below valid. A weight of 2
    // halves the turning speeds and doubles the lock to 20 frames.
    w.weight = item.wpnWeight > 0 ? item.wpnWeight : 1;
    w.spdMod = 1 / w.weight;
    // Must be set before WeaponAttackType is asked, which answers 0 for a weapon that isn't set
    // up.
    w.setup = 1;
    showLook(w, WeaponAttackType(w));
    // Computed after the combo set, which may have changed `handRadMod`.
    w.idleHandRad = 32 * w.handRadMod;
    w.windHandRad = 32 * w.handRadMod;
    w.strikeHandRad = 24 * w.handRadMod;
    if (w.visibility) w.visible = true;
}

Weapon* WeaponEquip(Character& self, std::string_view itemId) {
    Weapon* w = self.rt().find<Weapon>(self.weapon);
    // A weapon already in hand is kept and only given the new item, so its id stays valid for
    // whoever holds it.
    if (!w) {
        w = self.rt().create<Weapon>(self.x, self.y);
        w->owner = self.id;
        w->autoaim = 0;
        self.weapon = w->id;
    }
    w->data = ItemGetById(itemId);
    // The set-up runs from this timer; until then the weapon stays hidden.
    w->alarm[0] = 1;
    w->depth -= 1;
    w->visible = false;
    w->hasHitbox = 0;
    w->meleeTrail = 0;
    return w;
}
