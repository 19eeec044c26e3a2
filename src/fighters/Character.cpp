/*
 * Carries a character through its frame. The begin step finds out whether it is frozen or in view,
 * the step moves basex and basey by straight flight, on a mount, on the ground or in the air, and
 * the end step derives the drawn x and y from them with wiggle and shake added. Movement therefore
 * belongs in the base position, as a change to x or y is overwritten. The action timers and the
 * floor hooks, kept per runtime, are here too.
 */
#include "fighters/Character.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "core/Camera.hpp"
#include "core/Config.hpp"
#include "core/Game.hpp"
#include "core/Misc.hpp"
#include "core/Named.hpp"
#include "core/Particles.hpp"
#include "core/Singletons.hpp"
#include "engine/Runtime.hpp"
#include "fighters/Projectile.hpp"
#include "fighters/Rig.hpp"
#include "fighters/Shadows.hpp"
#include "fighters/Weapon.hpp"

namespace {

const NamedSound kSoundLand{"snd_land"};

constexpr int kCorpseTime = 300;
constexpr int kCorpseBlinkFrames = 60;
constexpr double kGravity = 0.4;
constexpr double kGroundFriction = 0.25;

// The basey at which the character stands: ground 500 with a heightFix of 48 and no groundDistFix
// gives 452. A smaller basey is in the air.
double standingLine(const Character& self) {
    return self.ground - self.heightFix + self.groundDistFix;
}

void moveAlong(Character& self, double heading, double distance) {
    const double rad = heading * M_PI / 180;
    self.basex += std::cos(rad) * distance;
    self.basey -= std::sin(rad) * distance;
}

struct WalkLimits {
    double leftStop, rightStop;
};

// The heroes' walking limits as the camera publishes them; none without a camera.
WalkLimits CameraWalkLimits(eng::Runtime& rt) {
    const Camera* camera = Singleton<Camera>(rt);
    if (!camera) return {-HUGE_VAL, HUGE_VAL};
    return {camera->leftStop, camera->rightStop};
}

// Turns a heading toward a goal by the shorter way, at most `step` degrees.
double turnToward(double heading, double goal, double step) {
    // The difference is brought into -180 to 180 first. From 350 to 10 it is -340, which becomes
    // 20, so a step of 5 gives 355 instead of turning back the long way.
    double diff = std::fmod(goal - heading, 360.0);
    if (diff > 180) diff -= 360;
    if (diff < -180) diff += 360;
    return heading + std::clamp(diff, -step, step);
}

// Puts a character's weapon one layer in front of it.
void weaponInFront(Character& self) {
    if (Weapon* w = self.rt().find<Weapon>(self.weapon)) w->depth = self.depth - 1;
}

void cloudBurst(const Character& self) {
    if (self.depth > 0) PartCircle(psBack, self.x, self.y, cloudParticle, 7);
    if (self.depth < 0) PartCircle(psMid, self.x, self.y, cloudParticle, 7);
}

constexpr std::array<std::pair<EnemyType, const char*>, 5> kEnemyTypeNames = {{
    {EnemyType::Fighter, "enemyFighter"},
    {EnemyType::Zombie, "enemyTypeZombie"},
    {EnemyType::Kamikaze, "kamikaze"},
    {EnemyType::Boss, "enemyTypeBoss"},
    {EnemyType::Bumper, "enemyTypeBumper"},
}};

}  // namespace

const char* EnemyTypeName(EnemyType type) {
    for (const auto& [kind, name] : kEnemyTypeNames) {
        if (kind == type) return name;
    }
    // EnemyType::None ends up here, and EnemyTypeNamed() turns "-1" back into None, so the two
    // agree.
    return "-1";
}

EnemyType EnemyTypeNamed(std::string_view name) {
    for (const auto& [kind, text] : kEnemyTypeNames) {
        if (name == text) return kind;
    }
    return EnemyType::None;
}

void Character::onCreate() {
    basex = x;
    basey = y;
    eng::Random& random = rt().random();
    earAngle = {static_cast<double>(random.range(0, 360)), static_cast<double>(random.range(0, 360))};
    if (const Config* config = Singleton<Config>(rt())) flashColor = static_cast<int>(config->colorRed);
    effects.emplace();
    alarm[0] = 1;
}

