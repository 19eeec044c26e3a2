// The pig hero's body parts. Each part is drawn around its own joint, the point the rig places it at: the
// body around its centre (58 px above the ground when standing), an ear around its base, a leg around its
// hip, eyes and snout around their middles. The hero's landing thud and footstep come with it.
#include <cmath>
#include <numbers>

#include "art/Families.hpp"
#include "art/Synth.hpp"

namespace art {

namespace {

constexpr double kBodyRadius = 42;
constexpr double kBodyX = 60;  // room for the tail on the left
constexpr double kEffectPeak = 0.55;
const Rgba kNostril = scaled(kPigSnout, 0.55f);
const Rgba kHaloGold = kGoldLight;
const Rgba kHaloDead = rgb(196, 198, 214);

// The curl of the tail sits at the back, which is the left while the picture faces right.
Shape tail(Vec c) {
    Contour curl;
    for (int i = 0; i <= 24; ++i) {
        const double t = i / 24.0;
        const double a = (90 + 300 * t) * std::numbers::pi / 180;
        const double r = 7 - 3 * t;
        curl.push_back({c.x - kBodyRadius - 4 + r * std::cos(a), c.y + 6 - r * std::sin(a)});
    }
    return stroke(curl, 4.5);
}

void paintBody(Canvas& canvas) {
    const Vec c{kBodyX, canvas.height() / 2.0};
    canvas.body(tail(c), kPigShadow);
    const Shape ball = circle(c, kBodyRadius);
    canvas.body(ball, kPigSkin, 7);
    // A soft cheek blush under the eyes.
    canvas.fill(ellipse({c.x + 20, c.y + 8}, 8, 5), withAlpha(kPigShadow, 0.55f));
}

// An ear standing up from its base at the bottom middle of the canvas.
void paintEar(Canvas& canvas) {
    const double w = canvas.width(), base = canvas.height() - 5;
    const Shape outer = polygon({{5, base}, {w / 2 - 2, 6}, {w / 2 + 2, 6}, {w - 5, base}});
    Shape ear = outer;
    ear.add(stroke({{5, base}, {w / 2, 6}, {w - 5, base}}, 6, true));
    canvas.body(ear, kPigSkin, 3);
    canvas.fill(polygon({{11, base - 2}, {w / 2, 15}, {w - 11, base - 2}}), kPigShadow);
}

// A stubby leg hanging from its hip at the top, its trotter pointing forward (right).
void paintLeg(Canvas& canvas) {
    const Vec hip{12, 6};
    Shape leg = capsule(hip, {hip.x, 20}, 12);
    leg.add(ellipse({hip.x + 5, 23}, 10, 6.5));
    canvas.body(leg, kPigShadow, 2);
    canvas.fill(capsule({hip.x + 7, 19}, {hip.x + 7, 27}, 2.5), outlineOf(kPigShadow));
}

void paintEye(Canvas& canvas) {
    const Vec c{canvas.width() / 2.0, canvas.height() / 2.0};
    canvas.fill(ellipse(c, 5, 7), kPigEye);
    canvas.fill(circle({c.x - 1.5, c.y - 3}, 2), kWhiteTone);
}

void paintDeadEye(Canvas& canvas) {
    const Vec c{canvas.width() / 2.0, canvas.height() / 2.0};
    Shape cross = capsule({c.x - 5, c.y - 5}, {c.x + 5, c.y + 5}, 4);
    cross.add(capsule({c.x - 5, c.y + 5}, {c.x + 5, c.y - 5}, 4));
    canvas.fill(cross, kPigEye);
}

void paintSnout(Canvas& canvas) {
    const Vec c{canvas.width() / 2.0, canvas.height() / 2.0};
    canvas.body(ellipse(c, 11, 8.5), kPigSnout, 2);
    canvas.fill(ellipse({c.x - 4, c.y}, 2.2, 3.5), kNostril);
    canvas.fill(ellipse({c.x + 4, c.y}, 2.2, 3.5), kNostril);
}

void paintHalo(Canvas& canvas, Rgba tone) {
    const Vec c{canvas.width() / 2.0, canvas.height() / 2.0};
    Shape ring = ellipse(c, 50, 14);
    ring.hole(ellipse(c, 40, 8).contours.front());
    canvas.body(ring, tone, 3);
}

SoundDef land() {
    return {"snd_land", 0.24, kEffectPeak, [](std::vector<float>& out) {
                addTone(out,
                        {.wave = Wave::Noise, .length = 0.12, .pitch = 2400, .gain = 0.6, .decay = 0.03});
                addTone(out, {.wave = Wave::Triangle,
                              .length = 0.24,
                              .pitch = 120,
                              .pitchEnd = 40,
                              .gain = 1,
                              .decay = 0.08});
                lowPass(out, 1800);
            }};
}

SoundDef step() {
    return {"snd_step", 0.07, kEffectPeak * 0.6, [](std::vector<float>& out) {
                addTone(out,
                        {.wave = Wave::Noise, .length = 0.05, .pitch = 5000, .gain = 0.5, .decay = 0.012});
                addTone(out, {.wave = Wave::Triangle,
                              .length = 0.07,
                              .pitch = 260,
                              .pitchEnd = 150,
                              .gain = 0.6,
                              .decay = 0.02});
            }};
}

}  // namespace

void addHeroSprites(SpriteSink& sink) {
    sink.add({.name = "sprite_char",
              .width = 108,
              .height = 100,
              .xorigin = kBodyX,
              .yorigin = 50,
              .box = {18, 8, 102, 92},
              .frames = 1,
              .paint = [](Canvas& c, int) { paintBody(c); }});
    sink.add({.name = "sprite_char_ear",
              .width = 34,
              .height = 40,
              .xorigin = 17,
              .yorigin = 33,
              .box = {2, 3, 32, 38},
              .frames = 1,
              .paint = [](Canvas& c, int) { paintEar(c); }});
    sink.add({.name = "sprite_char_leg",
              .width = 32,
              .height = 36,
              .xorigin = 12,
              .yorigin = 6,
              .box = {3, 0, 30, 33},
              .frames = 1,
              .paint = [](Canvas& c, int) { paintLeg(c); }});
    sink.add({.name = "sprite_char_eye",
              .width = 16,
              .height = 20,
              .xorigin = 8,
              .yorigin = 10,
              .box = {3, 3, 13, 17},
              .frames = 1,
              .paint = [](Canvas& c, int) { paintEye(c); }});
    sink.add({.name = "sprite_char_eye_dead",
              .width = 20,
              .height = 20,
              .xorigin = 10,
              .yorigin = 10,
              .box = {3, 3, 17, 17},
              .frames = 1,
              .paint = [](Canvas& c, int) { paintDeadEye(c); }});
    sink.add({.name = "sprite_char_snout",
              .width = 32,
              .height = 26,
              .xorigin = 16,
              .yorigin = 13,
              .box = {2, 1, 30, 25},
              .frames = 1,
              .paint = [](Canvas& c, int) { paintSnout(c); }});
    sink.add({.name = "sprite_char_halo",
              .width = 120,
              .height = 44,
              .xorigin = 60,
              .yorigin = 22,
              .box = {6, 4, 114, 40},
              .frames = 1,
              .paint = [](Canvas& c, int) { paintHalo(c, kHaloGold); }});
    sink.add({.name = "sprite_char_halo_dead",
              .width = 120,
              .height = 44,
              .xorigin = 60,
              .yorigin = 22,
              .box = {6, 4, 114, 40},
              .frames = 1,
              .paint = [](Canvas& c, int) { paintHalo(c, kHaloDead); }});
}

void addHeroSounds(SoundSink& sink) {
    sink.add(land());
    sink.add(step());
}

}  // namespace art
