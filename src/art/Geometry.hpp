#pragma once

#include <vector>

namespace art {

struct Vec {
    double x = 0, y = 0;
};
inline Vec operator+(Vec a, Vec b) {
    return {a.x + b.x, a.y + b.y};
}
inline Vec operator-(Vec a, Vec b) {
    return {a.x - b.x, a.y - b.y};
}
inline Vec operator*(Vec a, double k) {
    return {a.x * k, a.y * k};
}

// A closed outline, in image pixels (y down).
using Contour = std::vector<Vec>;

// An affine map: x' = a x + c y + e, y' = b x + d y + f.
struct Xform {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
    Vec apply(Vec p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
    Xform then(const Xform& next) const;
    static Xform move(double dx, double dy) { return {1, 0, 0, 1, dx, dy}; }
    static Xform scale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Counter-clockwise on screen (the game's angle sense) about a centre.
    static Xform turn(double degrees, Vec about = {});
};

// Filled area: the union of its contours. Contours of positive winding add, reversed ones cut holes;
// every builder here makes positive ones.
struct Shape {
    std::vector<Contour> contours;

    Shape& add(Contour c);
    Shape& add(const Shape& other);
    Shape& hole(Contour c);
    Shape mapped(const Xform& x) const;
    Shape moved(double dx, double dy) const { return mapped(Xform::move(dx, dy)); }
    bool empty() const { return contours.empty(); }
};

// Points along an elliptical arc; angles in degrees, counter-clockwise on screen, 0 pointing right.
Contour arc(Vec centre, double rx, double ry, double fromDeg, double toDeg);
// Segments enough that a polygon of this radius looks round.
int roundSegments(double radius);

Contour orientedPositive(Contour c);
Shape polygon(Contour points);
Shape circle(Vec centre, double r);
Shape ellipse(Vec centre, double rx, double ry, double turnDeg = 0);
Shape roundBox(double left, double top, double right, double bottom, double radius);
// A star of `points` tips, the first pointing at turnDeg.
Shape star(Vec centre, int points, double outer, double inner, double turnDeg = 90);
// A thick segment with round caps.
Shape capsule(Vec from, Vec to, double width);
// A thick polyline with round caps and joins.
Shape stroke(const Contour& path, double width, bool closed = false);
// The same, for several separate lines drawn as one.
Shape strokes(const std::vector<Contour>& paths, double width);
// A tapered leaf or flame: pointed at both ends, widest at `bulge` (0..1) of the way from a to b.
Shape lens(Vec a, Vec b, double width, double bulge = 0.5);

}  // namespace art