void Character::onDestroy() {
    if (Weapon* w = rt().find<Weapon>(weapon)) w->destroy();
    // Whoever aimed at this character is set idle for a moment with no target, so that no id of a
    // destroyed instance stays behind. Its shots fly on, marked as stray.
    for (Character& other : rt().each<Character>()) {
        if (other.target != id) continue;
        other.target = eng::kNoone;
        other.state = CharacterState::Idle;
        other.delay = 10;
    }
    for (Projectile& shot : rt().each<Projectile>()) {
        if (shot.owner == id) shot.stray = 1;
    }
    if (effects) {
        effects->clear();
        effects.reset();
    }
}

void Character::onBeginStep() {
    frozen = GamePaused() ? 1 : 0;
    const eng::View& view = rt().view();
    const double m = 156 * size;
    // At size 1 the margin is 156 pixels at the sides and 312 below. There is no limit above, so a
    // character high over the view still counts as in view; onDraw() skips those that don't.
    inView = (x > view.x - m && x < view.x + view.w + m && y < view.y + view.h + 2 * m) ? 1 : 0;
    const WalkLimits limits = CameraWalkLimits(rt());
    inBounds = (x > limits.leftStop && x < limits.rightStop) ? 1 : 0;
    if (!dead) EffectsUpdate(*this);
}

void Character::easeSpeed() {
    if ((dead && !kb) || hang > 0) {
        thSpeed = 0;
        hSpeed = hSpeed > accel ? hSpeed - accel : 0;
        return;
    }
    if (speedDelay > 0) {
        --speedDelay;
        return;
    }
    // A speed less than one `accel` from the goal is set to it, which prevents swinging round it:
    // with accel 0.5 and goal 3, a speed of 2.7 becomes 3.
    const double t = thSpeed * eSpeedMod;
    if (hSpeed <= t - accel) {
        hSpeed += accel;
    } else if (hSpeed >= t + accel) {
        hSpeed -= accel;
    } else {
        hSpeed = t;
    }
}

// In a knockback a dead character falls under gravity, while a living one drifts until kbTimer
// runs out or it reaches its standing line. Otherwise it flies along its heading, unless pinned.
void Character::moveStraightFlight(double spd, double sin01) {
    const bool above = basey < standingLine(*this);
    if (kb) {
        --kbTimer;
        if (dead && above) {
            basex += hSpeed * spd;
            vSpeed += kGravity * gravMod * spd;
            basey += vSpeed * spd;
        } else if (above && kbTimer > 0) {
            basex += hSpeed * spd;
            basey += 3 * sin01;
        } else {
            kb = 0;
            if (dead) frameSpeed = 0;
        }
    } else if (pin > 0) {
        --pin;
    } else {
        // Refilled on each normal flying step, so a knockback starts with its full 60 steps.
        kbTimer = 60;
        const double heading = homing ? turnToward(direction(), targetDir, turnSpeed) : targetDir;
        setDirection(heading);
        moveAlong(*this, heading, hSpeed * spd);
    }
}

void Character::rideHooked() {
    const Character* mount = rt().find<Character>(hookedTo);
    if (!mount) {
        hookedTo = eng::kNoone;
    } else {
        // The hook point is mirrored with the mount: at mount angle 0 a hookedAngle of 30 stays 30
        // facing right and becomes 150 facing left.
        const double a = mount->bdir >= 0 ? mount->angle + hookedAngle : mount->angle + 180 - hookedAngle;
        basex = mount->x;
        basey = mount->y;
        moveAlong(*this, a, hookedLen);
        thSpeed = mount->hSpeed;
        bdir = mount->bdir;
    }
    RigOnGround(*this);
}

void Character::land() {
    if (dust && (vSpeed > 4 || dead)) CharLandParticles(*this);
    if (dead) {
        depth = depthDead;
        weaponInFront(*this);
    }
    if (vSpeed > 8 || dead) {
        PlaySound(kSoundLand, 0.7);
        CameraShake(15, 1, 2);
        if (const auto hop = FloorHooksOf(rt()).hardLanding) hop(rt());
    }
    if (dead) BloodSplat(x, ground);
    onGround = 1;
    justLanded = 1;
    // Kept because moveOnGround() sets vSpeed to 0 right after this; the Stomper's cabin takes its
    // bounce from it.
    landingSpeed = vSpeed;
    if (dead && !isPlayer) frozen = 1;
}

