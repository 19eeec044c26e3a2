/*
 * Runs a boss made of a brain, a body on a wheel and two eyes. In its step the brain carries out
 * one order at a time, and think() picks the next from the distance, the view and the hit point
 * stage. `stage` says whether the body should be down (0) or raised on its chain (1), while `lift`
 * is how far it has got. The eyes work through their own firing order, and the end step arranges
 * the parts around the brain once it has moved.
 */
#include "fighters/BossPumpkin.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/Camera.hpp"
#include "core/MathHelpers.hpp"
#include "core/Misc.hpp"
#include "core/Named.hpp"
#include "core/Particles.hpp"
#include "core/Singletons.hpp"
#include "core/Value.hpp"
#include "engine/Runtime.hpp"
#include "fighters/Ai.hpp"
#include "fighters/BossStomper.hpp"
#include "fighters/Character.hpp"
#include "fighters/EnemyKinds.hpp"
#include "fighters/Projectile.hpp"

namespace {

// The Pumpkin comes alone on a boss floor, as near as a common kind.
constexpr EnemyKind kKind = {
    .id = "bossPumpkin",
    .name = "Pumpkin",
    .type = "enemyTypeBoss",
    .portrait = 13,
    .hp = 200,
    .dmg = 5,
};

const NamedSprite kStomperLegPartSprite{kSpriteStomperLegPart};

constexpr double kRiseFar = 700;   // a hero farther than this on the ground: it rises
constexpr double kLandNear = 512;  // a hero nearer than this while raised: it comes down
constexpr double kJumpFar = 300;   // a stage change with the hero farther: it rises instead of jumping
constexpr double kLiftTop = 192;
constexpr double kChainStep = 66;
constexpr double kStopMargin = 356;  // how near a camera stop it turns or rethinks
constexpr double kTurnAway = 128;
constexpr int kTrackPatience = 60;
constexpr int kLurkFrames = 300;
constexpr int kIdleFrames = 60;
constexpr double kLeap = -16;
constexpr double kEyeTurn = 3;
constexpr double kShotRange = 9999;

double toward(double value, double target, double step) {
    ReachTarget goal;
    return reach(goal, value, target, step);
}

double rad(double degrees) {
    return degrees * M_PI / 180;
}

// The distance in whole steps of 128 pixels, which the eyes aim by.
double steps128(double distance) {
    return std::floor(distance / 128);
}

}  // namespace

// ---- the brain ----

void BossPumpkin::onCreate() {
    // Set before the base create, which reads the boss's width and height from this sprite.
    sprite = SpriteNamed(kSpritePumpkin);
    Boss::onCreate();
    counter[8] = 0;
    eng::Runtime& rt = this->rt();
    BossPumpkinBody* shell = rt.create<BossPumpkinBody>(x, y);
    shell->owner = id;
    shell->partAngle = 90;
    body = shell->id;
    BossPumpkinWheel* roller = rt.create<BossPumpkinWheel>(x, y);
    roller->owner = id;
    roller->hookTo = body;
    wheel = roller->id;
    for (const int side : {-1, 1}) {
        BossPumpkinEye* eye = rt.create<BossPumpkinEye>(x, y);
        eye->owner = id;
        eye->depth = shell->depth - 1;
        if (side < 0) {
            eye->dir = -1;
            eye->angleFix = 180;
            leftEye = eye->id;
        } else {
            rightEye = eye->id;
        }
    }
    scaleOff = 0;
    hSpeedMax = 3;
    heightFix = 36;
}

void BossPumpkin::onDestroy() {
    Boss::onDestroy();
    std::vector<Projectile*> shots;
    // The eyes fire in the brain's name, so its shots are found by its own id. They are collected
    // first so that destroying them does not disturb the loop.
    for (Projectile& p : rt().each<Projectile>()) {
        if (p.owner == id) shots.push_back(&p);
    }
    for (Projectile* p : shots)
        p->destroy();
}

