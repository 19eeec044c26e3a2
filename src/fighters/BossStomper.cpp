/*
 * Runs the boss as a brain and four parts, the cabin, two legs and a blade, which are separate
 * instances tied together by ids. The brain's step chooses an order from the distance to the hero
 * and sends it on; a leg or the blade then works through its order by itself and falls back to
 * Idle, which the brain reads as finished. The brain's end step places the legs and holds the
 * cabin between them, while the blade hangs itself on the cabin.
 */
#include "fighters/BossStomper.hpp"

#include <algorithm>
#include <cmath>

#include "core/Game.hpp"
#include "core/MathHelpers.hpp"
#include "core/Named.hpp"
#include "core/Particles.hpp"
#include "core/Singletons.hpp"
#include "core/Value.hpp"
#include "engine/Runtime.hpp"
#include "fighters/Ai.hpp"
#include "fighters/EnemyKinds.hpp"
#include "fighters/Projectile.hpp"

namespace {

// The Stomper comes alone on a boss floor, as far out as the heavy kinds.
constexpr EnemyKind kKind = {
    .id = "bossStomper",
    .name = "Stomper",
    .type = "enemyTypeBoss",
    .portrait = 12,
    .hp = 200,
    .dmg = 5,
    .arrival = {.nearest = 6, .farthest = 7},
};

const NamedSprite kStomperPilotSprite{kSpriteStomperPilot};
const NamedSprite kStomperBodyFrontSprite{kSpriteStomperBodyFront};
const NamedSprite kStomperLegPartSprite{kSpriteStomperLegPart};
const NamedSprite kStomperLauncherSprite{kSpriteStomperLauncher};
const NamedSprite kPipeSprite{kSpritePipe};

constexpr double kWalkFar = 300;   // beyond it the Stomper walks at the hero
constexpr double kStompFar = 164;  // beyond it (and within kWalkFar) it stomps; within it the blade
constexpr double kWalkSpeed = 3;
constexpr double kHalfWidth = 128;  // the legs stand this far to either side of the brain
constexpr double kFootAbove = 48;   // the foot's origin above the floor line
constexpr double kPipeFrom = 48;    // the pipe and the pilot sit this far above the cabin's origin
constexpr double kCabinHigh = -192;
constexpr double kSegmentStep = 62;
constexpr double kPipeBase = 24;  // the pipe picture's own length
constexpr int kTrackPatience = 120;
constexpr int kIdleFrames = 60;
constexpr double kRocketRange = 1024;
constexpr int kRocketHoming = 9999;

// The ReachTarget is made anew on each call, so nothing carries over between calls: the caller
// stores the value and tests for arrival with RealEqual.
double toward(double value, double target, double step) {
    ReachTarget goal;
    return reach(goal, value, target, step);
}

void dustAt(double x, double ground, int count, double spread) {
    for (const double side : {-spread, spread})
        PartCircleTop(psMid, x + side, ground + 8, dustParticle2, count);
    PartCircleTop(psFront, x, ground, dustParticle2, count);
}

}  // namespace

// ---- the brain ----

void BossStomper::onCreate() {
    sprite = SpriteNamed(kSpriteStomper);
    Boss::onCreate();
    hasHitbox = 0;
    canBeAimedAt = 0;
    hSpeedMax = kWalkSpeed;
    heightFix = 48;
    width = 256;
    height = 192;
    eng::Runtime& rt = this->rt();
    BossStomperBody* cabin = rt.create<BossStomperBody>(x, y);
    cabin->owner = id;
    body = cabin->id;
    BossStomperLeg* left = rt.create<BossStomperLeg>(x, y);
    left->owner = id;
    left->dir = -1;
    leftLeg = left->id;
    BossStomperLeg* right = rt.create<BossStomperLeg>(x, y);
    right->owner = id;
    right->dir = 1;
    rightLeg = right->id;
    BossBlade* saw = rt.create<BossBlade>(x, y);
    // The blade hangs on the cabin, not on the brain, so the cabin has to exist and `body` has to
    // be set before this line.
    saw->hookTo = body;
    blade = saw->id;
}