void Character::moveOnGround() {
    if (kb) {
        if (roll > 0 && RealEqual(rollSpeed, 0)) roll = 0;
        if (roll > 0) {
            thSpeed = hSpeed = -rollSpeed * 0.5;
        } else if (std::fabs(thSpeed) >= kGroundFriction) {
            // Friction wears the knockback down: a thSpeed of 2 is gone after 8 steps, and the
            // ninth ends the knockback.
            thSpeed -= kGroundFriction * (thSpeed > 0 ? 1 : -1);
        } else {
            thSpeed = 0;
            kb = 0;
        }
    } else if (rollEndJump && roll > 0) {
        thSpeed = hSpeed = rollingSpeed * bdir;
    }
    jumpCount = 0;
    jumping = 0;
    // Has to come before vSpeed is cleared, since land() judges the dust, the sound and the shake
    // by the falling speed.
    if (!onGround) land();
    vSpeed = 0;
    legAngle = {0, 0};
}

void Character::moveInAir(double spd) {
    if (pin > 0) {
        // Near the top of a jump, `hang` holds the character almost still with gravity off.
        // Afterwards gravMod grows by 0.05 a step, so full weight is back after 20 steps.
        --pin;
    } else if (hang > 0 && std::fabs(vSpeed) < 1) {
        gravMod = 0;
        vSpeed = -0.01;
        hSpeed = 0;
        --hang;
        bodyWiggle = 0;
    } else {
        // A waiting change of layer is made near the peak of the jump, and the weapon moves with
        // it. A depthOnPeek of 0 means that none is waiting.
        if (std::fabs(vSpeed) <= 0.4 && depthOnPeek != 0) {
            depth = depthOnPeek;
            weaponInFront(*this);
            depthOnPeek = 0;
        }
        gravMod = gravMod < 1 ? gravMod + 0.05 : 1;
        vSpeed += kGravity * gravMod * spd;
    }
    onGround = 0;
}

void Character::onStep() {
    // Cleared ahead of the freeze test, so a landing is not reported again on a frozen step.
    justLanded = 0;
    if (RigIsFrozen(*this)) return;
    const double spd = MiscSpd();
    const double sin01 = MiscSin01();
    ++step;
    smod = scale * size;
    if (stamina <= 100 - staminaInc) stamina += staminaInc;
    if (static_ && onGround) {
        hSpeed = vSpeed = 0;
        angle = 0;
    }
    if (!static_) easeSpeed();
    bodyWiggle = bodyWiggleMax * sin01;
    scaleWiggle = scaleWiggleMax * sin01;
    // The move comes before the ground test below, so landing is judged at the new position.
    // Movement 1 is left out because moveStraightFlight() moves the base itself.
    if (pin == 0 && movement != 1) {
        basex += hSpeed * spd;
        basey += vSpeed * spd;
    }
    if (isPlayer && respectBounds && !dummy) {
        const WalkLimits limits = CameraWalkLimits(rt());
        const double clamped = std::clamp(basex, limits.leftStop, limits.rightStop);
        if (clamped != basex) hSpeed = 0;
        basex = clamped;
    }
    if (movement == 1) {
        moveStraightFlight(spd, sin01);
    } else if (hookedTo != eng::kNoone) {
        rideHooked();
    } else if (RigOnGround(*this)) {
        moveOnGround();
    } else {
        moveInAir(spd);
    }
    if (vSpeed != 0) bodyWiggle = 0;
    altitude = standingLine(*this) - basey;
}

void Character::countCorpse() {
    if (dead) ++deadTime;
    const bool running = GameState(GameStateId::Running);
    // At 300 the corpse starts to blink and the countdown of 60 begins in the same call, so in a
    // running game it is gone when deadTime reaches 359. The countdown stands still while the game
    // is not running.
    if (deadTime == kCorpseTime && !isPlayer && running) {
        selfDestruct = kCorpseBlinkFrames;
        EffectsRigFlash(*this, -1, 5, 5);
    }
    if (selfDestruct > 0 && running && --selfDestruct == 0) {
        cloudBurst(*this);
        destroy();
    }
}