void BossPumpkin::onStep() {
    Boss::onStep();
    if (BossFrozen() || !alive()) return;
    // A delay holds back only the order: orderTimer keeps counting and the end step still places
    // the parts.
    if (delay > 0) {
        --delay;
        return;
    }
    const bool validTarget = RigHasValidTarget(*this);
    switch (order) {
        case BossOrder::Think:
            think(validTarget);
            break;
        case BossOrder::Transform:
            transform();
            break;
        case BossOrder::Track:
            roll();
            break;
        case BossOrder::Jump:
            jump(validTarget);
            break;
        case BossOrder::Lurk:
            lurk();
            break;
        case BossOrder::Idle:
            scaleOff = 0.02 * MiscSin01();
            if (orderTimer > kIdleFrames) BossThink(*this);
            break;
        default:
            break;
    }
    // Comes after the order has run, because rolling and jumping switch body damage on themselves;
    // with no valid target this has the last word.
    if (validTarget) return;
    BossPart* shell = rt().find<BossPart>(body);
    BossPart* roller = rt().find<BossPart>(wheel);
    if (roller) roller->doesBodyDamage = 0;
    if (shell) {
        shell->doesBodyDamage = 0;
        shell->kbPower = 1;
    }
}

void BossPumpkin::think(bool validTarget) {
    BossPart* shell = rt().find<BossPart>(body);
    if (BossPart* roller = rt().find<BossPart>(wheel)) roller->doesBodyDamage = 0;
    if (shell) {
        shell->doesBodyDamage = 0;
        shell->kbPower = 1;
    }
    thSpeed = 0;
    bdir = dirToTarget;
    scaleOff = toward(scaleOff, 0, 0.01);
    if (!validTarget) return;
    // The two distances leave a gap so that it does not keep rising and sinking: at 600 pixels a
    // raised boss rolls on, while one on the ground with the hero in view stays down. `stage` is
    // set before the order is sent because transform() reads its direction from it.
    if (stage == 1) {
        if (distToTarget < kLandNear) {
            stage = 0;
            BossSendOrder(*this, id, BossOrder::Transform);
        } else {
            BossSendOrder(*this, id, BossOrder::Track);
        }
        return;
    }
    if (distToTarget > kRiseFar || !inView) {
        stage = 1;
        BossSendOrder(*this, id, BossOrder::Transform);
    } else if (hpChange) {
        // A stage change is used up only here, on the ground with the hero near and in view. One
        // that happens while raised stays pending in hpChange until then.
        if (hpStage == 2 || distToTarget > kJumpFar) {
            stage = 1;
            BossSendOrder(*this, id, BossOrder::Transform);
        } else {
            if (shell) shell->strikeID += 1;
            BossSendOrder(*this, id, BossOrder::Jump);
        }
        hpChange = 0;
    } else {
        BossSendOrder(*this, id, BossOrder::Lurk);
    }
}

void BossPumpkin::transform() {
    auto* shell = rt().find<BossPumpkinBody>(body);
    if (!shell) return;
    // Lower hit points make it quicker: the full 192 pixels take 48 steps at hpStage 0 and 28 at
    // hpStage 3.
    const double pace = 4 + hpStage;
    if (stage == 0) {
        shell->partAngle = toward(shell->partAngle, 90, 0.5);
        shell->lift = toward(shell->lift, 0, pace);
        if (RealEqual(shell->lift, 0)) BossThink(*this);
        return;
    }
    shell->lift = toward(shell->lift, kLiftTop, pace);
    if (RealEqual(shell->lift, kLiftTop)) {
        delay = 10;
        BossSendOrder(*this, id, BossOrder::Track);
    }
}

