/*
 * Builds filled outlines as polygons and maps them with affine transforms. Curves are sampled by
 * arc(), whose point count comes from roundSegments(), and the shape builders pass their points
 * through polygon(), which makes the winding positive before storing them. That winding is the
 * shared rule: positive contours add area and reversed ones cut it, so hole() and mapped() both
 * have to mind direction. Angles run counter-clockwise on screen although y points down, hence the
 * minus signs on the sines.
 */
#include "art/Geometry.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace art {

namespace {

constexpr double kRad = std::numbers::pi / 180.0;

// Shoelace sum, with the last point joined back to the first. As y points down, positive means
// clockwise on screen: (0,0), (1,0), (1,1) gives +0.5.
double signedArea(const Contour& c) {
    double sum = 0;
    for (std::size_t i = 0; i < c.size(); ++i) {
        const Vec p = c[i];
        const Vec q = c[(i + 1) % c.size()];
        sum += p.x * q.y - q.x * p.y;
    }
    return sum * 0.5;
}

}  // namespace

// This map runs first, then n: scale(2, 2).then(move(10, 0)) takes x = 3 to 16, while the other
// order gives 26.
Xform Xform::then(const Xform& n) const {
    return {n.a * a + n.c * b, n.b * a + n.d * b,       n.a * c + n.c * d,
            n.b * c + n.d * d, n.a * e + n.c * f + n.e, n.b * e + n.d * f + n.f};
}

Xform Xform::turn(double degrees, Vec about) {
    const double cs = std::cos(degrees * kRad);
    const double sn = std::sin(degrees * kRad);
    // y points down, so a counter-clockwise turn on screen uses -sin in the x row.
    const Xform r{cs, -sn, sn, cs, 0, 0};
    return move(-about.x, -about.y).then(r).then(move(about.x, about.y));
}

Shape& Shape::add(Contour c) {
    // Fewer than three points enclose nothing and are dropped silently. Winding is kept as given,
    // which hole() relies on.
    if (c.size() >= 3) contours.push_back(std::move(c));
    return *this;
}

Shape& Shape::add(const Shape& other) {
    contours.insert(contours.end(), other.contours.begin(), other.contours.end());
    return *this;
}

Shape& Shape::hole(Contour c) {
    // Made positive first, so that the reversal ends up negative whichever way the caller listed
    // the points.
    c = orientedPositive(std::move(c));
    std::reverse(c.begin(), c.end());
    return add(std::move(c));
}

Shape Shape::mapped(const Xform& x) const {
    Shape out;
    // A mirroring map flips winding; turn such contours back so they keep adding.
    const bool flips = x.a * x.d - x.b * x.c < 0;
    for (const Contour& c : contours) {
        Contour m;
        m.reserve(c.size());
        for (const Vec& p : c)
            m.push_back(x.apply(p));
        if (flips) std::reverse(m.begin(), m.end());
        out.contours.push_back(std::move(m));
    }
    return out;
}

// The chord error is about r * pi^2 / (2 n^2), so n = pi * sqrt(16 r) holds it near 1/32 px
// between the clamps. Radius 10 gives 40 segments; the cap of 256 is reached near radius 415.
int roundSegments(double radius) {
    // Keeps the chord within about 0.03 px of the true curve.
    return std::clamp(static_cast<int>(std::ceil(std::numbers::pi * std::sqrt(16.0 * std::max(radius, 0.1)))),
                      8, 256);
}

Contour arc(Vec centre, double rx, double ry, double fromDeg, double toDeg) {
    const double span = std::fabs(toDeg - fromDeg);
    // One more point than segments, since both ends are included: a quarter turn at radius 10
    // takes 10 segments and 11 points. The minimum of 2 keeps the division by n - 1 below from
    // hitting zero.
    const int n =
        std::max(2, static_cast<int>(std::ceil(roundSegments(std::max(rx, ry)) * span / 360.0)) + 1);
    Contour out;
    out.reserve(n);
    for (int i = 0; i < n; ++i) {
        const double a = (fromDeg + (toDeg - fromDeg) * i / (n - 1)) * kRad;
        out.push_back({centre.x + rx * std::cos(a), centre.y - ry * std::sin(a)});
    }
    return out;
}