void BossStomper::onStep() {
    Boss::onStep();
    if (BossFrozen() || !alive()) return;
    // Added ahead of the delay test, so this extra downward pull goes on while the brain waits.
    vSpeed += 0.1;
    if (delay > 0) {
        --delay;
        return;
    }
    switch (order) {
        case BossOrder::Think:
            think();
            break;
        case BossOrder::Track:
            track();
            break;
        case BossOrder::Attack:
            waitForStomp();
            break;
        case BossOrder::Idle:
            stand();
            break;
        default:
            break;
    }
}

// Beyond 300 the Stomper walks, above 164 and up to 300 it stomps, and at 164 or less it uses the
// blade; a hero 250 away gets a stomp. If the blade is still out, no order is sent and the brain
// stays in Think, asking again on its next step.
void BossStomper::think() {
    bdir = dirToTarget;
    if (!RigHasValidTarget(*this)) {
        BossSendOrder(*this, leftLeg, BossOrder::Idle);
        BossSendOrder(*this, rightLeg, BossOrder::Idle);
        BossSendOrder(*this, id, BossOrder::Idle);
        return;
    }
    if (distToTarget > kWalkFar) {
        BossSendOrder(*this, rightLeg, BossOrder::Step, 1);
        if (BossStomperLeg* leg = rt().find<BossStomperLeg>(rightLeg)) {
            // The start speed is given after the order, because a leg's orderTaken() sets hSpeed
            // to 0. The signal makes this leg set the other one walking when it first reaches the
            // top of its step.
            leg->hSpeed = 2;
            leg->receiver = leftLeg;
            leg->signal = BossOrder::Step;
        }
        BossSendOrder(*this, id, BossOrder::Track);
    } else if (distToTarget > kStompFar) {
        BossSendOrder(*this, leftLeg, BossOrder::Idle);
        BossSendOrder(*this, rightLeg, BossOrder::Idle);
        // The leg on the hero's side stomps. Its id is kept in `receiver`, where waitForStomp()
        // looks for it.
        receiver = dirToTarget == -1 ? leftLeg : rightLeg;
        BossSendOrder(*this, receiver, BossOrder::Lift);
        BossSendOrder(*this, id, BossOrder::Attack);
        thSpeed = 0;
    } else if (BossBlade* saw = rt().find<BossBlade>(blade); saw && saw->order == BossOrder::Idle) {
        // The brain idles first: sending the blade its order then leaves the brain's previous order at
        // IDLE, so the order clock keeps running from THINK and the pause before the next thought is short.
        BossSendOrder(*this, id, BossOrder::Idle);
        saw->attackDir = dirToTarget;
        // Angles run counter-clockwise with 90 straight up, so the blade starts at 60 for a hero
        // on the right and at 120 on the left. The sweep then goes over the top, round behind and
        // underneath, and ends back on the hero's side.
        saw->partAngle = 90 - 30 * saw->attackDir;
        BossSendOrder(*this, blade, BossOrder::Attack);
    }
}

// The facing is kept while walking: a hero who jumps over the Stomper is met again only when it rethinks.
void BossStomper::track() {
    thSpeed = bdir * kWalkSpeed;
    const Character* target = rt().find<Character>(this->target);
    if (distToTarget <= kWalkFar) {
        BossThink(*this);
        return;
    }
    // Negative when the hero is on the side opposite to the facing: with the hero at 100, the
    // Stomper at 500 and bdir 1, it is -400.
    const bool behind = target && (target->x - x) * bdir < 0;
    if (behind && orderTimer > kTrackPatience) {
        BossThink(*this);
        BossSendOrder(*this, leftLeg, BossOrder::Idle);
        BossSendOrder(*this, rightLeg, BossOrder::Idle);
    }
}

// The chosen leg was given Lift before the brain took Attack, and goes through Lift and Stomp to
// Idle, so Idle here means that the foot has come down. A leg that is gone counts as done, or the
// brain would wait for ever.
void BossStomper::waitForStomp() {
    const BossStomperLeg* leg = rt().find<BossStomperLeg>(receiver);
    if (leg && leg->order != BossOrder::Idle) return;
    BossThink(*this);
    receiver = eng::kNoone;
}

