/*
 * Records the path of a weapon's tip and draws it as a tapering, outlined ribbon. Each unpaused
 * end step first moves the trail or runs down its life, then puts the position at the front of the
 * history and trims the back. Drawing smooths that history, takes one normal per smoothed point
 * and builds the centre and edge bands from both. The functions that stop or lengthen trails only
 * set fields, which the next end step acts on.
 */
#include "fighters/WeaponTrail.hpp"

#include <algorithm>
#include <cmath>

#include "core/Game.hpp"
#include "core/Misc.hpp"
#include "core/Settings.hpp"
#include "core/Singletons.hpp"
#include "engine/Runtime.hpp"
#include "fighters/Character.hpp"
#include "fighters/Weapon.hpp"

namespace {

constexpr double kLeadAhead = 15;

// Falls back to 1 without a Misc or a positive spd, because onCreate divides by the result.
double trailSpd(eng::Runtime& rt) {
    const Misc* misc = Singleton<Misc>(rt);
    return misc && misc->spd > 0 ? misc->spd : 1;
}

eng::Vec2 unitNormal(eng::Vec2 from, eng::Vec2 to) {
    const double dx = to.x - from.x, dy = to.y - from.y;
    const double len = std::hypot(dx, dy);
    // Coinciding points have no direction; a zero normal collapses the ribbon to its middle there
    // instead of dividing by zero.
    if (len <= 0) return {0, 0};
    return {-dy / len, dx / len};
}

// A swing's few recorded tip positions are joined by a curve through them, so its edge reads round.
constexpr int kRibbonSteps = 4;
// The ribbon is outlined like every sprite, in its colour's dark tone, and its outer edge fades over a
// pixel and a half so that it does not stair-step.
constexpr double kRibbonOutline = 3;
constexpr double kRibbonFeather = 1.5;
constexpr double kOutlineTone = 0.45;

// The direction of the ribbon at point i, from its neighbours.
template <class Points>
eng::Vec2 normalAt(const Points& points, std::size_t i) {
    // At either end the point stands in for its missing neighbour. The points must not be empty,
    // or size() - 1 wraps around.
    const std::size_t prev = i == 0 ? 0 : i - 1;
    const std::size_t next = std::min(points.size() - 1, i + 1);
    return unitNormal(points[prev], points[next]);
}

}  // namespace

void WeaponTrail::onCreate() {
    const bool performance = Cfg("cfgPerformance").number() != 0;
    // A higher spd shortens the history: at spd 2, 9 becomes 4.5, which addPoint rounds up to 5
    // points.
    maxPoints = (performance ? 6 : 9) / trailSpd(rt());
}

void WeaponTrail::follow() {
    const Weapon* w = rt().find<Weapon>(track);
    // With its weapon gone the trail stays where it is, and the next step starts using up expire.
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
        // With the defaults 5 and 10, four more steps follow the weapon, the fifth lets go and
        // already takes one from expire, and the fourteenth destroys the trail.
        if (--trackEnd <= 0) track = eng::kNoone;
    }
    if (track != eng::kNoone) {
        follow();
    } else if (--expire <= 0) {
        destroy();
    }
}

// A trail that shows takes its point of the frame once it has moved; a paused game holds it.
void WeaponTrail::onEndStep() {
    frozen = GamePaused() ? 1 : 0;
    if (frozen) return;
    countDown();
    // countDown may just have destroyed the trail. After letting go, points are still added though
    // follow no longer moves them, so the older ones are pushed out.
    if (alive() && visible) addPoint();
}

void WeaponTrail::addPoint() {
    points.push_front({x, y});
    // Two points are the least that onDraw can make a ribbon from.
    const auto keep = static_cast<std::size_t>(std::max(2.0, std::ceil(maxPoints)));
    while (points.size() > keep)
        points.pop_back();
}

void WeaponTrail::onDraw() {
    if (points.size() < 2) return;
    DrawRibbon(rt().renderer(), points, width, slim, static_cast<eng::Color>(color), 1);
}

std::vector<eng::Vertex> RibbonStrip(const TrailPoints& points, double width, double slim, eng::Color color,
                                     double alpha) {
    return RibbonBand(points, width, slim, 0, 0, color, alpha, alpha);
}

