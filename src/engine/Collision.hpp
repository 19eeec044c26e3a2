#pragma once

#include <array>

#include "engine/Sprites.hpp"

namespace eng {

struct Vec2 {
    double x = 0, y = 0;
};

// A sprite's collision box placed in the world: a convex quad with its corners in order around it (either
// winding; a mirror flips it).
struct OrientedBox {
    std::array<Vec2, 4> corners{};
    // The edges run along the world axes, so every test may work on bounds() alone. Leaving it false is
    // always correct, only slower.
    bool axisAligned = false;

    Rect bounds() const;
    // No area (a zero scale, an empty sprite box, a coordinate that is not a number): meets nothing.
    bool empty() const;
};

// The cosine and sine of an angle in degrees.
struct Turn {
    double c = 1, s = 0;
};
Turn turnFor(double angle);

// Local point p of the sprite lands at (x, y) + rotate((p - origin) * scale, angle). Angles are degrees,
// counter-clockwise on screen with y growing downward.
OrientedBox makeOrientedBox(const SpriteInfo& s, double x, double y, double xscale, double yscale,
                            double angle);
// The same with the angle's turn worked out already, for a box that moves without turning.
OrientedBox makeOrientedBox(const SpriteInfo& s, double x, double y, double xscale, double yscale, Turn turn);

// Interiors must meet: boxes that only share an edge or a corner do not overlap.
bool overlaps(const OrientedBox& a, const OrientedBox& b);
// Half-open like Rect: a point on the left or top side is inside, on the right or bottom side is not, so
// boxes that tile the plane claim each point once.
bool containsPoint(const OrientedBox& b, double px, double py);
bool overlapsRect(const OrientedBox& b, const Rect& r);
// True when some part of the segment passes through the box's interior, including a segment wholly inside.
bool intersectsSegment(const OrientedBox& b, double x1, double y1, double x2, double y2);
// Interiors must meet; a rectangle of no width or height meets nothing.
bool rectsOverlap(const Rect& a, const Rect& b);

}  // namespace eng
