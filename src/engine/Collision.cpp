#include "engine/Collision.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {

namespace {

Vec2 sub(Vec2 a, Vec2 b) {
    return {a.x - b.x, a.y - b.y};
}
double dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
double cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}
bool isFinite(Vec2 p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}
Vec2 edge(const OrientedBox& b, int i) {
    return sub(b.corners[(i + 1) % 4], b.corners[i]);
}

// Twice the signed area; its sign tells the winding.
double doubleArea(const OrientedBox& b) {
    // The shoelace sum: corners (0, 0), (2, 0), (2, 3), (0, 3) give 0 + 6 + 6 + 0 = 12, twice the
    // area of 6.
    double sum = 0;
    for (int i = 0; i < 4; ++i)
        sum += cross(b.corners[i], b.corners[(i + 1) % 4]);
    return sum;
}

bool hasArea(const Rect& r) {
    return r.width() > 0 && r.height() > 0;
}

OrientedBox emptyBoxAt(double x, double y) {
    OrientedBox box;
    box.corners.fill({x, y});
    box.axisAligned = true;
    return box;
}

OrientedBox boxFromRect(const Rect& r) {
    OrientedBox box;
    box.corners = {{{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}}};
    box.axisAligned = true;
    return box;
}

// An axis-aligned edge gets a unit normal so its projections are the coordinates themselves, exactly what
// the bounds comparison sees.
Vec2 normalOf(Vec2 e) {
    if (e.y == 0) return {0, 1};
    if (e.x == 0) return {1, 0};
    // Not normalised: both boxes are projected on the same axis, so its length scales both spans
    // alike and leaves their order unchanged.
    return {-e.y, e.x};
}

struct Span {
    double lo, hi;
};

Span project(const OrientedBox& b, Vec2 axis) {
    Span span{dot(b.corners[0], axis), dot(b.corners[0], axis)};
    for (int i = 1; i < 4; ++i) {
        const double d = dot(b.corners[i], axis);
        span.lo = std::min(span.lo, d);
        span.hi = std::max(span.hi, d);
    }
    return span;
}

// Tries the edge normals of a alone. The separating axis may belong to either box, so overlaps
// calls this both ways round.
bool separatedByEdgesOf(const OrientedBox& a, const OrientedBox& b) {
    for (int i = 0; i < 4; ++i) {
        const Vec2 axis = normalOf(edge(a, i));
        const Span sa = project(a, axis);
        const Span sb = project(b, axis);
        // Spans that merely touch count as separated, which keeps boxes sharing an edge from
        // overlapping.
        if (sa.hi <= sb.lo || sb.hi <= sa.lo) return true;
    }
    return false;
}

// Edge functions: positive inside the box, whatever its winding.
struct EdgeFrame {
    const OrientedBox& box;
    double winding;
    double value(int i, Vec2 p) const { return winding * cross(edge(box, i), sub(p, box.corners[i])); }
    // The sides a point on the boundary still belongs to: those facing left, or straight up.
    bool ownsBoundary(int i) const {
        const Vec2 e = edge(box, i);
        const Vec2 inward{-e.y * winding, e.x * winding};
        return inward.x > 0 || (inward.x == 0 && inward.y > 0);
    }
};

EdgeFrame frameOf(const OrientedBox& b) {
    // The factor flips the edge functions of a mirrored box, so inside stays positive.
    return {b, doubleArea(b) > 0 ? 1.0 : -1.0};
}

bool insideBounds(const Rect& r, double px, double py) {
    return px >= r.left && px < r.right && py >= r.top && py < r.bottom;
}

bool insideEdges(const OrientedBox& b, Vec2 p) {
    const EdgeFrame frame = frameOf(b);
    for (int i = 0; i < 4; ++i) {
        const double f = frame.value(i, p);
        if (!(f > 0 || (f == 0 && frame.ownsBoundary(i)))) return false;
    }
    return true;
}

}  // namespace