// Raised, it rolls fast; at a camera stop or with the hero left behind it rethinks, except in the last
// stage, where it first turns back once.
void BossPumpkin::roll() {
    thSpeed = bdir * (3 + 5 * stage + 1.5 * hpStage);
    scaleOff = 0.02 * MiscSin01();
    const Character* target = rt().find<Character>(this->target);
    const Camera* camera = Singleton<Camera>(rt());
    const bool behind = target && (target->x - x) * bdir < 0;
    const bool leftBehind = behind && orderTimer > kTrackPatience && distToTarget > kTurnAway;
    const bool atStop = camera && ((bdir == 1 && camera->rightStop - x < kStopMargin) ||
                                   (bdir == -1 && x - camera->leftStop < kStopMargin));
    if (leftBehind || atStop) {
        counter[static_cast<std::size_t>(BossOrder::Track)] += 1;
        // The count starts at 0 whenever Track is sent. At hpStage 3 the first event gives 1 > 1,
        // which fails, so it turns; the second gives 2 > 1 and it rethinks. At hpStage 2 the first
        // already gives 1 > 0.
        if (counter[static_cast<std::size_t>(BossOrder::Track)] > hpStage - 2) {
            BossThink(*this);
            return;
        }
        if (BossPart* roller = rt().find<BossPart>(wheel)) roller->strikeID += 1;
        bdir = dirToTarget;
    }
    // The body leans the way it rolls: to the right the angle goes to 80, which at full lift
    // carries it about 33 pixels ahead of the wheel.
    if (BossPart* shell = rt().find<BossPart>(body))
        shell->partAngle = toward(shell->partAngle, 90 - 10 * bdir, 0.5);
    // The wheel hurts only at speed, so it is harmless while starting up or turning round.
    if (BossPart* roller = rt().find<BossPart>(wheel))
        roller->doesBodyDamage = std::fabs(hSpeed) >= hSpeedMax;
    const int every = 70 - 5 * hpStage;
    // Sent from think(), Track begins at timer 0 and the leading eye fires at once. After a rise
    // the delay of 10 has already been counted, so the first shot waits for 70 at hpStage 0.
    if (every > 0 && orderTimer % every == 0) shootWith(bdir == 1 ? rightEye : leftEye, 115);
}

void BossPumpkin::jump(bool validTarget) {
    auto* shell = rt().find<BossPumpkinBody>(body);
    if (BossPart* roller = rt().find<BossPart>(wheel)) roller->doesBodyDamage = 0;
    if (orderVar == 0) {
        if (shell) shell->doesBodyDamage = 0;
        scaleOff = toward(scaleOff, 0.15, 0.01);
        if (RealEqual(scaleOff, 0.15)) {
            thSpeed = 4 * bdir;
            vSpeed = kLeap;
            orderVar = 1;
        }
    } else if (orderVar == 1) {
        scaleOff = toward(scaleOff, -0.2, 0.025);
        if (RealEqual(scaleOff, -0.2)) orderVar = 2;
    } else if (orderVar == 2) {
        if (shell) {
            shell->doesBodyDamage = 1;
            shell->kbPower = 2;
        }
        scaleOff = toward(scaleOff, 0, 0.01);
        // The nearer the hero, the steeper the aim: 300 pixels are 2 whole steps and give 70, 700
        // pixels are 5 and give 40. The eyes use it after landing.
        const double aim = std::clamp(90 - 10 * steps128(distToTarget), 25.0, 85.0);
        for (const eng::InstanceId id : {leftEye, rightEye}) {
            if (auto* eye = rt().find<BossPumpkinEye>(id)) eye->attackAngle = aim;
        }
    }
    // Tested apart from the phases above, so a landing cancels the body damage phase 2 has just
    // set. onGround catches a touchdown that came while phase 1 was still stretching the body,
    // when justLanded may be over.
    if (orderVar == 2 && (justLanded || onGround)) {
        if (shell) {
            shell->doesBodyDamage = 0;
            shell->kbPower = 1;
        }
        thSpeed = 0;
        PartCircle(psMid, x, ground - 16, dustParticle, 6);
        for (const double side : {-48.0, 48.0})
            PartCircleTop(psMid, x + side, ground + 8, dustParticle2, 6);
        PartCircleTop(psFront, x, ground, dustParticle2, 6);
        CameraShake(30);
        orderVar = 3;
    } else if (orderVar == 3) {
        if (shell) shell->doesBodyDamage = 0;
        thSpeed = 0;
        scaleOff = toward(scaleOff, 0.2, 0.035);
        if (RealEqual(scaleOff, 0.2)) {
            orderVar = 4;
            delay = 2;
            BossSendOrder(*this, leftEye, BossOrder::Attack);
            BossSendOrder(*this, rightEye, BossOrder::Attack);
        }
    } else if (orderVar == 4) {
        thSpeed = 0;
        scaleOff = toward(scaleOff, 0, 0.025);
        if (!RealEqual(scaleOff, 0)) return;
        std::size_t jumps = static_cast<std::size_t>(BossOrder::Jump);
        // The count holds repeats, so hpStage 1 gives one leap and hpStage 3 gives three, with the
        // count at 0, 1 and 2 as each one ends.
        if (counter[jumps] >= hpStage - 1 || !validTarget) {
            BossThink(*this);
        } else {
            counter[jumps] += 1;
            bdir = dirToTarget;
            // Restarts the phases directly; sending Jump again would clear the count and the leaps
            // would not end.
            orderVar = 0;
        }
    }
}