void Character::emitAura() {
    if (particleAura == eng::kNoSprite) return;
    if (step % 4 == 0) {
        static constexpr double kFan[] = {25, 0, -25};
        // The particles fan out in turn at 25, 0 and -25 degrees about the character's up
        // direction, one every fourth step. The picture is set each time because characters share
        // the one pAura type.
        const double f = kFan[particleAuraStep % 3];
        const double a = bdir >= 0 ? angle + 90 + f : angle + 90 - f;
        const double rad = a * M_PI / 180;
        eng::ParticleType& type = GameParticles().type(pAura);
        type.setSprite(particleAura, rt().sprites().info(particleAura).frames);
        ParticlesCreate(psFront, x + std::cos(rad) * 64, y - std::sin(rad) * 64, pAura, 1);
        ++particleAuraStep;
    }
    // A duration of 0 from the start is not counted down, so such an aura stays.
    if (particleAuraDur > 0 && --particleAuraDur == 0) particleAura = eng::kNoSprite;
}

void Character::onEndStep() {
    if (controlDelay > 0) --controlDelay;
    if (kbCooldown > 0) --kbCooldown;
    if (god > 0) --god;
    if (dmgCooldown > 0) --dmgCooldown;
    double sx = 0, sy = 0;
    if (shake > 0) {
        --shake;
        // The shake is added to the drawn position alone, so it leaves no drift behind. Its range
        // shrinks with the count and is 0 on the last frame.
        sx = static_cast<double>(rt().random().range(0, shake)) * 1.5;
        sy = static_cast<double>(rt().random().range(0, shake));
    }
    bodyAngle = angle;
    y = basey + bodyWiggle + sy;
    x = basex + sx;
    xscale = bdir;
    RigFlashing(*this);
    if (rt().exists(target)) fightx += (basex + dirToTarget * fightxoffset - fightx) * 2 / 100;
    if (rig) {
        RigAlignBodyParts(*this);
    } else {
        RigUpdateImageAngle(*this);
    }
    RigAnimateWorn(*this);
    countCorpse();
    // countCorpse() may just have destroyed the character.
    if (!alive()) return;
    if (rage > 0) rage -= rageDrain;
    if (freeze > 0) --freeze;
    emitAura();
}

void Character::onDraw() {
    if (!inView || sprite == eng::kNoSprite) return;
    const double s = scale + scaleWiggle;
    rt().draw().sprite(sprite, frame, x, y, s * xscale, s * yscale, angle, blend, alpha);
}

void Target::onCreate() {
    Character::onCreate();
    targetType = "targetEnemy";
    level = 0;
    active = 1;
    slot = 0;
    range = 32;
}

void ActionTimerSet(Character& self, int delay, int max) {
    self.actionDelay = delay;
    self.actionMax = max;
    self.actionTimes = 0;
    self.actionTimer = delay;
}

void ActionTimerReset(Character& self) {
    self.actionTimes = 0;
    self.actionTimer = self.actionDelay;
}

// With a delay of 30 and a max of 3 it first answers true on the 90th call, then on every 30th
// until it is reset. A max of 0 answers true at the end of each delay, and a timer at 0 is off.
bool ActionTimer(Character& self) {
    if (self.actionTimer == 0) return false;
    if (--self.actionTimer > 0) return false;
    ++self.actionTimes;
    self.actionTimer = self.actionDelay;
    return self.actionTimes >= self.actionMax || self.actionMax == 0;
}

Character* GameFirstHero(eng::Runtime& rt) {
    return rt.find<Character>(GameFirstHeroId(rt));
}

// The hooks replace any set before in this runtime. land() tests hardLanding before calling it, so
// it may be left empty.
void FightersRegisterFloorHooks(eng::Runtime& rt, const FloorHooks& hooks) {
    rt.gameData<FloorHooks>() = hooks;
}

const FloorHooks& FloorHooksOf(eng::Runtime& rt) {
    return rt.gameData<FloorHooks>();
}
