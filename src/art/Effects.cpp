// Pictures of the shell's effects: the character shadow, the off-screen markers, the blood decals on the
// floor and the animated explosion.
#include <cmath>
#include <numbers>

#include "art/Families.hpp"

namespace art {

namespace {

constexpr double kPi = std::numbers::pi;
// The puddle's radii; drops land up to 1.5 times as far, still inside the canvas.
constexpr double kSplatRx = 15;
// The furthest drop still fits a 64 by 36 canvas: 15 * 1.5 plus a half-width of 3.6 * 1.4 is about
// 27.5 of the 32 px beside the centre, and 6.5 * 1.5 + 3.6 is about 13.4 of the 18 px above it.
// Raise a radius only together with the canvas.
constexpr double kSplatRy = 6.5;

void paintShadow(Canvas& canvas) {
    const Vec c{canvas.width() / 2.0, canvas.height() / 2.0};
    // Soft edge from stacked ellipses, darkest under the feet.
    canvas.fill(ellipse(c, 52, 13), rgb(30, 20, 30, 0.16f));
    canvas.fill(ellipse(c, 46, 11), rgb(30, 20, 30, 0.12f));
    canvas.fill(ellipse(c, 38, 8.5), rgb(30, 20, 30, 0.12f));
}

// A rounded arrow pointing right with its tip at x = 60; frame 1 is the enemy warning.
void paintMarker(Canvas& canvas, int frame) {
    const Contour tri{{10, 12}, {58, 32}, {10, 52}};
    Shape arrow = polygon(tri);
    // The closed stroke reaches 4 px past the triangle, which rounds its corners and carries the
    // tip from x = 58 to about 62, the sprite's xorigin.
    arrow.add(stroke(tri, 8, true));
    const Rgba fill = frame == 1 ? kRed : kGoldLight;
    canvas.body(arrow, fill, 3);
    if (frame == 1) {
        canvas.fill(capsule({24, 22}, {24, 36}, 6.5), kWhiteTone);
        canvas.fill(circle({24, 44}, 3.6), kWhiteTone);
    } else {
        canvas.fill(circle({26, 32}, 6), kWhiteTone);
    }
}

// A splat: a lumpy puddle squashed onto the floor and a few drops around it.
Shape splat(int frame, Vec c) {
    // Each frame has its own seed, so the pictures differ. The draws below share one sequence:
    // adding or reordering one changes all that follow it.
    Dice dice(101 + frame * 7919);
    const int lumps = 5 + frame % 3;
    double phase[3], amp[3];
    for (int k = 0; k < 3; ++k) {
        phase[k] = dice.real(0, 2 * kPi);
        amp[k] = dice.real(0.06, 0.16);
    }
    Contour edge;
    for (int i = 0; i < 72; ++i) {
        const double a = 2 * kPi * i / 72;
        // The sine multipliers are whole numbers, so the edge meets itself after a full turn
        // without a step. Three amplitudes of at most 0.16 keep r between 0.52 and 1.48, so the
        // edge never crosses the centre.
        double r = 1 + amp[0] * std::sin(lumps * a + phase[0]) +
                   amp[1] * std::sin((lumps + 2) * a + phase[1]) + amp[2] * std::sin(3 * a + phase[2]);
        edge.push_back({c.x + kSplatRx * r * std::cos(a), c.y - kSplatRy * r * std::sin(a)});
    }
    Shape s = polygon(edge);
    const int drops = 3 + frame % 3;
    for (int i = 0; i < drops; ++i) {
        const double a = dice.real(0, 2 * kPi);
        const double d = dice.real(1.3, 1.5);
        const double size = dice.real(2.2, 3.6);
        s.add(
            ellipse({c.x + kSplatRx * d * std::cos(a), c.y - kSplatRy * d * std::sin(a)}, size * 1.4, size));
    }
    return s;
}

void paintDecal(Canvas& canvas, int frame) {
    const Vec c{canvas.width() / 2.0, canvas.height() / 2.0};
    const Shape s = splat(frame, c);
    // Outline and fill share one colour, so the outline only fattens the splat and gives it no
    // dark edge.
    canvas.outline(s, kBlood, 2.5);
    canvas.fill(s, kBlood);
    canvas.fillClipped(ellipse({c.x - 6, c.y - 2.5}, 8, 3), s,
                       Paint::solid(withAlpha(lightOf(kBlood), 0.9f)));
}

// A puffy ball: a ring of circles around a core, turned per frame so the flicker changes shape.
Shape puff(Vec c, double r, int lobes, double turnDeg) {
    Shape s = circle(c, r * 0.72);
    for (int i = 0; i < lobes; ++i) {
        const double a = (turnDeg + 360.0 * i / lobes) * kPi / 180;
        // Lobe radii cycle through 0.36, 0.48 and 0.42 of r. Each centre lies r - lobe out, so
        // every lobe just touches radius r: with r = 50 the first is 18 px wide in radius and sits
        // 32 px out. The core of 0.72 r covers the gaps between them.
        const double lobe = r * (0.36 + 0.06 * ((i * 5) % 3));
        s.add(circle({c.x + (r - lobe) * std::cos(a), c.y - (r - lobe) * std::sin(a)}, lobe));
    }
    return s;
}

// Layers go from largest to smallest, since each covers the middle of the last. Their centres
// drift up and left, and over frames 0 to 2 the outer radius grows from 52 to 57.2.
void paintFire(Canvas& canvas, Vec c, int frame) {
    const double grow = 1 + 0.05 * frame;
    const double turn = frame * 23.0;
    const Shape outer = puff(c, 52 * grow, 8, turn);
    canvas.outline(outer, rgb(224, 72, 40));
    canvas.fill(outer, rgb(232, 88, 44));
    canvas.fill(puff({c.x - 3, c.y - 3}, 40 * grow, 7, turn + 20), rgb(255, 150, 40));
    canvas.fill(puff({c.x - 6, c.y - 6}, 26 * grow, 6, turn + 40), kYellow);
    canvas.fill(circle({c.x - 10, c.y - 10}, 11 * grow), rgb(255, 246, 200));
}

void paintSmoke(Canvas& canvas, Vec c, int stage) {
    const double r = 50 - 4 * stage;
    // The float divisor matters: stages 0, 1 and 2 give 0, 0.5 and 1, where whole-number division
    // would give 0 for stage 1.
    const Rgba grey = mix(rgb(120, 112, 118), rgb(196, 192, 196), stage / 2.f);
    const Shape cloud = puff(c, r, 7, 40.0 * stage + 10);
    canvas.body(cloud, grey, 6);
    if (stage == 0) canvas.fill(puff({c.x + 4, c.y + 6}, 22, 5, 0), withAlpha(rgb(255, 150, 40), 0.8f));
    // Stage 0 gets no light puffs, stage 1 gets one at 70 degrees, and stage 2 adds another at
    // 210.
    for (int i = 0; i < stage; ++i) {
        const double a = (70 + i * 140.0) * kPi / 180;
        canvas.fill(circle({c.x + r * 0.45 * std::cos(a), c.y - r * 0.45 * std::sin(a)}, 9 + 3 * stage),
                    withAlpha(lightOf(grey), 0.8f));
    }
}

void paintBoom(Canvas& canvas, int frame) {
    const Vec c{canvas.width() / 2.0, canvas.height() / 2.0};
    // Frames 0 to 2 are fire and 3 to 5 are smoke stages 0 to 2. The sprite's frame count must
    // agree, as a later stage would push the grey mix past 1.
    if (frame < 3) {
        paintFire(canvas, c, frame);
    } else {
        paintSmoke(canvas, c, frame - 3);
    }
}

}  // namespace

void addEffectSprites(SpriteSink& sink) {
    // The box matches the widest shadow ellipse: 56 ± 52 gives 4 to 108, and 16 ± 13 gives 3 to
    // 29.
    sink.add({.name = "sprite_char_shadow",
              .width = 112,
              .height = 32,
              .xorigin = 56,
              .yorigin = 16,
              .box = {4, 3, 108, 29},
              .frames = 1,
              .paint = [](Canvas& c, int) { paintShadow(c); }});
    sink.add({.name = "sprite_object_markers",
              .width = 64,
              .height = 64,
              .xorigin = 62,
              .yorigin = 32,
              .box = {3, 5, 63, 59},
              .frames = 2,
              .paint = paintMarker});
    sink.add({.name = "sprite_blood_decal",
              .width = 64,
              .height = 36,
              .xorigin = 32,
              .yorigin = 18,
              .box = {6, 5, 58, 31},
              .frames = 6,
              .paint = paintDecal});
    sink.add({.name = "sprite_boom",
              .width = 128,
              .height = 128,
              .xorigin = 64,
              .yorigin = 64,
              .box = {16, 16, 112, 112},
              .frames = 6,
              .paint = paintBoom});
}

}  // namespace art
