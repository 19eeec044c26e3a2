// Pictures of the props on a floor: the camp sign on its post, the two doors to the other biome, the
// end-of-floor marker and the prompt bubble with its arrow.
#include "art/Families.hpp"
#include "art/Geometry.hpp"
#include "art/Style.hpp"

namespace art {

namespace {

constexpr Rgba kWood = rgb(160, 112, 70);
constexpr Rgba kStoneDark = rgb(92, 96, 112);
constexpr Rgba kMetal = rgb(150, 156, 170);

void paintSignPost(Canvas& c, int) {
    const Shape post = roundBox(26, 8, 38, 126, 4);
    c.body(post, kWood, 3);
}

// The arrow points right: its shaft stops at x = 88, a little short of the head's tip at 92, and
// the head's thick strokes close the difference.
void paintSignBoard(Canvas& c, int) {
    const Shape board = roundBox(6, 8, 122, 56, 8);
    c.body(board, kWood, 4);
    c.inkLine({{{30, 32}, {88, 32}}, {{72, 20}, {92, 32}, {72, 44}}}, 6, kYellow);
}

void paintDungeonDoor(Canvas& c, int) {
    Shape frame = roundBox(8, 8, 120, 152, 40);
    c.body(frame, kStoneDark, 4);
    // The leaf goes over the frame, 14 px in at the top and at both sides, but both end at y =
    // 152, so the frame shows as an arch without a sill.
    Shape leaf = roundBox(22, 22, 106, 152, 30);
    c.body(leaf, kWood, 4);
    c.fill(circle({88, 96}, 6), kYellow);
}

// The hole is painted first and the rails over it. They end at y = 184, inside the hole's span of
// 166 to 194, so the ladder seems to rise out of it.
void paintLadder(Canvas& c, int) {
    const Shape hole = ellipse({64, 180}, 56, 14);
    c.body(hole, kStoneDark, 0);
    std::vector<Contour> rails{{{36, 8}, {36, 184}}, {{92, 8}, {92, 184}}};
    // Rungs fall at y = 24, 52, 80, 108, 136 and 164; the next, 192, would lie below the rails'
    // ends.
    for (int y = 24; y < 184; y += 28)
        rails.push_back({{36, static_cast<double>(y)}, {92, static_cast<double>(y)}});
    c.inkLine(rails, 8, kMetal);
}

// The end of the floor: a tall red pennant with a yellow chevron on a pole, bright against grass, blood,
// stone and sky alike.
void paintEndMarker(Canvas& c, int) {
    c.body(capsule({16, 14}, {16, 138}, 8), kMetal, 0);
    const Shape pennant = polygon({{22, 12}, {90, 40}, {22, 68}});
    c.body(pennant, kRed, 4);
    // The chevron's tip lies on y = 40, the pennant's own middle line, so both point the same way.
    c.inkLine({{{34, 26}, {58, 40}, {34, 54}}}, 8, kYellow);
    c.body(circle({16, 10}, 8), kYellow, 0);
}

void paintCircle(Canvas& c, int) {
    c.fill(circle({64, 64}, 60), kWhiteTone);
}

// Each frame slides the arrow 3 px to the right, so over four frames the tip goes from x = 48 to
// 57. The sprite's box has to hold the last frame too; it ends at 58.
void paintActionArrow(Canvas& c, int frame) {
    const double shift = frame * 3;
    const Contour tri{{18 + shift, 18}, {48 + shift, 32}, {18 + shift, 46}};
    c.body(polygon(tri), kWhiteTone, 0);
}

}  // namespace

void addLevelObjectSprites(SpriteSink& sink) {
    // The origin is the middle of the bottom edge, on the post's centre line.
    sink.add({.name = "sprite_sign",
              .width = 64,
              .height = 128,
              .xorigin = 32,
              .yorigin = 128,
              .box = {23, 5, 41, 128},
              .frames = 1,
              .paint = paintSignPost});
    // The board spans 6 to 122 by 8 to 56. The box is 3 px larger on each side, so it has to
    // change along with the board's corners.
    sink.add({.name = "sprite_pole_sign",
              .width = 128,
              .height = 64,
              .xorigin = 64,
              .yorigin = 32,
              .box = {3, 5, 125, 59},
              .frames = 1,
              .paint = paintSignBoard});
    sink.add({.name = "sprite_door_dungeon",
              .width = 128,
              .height = 160,
              .xorigin = 64,
              .yorigin = 112,
              .box = {5, 5, 123, 155},
              .frames = 1,
              .paint = paintDungeonDoor});
    sink.add({.name = "sprite_door_metal_ladder",
              .width = 128,
              .height = 200,
              .xorigin = 64,
              .yorigin = 116,
              .box = {8, 4, 120, 196},
              .frames = 1,
              .paint = paintLadder});
    sink.add({.name = "sprite_marker_end",
              .width = 96,
              .height = 144,
              .xorigin = 16,
              .yorigin = 140,
              .box = {8, 2, 94, 143},
              .frames = 1,
              .paint = paintEndMarker});
    sink.add({.name = "sprite_circle_128",
              .width = 128,
              .height = 128,
              .xorigin = 64,
              .yorigin = 64,
              .box = {4, 4, 124, 124},
              .frames = 1,
              .paint = paintCircle});
    sink.add({.name = "sprite_action_arrow",
              .width = 64,
              .height = 64,
              .xorigin = 32,
              .yorigin = 32,
              .box = {14, 14, 58, 50},
              .frames = 4,
              .paint = paintActionArrow});
}

}  // namespace art
