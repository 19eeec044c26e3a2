/*
 * Runs the computer fighters' decisions. RigTrackObject chooses a target and measures it, then
 * CharStateStep runs the step of the current state, which sets the wanted speed `thSpeed` and
 * works the weapon. Idle is the hub: once its pause is over, CharStateChoose moves on to Track,
 * Dodge or Fight, and those steps can fall back to it. Targeting has to come first, because the
 * steps read the distance and direction it stores. One counter, `delay`, serves idle pauses,
 * weapon rests and the zombie's blows alike, so a new value replaces whatever was still running.
 */
#include "fighters/Ai.hpp"

#include <array>
#include <cmath>
#include <string>

#include "core/Game.hpp"
#include "engine/Runtime.hpp"
#include "fighters/Character.hpp"
#include "fighters/Enemy.hpp"
#include "fighters/Follower.hpp"
#include "fighters/Player.hpp"
#include "fighters/Projectile.hpp"
#include "fighters/Rig.hpp"
#include "fighters/Weapon.hpp"

namespace {

// Counted in `trackTimer` steps, which restart at 0 when a target is taken.
constexpr int kRetargetEvery = 30;
constexpr int kFightDelay = 30;
constexpr int kLostTargetDelay = 10;
constexpr double kDodgeSpeed = 10;
constexpr double kZombieStrikeDist = 64;

// Looks the weapon up by id on each call, so a fighter whose weapon is gone gets null; callers
// must test for it.
Weapon* weaponOf(Character& self) {
    return self.rt().find<Weapon>(self.weapon);
}

const Weapon* weaponOf(const Character& self) {
    return self.rt().find<Weapon>(self.weapon);
}

// The zombie's blow: a forced windup of row 0 released in motion, without a swing trail. The weapon holds
// still for its first updates, so the hop comes first and the hand lands as the body comes down.
void weaponSwingRowZero(Weapon& w) {
    w.hasTrail = false;
    w.freeze = 5;
    WeaponWindup(w, 0);
    WeaponButtonReleaseInMotion(w);
}

bool charging(const Weapon& w) {
    return w.state == WeaponState::Charge;
}

// At equal x the answer is -1, so there is always a direction and never 0.
int facingToward(const Character& self, const Character& other) {
    return other.x > self.x ? 1 : -1;
}

// Whether more than one live fighter is of the kind, known at the second one found. Every enemy asks this
// now and then, so heroes are looked for among the heroes only.
bool severalOfKind(eng::Runtime& rt, TargetKind kind) {
    int n = 0;
    const auto second = [&](const Character& ch) { return CharIsKind(ch, kind) && ++n > 1; };
    if (kind == TargetKind::Player) {
        for (const Player& hero : rt.each<Player>())
            if (second(hero)) return true;
        return false;
    }
    for (const Character& ch : rt.each<Character>())
        if (second(ch)) return true;
    return false;
}

// A target that is dead, on hold, in a talk or out of view. RigTrackObject then puts the fighter
// back to idle but keeps the target.
bool targetUnavailable(const Character& target) {
    return target.dead || target.state == CharacterState::Hold || target.state == CharacterState::Wait ||
           !target.inView;
}

// Distance here is horizontal only, unlike the search for the nearest target, which uses both
// axes. Advancing `trackTimer` is what makes the periodic retargeting come round.
void measureTarget(Character& self, const Character& target) {
    self.dirToTarget = facingToward(self, target);
    self.distToTarget = std::fabs(target.x - self.x);
    if (FighterBrain* brain = BrainOf(self)) brain->targetSpeed = target.hSpeed;
    self.targetDir = target.bdir;
    ++self.trackTimer;
}

double windupDistOf(Character& self) {
    const FighterBrain* brain = BrainOf(self);
    // A character without a brain gets the default of a fresh FighterBrain, 128.
    return brain ? brain->windupDist : FighterBrain{}.windupDist;
}

// Signed by the facing: negative when `bdir` is -1. Compare magnitudes, as upToSpeed does.
double walkSpeed(const Character& self) {
    return (self.hSpeedMax + self.hSpeedBonus) * self.bdir;
}

void trackStep(Character& self) {
    if (self.distToTarget <= self.followDist) return;
    self.thSpeed = walkSpeed(self) * (self.isEnemy ? 0.5 : 0.8);
    // Facing was fixed on entering Track, so a mismatch means the fighter has passed its target.
    // It forgets the target and rests for a random pause of up to 30 steps; targeting picks one
    // again meanwhile.
    if (self.bdir == self.dirToTarget) return;
    self.target = eng::kNoone;
    CharStateChange(self, CharacterState::Idle, static_cast<int>(self.rt().random().range(0, 30)));
}

void idleStep(Character& self) {
    self.usedDodge = 0;
    self.bdir = self.dirToTarget;
    // Enemies regain stamina here. At the default 0.1 per step, the 10 spent on a blow takes about
    // 100 idle steps to return.
    if (self.isEnemy) self.stamina = std::min(100.0, self.stamina + self.staminaInc);
    if (Weapon* w = weaponOf(self)) w->state = WeaponState::Idle;
    // The order of the tests matters: Delay counts down as it is asked, so the pause starts
    // running only after any knockback is over and the fighter stands still.
    if (!self.kb && StopMoving(self) && Delay(self)) CharStateChoose(self);
}

void dodgeStep(Character& self) {
    // Starts the roll once per dodge; idleStep clears the flag for the next one. The new strikeID
    // marks the dodge as a separate blow.
    if (!self.usedDodge) {
        RigRoll(self, 360, -self.bdir * kDodgeSpeed);
        self.usedDodge = 1;
        if (FighterBrain* brain = BrainOf(self)) brain->strikeID = StrikeIdNext();
    }
    if (self.roll > 0) {
        // Setting the current speed along with the wanted one gives full dodge speed at once, with
        // no acceleration.
        self.thSpeed = self.hSpeed = self.bdir * kDodgeSpeed;
    } else {
        CharStateChange(self, CharacterState::Idle, 10);
    }
}

void kamikazeStep(Character& self) {
    // Set on every step, so CanBeKnockbacked treats a kamikaze as attacking throughout; with
    // `kbDuringAttack` at 0 it cannot be pushed back.
    self.fightState = FightState::Strike;
    self.dir = self.bdir = self.dirToTarget;
    if (self.distToTarget > self.attackDist) self.thSpeed = self.hSpeedMax * self.bdir;
}

void zombieHop(Character& self) {
    RigJump(self, -2, self.bdir * 2);
}

void zombieStep(Character& self) {
    // Steering waits until the zombie has landed and the knockback is over, so a hop is not
    // altered in the air.
    if (self.kb || !self.onGround) return;
    self.bdir = self.dir = self.dirToTarget;
    const double speed = walkSpeed(self);
    if (self.distToTarget > self.attackDist) {
        self.thSpeed = speed;
        self.fightState = FightState::Windup;
        return;
    }
    if (!(self.distToTarget < self.attackDist)) return;
    // The blow lands from its striking distance; from nearer the hand swings past the target and the hops
    // carry the zombie through it. One pressed against its target (a hero at the floor's end cannot give way)
    // backs off to that distance instead.
    self.thSpeed = self.distToTarget < kZombieStrikeDist ? -speed / 2 : speed / 2;
    // The pause holds back the blow, not the movement set above: between blows the zombie keeps
    // adjusting its distance. At 40 from the target it backs off at half speed, at 70 it closes in
    // at half speed.
    if (!Delay(self)) return;
    zombieHop(self);
    self.fightState = FightState::Strike;
    if (Weapon* w = weaponOf(self)) weaponSwingRowZero(*w);
    zombieHop(self);
    self.delay = 60;
}

// What weaponWork may do this step: `inRange` allows charging the weapon, and `inAttackRange`
// allows releasing it when the fighter does not strike on charge alone.
struct RangeFlags {
    bool inRange = false;
    bool inAttackRange = false;
};

// Gates leaps and rushes on a full run-up, because the jumps take their horizontal speed from the
// current `hSpeed`.
bool upToSpeed(const Character& self, double speed) {
    return std::fabs(self.hSpeed) >= std::fabs(speed);
}

// A fighter at reach or a leaper: stop within reach and work the weapon; a leaper jumps in from farther out.
void approachStep(Character& self, int attack, RangeFlags& flags) {
    const double approach = walkSpeed(self) * self.windupMoveSpd;
    flags.inRange = true;
    self.thSpeed = 0;
    if (attack == 0 && self.distToTarget > self.attackDist) self.thSpeed = approach;
    // A target facing the fighter is leapt at from farther away than one facing the same way. With
    // a windupDist of 500 the limits are 500 - 164 + 92 = 428 and 500 - 164 - 92 = 244. The
    // default of 128 gives at most 56, so a leaper needs a much larger value to jump at all.
    const double leapFrom = windupDistOf(self) - 164 - 92 * self.targetDir * self.bdir;
    if (self.attackType == kAttackLeap && self.bdir != self.dirToTarget) {
        // The leaper has gone past its target. Idle turns it round, as `bdir` is not changed while
        // fighting.
        self.state = CharacterState::Idle;
    } else if (self.attackType == kAttackLeap && self.distToTarget < leapFrom &&
               self.distToTarget > self.attackDist) {
        self.thSpeed = approach;
        if (self.onGround && upToSpeed(self, approach)) {
            RigJump(self, -7, 1.5 * self.hSpeed);
            // Leaves the charge one short of the threshold, 29 for the default 30, so the blow
            // falls due during the leap and not after a full windup.
            if (Weapon* w = weaponOf(self)) w->charge = self.chargeToAttack - 1;
            flags = {true, true};
        }
    } else if (self.distToTarget < self.attackDist) {
        flags = {true, true};
    }
}

// The hedgehog hides while its rolling shot flies; the shot gives it back where it ends.
void becomeRollingShot(Character& self) {
    // The shot must be spawned before the fighter's position is zeroed below, since it starts from
    // there.
    Projectile* shot = SpawnProjectile("projectileHedgehog", self.id, self.x, self.y, self.attackRange);
    if (shot) {
        shot->visible = true;
        shot->ground = self.ground;
    }
    self.visible = false;
    self.frozen = 1;
    // As a ghost the fighter gets no more fight steps from EnemyFightingStep, so it cannot turn
    // into a second shot.
    self.ghost = 1;
    self.basex = self.basey = self.x = self.y = 0;
}

// Attack type 2, the hedgehog: rolling hops from afar, then a rush that turns it into its rolling shot.
void rollStep(Character& self, RangeFlags& flags) {
    const double approach = walkSpeed(self) * self.windupMoveSpd;
    flags.inRange = true;
    self.thSpeed = 0;
    if (self.distToTarget > self.attackDist) {
        self.thSpeed = approach;
        const bool hop = self.distToTarget < windupDistOf(self) && self.onGround &&
                         upToSpeed(self, approach) && self.inView;
        if (hop) {
            RigJump(self, -4, 1.5 * self.hSpeed);
            RigRoll(self, 310, -20 * self.bdir);
        }
    } else if (self.bdir != self.dirToTarget) {
        self.state = CharacterState::Idle;
    } else {
        // The rush is faster than the approach: with a walking speed of 4 and the default factor
        // 0.5, the approach is 2 and the rush 3. The change into a shot waits for that speed and
        // for the last hop's roll to end.
        self.thSpeed = 1.5 * approach;
        const bool rush = self.roll <= 0 && upToSpeed(self, self.thSpeed) && !self.kb && !self.dead;
        if (rush) becomeRollingShot(self);
    }
}

// Attack kind 0 is measured against the brain's windupDist; other kinds use the weapon `range` and
// require the fighter to be in bounds.
bool inApproachReach(Character& self, int attack) {
    if (attack == 0) return self.distToTarget < windupDistOf(self);
    return self.distToTarget < self.range && self.inBounds;
}

// Ends a blow: the rage is spent, and weaponWork does nothing for its next ten calls.
void releaseAndRest(Character& self, Weapon& w) {
    WeaponButtonRelease(w);
    self.rage = 0;
    self.delay = 10;
}

void weaponWork(Character& self, const RangeFlags& flags) {
    if (!Delay(self)) return;
    Weapon* w = weaponOf(self);
    if (!w) return;
    // Starting from 100 stamina without a refill, nine blows leave exactly 10, which no longer
    // passes this test.
    if (self.stamina > 10 && flags.inRange) {
        WeaponButtonDown(*w);
        if (charging(*w) && w->charge > self.chargeToAttack && (self.strikeOnCharge || flags.inAttackRange)) {
            self.stamina -= 10;
            // Stamina is charged for this release only; a blow finished in the branch below costs
            // nothing.
            releaseAndRest(self, *w);
        }
    } else if (charging(*w)) {
        WeaponButtonDown(*w);
        if (w->charge > self.chargeToAttack || self.rage > 100) releaseAndRest(self, *w);
    }
}

// A resting weapon takes the attack kind that suits the distance now and shows that look.
int idleAttack(Weapon& w) {
    if (w.state == WeaponState::Idle) {
        w.attack = WeaponAttackType(w);
        w.sprite = w.sprites[static_cast<std::size_t>(w.attack)];
    }
    return w.attack;
}

void fighterStep(Character& self) {
    Weapon* w = weaponOf(self);
    const int attack = w ? idleAttack(*w) : 0;
    RangeFlags flags;
    // Once the target is behind, both flags let a charged blow go anyway; approachStep and
    // rollStep can raise flags but do not clear them.
    if (self.bdir != self.dirToTarget) flags = {true, true};
    if (self.attackType != kAttackRoll && inApproachReach(self, attack)) {
        approachStep(self, attack, flags);
    } else if (self.attackType == kAttackRoll) {
        rollStep(self, flags);
    } else {
        self.thSpeed = walkSpeed(self);
    }
    weaponWork(self, flags);
}

// The fighting behaviours a character's `type` names; any other type fights not at all.
struct FightingType {
    EnemyType type;
    void (*step)(Character&);
    bool throughHits;
};

constexpr std::array<FightingType, 3> kFightingTypes = {{
    {EnemyType::Kamikaze, kamikazeStep, false},
    {EnemyType::Zombie, zombieStep, false},
    {EnemyType::Fighter, fighterStep, true},
}};

const FightingType* fightingTypeOf(const Character& ch) {
    for (const FightingType& fighting : kFightingTypes) {
        if (fighting.type == ch.type) return &fighting;
    }
    // Null means the type has no fight step: EnemyFightingStep then still returns 1 without moving
    // the character.
    return nullptr;
}

}  // namespace

