// The input tutorial's pictures: the hint's finger circle and its two rings, a piece of the dashed line
// between the screen halves, the round backgrounds of the move icons and the icons themselves (an arrow
// for swipes and up or down, a hop and a tap, each drawn for the right hand and mirrored for the left);
// and the short buzz of a wrong move.
#include <cmath>
#include <numbers>
#include <vector>

#include "art/Families.hpp"
#include "art/Geometry.hpp"
#include "art/Style.hpp"
#include "art/Synth.hpp"

namespace art {

namespace {

constexpr int kHintSize = 128;
constexpr int kIconSize = 96;
constexpr Rgba kInk = rgb(70, 52, 48);
constexpr Rgba kDone = rgb(141, 211, 95);

const Vec kHintCentre{kHintSize / 2.0, kHintSize / 2.0};
const Vec kIconCentre{kIconSize / 2.0, kIconSize / 2.0};

SpriteDef square(const char* name, int size, int frames, Painter paint) {
    return centredDef(name, size, size, frames, std::move(paint));
}

// The fingertip: a soft white disc with a pale rim, drawn half transparent by the tutorial.
void paintCircle(Canvas& c, int) {
    c.fill(circle(kHintCentre, 30), withAlpha(kWhiteTone, 0.9f));
    c.fill(stroke(arc(kHintCentre, 30, 30, 0, 360), 4, true), withAlpha(kBlueLight, 0.9f));
}

// The ring that closes round the finger for a hold or trails behind it in a swipe.
void paintInnerRing(Canvas& c, int) {
    const Contour ring = arc(kHintCentre, 44, 44, 0, 360);
    c.fill(stroke(ring, 10, true), kWhiteTone);
    // Notches show the ring turning while a hold is hinted.
    for (int i = 0; i < 4; ++i) {
        const double a = i * std::numbers::pi / 2;
        const Vec at{kHintCentre.x + 44 * std::cos(a), kHintCentre.y + 44 * std::sin(a)};
        c.fill(circle(at, 8), kBlueLight);
    }
}

// The wave that spreads from a tap.
void paintOuterRing(Canvas& c, int) {
    c.fill(stroke(arc(kHintCentre, 58, 58, 0, 360), 6, true), kWhiteTone);
}

void paintMidLine(Canvas& c, int) {
    c.fill(roundBox(28, 8, 36, 48, 4), withAlpha(kWhiteTone, 0.8f));
}

// Frame 0 is unused; 1 marks the move to make now, 2 a move done.
void paintIconBackground(Canvas& c, int frame) {
    const Rgba fill = frame == 2 ? kDone : frame == 1 ? kYellow : kBlueLight;
    c.body(circle(kIconCentre, 42), fill, 4);
}

void inkShape(Canvas& c, const Shape& s) {
    c.outline(s, kInk, 4);
    c.fill(s, kWhiteTone);
}

// Swipe and up or down: an arrow pointing right, turned by the tutorial.
void paintArrowIcon(Canvas& c) {
    Shape s = capsule({22, 48}, {58, 48}, 14);
    s.add(polygon({{52, 24}, {78, 48}, {52, 72}}));
    inkShape(c, s);
}

// A long-touch hop facing right: a finger held down and a curved jump back over it.
void paintHopIcon(Canvas& c) {
    Shape s = circle({56, 66}, 12);
    s.add(stroke(arc({48, 58}, 26, 22, 200, 340), 8));
    s.add(polygon({{66, 44}, {82, 52}, {68, 62}}));
    inkShape(c, s);
}

// A tap on the right: a fingertip and the two short strokes of its touch.
void paintTapIcon(Canvas& c) {
    Shape s = circle({50, 56}, 16);
    s.add(capsule({70, 34}, {78, 26}, 6));
    s.add(capsule({74, 50}, {84, 50}, 6));
    inkShape(c, s);
}

void paintActionIcon(Canvas& c, int frame) {
    if (frame == 0) return paintArrowIcon(c);
    if (frame == 1) return paintHopIcon(c);
    paintTapIcon(c);
}

}  // namespace

void addTutorialSprites(SpriteSink& sink) {
    sink.add(square("sprite_tut_circle", kHintSize, 1, paintCircle));
    sink.add(square("sprite_tut_inner", kHintSize, 1, paintInnerRing));
    sink.add(square("sprite_tut_outer", kHintSize, 1, paintOuterRing));
    sink.add(square("sprite_tut_mid_line", 64, 1, paintMidLine));
    sink.add(square("sprite_action_icon_bg", kIconSize, 3, paintIconBackground));
    sink.add(square("sprite_action_icons", kIconSize, 3, paintActionIcon));
}

void addTutorialSounds(SoundSink& sink) {
    sink.add({"snd_error", 0.22, 0.5, [](std::vector<float>& out) {
                  addTone(out, {.wave = Wave::Square,
                                .length = 0.1,
                                .pitch = 220,
                                .pitchEnd = 180,
                                .duty = 0.3,
                                .gain = 0.6,
                                .decay = 0.06});
                  addTone(out, {.wave = Wave::Square,
                                .start = 0.1,
                                .length = 0.12,
                                .pitch = 165,
                                .pitchEnd = 120,
                                .duty = 0.3,
                                .gain = 0.6,
                                .decay = 0.06});
              }});
}

}  // namespace art
