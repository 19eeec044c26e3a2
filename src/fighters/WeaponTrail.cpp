#include "fighters/WeaponTrail.hpp"

#include <algorithm>
#include <cmath>

#include "engine/Runtime.hpp"
#include "fighters/Character.hpp"
#include "fighters/Weapon.hpp"
#include "shell/Game.hpp"
#include "shell/Misc.hpp"
#include "shell/Settings.hpp"
#include "shell/Singletons.hpp"

namespace {

constexpr double kLeadAhead = 15;

double trailSpd() {
    const Misc* misc = Singleton<Misc>();
    return misc && misc->spd > 0 ? misc->spd : 1;
}

eng::Vec2 unitNormal(eng::Vec2 from, eng::Vec2 to) {
    const double dx = to.x - from.x, dy = to.y - from.y;
    const double len = std::hypot(dx, dy);
    if (len <= 0) return {0, 0};
    return {-dy / len, dx / len};
}

// The direction of the ribbon at point i, from its neighbours.
eng::Vec2 normalAt(const std::deque<eng::Vec2>& points, std::size_t i) {
    const std::size_t prev = i == 0 ? 0 : i - 1;
    const std::size_t next = std::min(points.size() - 1, i + 1);
    return unitNormal(points[prev], points[next]);
}

}  // namespace

void WeaponTrail::onCreate() {
    const bool performance = Cfg("cfgPerformance").number() != 0;
    maxPoints = (performance ? 6 : 9) / trailSpd();
}

void WeaponTrail::follow() {
    const Weapon* w = rt().find<Weapon>(track);
    if (!w) {
        track = eng::kNoone;
        return;
    }
    const Character* owner = rt().find<Character>(w->owner);
    const int facing = owner && owner->bdir < 0 ? -1 : 1;
    x = w->tx + kLeadAhead * facing;
    y = w->ty;
}

void WeaponTrail::countDown() {
    if (endTracking && track != eng::kNoone) {
        if (--trackEnd <= 0) track = eng::kNoone;
    }
    if (track != eng::kNoone) {
        follow();
    } else if (--expire <= 0) {
        destroy();
    }
}

void WeaponTrail::onEndStep() {
    frozen = GamePaused() ? 1 : 0;
    if (frozen) return;
    countDown();
}

void WeaponTrail::onDraw() {
    if (!frozen) {
        points.push_front({x, y});
        const auto keep = static_cast<std::size_t>(std::max(2.0, std::ceil(maxPoints)));
        while (points.size() > keep)
            points.pop_back();
    }
    if (points.size() < 2) return;
    const auto strip = RibbonStrip(points, width, slim, static_cast<eng::Color>(color), 1);
    rt().renderer().drawTriangleStrip(eng::kNoSprite, 0, strip);
}

std::vector<eng::Vertex> RibbonStrip(const std::deque<eng::Vec2>& points, double width, double slim,
                                     eng::Color color, double alpha) {
    std::vector<eng::Vertex> strip;
    if (points.size() < 2) return strip;
    const double last = static_cast<double>(points.size() - 1);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const double age = static_cast<double>(i) / last;
        const double half = width / 2 * std::max(0.0, 1 - slim * age);
        const eng::Vec2 n = normalAt(points, i);
        strip.push_back({points[i].x + n.x * half, points[i].y + n.y * half, age, 0, color, alpha});
        strip.push_back({points[i].x - n.x * half, points[i].y - n.y * half, age, 1, color, alpha});
    }
    return strip;
}

void WeaponTrailEndAll(eng::Runtime& rt) {
    for (WeaponTrail& t : rt.each<WeaponTrail>())
        t.endTracking = 1;
}

void WeaponTrailEndFor(eng::Runtime& rt, eng::InstanceId weapon) {
    for (WeaponTrail& t : rt.each<WeaponTrail>()) {
        if (t.track == weapon) t.endTracking = 1;
    }
}

void WeaponTrailSetMaxPoints(eng::Runtime& rt, double maxPoints) {
    for (WeaponTrail& t : rt.each<WeaponTrail>())
        t.maxPoints = maxPoints;
}