// Asked several times per fighter and frame: the runtime's type tables answer without a cross-cast. An
// instance outside a runtime has no place in them.
FighterBrain* BrainOf(Character& ch) {
    if (!ch.inRuntime()) return dynamic_cast<FighterBrain*>(&ch);
    // The cast goes through the concrete type because FighterBrain is a separate base beside
    // Character, so the compiler has to adjust the pointer.
    if (ch.rt().isA<Enemy>(ch)) return static_cast<Enemy*>(&ch);
    if (ch.rt().isA<FollowerBase>(ch)) return static_cast<FollowerBase*>(&ch);
    return nullptr;
}

bool CharIsKind(const Character& ch, TargetKind kind) {
    if (kind == TargetKind::Player) return ch.isPlayer != 0;
    if (kind == TargetKind::Enemy) return ch.rt().isA<Enemy>(ch);
    return false;
}

Character* RigFindClosestValidTarget(Character& self, TargetKind kind) {
    Character* best = nullptr;
    double bestDist = 0;
    for (Character& other : self.rt().each<Character>()) {
        if (&other == &self || other.dead || !CharIsKind(other, kind)) continue;
        const double d = std::hypot(other.x - self.x, other.y - self.y);
        // The strict comparison keeps the first one found when two are equally near.
        if (!best || d < bestDist) {
            best = &other;
            bestDist = d;
        }
    }
    return best;
}

