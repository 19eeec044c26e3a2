/*
 * Runs the kill marker through its phases: with the default time it climbs 25 steps of 6, 150 in
 * all, bursts into sparks, holds and shrinks until it destroys itself.
 */
#include "fighters/Indicator.hpp"

#include <cmath>

#include "core/Config.hpp"
#include "core/MathHelpers.hpp"
#include "core/Misc.hpp"
#include "core/Named.hpp"
#include "core/Particles.hpp"
#include "core/Singletons.hpp"
#include "core/Value.hpp"
#include "engine/Runtime.hpp"

namespace {

constexpr int kMarkerSparks = 5;
constexpr double kMarkerRise = 6;
constexpr double kMarkerPeak = 1.5;
constexpr int kMarkerHold = 5;

}  // namespace

void Indicator::onCreate() {
    sprite = SpriteNamed("sprite_kill_marker");
}

void Indicator::onStep() {
    // The hold set by rise() is counted down here, before shrinking may begin.
    if (delay > 0) {
        --delay;
        return;
    }
    if (!hide) {
        rise();
        return;
    }
    // From 1.5 this takes seven steps to 0.1; the epsilon absorbs rounding that could add an
    // eighth.
    if (scale > 0.1 + kEpsilon) {
        scale -= 0.2;
        return;
    }
    ParticlesCreate(psBack, x, y, pWhiteRectTiny, kMarkerSparks);
    destroy();
}

void Indicator::rise() {
    if (time <= 0) return;
    y -= kMarkerRise;
    --time;
    if (scale < scaleMax - kEpsilon) scale += 0.1;
    if (time > 0) return;
    delay = kMarkerHold;
    scale = kMarkerPeak;
    hide = 1;
    ParticlesCreate(psBack, x, y, pWhiteRectTiny, kMarkerSparks);
}

void Indicator::onDraw() {
    rt().draw().sprite(sprite, 0, x, y, scale * bdir, scale, angle, blend, alpha);
}