Contour orientedPositive(Contour c) {
    if (signedArea(c) < 0) std::reverse(c.begin(), c.end());
    return c;
}

Shape polygon(Contour points) {
    Shape s;
    s.add(orientedPositive(std::move(points)));
    return s;
}

Shape circle(Vec centre, double r) {
    return ellipse(centre, r, r);
}

Shape ellipse(Vec centre, double rx, double ry, double turnDeg) {
    Contour c = arc({0, 0}, rx, ry, 0, 360);
    c.pop_back();
    return polygon(std::move(c)).mapped(Xform::turn(turnDeg).then(Xform::move(centre.x, centre.y)));
}

Shape roundBox(double left, double top, double right, double bottom, double radius) {
    // Capped at half the shorter side so that corners cannot overlap: a wide box 10 px high asked
    // for radius 8 gets 5.
    const double r = std::min({radius, (right - left) / 2, (bottom - top) / 2});
    Contour c;
    auto corner = [&](Vec centre, double from) {
        const Contour part = arc(centre, r, r, from, from + 90);
        c.insert(c.end(), part.begin(), part.end());
    };
    corner({right - r, top + r}, 0);
    corner({left + r, top + r}, 90);
    corner({left + r, bottom - r}, 180);
    corner({right - r, bottom - r}, 270);
    return polygon(std::move(c));
}

Shape star(Vec centre, int points, double outer, double inner, double turnDeg) {
    Contour c;
    for (int i = 0; i < points * 2; ++i) {
        const double a = (turnDeg + 180.0 * i / points) * kRad;
        const double r = i % 2 == 0 ? outer : inner;
        c.push_back({centre.x + r * std::cos(a), centre.y - r * std::sin(a)});
    }
    return polygon(std::move(c));
}

Shape capsule(Vec from, Vec to, double width) {
    const double r = width / 2;
    const Vec d = to - from;
    const double len = std::hypot(d.x, d.y);
    if (len < 1e-9) return circle(from, r);
    // Angle of the segment in the game's sense (y up), so the caps face the right way.
    const double dir = std::atan2(-d.y, d.x) / kRad;
    // Half a circle round the far end, then half round the near end; joining the two lists draws
    // the straight sides.
    Contour c = arc(to, r, r, dir - 90, dir + 90);
    const Contour back = arc(from, r, r, dir + 90, dir + 270);
    c.insert(c.end(), back.begin(), back.end());
    return polygon(std::move(c));
}

Shape stroke(const Contour& path, double width, bool closed) {
    Shape s;
    if (path.size() == 1) return circle(path.front(), width / 2);
    for (std::size_t i = 0; i + 1 < path.size(); ++i)
        s.add(capsule(path[i], path[i + 1], width));
    // With only two points, closing would lay the same segment down twice.
    if (closed && path.size() > 2) s.add(capsule(path.back(), path.front(), width));
    return s;
}

Shape strokes(const std::vector<Contour>& paths, double width) {
    Shape s;
    for (const Contour& p : paths)
        s.add(stroke(p, width));
    return s;
}

Shape lens(Vec a, Vec b, double width, double bulge) {
    const Vec d = b - a;
    const double len = std::hypot(d.x, d.y);
    if (len < 1e-9) return {};
    const Vec n{-d.y / len, d.x / len};
    Contour c;
    constexpr int kSteps = 24;
    // Two sides of a sine-like profile, peaked at the bulge.
    for (int side = 0; side < 2; ++side) {
        for (int i = 0; i <= kSteps; ++i) {
            // Runs from a to b along one side and back along the other, so the points form one
            // closed outline.
            const double t =
                side == 0 ? static_cast<double>(i) / kSteps : 1.0 - static_cast<double>(i) / kSteps;
            // u climbs from 0 at either tip to 1 at the bulge. With width 10 and bulge 0.5, t =
            // 0.25 gives u = 0.5 and a half width of about 3.5.
            const double u = t < bulge ? t / bulge : (1 - t) / (1 - bulge);
            const double half = width / 2 * std::sin(u * std::numbers::pi / 2);
            const double sgn = side == 0 ? 1 : -1;
            c.push_back(a + d * t + n * (half * sgn));
        }
    }
    return polygon(std::move(c));
}

}  // namespace art