void RigTrackObject(Character& self, TargetKind kind) {
    eng::Runtime& rt = self.rt();
    self.distToTarget = kNoTargetDist;
    Character* target = rt.find<Character>(self.target);
    if (!target) self.target = eng::kNoone;
    // A target taken at timer 0 is dropped when the timer reaches 30, and the search below picks
    // the nearest in the same call. With a single candidate the search could only return the same
    // one, so it is kept and the timer runs on.
    if (target && self.trackTimer % kRetargetEvery == 0 && severalOfKind(rt, kind)) {
        self.target = eng::kNoone;
        target = nullptr;
    }
    bool taken = false;
    if (!target) {
        target = RigFindClosestValidTarget(self, kind);
        if (target) {
            self.target = target->id;
            self.trackTimer = 0;
            taken = true;
        }
    }
    if (target && !self.dead) {
        if (GameRunning() && targetUnavailable(*target)) {
            // Written directly rather than through CharStateChange, so `statePrev` and the fight
            // state keep their values. As this repeats on every step, the fighter stays idle until
            // the target is available again.
            self.state = CharacterState::Idle;
            self.delay = kLostTargetDelay;
        }
        measureTarget(self, *target);
    }
    if (!taken) return;
    const FighterBrain* brain = BrainOf(self);
    // Intent is decided when a target is taken and holds until the next one: Track for a brain
    // that follows this kind, otherwise Fight.
    self.intent = brain && self.followObject == kind ? CharacterState::Track : CharacterState::Fight;
}

