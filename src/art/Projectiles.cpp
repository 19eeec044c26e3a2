// Pictures and sounds of everything that flies: shots, thrown things, the rolled-up hedgehog, the bomber's
// head and the spent casings. Each dangerous thing gets a bright rim outside its outline, so it reads
// against the green forest and the grey dungeon alike. Shots are drawn pointing right (angle 0).
#include <algorithm>
#include <utility>
#include <vector>

#include "art/Families.hpp"
#include "art/Synth.hpp"

namespace art {

namespace {

constexpr Rgba kRim = rgb(255, 246, 200);
// Pixels of bright rim added beyond the outline width.
constexpr double kRimWidth = 2.5;
constexpr Rgba kBrass = rgb(222, 176, 60);
constexpr Rgba kToast = rgb(214, 150, 80);
constexpr Rgba kCrumb = rgb(246, 214, 150);
constexpr Rgba kGrenade = rgb(96, 132, 60);
constexpr Rgba kSpit = rgb(120, 200, 60);
constexpr Rgba kIce = rgb(190, 226, 250);
constexpr Rgba kQuill = rgb(140, 100, 70);
constexpr Rgba kPumpkin = rgb(240, 140, 40);
constexpr Rgba kShroomCap = rgb(170, 90, 190);
// Local to this unit and used for the bee's stripe and the eyes, separate from the kInk that the
// portraits use.
constexpr Rgba kInk = rgb(40, 30, 30);

Vec centre(const Canvas& c) {
    return {c.width() / 2.0, c.height() / 2.0};
}

// The bright rim first, then the house outline and fill over it.
void danger(Canvas& c, const Shape& s, Rgba fill, double depth = 0) {
    // A stroke lies half inside and half outside its contour, hence the factor 2: the rim reaches
    // kOutline + 2.5 px past the shape. Strokes of overlapping contours also run through the
    // interior, but the body covers them.
    Shape rim = s;
    for (const Contour& k : s.contours)
        rim.add(stroke(k, 2 * (kOutline + kRimWidth), true));
    // The rim must come before the body, since it fills the whole shape and would otherwise hide
    // the outline and the fill.
    c.fill(rim, kRim);
    c.body(s, fill, depth);
}

void paintBullet(Canvas& c, int) {
    const Vec m = centre(c);
    // The bullet lies along x, and the light spot is set forward and up from the middle, towards
    // the flying end.
    danger(c, capsule({m.x - 8, m.y}, {m.x + 8, m.y}, 8), kBrass);
    c.fill(circle({m.x + 6, m.y - 1}, 2.5), kRim);
}

void paintToast(Canvas& c, int) {
    const Vec m = centre(c);
    Shape slice = roundBox(m.x - 10, m.y - 6, m.x + 10, m.y + 10, 3);
    // Two circles raise the slice's top from m.y - 6 to m.y - 11 and give it the rounded shoulders
    // of a loaf.
    slice.add(circle({m.x - 5, m.y - 5}, 6)).add(circle({m.x + 5, m.y - 5}, 6));
    danger(c, slice, kToast);
    // The crumb stays 3 px inside the slice at the sides and the bottom, and that gap is what
    // shows as crust.
    c.fill(roundBox(m.x - 7, m.y - 4, m.x + 7, m.y + 7, 2), kCrumb);
}

void paintShuriken(Canvas& c, int) {
    const Vec m = centre(c);
    danger(c, star(m, 4, 12, 4, 45), kSteel);
    // The hole is a dark disc painted on the steel, not a real opening, so the background does not
    // show through.
    c.fill(circle(m, 3), outlineOf(kSteel));
}

void paintGrenade(Canvas& c, int) {
    const Vec m = centre(c);
    // The body sits 1 px low to make room for the cap, whose lower edge at m.y - 6 overlaps the
    // body's top at m.y - 7. The cap is painted afterwards and gets no rim of its own.
    danger(c, circle({m.x, m.y + 1}, 8), kGrenade, 2);
    c.fill(roundBox(m.x - 3, m.y - 10, m.x + 3, m.y - 6, 1), kSteel);
}

void paintRocket(Canvas& c, int) {
    const Vec m = centre(c);
    Shape body = capsule({m.x - 12, m.y}, {m.x + 12, m.y}, 10);
    // The tail fins widen to the left, against the direction of flight, and belong to the same
    // shape as the hull so that one rim runs around both.
    body.add(polygon({{m.x - 17, m.y - 8}, {m.x - 10, m.y - 3}, {m.x - 10, m.y + 3}, {m.x - 17, m.y + 8}}));
    danger(c, body, kRed, 2);
    c.fill(lens({m.x + 8, m.y}, {m.x + 17, m.y}, 8), kSteel);
}

void paintSpark(Canvas& c, int) {
    const Vec m = centre(c);
    danger(c, circle(m, 6), kBlueLight);
    c.fill(circle(m, 3), kWhiteTone);
}

void paintSpit(Canvas& c, int) {
    const Vec m = centre(c);
    Shape blob = ellipse({m.x + 2, m.y}, 7, 5);
    // The small drop trails on the left and overlaps the main blob, so both share one rim.
    blob.add(circle({m.x - 5, m.y}, 3));
    danger(c, blob, kSpit);
}

void paintBee(Canvas& c, int) {
    const Vec m = centre(c);
    // The wing is painted before the body, which then covers its lower part. It has no rim and
    // lets a little background through.
    c.fill(ellipse({m.x - 1, m.y - 7}, 5, 4, 20), withAlpha(kWhiteTone, 0.85f));
    const Shape body = ellipse({m.x, m.y + 1}, 9, 6);
    danger(c, body, kYellow);
    // The stripe's box reaches from m.y - 6 to m.y + 8, 1 px past the body at either end. Clipping
    // trims it to the curve of the body, so it can be a plain box.
    c.fillClipped(roundBox(m.x - 3, m.y - 6, m.x + 1, m.y + 8, 1), body, Paint::solid(kInk));
    c.fill(circle({m.x + 6, m.y - 1}, 1.5), kInk);
}

void paintIce(Canvas& c, int) {
    const Vec m = centre(c);
    danger(c, polygon({{m.x - 10, m.y}, {m.x, m.y - 4}, {m.x + 11, m.y}, {m.x, m.y + 4}}), kIce);
}

void paintStrike(Canvas& c, int) {
    const Vec m = centre(c);
    // Only a half-transparent disc, without the rim that danger would add.
    c.fill(circle(m, 10), withAlpha(kWhiteTone, 0.5f));
}

void paintBone(Canvas& c, int) {
    const Vec m = centre(c);
    Shape bone = capsule({m.x - 9, m.y}, {m.x + 9, m.y}, 5);
    // Each end gets two knobs, 3 px above and below the shaft, and mirroring by side keeps the
    // bone symmetrical.
    for (const double side : {-1.0, 1.0}) {
        bone.add(circle({m.x + side * 11, m.y - 3}, 3.5)).add(circle({m.x + side * 11, m.y + 3}, 3.5));
    }
    danger(c, bone, kBone);
}

// A brown ball of quills around a curled-up face.
void paintHedgehog(Canvas& c, int) {
    const Vec m = centre(c);
    danger(c, star(m, 14, 22, 16, 0), kQuill);
    c.fill(circle(m, 12), lightOf(kQuill));
    // Both eyes lie right of the middle, so the ball faces right at angle 0 like the other shots.
    c.fill(circle({m.x + 5, m.y - 2}, 2.5), kInk);
    c.fill(circle({m.x + 10, m.y + 2}, 2.5), kInk);
}

void paintPumpkin(Canvas& c, int) {
    const Vec m = centre(c);
    Shape p = ellipse({m.x, m.y + 2}, 12, 10);
    // Three overlapping ellipses make the ribbed outline, 26 px wide in all.
    p.add(ellipse({m.x - 6, m.y + 2}, 7, 9)).add(ellipse({m.x + 6, m.y + 2}, 7, 9));
    danger(c, p, kPumpkin, 2);
    c.fill(roundBox(m.x - 2, m.y - 12, m.x + 2, m.y - 6, 1), kGreen);
}

void paintShroom(Canvas& c, int) {
    const Vec m = centre(c);
    Shape cap = ellipse({m.x, m.y}, 12, 8);
    cap.add(roundBox(m.x - 4, m.y, m.x + 4, m.y + 9, 2));
    danger(c, cap, kShroomCap, 2);
    c.fill(circle({m.x - 5, m.y - 3}, 2.5), kWhiteTone);
    c.fill(circle({m.x + 4, m.y - 4}, 2), kWhiteTone);
}

void paintOrb(Canvas& c, int) {
    const Vec m = centre(c);
    danger(c, circle(m, 5), kGoldLight);
}

Painter casing(double length, double width) {
    return [length, width](Canvas& c, int) {
        // Casings use body instead of danger and so have no bright rim, which sets them apart from
        // things that hurt. Length and width are copied into the painter because it runs after
        // casing has returned.
        const Vec m = centre(c);
        c.body(roundBox(m.x - length / 2, m.y - width / 2, m.x + length / 2, m.y + width / 2, 1.5), kBrass);
    };
}

// A square picture centred on its origin whose box is the inner `body` pixels.
SpriteDef shot(const char* name, int w, int h, double body, Painter paint) {
    // The box is a square of side body in the middle of the picture. For the bullet, 36 by 20 with
    // body 14, bx is 11 and by is 3, so the box runs from (11, 3) to (25, 17).
    const double bx = (w - body) / 2, by = (h - body) / 2;
    return {.name = name,
            .width = w,
            .height = h,
            .xorigin = w / 2.0,
            .yorigin = h / 2.0,
            .box = {std::max(0.0, bx), std::max(0.0, by), std::min<double>(w, w - bx),
                    std::min<double>(h, h - by)},
            .frames = 1,
            .paint = std::move(paint)};
}

Synthesis layered(std::vector<Tone> tones) {
    // The tones move into the closure, which owns them for as long as the sound exists. They go
    // into the same buffer in list order.
    return [tones = std::move(tones)](std::vector<float>& out) {
        for (const Tone& t : tones)
            addTone(out, t);
    };
}

}  // namespace

// The numbers are picture width, picture height and side of the collision box. Changing the
// picture size moves the centre that the painters draw around but does not scale their shapes.
void addProjectileSprites(SpriteSink& sink) {
    sink.add(shot("sprite_projectile_bullet", 36, 20, 14, paintBullet));
    sink.add(shot("sprite_projectile_toast", 40, 40, 24, paintToast));
    sink.add(shot("sprite_projectile_shuriken", 40, 40, 22, paintShuriken));
    sink.add(shot("sprite_projectile_grenade", 36, 36, 18, paintGrenade));
    sink.add(shot("sprite_projectile_rocket", 52, 28, 20, paintRocket));
    sink.add(shot("sprite_projectile_beam", 24, 24, 12, paintSpark));
    sink.add(shot("sprite_projectile_spit", 32, 24, 14, paintSpit));
    sink.add(shot("sprite_projectile_bee", 36, 32, 16, paintBee));
    sink.add(shot("sprite_projectile_ice", 36, 20, 12, paintIce));
    // The box equals the whole picture here, well beyond the visible disc of radius 10.
    sink.add(shot("sprite_projectile_strike", 32, 32, 32, paintStrike));
    sink.add(shot("sprite_projectile_bone", 44, 24, 16, paintBone));
    sink.add(shot("sprite_projectile_hedgehog", 60, 60, 40, paintHedgehog));
    sink.add(shot("sprite_projectile_pumpkin", 40, 40, 26, paintPumpkin));
    sink.add(shot("sprite_projectile_shroom", 40, 36, 22, paintShroom));
    sink.add(shot("sprite_projectile_default", 24, 24, 12, paintOrb));
    sink.add(shot("sprite_casing", 24, 16, 8, casing(12, 6)));
    sink.add(shot("sprite_casing_rifle", 28, 16, 8, casing(16, 5)));
    sink.add(shot("sprite_casing_small", 20, 14, 6, casing(8, 5)));
}

void addProjectileSounds(SoundSink& sink) {
    // A short noise burst over a square tone that falls from 420 to 90. The tone lengths, 0.12 and
    // 0.1, stay below the sound's own 0.14; the two sounds after it use tones exactly as long as
    // the sound.
    sink.add(
        {"snd_shot", 0.14, 0.55,
         layered(
             {{.wave = Wave::Noise, .length = 0.12, .pitch = 7000, .gain = 0.9, .decay = 0.03, .seed = 11},
              {.wave = Wave::Square,
               .length = 0.1,
               .pitch = 420,
               .pitchEnd = 90,
               .gain = 0.5,
               .decay = 0.03}})});
    // A single noise layer whose pitch rises while a slower attack softens its start, so it
    // swishes instead of cracking.
    sink.add({"snd_throw", 0.16, 0.45,
              layered({{.wave = Wave::Noise,
                        .length = 0.16,
                        .pitch = 2500,
                        .pitchEnd = 8000,
                        .gain = 1,
                        .attack = 0.04,
                        .decay = 0.05,
                        .seed = 13}})});
    // The two tones move in opposite directions, the square up from 900 to 1800 and the triangle
    // down from 1800 to 600.
    sink.add({"snd_beam", 0.2, 0.5,
              layered({{.wave = Wave::Square,
                        .length = 0.2,
                        .pitch = 900,
                        .pitchEnd = 1800,
                        .duty = 0.3,
                        .gain = 0.5,
                        .decay = 0.08},
                       {.wave = Wave::Triangle,
                        .length = 0.2,
                        .pitch = 1800,
                        .pitchEnd = 600,
                        .gain = 0.4,
                        .decay = 0.08}})});
}

}  // namespace art
