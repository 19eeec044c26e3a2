/*
 * Steps each coin or casing under its own gravity, with a spin that follows its speed, until its
 * bounce count or fading alpha ends it in a puff of particles. Passing the floor line triggers the
 * bounce, whose speed loss in turn lets a coin start to fade. The free functions spawn a fan of
 * coins and round up a buffed drop.
 */
#include "fighters/Coin.hpp"

#include <algorithm>
#include <cmath>

#include "core/Config.hpp"
#include "core/LevelData.hpp"
#include "core/MathHelpers.hpp"
#include "core/Misc.hpp"
#include "core/Named.hpp"
#include "core/Particles.hpp"
#include "core/Singletons.hpp"
#include "core/Value.hpp"
#include "engine/Runtime.hpp"
#include "fighters/Buffs.hpp"
#include "fighters/Popups.hpp"

namespace {

const NamedSprite kCoinSprite{"sprite_coin"};
const NamedSound kSoundCoinBounce{"snd_coin_bounce"};

constexpr double kGravity = 0.6;
constexpr double kBounceKeep = 0.8;
constexpr double kFade = 0.1;
constexpr int kSparks = 6;
constexpr int kMostShown = 10;

double floorLine(double fallback) {
    const FloorRow* row = eng::Runtime::hasCurrent() ? FloorRowOf(eng::Runtime::current()) : nullptr;
    return row ? row->ground : fallback;
}

}  // namespace

void Coin::onCreate() {
    sprite = kCoinSprite.id();
}

void Coin::onStep() {
    setVspeed(vspeed() + kGravity);
    angle += -2 * speed() * DirFromAngle(direction());
    if (speed() < 1) setDirection(DirFromAngle(direction()) > 0 ? 0 : 180);
    // Casings skip this fade and end by bounce count: with maxBounces at 2, the third contact
    // removes them.
    if (coin && speed() <= 2 && bounces > 1) alpha -= kFade;
    if (y > ground) bounce();
    if (alpha < 0.2 || bounces > maxBounces) {
        ParticlesCreate(psBack, x, y, pWhiteRectTinier, kSparks);
        destroy();
    }
}

// Casings are lighter and lose more of their speed at each contact.
void Coin::bounce() {
    ++bounces;
    setDirection(BounceOffAngle(direction(), 90));
    // A casing is damped twice, keeping 0.8 * 0.8 = 0.64 of its speed where a coin keeps 0.8.
    if (!coin) setSpeed(speed() * kBounceKeep);
    setSpeed(speed() * kBounceKeep);
    y = ground - 4;
    if (coin && soundPlay && speed() > 3)
        PlaySound(kSoundCoinBounce, rt().random().choose({0.2, 0.3, 0.4, 0.5, 0.6}));
}

void Coin::onDraw() {
    rt().draw().sprite(sprite, frame, x, y, xscale, yscale, angle, blend, alpha);
}

void CoinsBurst(double x, double y, double amount) {
    const Config* config = Singleton<Config>();
    if (config && config->performance) return;
    // The 60 degree fan is split among the coins shown: an amount of 25 gives 10 coins, 6 degrees
    // apart, heading from 60 to 114.
    const double shown = std::min(std::max(amount, 1.0), static_cast<double>(kMostShown));
    const double spacing = 60 / shown;
    const double ground = floorLine(y);
    for (int i = 0; i < shown; ++i) {
        const double side = i > amount / 2 ? 1 : -1;
        Coin* c = eng::Runtime::current().create<Coin>(x + spacing * i * 0.1 * side,
                                                       y - amount + std::abs(i - amount / 2));
        c->setMotion(60 + spacing * i, 3 + static_cast<double>(eng::Runtime::current().random().range(0, 6)));
        c->ground = ground;
        c->soundPlay = static_cast<int>(eng::Runtime::current().random().range(0, 1));
    }
}

void DropPopCoins(double x, double y, double amount) {
    // Fractions round up: 10 coins with a 15 percent buff make 11.5, so 12. Taking off kEpsilon
    // first keeps floating-point noise from pushing a whole result up by one.
    const double raised = std::ceil(amount + amount * BuffValue("propCoinDrop") / 100 - kEpsilon);
    PopCoins(x, y + 32, raised);
}