bool RigHasValidTarget(Character& self) {
    const Character* target = self.rt().find<Character>(self.target);
    return target && !target->dead;
}

// States without a branch here, such as Escape or Move, do nothing in this step.
void CharStateStep(Character& self) {
    if (self.state == CharacterState::Hold) {
        StopMoving(self);
    } else if (self.state == CharacterState::Track) {
        trackStep(self);
    } else if (self.state == CharacterState::Idle) {
        idleStep(self);
    } else if (self.state == CharacterState::Dodge) {
        dodgeStep(self);
    } else if (self.state == CharacterState::Fight) {
        EnemyFightingStep(self);
    }
}

void CharStateChoose(Character& self) {
    Character* target = self.rt().find<Character>(self.target);
    if (!target) {
        // Nobody to act on: stay idle and ask again after another ten steps of pause.
        self.delay = 10;
        return;
    }
    if (self.intent == CharacterState::Track) {
        CharStateChange(self, CharacterState::Track, 0);
        return;
    }
    const bool threatened = PlayerIsWindingUp(*target) || PlayerIsStriking(*target);
    // The previous-state test prevents two dodges in a row: after a dodge, Idle still remembers
    // Dodge, so the fighter goes to Fight first. The target must also be facing its own aim.
    const bool dodge = self.intent == CharacterState::Fight && self.statePrev != CharacterState::Dodge &&
                       self.canDodge && threatened && target->bdir == target->dirToTarget;
    if (dodge) {
        CharStateChange(self, CharacterState::Dodge);
    } else {
        CharStateChange(self, CharacterState::Fight, kFightDelay);
    }
}