namespace {

// The normals depend on the points alone, so the five bands of a ribbon share one set.
template <class Points>
void normalsInto(const Points& points, std::vector<eng::Vec2>& out) {
    out.clear();
    for (std::size_t i = 0; i < points.size(); ++i)
        out.push_back(normalAt(points, i));
}

// Needs one normal per point, in the same order; the strip is overwritten.
template <class Points>
void bandInto(const Points& points, const std::vector<eng::Vec2>& normals, double width, double slim,
              double from, double to, eng::Color color, double innerAlpha, double outerAlpha,
              std::vector<eng::Vertex>& strip) {
    strip.clear();
    if (points.size() < 2) return;
    const bool centre = from == 0 && to == 0;
    const double last = static_cast<double>(points.size() - 1);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const double age = static_cast<double>(i) / last;
        // With width 58 and slim 1, half is 29 at the newest point, 14.5 midway and 0 at the
        // oldest. The clamp stops a slim above 1 from crossing the edges over.
        const double half = width / 2 * std::max(0.0, 1 - slim * age);
        const eng::Vec2 n = normals[i];
        // The centre spans both edges; a band lies beyond one edge (to < 0: the other side).
        const double inner = centre ? half : (to < 0 ? -half + from : half + from);
        // The sign of `to` alone picks the side, since an outline band has `from` 0 on both. With
        // half 29 and `to` -3, the band runs from -29 to -32.
        const double outer = centre ? -half : (to < 0 ? -half + to : half + to);
        strip.push_back({points[i].x + n.x * inner, points[i].y + n.y * inner, age, 0, color, innerAlpha});
        strip.push_back({points[i].x + n.x * outer, points[i].y + n.y * outer, age, 1, color, outerAlpha});
    }
}

// A Catmull-Rom curve, which passes through each recorded point; 9 points at 4 steps give 8 * 4 +
// 1 = 33. `out` must not be `points`, as it is cleared first.
template <class Out>
void smoothInto(const TrailPoints& points, int steps, Out& out) {
    out.clear();
    if (points.size() < 3 || steps < 2) {
        out.insert(out.end(), points.begin(), points.end());
        return;
    }
    const std::size_t n = points.size();
    for (std::size_t i = 0; i + 1 < n; ++i) {
        // The first and last segments repeat the end point in place of the neighbour they lack.
        const eng::Vec2& p0 = points[i == 0 ? 0 : i - 1];
        const eng::Vec2& p1 = points[i];
        const eng::Vec2& p2 = points[i + 1];
        const eng::Vec2& p3 = points[std::min(n - 1, i + 2)];
        for (int k = 0; k < steps; ++k) {
            const double t = static_cast<double>(k) / steps;
            const double t2 = t * t, t3 = t2 * t;
            auto blend = [&](double a, double b, double c, double d) {
                return 0.5 * (2 * b + (c - a) * t + (2 * a - 5 * b + 4 * c - d) * t2 +
                              (3 * b - a - 3 * c + d) * t3);
            };
            out.push_back({blend(p0.x, p1.x, p2.x, p3.x), blend(p0.y, p1.y, p2.y, p3.y)});
        }
    }
    // t stops short of 1 in each segment, so the final point has to be added here.
    out.push_back(points.back());
}

}  // namespace

std::vector<eng::Vertex> RibbonBand(const TrailPoints& points, double width, double slim, double from,
                                    double to, eng::Color color, double innerAlpha, double outerAlpha) {
    std::vector<eng::Vec2> normals;
    normalsInto(points, normals);
    std::vector<eng::Vertex> strip;
    bandInto(points, normals, width, slim, from, to, color, innerAlpha, outerAlpha, strip);
    return strip;
}

TrailPoints RibbonSmooth(const TrailPoints& points, int steps) {
    TrailPoints out;
    smoothInto(points, steps, out);
    return out;
}

void DrawRibbon(eng::Renderer& renderer, const TrailPoints& points, double width, double slim,
                eng::Color color, double alpha) {
    // Drawing happens on the frame thread only; the buffers keep their room from ribbon to ribbon.
    static std::vector<eng::Vec2> smooth;
    static std::vector<eng::Vec2> normals;
    static std::vector<eng::Vertex> strip;
    smoothInto(points, kRibbonSteps, smooth);
    normalsInto(smooth, normals);
    const eng::Color ink = eng::scaleColor(color, kOutlineTone);
    auto band = [&](double from, double to, eng::Color c, double innerAlpha, double outerAlpha) {
        bandInto(smooth, normals, width, slim, from, to, c, innerAlpha, outerAlpha, strip);
        // The next band reuses this strip, so the renderer must not hold on to it after the call.
        renderer.drawTriangleStrip(eng::kNoSprite, 0, strip);
    };
    band(0, 0, color, alpha, alpha);
    for (double side : {1.0, -1.0}) {
        band(0, side * kRibbonOutline, ink, alpha, alpha);
        band(side * kRibbonOutline, side * (kRibbonOutline + kRibbonFeather), ink, alpha, 0);
    }
}

void WeaponTrailEndAll(eng::Runtime& rt) {
    for (WeaponTrail& t : rt.each<WeaponTrail>())
        t.endTracking = 1;
}

// Trails that have already let go are unaffected, since countDown reads endTracking only while
// track is set.
void WeaponTrailEndFor(eng::Runtime& rt, eng::InstanceId weapon) {
    for (WeaponTrail& t : rt.each<WeaponTrail>()) {
        if (t.track == weapon) t.endTracking = 1;
    }
}

// The value is taken as given, not divided by trailSpd as in onCreate, and trails created later do
// not get it.
void WeaponTrailSetMaxPoints(eng::Runtime& rt, double maxPoints) {
    for (WeaponTrail& t : rt.each<WeaponTrail>())
        t.maxPoints = maxPoints;
}
