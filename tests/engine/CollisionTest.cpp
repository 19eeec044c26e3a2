/*
 * Checks the geometry that turns a placed sprite into an oriented box, and the tests of such boxes
 * against each other, points, segments and rectangles. Most tests walk a table: a Placement goes
 * through place() to become a box, and the answer is compared with one worked out by hand. Where a
 * shortcut for unturned boxes exists, general() switches it off and the same question is asked
 * again, so the two paths cannot drift apart. Sides that merely touch do not overlap, a point on a
 * shared side belongs to one box, and an empty box meets nothing.
 */
#include "engine/Collision.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace eng {
namespace {

// 16x16, origin in the middle: unturned at (x, y) it covers [x-8, x+8) on both axes, turned 45 it is a
// diamond reaching 8*sqrt(2) (about 11.3) from its centre.
const SpriteInfo kSquare{
    .name = "square", .width = 16, .height = 16, .xorigin = 8, .yorigin = 8, .box = {0, 0, 16, 16}};
// Origin off centre, for mirroring.
const SpriteInfo kOffCentre{
    .name = "offcentre", .width = 16, .height = 16, .xorigin = 4, .yorigin = 0, .box = {0, 0, 16, 16}};
// Long and thin, origin at the top-left, for quarter turns.
const SpriteInfo kBar{
    .name = "bar", .width = 32, .height = 8, .xorigin = 0, .yorigin = 0, .box = {0, 0, 32, 8}};
// Collision box smaller than the canvas.
const SpriteInfo kInset{
    .name = "inset", .width = 16, .height = 16, .xorigin = 0, .yorigin = 0, .box = {2, 4, 10, 12}};

// The defaults stand for a sprite at the origin, unscaled and unturned, so {} in a table means
// just that. The tables fill the fields by position: x, y, xscale, yscale, then the angle in
// degrees.
struct Placement {
    double x = 0, y = 0, xscale = 1, yscale = 1, angle = 0;
};

OrientedBox place(const SpriteInfo& s, Placement p) {
    return makeOrientedBox(s, p.x, p.y, p.xscale, p.yscale, p.angle);
}

// The same box with the axis-aligned shortcut off, so both paths are held to one answer.
OrientedBox general(OrientedBox b) {
    // The box was taken by value, so the caller's own box keeps its shortcut and can be compared
    // with this one.
    b.axisAligned = false;
    return b;
}

// EXPECT_DOUBLE_EQ allows a few units in the last place, enough for rounding in a scale or turn
// but not for a misplaced side.
void expectRect(const Rect& actual, const Rect& expected) {
    EXPECT_DOUBLE_EQ(actual.left, expected.left);
    EXPECT_DOUBLE_EQ(actual.top, expected.top);
    EXPECT_DOUBLE_EQ(actual.right, expected.right);
    EXPECT_DOUBLE_EQ(actual.bottom, expected.bottom);
}

TEST(CollisionPlacement, OriginScaleMirrorAndQuarterTurnsLandWhereExpected) {
    struct Case {
        std::string name;
        // A reference is enough here, as the sprites are constants that outlive the table.
        const SpriteInfo& sprite;
        Placement at;
        Rect bounds;
    };
    // Mirrored example: with its origin at 4 the sprite spans -4 to 12 around x, which a scale of
    // -1 turns into -12 to 4, so at x = 100 it covers 88 to 104. Bar turned 90: its far end (32,
    // 0) goes to (0, -32) and its lower side (0, 8) to (8, 0), giving x from 100 to 108 and y from
    // 68 to 100.
    const std::vector<Case> cases = {
        {"off-centre origin", kOffCentre, {100, 50}, {96, 50, 112, 66}},
        {"mirrored lands on the other side of x", kOffCentre, {100, 50, -1}, {88, 50, 104, 66}},
        {"flipped lands above y", kOffCentre, {100, 50, 1, -1}, {96, 34, 112, 50}},
        {"bar turned 90 stands up from its origin", kBar, {100, 100, 1, 1, 90}, {100, 68, 108, 100}},
        {"bar turned -90 hangs down", kBar, {100, 100, 1, 1, -90}, {92, 100, 100, 132}},
        {"bar turned 180", kBar, {100, 100, 1, 1, 180}, {68, 92, 100, 100}},
        {"bar turned 450 is turned 90", kBar, {100, 100, 1, 1, 450}, {100, 68, 108, 100}},
        {"bar turned -450 is turned -90", kBar, {100, 100, 1, 1, -450}, {92, 100, 100, 132}},
        {"scale applies before the turn", kBar, {100, 100, 2, 1, 90}, {100, 36, 108, 100}},
        {"inset box", kInset, {0, 0}, {2, 4, 10, 12}},
        {"inset box scaled and flipped", kInset, {0, 0, 2, -1}, {4, -12, 20, -4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const OrientedBox box = place(c.sprite, c.at);
        // Multiples of 90 degrees must keep the shortcut, even past a full turn such as 450, and
        // so must mirrored and scaled boxes.
        EXPECT_TRUE(box.axisAligned);
        expectRect(box.bounds(), c.bounds);
    }
}

TEST(CollisionPlacement, TurnIsCounterClockwiseOnScreen) {
    // The bar's far end (local x = 32) turned 30 degrees rises: y shrinks as x grows.
    const OrientedBox box = place(kBar, {0, 0, 1, 1, 30});
    EXPECT_FALSE(box.axisAligned);
    // Corner 1 is the local point (32, 0). Turned by 30 degrees it lies at 32 * cos 30, about
    // 27.7, and at -32 * sin 30 = -16, negative because y grows downwards.
    EXPECT_NEAR(box.corners[1].x, 32 * std::sqrt(3.0) / 2, 1e-9);
    EXPECT_NEAR(box.corners[1].y, -16, 1e-9);
    // Whole turns more or less land on the same corners.
    for (const double angle : {390.0, -330.0, 750.0}) {
        // All three angles equal 30 once whole turns are taken off: 390 - 360, -330 + 360 and 750
        // - 720. The comparison is by tolerance because the sine of a larger angle may round
        // differently.
        SCOPED_TRACE(angle);
        const OrientedBox turned = place(kBar, {0, 0, 1, 1, angle});
        EXPECT_FALSE(turned.axisAligned);
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(turned.corners[i].x, box.corners[i].x, 1e-9);
            EXPECT_NEAR(turned.corners[i].y, box.corners[i].y, 1e-9);
        }
    }
}

TEST(CollisionOverlap, BoxPairs) {
    struct Case {
        std::string name;
        Placement a, b;
        bool overlap;
    };
    // The square reaches 8 from its centre, so centres 16 apart share a side and do not overlap,
    // while 15.5 leaves half a pixel in common. A diamond's tip reaches about 11.3, so with a
    // square 19 away 11.3 + 8 = 19.3 is just enough. Along the diagonal two diamonds reach 8 each:
    // (10, 10) is 14.1 away and overlaps, (20, 20) is 28.3 away and does not.
    const std::vector<Case> cases = {
        {"apart", {0, 0}, {40, 0}, false},
        {"overlapping", {0, 0}, {10, 5}, true},
        {"sharing a side", {0, 0}, {16, 0}, false},
        {"sharing a corner", {0, 0}, {16, 16}, false},
        {"just past the side", {0, 0}, {15.5, 0}, true},
        {"one inside the other", {0, 0, 4, 4}, {3, 3}, true},
        {"scaled up reaches", {0, 0, 2, 2}, {20, 0}, true},
        {"mirrored both ways", {0, 0, -1, -1}, {15.5, 0}, true},
        {"quarter turns sharing a side", {0, 0, 1, 1, 90}, {16, 0, 1, 1, -270}, false},
        {"full turns", {0, 0, 1, 1, 360}, {15.5, 0, 1, 1, -720}, true},
        {"diamonds apart along the diagonal", {0, 0, 1, 1, 45}, {20, 20, 1, 1, 45}, false},
        {"diamonds overlapping", {0, 0, 1, 1, 45}, {10, 10, 1, 1, 45}, true},
        {"diamond short of a square's corner", {0, 0, 1, 1, 45}, {17, 17}, false},
        {"diamond tip into a square's side", {0, 0, 1, 1, 45}, {19, 0}, true},
        {"mirrored diamond", {0, 0, -1, 1, 30}, {10, 10, 1, 1, 45}, true},
        {"zero width", {0, 0, 0, 1}, {0, 0}, false},
        {"zero height turned", {0, 0, 1, 0, 30}, {0, 0, 3, 3, 10}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const OrientedBox a = place(kSquare, c.a);
        const OrientedBox b = place(kSquare, c.b);
        EXPECT_EQ(overlaps(a, b), c.overlap);
        // The answer may not depend on which box comes first, so a separating side has to be
        // looked for on both.
        EXPECT_EQ(overlaps(b, a), c.overlap);
        // Turned boxes have no shortcut to lose, so for them this repeats the question; for
        // unturned pairs it takes the longer path.
        EXPECT_EQ(overlaps(general(a), general(b)), c.overlap);
    }
}

TEST(CollisionOverlap, TurnedBoxesWhoseBoundsMeetNeedNotOverlap) {
    const OrientedBox diamond = place(kSquare, {0, 0, 1, 1, 45});
    for (const OrientedBox& other :
         {place(kSquare, {20, 20, 1, 1, 45}), place(kSquare, {17, 17}), place(kSquare, {-17, 17})}) {
        // The bounds must meet here, or the refusal below would prove nothing about the turned
        // sides. The diamond's bounds end at 11.3 and the square at (17, 17) begins at 9, yet its
        // nearest corner (9, 9) is 12.7 from the centre along a diagonal where the diamond ends at
        // 8.
        EXPECT_TRUE(rectsOverlap(diamond.bounds(), other.bounds()));
        EXPECT_FALSE(overlaps(diamond, other));
    }
}

TEST(CollisionPoint, PointsAgainstBoxes) {
    struct Case {
        std::string name;
        const SpriteInfo& sprite;
        Placement at;
        double px, py;
        bool inside;
    };
    // Left and top sides belong to the box, right and bottom sides do not. For the diamond a point
    // is inside while |x| + |y| stays below about 11.3: (10, 0) passes and (7, 7), with 14, fails.
    // For the bar turned 30, the point (27, -12) lies about 29.4 along it and 3.1 across, within
    // 32 by 8.
    const std::vector<Case> cases = {
        {"centre", kSquare, {}, 0, 0, true},
        {"top-left corner belongs", kSquare, {}, -8, -8, true},
        {"left side belongs", kSquare, {}, -8, 7.999, true},
        {"right side does not", kSquare, {}, 8, 0, false},
        {"bottom side does not", kSquare, {}, 0, 8, false},
        {"just inside the bottom right", kSquare, {}, 7.999, 7.999, true},
        {"diamond tip beyond the unturned box", kSquare, {0, 0, 1, 1, 45}, 10, 0, true},
        {"diamond top", kSquare, {0, 0, 1, 1, 45}, 0, -11, true},
        {"diamond's cut-off corner", kSquare, {0, 0, 1, 1, 45}, 7, 7, false},
        {"diamond's other cut-off corner", kSquare, {0, 0, 1, 1, 45}, -7, 7, false},
        {"past the diamond tip", kSquare, {0, 0, 1, 1, 45}, 12, 0, false},
        {"standing bar", kBar, {100, 100, 1, 1, 90}, 104, 80, true},
        {"where the bar lay before the turn", kBar, {100, 100, 1, 1, 90}, 120, 104, false},
        {"bar turned 30 near its far end", kBar, {0, 0, 1, 1, 30}, 27, -12, true},
        {"below the bar turned 30", kBar, {0, 0, 1, 1, 30}, 27, 2, false},
        {"mirrored off-centre", kOffCentre, {100, 50, -1}, 90, 55, true},
        {"mirrored off-centre, the unmirrored side", kOffCentre, {100, 50, -1}, 106, 55, false},
        {"zero scale at its own origin", kSquare, {0, 0, 0, 0}, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const OrientedBox box = place(c.sprite, c.at);
        EXPECT_EQ(containsPoint(box, c.px, c.py), c.inside);
        // The longer path has to give sides to the box by the same rule, or a point on an edge
        // would change its answer with the path taken.
        EXPECT_EQ(containsPoint(general(box), c.px, c.py), c.inside);
    }
}

TEST(CollisionPoint, PointOnASharedSideBelongsToExactlyOneBox) {
    // Mirrors flip the winding; each pair shares the side at x = 8.
    const std::vector<std::pair<Placement, Placement>> pairs = {
        {{0, 0}, {16, 0}},
        {{0, 0, -1, 1}, {16, 0, -1, 1}},
        {{0, 0, 1, 1, 180}, {16, 0, 1, 1, 180}},
        {{0, 0, 1, -1, 90}, {16, 0, -1, 1, 270}},
    };
    // The first box of each pair covers x from 0 - 8 to 8 and the second from 8 to 24, however
    // they are mirrored or turned.
    for (const auto& [left, right] : pairs) {
        const OrientedBox a = place(kSquare, left);
        const OrientedBox b = place(kSquare, right);
        for (double py : {-8.0, 0.0, 7.5}) {
            SCOPED_TRACE(py);
            // Comparing two bools with != asks for exactly one true: both would count a point
            // twice, neither would leave a gap between neighbours.
            EXPECT_TRUE(containsPoint(a, 8, py) != containsPoint(b, 8, py));
            EXPECT_EQ(containsPoint(general(a), 8, py), containsPoint(a, 8, py));
            EXPECT_EQ(containsPoint(general(b), 8, py), containsPoint(b, 8, py));
        }
    }
}

TEST(CollisionSegment, SegmentsAgainstBoxes) {
    struct Case {
        std::string name;
        Placement at;
        double x1, y1, x2, y2;
        bool hits;
    };
    // A segment has to enter the box; touching is no hit. The one at y = -8 runs along the top
    // side and misses, although a point on that side counts as inside. The one from (0, -16) to
    // (16, 0) meets the box only at its corner (8, -8). With equal ends the segment acts as a
    // point, and must neither divide by its zero length nor be refused.
    const std::vector<Case> cases = {
        {"crossing", {}, -20, 0, 20, 0, true},
        {"wholly inside", {}, -1, -1, 1, 1, true},
        {"ending inside", {}, 0, 0, 30, 30, true},
        {"passing below", {}, -20, 10, 20, 10, false},
        {"running along a side", {}, -20, -8, 20, -8, false},
        {"stopping short", {}, -20, 0, -9, 0, false},
        {"through a corner only", {}, 0, -16, 16, 0, false},
        {"a single point inside", {}, 1, 1, 1, 1, true},
        {"a single point outside", {}, 9, 9, 9, 9, false},
        {"crossing a diamond", {0, 0, 1, 1, 45}, -20, 0, 20, 0, true},
        {"along a diamond's diagonal", {0, 0, 1, 1, 45}, 20, 20, -20, -20, true},
        {"past a diamond's cut-off corner", {0, 0, 1, 1, 45}, 7, 7, 20, -6, false},
        {"a single point inside a diamond", {0, 0, 1, 1, 45}, 5, 5, 5, 5, true},
        {"crossing a zero-scale box", {0, 0, 0, 1}, -20, 0, 20, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const OrientedBox box = place(kSquare, c.at);
        EXPECT_EQ(intersectsSegment(box, c.x1, c.y1, c.x2, c.y2), c.hits);
        // The same segment is walked from its other end, which must not change the answer.
        EXPECT_EQ(intersectsSegment(box, c.x2, c.y2, c.x1, c.y1), c.hits);
    }
}

TEST(CollisionRect, BoxAgainstRect) {
    struct Case {
        std::string name;
        Placement at;
        Rect r;
        bool overlap;
    };
    // A rectangle without width, or with its right side left of its left side, overlaps nothing;
    // it is not put the right way round first. At the diamond's tip, 11.3 reaches past the
    // rectangle's left side at 11, while the corner (7, 7) of the other rectangle lies outside
    // although the bounds meet.
    const std::vector<Case> cases = {
        {"crossing", {}, {5, -1, 20, 1}, true},
        {"touching the right side", {}, {8, -1, 20, 1}, false},
        {"around the box", {}, {-100, -100, 100, 100}, true},
        {"no width", {}, {0, -5, 0, 5}, false},
        {"inside out", {}, {5, 5, -5, -5}, false},
        {"in the diamond's cut-off corner", {0, 0, 1, 1, 45}, {7, 7, 12, 12}, false},
        {"at the diamond's tip", {0, 0, 1, 1, 45}, {11, -1, 12, 1}, true},
        {"zero-scale box inside", {0, 0, 1, 0}, {-5, -5, 5, 5}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const OrientedBox box = place(kSquare, c.at);
        EXPECT_EQ(overlapsRect(box, c.r), c.overlap);
        EXPECT_EQ(overlapsRect(general(box), c.r), c.overlap);
    }
}

TEST(CollisionRect, RectPairs) {
    struct Case {
        std::string name;
        Rect a, b;
        bool overlap;
    };
    // The rule is the one for boxes: a shared side is no overlap, and a rectangle of no width is
    // empty even when it lies inside the other.
    const std::vector<Case> cases = {
        {"overlapping", {0, 0, 10, 10}, {5, 5, 15, 15}, true},
        {"contained", {0, 0, 10, 10}, {2, 2, 3, 3}, true},
        {"sharing a side", {0, 0, 10, 10}, {10, 0, 20, 10}, false},
        {"no width inside", {0, 0, 10, 10}, {5, 0, 5, 10}, false},
        {"inside out", {0, 0, 10, 10}, {8, 8, 2, 2}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rectsOverlap(c.a, c.b), c.overlap);
        EXPECT_EQ(rectsOverlap(c.b, c.a), c.overlap);
    }
}

TEST(CollisionEmpty, DegenerateBoxesMeetNothing) {
    constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    // This box is 160 pixels wide and covers the origin (3, 4) of the boxes below, so a miss comes
    // from their being empty and not from distance.
    const OrientedBox big = place(kSquare, {0, 0, 10, 10, 20});
    // Both kinds of emptiness are here: boxes that lost their area to a zero scale or a zero
    // sprite box, and placements that are not finite numbers.
    const std::vector<std::pair<std::string, OrientedBox>> boxes = {
        {"zero width", place(kSquare, {3, 4, 0, 1})},
        {"zero height", place(kSquare, {3, 4, 1, 0})},
        {"zero width turned", place(kSquare, {3, 4, 0, 2, 30})},
        {"sprite box of no size", place(SpriteInfo{.box = {5, 5, 5, 5}}, {3, 4})},
        {"position not a number", place(kSquare, {kNan, 4})},
        {"infinite scale", place(kSquare, {3, 4, kInf, 1})},
        {"angle not a number", place(kSquare, {3, 4, 1, 1, kNan})},
    };
    for (const auto& [name, box] : boxes) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(box.empty());
        const Rect b = box.bounds();
        // Bounds stay finite even when the placement was not, because comparisons with a NaN are
        // all false and would give misleading answers to code that compares sides.
        EXPECT_TRUE(std::isfinite(b.left) && std::isfinite(b.top) && std::isfinite(b.right) &&
                    std::isfinite(b.bottom));
        EXPECT_FALSE(overlaps(box, big));
        EXPECT_FALSE(overlaps(big, box));
        // Being empty must hold without the shortcut too, since the longer path could find no
        // separating side for a box collapsed to a line.
        EXPECT_FALSE(overlaps(general(box), general(big)));
        // The point asked for is the boxes' own origin, and the rectangle and the segment below
        // both take it in.
        EXPECT_FALSE(containsPoint(box, 3, 4));
        EXPECT_FALSE(overlapsRect(box, {-100, -100, 100, 100}));
        EXPECT_FALSE(intersectsSegment(box, -100, 4, 100, 4));
    }
}

}  // namespace
}  // namespace eng