// Also drops any attack stance to Idle. The old state is saved before it is overwritten, which
// CharStateChoose relies on.
void CharStateChange(Character& self, CharacterState state, std::optional<int> delay) {
    FightingStateChange(self, FightState::Idle);
    self.delay = delay.value_or(self.idleTime);
    self.statePrev = self.state;
    self.state = state;
    if (state == CharacterState::Track) self.bdir = self.dirToTarget;
}

void FightingStateChange(Character& self, FightState fightState) {
    self.fightStatePrev = self.fightState;
    self.fightState = fightState;
}

int EnemyFightingStep(Character& self) {
    // Lock counts down as it is asked and is tested first, so a stun keeps running out on a ghost
    // too.
    if (!Lock(self) || self.ghost) return 0;
    // Direction is refreshed here so the step does not act on an older measurement.
    if (const Character* target = self.rt().find<Character>(self.target))
        self.dirToTarget = facingToward(self, *target);
    if (const FightingType* fighting = fightingTypeOf(self)) fighting->step(self);
    return 1;
}

bool FightsThroughHits(const Character& ch) {
    const FightingType* fighting = fightingTypeOf(ch);
    return fighting && fighting->throughHits;
}

// With a delay of 2 the calls answer false, false, then true, and stay true until a new delay is
// set. Call it once per step, or the time runs faster.
bool Delay(Character& self) {
    if (self.delay <= 0) return true;
    --self.delay;
    return false;
}

void Delay(Character& self, int frames) {
    self.delay = frames;
}

bool Lock(Character& self) {
    if (self.lock <= 0) return true;
    --self.lock;
    return false;
}

void Lock(Character& self, int frames) {
    self.lock = frames;
}

bool PlayerIsWindingUp(const Character& ch) {
    const Weapon* w = weaponOf(ch);
    // A charge of exactly 0 does not count as a threat yet.
    return w && charging(*w) && w->charge > 0;
}

bool PlayerIsStriking(const Character& ch) {
    const Weapon* w = weaponOf(ch);
    return w && w->state == WeaponState::Strike;
}

bool CanBeKnockbacked(const Character& self) {
    if (self.static_ || self.dead || !self.canBeKnocked) return false;
    const bool attacking = self.fightState == FightState::Strike || self.fightState == FightState::Windup;
    // Windup and strike shield a fighter from knockback only when `kbDuringAttack` is 0.
    return !(attacking && !self.kbDuringAttack);
}

bool StopMoving(Character& self) {
    // Sets the wanted speed and leaves `hSpeed` alone, so a moving fighter gets false until its
    // speed has fallen to nearly zero. The small tolerance spares an exact comparison of doubles.
    self.thSpeed = 0;
    return std::fabs(self.hSpeed) < 0.00001;
}