void BossPumpkin::lurk() {
    scaleOff = 0.02 * MiscSin01();
    bdir = dirToTarget;
    const int every = 75 - 5 * hpStage;
    // At hpStage 0 this comes due at timer 0, 75, 150, 225 and 300, and the boss rethinks at 301
    // unless a stage change ends the wait sooner.
    if (every > 0 && orderTimer % every == 0) {
        const double aim = 90 - std::clamp(10 * steps128(distToTarget), 20.0, 70.0);
        if (hpStage > 1) {
            shootWith(leftEye, aim);
            shootWith(rightEye, aim);
        } else {
            shootWith(bdir == 1 ? rightEye : leftEye, aim);
        }
    }
    if (orderTimer > kLurkFrames || hpChange) BossThink(*this);
}

void BossPumpkin::shootWith(eng::InstanceId eyeId, double attackAngle) {
    auto* eye = rt().find<BossPumpkinEye>(eyeId);
    // An eye still firing is left alone, since a new order would put its orderVar back to 0 and
    // start the shot over.
    if (!eye || eye->order == BossOrder::Attack) return;
    eye->attackAngle = attackAngle;
    BossSendOrder(*this, eyeId, BossOrder::Attack);
}

void BossPumpkin::onEndStep() {
    Boss::onEndStep();
    // The base end step may have destroyed a dead boss, and its parts with it.
    if (!alive()) return;
    placeParts();
}

void BossPumpkin::placeParts() {
    auto* shell = rt().find<BossPumpkinBody>(body);
    if (!shell) return;
    const double a = rad(shell->partAngle);
    shell->x = shell->basex = x + shell->lift * std::cos(a);
    shell->y = shell->basey = y - shell->lift * std::sin(a);
    shell->angle = shell->partAngle - 90;
    shell->xscale = 1 + 1.5 * scaleOff;
    shell->yscale = 1 - scaleOff;
    if (BossPart* roller = rt().find<BossPart>(wheel)) {
        roller->x = roller->basex = x;
        roller->y = roller->basey = y;
        if (!BossFrozen()) roller->angle += -1.1 * hSpeed * MiscSpd();
        roller->xscale = -bdir;
    }
    for (const eng::InstanceId id : {leftEye, rightEye}) {
        auto* eye = rt().find<BossPumpkinEye>(id);
        if (!eye) continue;
        // Squashing pushes the eyes outward and apart. At rest the right eye sits 140 pixels out
        // at 50 degrees; with scaleOff 0.2 the scales are 1.3 and 0.8, which puts it 146 out at 41
        // degrees. The left eye mirrors this at 130 and 139.
        const double out = eye->bRad - 30 * (shell->yscale - 1);
        const double at =
            rad(shell->angle + 90 - eye->dir * eye->bAngle - eye->dir * 30 * (shell->xscale - 1));
        eye->x = eye->basex = shell->x + out * std::cos(at);
        eye->y = eye->basey = shell->y - out * std::sin(at);
        // angleFix completes the mirroring: with an upright body and partAngle 60 the right eye
        // points to 60 and the left to -60 + 180 = 120.
        eye->angle = shell->angle + eye->dir * eye->partAngle + eye->angleFix;
    }
}