void BossStomper::stand() {
    thSpeed = 0;
    if (orderTimer > kIdleFrames) BossThink(*this);
}

// The character end step and the order clock run twice a frame, around the landing bounce; orders that
// wait on `orderTimer` therefore last half as many frames as the count says.
void BossStomper::onEndStep() {
    Boss::onEndStep();
    if (!alive()) return;
    if (justLanded) {
        // The landing passes into the cabin as a downward push: a landing speed of 10 gives 8,
        // which fades by 0.5 a frame and lowers the cabin by 68 pixels in 16 frames, unless the
        // legs stop it.
        if (BossStomperBody* cabin = rt().find<BossStomperBody>(body)) cabin->vSpeed = 0.8 * landingSpeed;
        justLanded = 0;
    }
    Boss::onEndStep();
    if (!alive()) return;
    placeParts();
}

// y grows downward, so the larger topy and the smaller boty bound the stretch that both legs
// share. With ground at 1000 a standing foot is at 952 and its leg spans 568 to 888; one lifted by
// 164 spans 404 to 724, which leaves the cabin 568 to 724. The legs work out these ends in their
// step, from where the last end step placed them. With no legs the limits stay infinite.
void BossStomper::placeParts() {
    eng::Runtime& rt = this->rt();
    BossStomperLeg* legs[] = {rt.find<BossStomperLeg>(leftLeg), rt.find<BossStomperLeg>(rightLeg)};
    double lowestTop = -HUGE_VAL, highestBottom = HUGE_VAL;
    for (BossStomperLeg* leg : legs) {
        if (!leg) continue;
        leg->y = ground - kFootAbove + leg->legLift;
        leg->x = x + kHalfWidth * leg->dir;
        lowestTop = std::max(lowestTop, leg->topy);
        highestBottom = std::min(highestBottom, leg->boty);
    }
    BossStomperBody* cabin = rt.find<BossStomperBody>(body);
    if (!cabin) return;
    const double wanted = y + cabin->yoff;
    double held = std::min(wanted, highestBottom);
    held = std::max(held, lowestTop);
    // A cabin stopped by a limit loses a tenth of its speed each frame, so it doesn't go on
    // pushing at full strength.
    if (!RealEqual(held, wanted)) cabin->vSpeed *= 0.9;
    cabin->y = held;
    cabin->x = x;
}

void BossStomper::onDraw() {
    eng::Draw& draw = rt().draw();
    if (const BossStomperBody* cabin = rt().find<BossStomperBody>(body))
        draw.sprite(cabin->sprite, 0, cabin->x, cabin->y, cabin->xscale, cabin->yscale, cabin->angle,
                    cabin->blend, cabin->alpha);
    draw.sprite(sprite, 0, x, y, 1, 1, angle, blend, 1);
}

// ---- the cabin ----

void BossStomperBody::onCreate() {
    BossPart::onCreate();
    sprite = SpriteNamed(kSpriteStomperBody);
    yoff = 0;
    kbPower = 1;
    canBeDodged = 0;
    canBeAimedAt = 1;
    pilotIndex = 0;
}

void BossStomperBody::onEndStep() {
    BossPart::onEndStep();
    if (BossFrozen()) return;
    // While a landing push lasts it alone moves the cabin; afterwards yoff closes 5% of the gap to
    // -192 each frame, from 0 to -9.6 and then -18.72. Just the offset changes here, and
    // placeParts() turns it into a position.
    if (!RealEqual(vSpeed, 0)) {
        yoff += vSpeed;
        vSpeed = toward(vSpeed, 0, 0.5);
    } else {
        yoff += (kCabinHigh - yoff) * 0.05;
    }
    // The base position follows the placed one, since a character's end step works out x and y
    // from basex and basey.
    basex = x;
    basey = y;
    const Boss* brain = rt().find<Boss>(owner);
    pilotIndex = brain && brain->order != BossOrder::Idle ? pilotIndex + 0.1 : 0;
}

