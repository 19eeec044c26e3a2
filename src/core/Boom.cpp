/*
 * Plays an explosion as a tree of bursts, each of which waits, grows, holds at full size and then
 * fades as smoke. MakeBoom creates the root and sets its limits; a one-step timer later spawns the
 * children, which repeat this until the generation limit. onStep moves a burst through its phases
 * with the remove and smokeIt flags, and does nothing but stop the animation while the game is
 * paused.
 */
#include "core/Boom.hpp"

#include <cmath>
#include <numbers>

#include "core/Camera.hpp"
#include "core/Config.hpp"
#include "core/Game.hpp"
#include "core/Misc.hpp"
#include "core/Named.hpp"
#include "core/Particles.hpp"
#include "core/Singletons.hpp"
#include "core/Value.hpp"
#include "engine/Runtime.hpp"

namespace {

const NamedSound kSoundExplosion{"snd_explosion"};

constexpr double kFirstBurstSpeed = 0.08;
constexpr double kFlashSpeed = 0.2;
// Until it reaches full size a burst flickers through its fire pictures only.
constexpr double kFlickerEnd = 2.6;
constexpr double kSmokeFrame = 2;
constexpr int kSpawnedChildren = 2;
constexpr double kBoomShake = 30;
constexpr double kBoomGain = 0.1;

double radians(double degrees) {
    return degrees * std::numbers::pi / 180;
}

}  // namespace

void Boom::onCreate() {
    eng::Random& random = rt().random();
    sprite = SpriteNamed("sprite_boom");
    visible = false;
    frameSpeed = 0;
    imgSpeed = 0.09 + random.real(0.03);
    smokeIn = 5 + static_cast<int>(random.range(0, 5));
    minRadius = rt().sprites().info(sprite).width / 2.0;
    // The timer gives the creator time to set child, maxGens and maxChildren after create returns;
    // spawning right here would still read the defaults.
    alarm[0] = 1;
}

void Boom::onAlarm(int n) {
    if (n != 0) return;
    if (child == 0) imgSpeed = kFirstBurstSpeed;
    // With maxGens 2 and maxChildren 5 the root makes 5 bursts and each of those 2, so 1 + 5 + 10
    // = 16 in all.
    if (maxChildren >= 1 && child < maxGens) spawnChildren();
}

// Evenly around the burst with some jitter, between one and two picture radii out.
void Boom::spawnChildren() {
    eng::Random& random = rt().random();
    double a = random.real(360);
    for (int i = 0; i < maxChildren; ++i) {
        a += 360.0 / maxChildren + random.real(45);
        const double r = minRadius + random.real(minRadius);
        Boom* burst = rt().create<Boom>(x + r * std::cos(radians(a)), y - r * std::sin(radians(a)));
        burst->child = child + 1;
        burst->delay = 1 + random.real(10);
        burst->maxScale = 0.7 / (child + 1) + random.real(1);
        burst->startScale = 0.2;
        burst->maxGens = maxGens;
        burst->maxChildren = kSpawnedChildren;
    }
}

void Boom::onStep() {
    if (GamePaused()) {
        frameSpeed = 0;
        return;
    }
    frameSpeed = imgSpeed;
    // Runs before appearOrGrow, so the step that sets holdLeft_ does not already use up part of
    // the hold.
    holdAtFullSize();
    appearOrGrow();
    puffSmoke();
    // Until remove is set the pictures loop here, because reaching the animation's end destroys
    // the burst.
    if (!remove && frame > kFlickerEnd) frame = 0;
    if (smokeIt) smoke();
}

void Boom::appearOrGrow() {
    if (!visible) {
        if (++t < delay) return;
        visible = true;
        xscale = yscale = startScale;
        frameSpeed = kFlashSpeed;
        return;
    }
    if (belowFullSize()) {
        xscale += scaleInc;
        yscale += scaleInc;
    }
    if (remove || belowFullSize()) return;
    remove = 1;
    holdLeft_ = lifeSpan;
}

void Boom::holdAtFullSize() {
    if (remove && !smokeIt && --holdLeft_ <= 0) smokeIt = 1;
}

bool Boom::belowFullSize() const {
    // Adding 0.1 from 0.5 can stop a rounding error short of 1.7; RealEqual prevents a 13th growth
    // step then.
    return xscale < maxScale && !RealEqual(xscale, maxScale);
}

void Boom::puffSmoke() {
    // Puffs once: when the count has reached 0, the first test returns on every later step.
    if (smokeIn <= 0 || --smokeIn > 0) return;
    eng::Random& random = rt().random();
    const eng::ParticleSystemId system = random.choose({psBack, psMid});
    PartCircle(system, x, y, cloudParticle, static_cast<int>(random.range(0, 5)));
}

void Boom::smoke() {
    if (!smokeStarted_) {
        smokeStarted_ = true;
        frame = kSmokeFrame;
        frameSpeed = kFlashSpeed;
        return;
    }
    y -= 1;
    alpha -= alphaStep;
    if (alpha < alphaStep) destroy();
}

void Boom::onDraw() {
    drawSelf();
}

void Boom::onAnimationEnd() {
    destroy();
}

void MakeBoom(double x, double y, int generations, int children) {
    const Config* config = Singleton<Config>();
    Boom* burst = eng::Runtime::current().create<Boom>(x, y);
    burst->maxGens = generations;
    // With 0 children onAlarm skips spawning, so only the root burst plays.
    burst->maxChildren = config && config->performance ? 0 : children;
    CameraShake(kBoomShake, 1, 1);
    PlaySound(kSoundExplosion, kBoomGain);
}