Rect OrientedBox::bounds() const {
    Rect r{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (int i = 1; i < 4; ++i) {
        r.left = std::min(r.left, corners[i].x);
        r.right = std::max(r.right, corners[i].x);
        r.top = std::min(r.top, corners[i].y);
        r.bottom = std::max(r.bottom, corners[i].y);
    }
    return r;
}

bool OrientedBox::empty() const {
    // Written as a negation so that a NaN area, which fails every comparison, counts as empty.
    return !(std::abs(doubleArea(*this)) > 0);
}

// Quarter turns are exact, so a box turned by 90, 180 or 270 keeps whole-pixel corners and the
// axis-aligned path. Nearly every box is not turned at all: that one is found before any remainder is taken.
// A fighter's parts turn by a few degrees every frame, so the remainders are taken only where they change
// something: within a full turn the angle is its own remainder, and its quarter turns are the ones listed.
Turn turnFor(double angle) {
    static constexpr std::array<Turn, 4> kQuarters{{{1, 0}, {0, 1}, {-1, 0}, {0, -1}}};
    if (angle == 0) return kQuarters[0];
    const double a = std::fabs(angle) < 360 ? angle : std::fmod(angle, 360.0);
    const double turned = std::fabs(a);
    if (turned == 0 || turned == 90 || turned == 180 || turned == 270)
        return kQuarters[(static_cast<int>(a / 90.0) + 4) % 4];
    const double radians = a * (std::numbers::pi / 180.0);
    return {std::cos(radians), std::sin(radians)};
}

OrientedBox makeOrientedBox(const SpriteInfo& s, double x, double y, double xscale, double yscale,
                            double angle) {
    return makeOrientedBox(s, x, y, xscale, yscale, turnFor(angle));
}

OrientedBox makeOrientedBox(const SpriteInfo& s, double x, double y, double xscale, double yscale, Turn t) {
    const Vec2 at = isFinite({x, y}) ? Vec2{x, y} : Vec2{};
    if (!hasArea(s.box)) return emptyBoxAt(at.x, at.y);
    const double left = (s.box.left - s.xorigin) * xscale;
    const double right = (s.box.right - s.xorigin) * xscale;
    const double top = (s.box.top - s.yorigin) * yscale;
    const double bottom = (s.box.bottom - s.yorigin) * yscale;
    auto place = [&](double dx, double dy) { return Vec2{x + dx * t.c + dy * t.s, y - dx * t.s + dy * t.c}; };
    OrientedBox box;
    box.corners = {place(left, top), place(right, top), place(right, bottom), place(left, bottom)};
    box.axisAligned = t.s == 0 || t.c == 0;
    // A runaway position, scale or angle must not leak infinities into bounds that callers bucket into grids.
    if (!std::all_of(box.corners.begin(), box.corners.end(), isFinite)) return emptyBoxAt(at.x, at.y);
    return box;
}

bool overlaps(const OrientedBox& a, const OrientedBox& b) {
    if (a.axisAligned && b.axisAligned) return rectsOverlap(a.bounds(), b.bounds());
    if (a.empty() || b.empty()) return false;
    return !separatedByEdgesOf(a, b) && !separatedByEdgesOf(b, a);
}

bool containsPoint(const OrientedBox& b, double px, double py) {
    if (b.axisAligned) return insideBounds(b.bounds(), px, py);
    return !b.empty() && insideEdges(b, {px, py});
}

bool overlapsRect(const OrientedBox& b, const Rect& r) {
    return hasArea(r) && overlaps(b, boxFromRect(r));
}

bool intersectsSegment(const OrientedBox& b, double x1, double y1, double x2, double y2) {
    const Vec2 p1{x1, y1}, p2{x2, y2};
    if (b.empty() || !isFinite(p1) || !isFinite(p2)) return false;
    // Clip the segment's parameter range to the open inner side of each edge in turn.
    const EdgeFrame frame = frameOf(b);
    // lo and hi bound the part of the segment still inside, 0 at p1 and 1 at p2. For a box
    // spanning x 0 to 10, a level segment from x -5 to 15 enters at 5/20 = 0.25 and leaves at
    // 15/20 = 0.75.
    double lo = 0, hi = 1;
    for (int i = 0; i < 4; ++i) {
        const double f1 = frame.value(i, p1);
        const double f2 = frame.value(i, p2);
        // A segment lying along an edge has zero at both ends and is rejected here, as it never
        // reaches the interior.
        if (f1 <= 0 && f2 <= 0) return false;
        if (f1 > 0 && f2 > 0) continue;
        // One value is positive and the other is not, so the divisor cannot be zero.
        const double crossing = f1 / (f1 - f2);
        if (f1 > 0) {
            hi = std::min(hi, crossing);
        } else {
            lo = std::max(lo, crossing);
        }
    }
    // Strict, so an empty or single-point remainder is no hit.
    return lo < hi;
}

bool rectsOverlap(const Rect& a, const Rect& b) {
    return hasArea(a) && hasArea(b) && a.left < b.right && b.left < a.right && a.top < b.bottom &&
           b.top < a.bottom;
}

}  // namespace eng