// ---- the body ----

void BossPumpkinBody::onCreate() {
    BossPart::onCreate();
    sprite = SpriteNamed(kSpritePumpkinBody);
    canBeAimedAt = 1;
    canBeDodged = 1;
    lift = 0;
    kbPower = 1;
}

void BossPumpkinBody::onDraw() {
    eng::Draw& draw = rt().draw();
    const BossPart* roller = nullptr;
    for (BossPumpkinWheel& w : rt().each<BossPumpkinWheel>()) {
        if (w.hookTo == id) roller = &w;
    }
    const double hubX = roller ? roller->x : x, hubY = roller ? roller->y : y;
    const eng::SpriteId link = kStomperLegPartSprite.id();
    // Rounded up so the chain reaches the body: a lift of 192 gives 3 links, centred 33, 99 and
    // 165 pixels from the hub, and a lift of 0 gives none. Links, wheel and body are drawn in that
    // order, so the body covers the chain's end.
    const int links = static_cast<int>(std::ceil(lift / kChainStep));
    const double a = rad(partAngle);
    for (int i = 0; i < links; ++i) {
        const double d = kChainStep * (i + 0.5);
        draw.sprite(link, 0, hubX + d * std::cos(a), hubY - d * std::sin(a), 1, 1, partAngle - 90, blend,
                    alpha);
    }
    if (roller)
        draw.sprite(roller->sprite, 0, roller->x, roller->y, roller->xscale, roller->yscale, roller->angle,
                    roller->blend, roller->alpha);
    drawSelf();
}

// ---- the wheel ----

void BossPumpkinWheel::onCreate() {
    BossPart::onCreate();
    sprite = SpriteNamed(kSpritePumpkinWheel);
    canBeHit = 0;
}

// ---- an eye ----

void BossPumpkinEye::onCreate() {
    BossPart::onCreate();
    sprite = SpriteNamed(kSpritePumpkinEye);
    hasHitbox = 0;
    partAngle = 60;
    angleFix = 0;
    attackAngle = 60;
    idleAngle = 60;
    dir = 1;
    bRad = 140;
    bAngle = 40;
    scaleOff = 0;
    prepScale = -0.2;
    shootScale = 0.4;
}

void BossPumpkinEye::onStep() {
    if (BossFrozen()) return;
    if (order == BossOrder::Attack) {
        shoot();
    } else if (order == BossOrder::Idle) {
        partAngle = toward(partAngle, idleAngle, 1);
    }
    xscale = yscale = 1 + scaleOff;
}

void BossPumpkinEye::shoot() {
    // Checked on every step of the attack, so if the brain changes attackAngle midway the eye
    // turns first and then goes on from the same phase.
    if (!RealEqual(partAngle, attackAngle)) {
        partAngle = toward(partAngle, attackAngle, kEyeTurn);
        return;
    }
    if (orderVar == 0) {
        scaleOff = toward(scaleOff, prepScale, 0.01);
        if (RealEqual(scaleOff, prepScale)) orderVar = 1;
    } else if (orderVar == 1) {
        scaleOff = toward(scaleOff, shootScale, 0.075);
        if (!RealEqual(scaleOff, shootScale)) return;
        // Fired at the peak of the swelling, along the angle the brain's last end step gave the
        // eye. The attack moves on even if no projectile comes back.
        if (Projectile* p = SpawnProjectile("projectilePumpkin", owner, x, y, kShotRange, this))
            p->setDirection(angle);
        orderVar = -1;
    } else {
        scaleOff = toward(scaleOff, 0, 0.025);
        if (!RealEqual(scaleOff, 0)) return;
        orderVar = 0;
        // Back to Idle only once the eye has its normal size again; from here shootWith() can use
        // it.
        order = BossOrder::Idle;
    }
}

const EnemyKind* BossPumpkinKindOf(std::string_view id) {
    // The entry lives as long as the program, so the pointer may be kept; another id gives null.
    return id == kKind.id ? &kKind : nullptr;
}