void BossStomperBody::onDraw() {
    eng::Draw& draw = rt().draw();
    draw.sprite(sprite, 0, x, y, xscale, yscale, angle, blend, alpha);
    const eng::SpriteId pilot = kStomperPilotSprite.id();
    draw.sprite(pilot, pilotIndex, x, y - kPipeFrom, xscale, yscale, angle, blend, alpha);
    draw.sprite(kStomperBodyFrontSprite.id(), 0, x, y, xscale, yscale, angle, blend, alpha);
}

// ---- a leg ----

void BossStomperLeg::onCreate() {
    BossPart::onCreate();
    sprite = SpriteNamed(kSpriteStomperLegFoot);
    mask = SpriteNamed(kSpriteStomperLegMask);
    canBeAimedAt = 0;
    legLift = 0;
    idley = 0;
    lifty = -164;
    walky = -48;
    length = 6;
    partSize = 64;
    signal = BossOrder::None;
    receiver = eng::kNoone;
}

// In a leg hSpeed is the speed of legLift, not a sideways speed, and the base step is not called.
// From rest a lift of 164 takes about 33 steps; after a wait of 5 the stomp, starting at 2 and
// gaining 0.5 a step, takes about 22.
void BossStomperLeg::onStep() {
    if (BossFrozen()) return;
    if (delay > 0) {
        --delay;
    } else if (order == BossOrder::Step) {
        walk();
    } else if (order == BossOrder::Idle) {
        hSpeed += 0.3;
        legLift = toward(legLift, idley, hSpeed);
    } else if (order == BossOrder::Lift) {
        hSpeed += 0.3;
        legLift = toward(legLift, lifty, hSpeed);
        if (RealEqual(legLift, lifty)) {
            order = BossOrder::Stomp;
            hSpeed = 2;
            delay = 5;
        }
    } else if (order == BossOrder::Stomp) {
        hSpeed += 0.5;
        legLift = toward(legLift, idley, hSpeed);
        if (RealEqual(legLift, idley)) stomped();
    }
    boty = y - partSize;
    topy = y - partSize * length;
    basex = x;
    basey = y;
}

// Once the first leg has passed its step on, the two rise and fall on their own, out of phase.
void BossStomperLeg::walk() {
    // orderVar 1 means rising and -1 falling. Each way takes about 14 steps for the 48 pixels,
    // with waits of 2 at the top and 5 on the floor, so a cycle is about 35. The signal is cleared
    // once passed on, so it starts the other leg a single time.
    hSpeed += 0.2;
    if (orderVar == 1) {
        legLift = toward(legLift, walky, hSpeed);
        if (!RealEqual(legLift, walky)) return;
        orderVar = -1;
        hSpeed = 2;
        delay = 2;
        BossStomperLeg* next = rt().find<BossStomperLeg>(receiver);
        if (signal != BossOrder::None && next) {
            next->order = signal;
            next->orderVar = 1;
            next->hSpeed = 2;
            signal = BossOrder::None;
            receiver = eng::kNoone;
        }
        return;
    }
    legLift = toward(legLift, idley, hSpeed);
    if (!RealEqual(legLift, idley)) return;
    ground = y + partSize;
    dustAt(x, ground, 3, 32);
    orderVar = 1;
    hSpeed = 2;
    delay = 5;
}

// The foot comes down: dust, and a rocket that homes on the spot the first hero stood on.
void BossStomperLeg::stomped() {
    order = BossOrder::Idle;
    hSpeed = 0;
    ground = y + partSize;
    PartCircle(psMid, x, ground - 16, dustParticle, 6);
    dustAt(x, ground, 6, 48);
    // The leg points up just while the rocket is made, and gets its angle back before the null
    // test, so it is restored even when no rocket comes.
    const double turned = angle;
    angle = 90;
    Projectile* rocket =
        SpawnProjectile("projectileRocket", owner, launcherx, launchery - 64, kRocketRange, this);
    angle = turned;
    if (!rocket) return;
    rocket->setDirection(90);
    rocket->homeFor = kRocketHoming;
    rocket->homeToPos = 1;
    const Character* hero = GameFirstHero(rt());
    rocket->homeToX = (hero ? hero->x : x) + dir;
    rocket->homeToY = ground;
}

// The rocket launcher rides on the foot; a stomp fires from where it stood last frame.
void BossStomperLeg::onEndStep() {
    BossPart::onEndStep();
    if (!alive() || !visible) return;
    launcherx = x + 48 * dir;
    launchery = y - 36 - 128;
}

void BossStomperLeg::onDraw() {
    eng::Draw& draw = rt().draw();
    const eng::SpriteId segment = kStomperLegPartSprite.id();
    for (int i = 0; i < length; ++i)
        draw.sprite(segment, 0, x, y - partSize - kSegmentStep * i, 1, 1, 0, blend, alpha);
    draw.sprite(sprite, 0, x, y, 1, 1, 0, blend, alpha);
    draw.sprite(kStomperLauncherSprite.id(), 0, launcherx, launchery, dir, 1, 0, blend, alpha);
}

// ---- the blade ----

void BossBlade::onCreate() {
    BossPart::onCreate();
    sprite = SpriteNamed(kSpriteBlade);
    canBeDodged = 1;
    doesBodyDamage = 0;
    canBeHit = 0;
    rad = 0;
    radMax = 164;
    partAngle = 0;
    angleSpeed = 2;
    spinSpeed = 5;
    angleDist = 0;
    attackDir = 1;
    damage = 5;
    kbPower = 5;
    // think() sends the blade out only from Idle, so it has to start there.
    order = BossOrder::Idle;
}

// No hit flash: the blade cannot be struck.
void BossBlade::onEndStep() {
    if (dead || BossFrozen()) return;
    angle += spinSpeed * attackDir;
    // The pipe grows by 3 a frame, reaching 164 in 55 frames, and hurts only at full length. It
    // then turns 6 degrees a frame, a full circle in 60 frames, and draws back in 55 more.
    // strikeID changes once per attack, when the blade is home again.
    if (order == BossOrder::Idle) {
        rad = toward(rad, 0, 3);
    } else if (order == BossOrder::Attack) {
        if (rad < radMax) {
            doesBodyDamage = 0;
            rad = toward(rad, radMax, 3);
        } else {
            doesBodyDamage = 1;
            partAngle += 3 * angleSpeed * attackDir;
            angleDist += 3 * angleSpeed;
            if (angleDist >= 360) {
                angleDist = 0;
                order = BossOrder::Retract;
            }
        }
    } else if (order == BossOrder::Retract) {
        doesBodyDamage = 0;
        rad = toward(rad, 0, 3);
        if (RealEqual(rad, 0)) {
            order = BossOrder::Idle;
            strikeID += 1;
        }
    }
    hasHitbox = doesBodyDamage;
    if (const BossPart* cabin = rt().find<BossPart>(hookTo)) {
        // The sine is subtracted because y grows downward: at 60 degrees and full length the blade
        // is 82 to the right of the pipe's foot and about 142 above it.
        const double a = partAngle * M_PI / 180;
        x = cabin->x + rad * std::cos(a);
        y = cabin->y - kPipeFrom - rad * std::sin(a);
    }
    basex = x;
    basey = y;
}

void BossBlade::onDraw() {
    eng::Draw& draw = rt().draw();
    const BossPart* cabin = rt().find<BossPart>(hookTo);
    // The picture is stretched to the pipe's length, about 6.8 times at 164. Up to its own 24
    // pixels it is left out.
    if (cabin && rad > kPipeBase)
        draw.sprite(kPipeSprite.id(), 0, cabin->x, cabin->y - kPipeFrom, rad / kPipeBase, 1, partAngle, blend,
                    alpha);
    drawSelf();
}

// The row is a constant that lasts as long as the program, so the caller may keep the pointer and
// does not own it.
const EnemyKind* BossStomperKindOf(std::string_view id) {
    return id == kKind.id ? &kKind : nullptr;
}
