// Particle pictures. Those that fly "along" their direction point right (angle 0); the tinted ones are
// white so the blend colour of a spell or aura decides their hue.
#include <cmath>
#include <numbers>
#include <string>

#include "art/Families.hpp"

namespace art {

namespace {

// Used below to turn degrees into radians and to time the pulse of the beam.
constexpr double kPi = std::numbers::pi;
constexpr Rgba kBeam = rgb(120, 220, 255);
constexpr Rgba kDustForest = rgb(206, 186, 146);
constexpr Rgba kDustDungeon = rgb(168, 170, 186);
constexpr Rgba kPoison = rgb(150, 206, 80);
constexpr Rgba kSmoke = rgb(232, 232, 236);
constexpr Rgba kShield = rgb(150, 196, 255);

// Coordinates are in pixels with y growing downwards, so a picture 40 by 40 has its middle at (20,
// 20).
Vec middle(const Canvas& c) {
    return {c.width() / 2.0, c.height() / 2.0};
}

// A soft cloud: lobes around a core, its rim shaded like every round body.
Shape cloud(Vec c, double r, double turnDeg) {
    Shape s = circle(c, r * 0.7);
    // Six lobes sit 60 degrees apart and alternate between two sizes, which keeps the rim from
    // looking like a regular flower.
    for (int i = 0; i < 6; ++i) {
        const double a = (turnDeg + 60.0 * i) * kPi / 180;
        const double lobe = r * (i % 2 == 0 ? 0.42 : 0.36);
        // A lobe's centre lies r - lobe from the middle, so its far side just touches the circle
        // of radius r and the cloud never grows past r. With r = 27 a large lobe has radius 11.34
        // and sits 15.66 out. The sine is subtracted because y grows downwards.
        s.add(circle({c.x + (r - lobe) * std::cos(a), c.y - (r - lobe) * std::sin(a)}, lobe));
    }
    return s;
}

void paintCloud(Canvas& canvas, Rgba tone, float opacity) {
    const Vec c = middle(canvas);
    // The 5 px taken off the radius leave room for the outline: a picture 64 wide gives r = 27.
    const Shape s = cloud(c, canvas.width() / 2.0 - 5, 15);
    // The outline goes first because it also paints the inside of the shape. With an opacity below
    // 1 a little of that darker colour shows through the fill.
    canvas.outline(s, withAlpha(tone, opacity));
    canvas.fill(s, withAlpha(tone, opacity));
    canvas.bands(s, withAlpha(tone, opacity), canvas.width() * 0.07);
}

void paintSparkle(Canvas& canvas) {
    const Vec c = middle(canvas);
    const Shape s = star(c, 4, 17, 6, 0);
    canvas.body(s, kGoldLight, 2);
    canvas.fill(circle(c, 3.5), kWhiteTone);
}

void paintBeam(Canvas& canvas, int frame) {
    const Vec c = middle(canvas);
    // Frames 0 to 3 give factors 1, 1.12, 1 and 0.88. Four frames make one full sine period, so
    // the loop closes without a jump; another frame count needs another divisor.
    const double pulse = 1 + 0.12 * std::sin(frame * kPi / 2);
    // Three layers from wide to narrow: a translucent glow, the solid beam and a white core that
    // does not pulse. At its widest the glow is 18 * 1.12 = 20.16, which still fits the picture's
    // height of 24.
    canvas.fill(capsule({2, c.y}, {canvas.width() - 2.0, c.y}, 18 * pulse), withAlpha(kBeam, 0.55f));
    canvas.fill(capsule({4, c.y}, {canvas.width() - 4.0, c.y}, 11 * pulse), kBeam);
    canvas.fill(capsule({6, c.y - 1}, {canvas.width() - 6.0, c.y - 1}, 4.5), kWhiteTone);
}

void paintSpike(Canvas& canvas) {
    const Vec c = middle(canvas);
    canvas.body(lens({5, c.y}, {canvas.width() - 4.0, c.y}, 11, 0.3), kWhiteTone);
}

void paintAura(Canvas& canvas) {
    const Vec c = middle(canvas);
    canvas.fill(lens({3, c.y}, {canvas.width() - 3.0, c.y}, 24, 0.35), withAlpha(kWhiteTone, 0.45f));
    // The inner lens lies over the outer one, so the opacities combine there: 0.9 + 0.45 * 0.1 =
    // 0.945.
    canvas.fill(lens({9, c.y}, {canvas.width() - 8.0, c.y}, 13, 0.35), withAlpha(kWhiteTone, 0.9f));
}

void paintTrail(Canvas& canvas) {
    const Vec c = middle(canvas);
    canvas.fill(circle(c, 14), withAlpha(kWhiteTone, 0.45f));
    canvas.fill(circle(c, 10), withAlpha(kWhiteTone, 0.85f));
}

// The chevrons that lead to the end of the floor: yellow with a dark rim, so they read on grass and blood.
void paintGuideArrow(Canvas& canvas) {
    // These are fixed coordinates for a picture 56 by 56, with the tip at (36, 28) on the middle
    // row. They do not follow the canvas, so a new sprite size needs new points.
    canvas.inkLine({{{16, 10}, {36, 28}, {16, 46}}}, 12, kYellow);
}

void paintLeaf(Canvas& canvas, int frame) {
    const Rgba tones[] = {kGreen, kGreenLight, rgb(190, 200, 60), rgb(222, 150, 60)};
    // The remainder keeps the index inside the four tones, and the sprite is registered with four
    // frames so that each tone appears once.
    const Rgba tone = tones[frame % 4];
    const Vec c = middle(canvas);
    // The width alternates between 12 and 10 from frame to frame, so the leaf seems to flutter
    // while its colour changes.
    const Shape leaf = lens({4, c.y + 1}, {canvas.width() - 4.0, c.y - 1}, 12 - frame % 2 * 2, 0.45);
    canvas.body(leaf, tone, 2);
    canvas.fill(stroke({{7, c.y + 1}, {canvas.width() - 8.0, c.y - 1}}, 2), outlineOf(tone));
}

void paintShield(Canvas& canvas) {
    const Contour tri{{6, 4}, {24, 10}, {6, 16}};
    Shape shard = polygon(tri);
    // Stroking the closed triangle 4 wide pushes its sides out by 2 px, so the shard is larger
    // than the three points suggest.
    shard.add(stroke(tri, 4, true));
    canvas.body(shard, kShield, 2);
    canvas.fill(stroke({{8, 7}, {18, 10}}, 2), kWhiteTone);
}

void paintWhiteBit(Canvas& canvas) {
    // The radius is half the bar's height, which makes the ends fully round at both registered
    // sizes: height 16 gives a bar 8 high with radius 4, height 24 one 16 high with radius 8.
    const Shape bar = roundBox(4, 4, canvas.width() - 4.0, canvas.height() - 4.0, canvas.height() / 2.0 - 4);
    canvas.outline(bar, kWhiteTone, 2);
    canvas.fill(bar, kWhiteTone);
}

void paintDrop(Canvas& canvas) {
    // The base of the triangle runs from y 3.5 to 16.5, exactly the circle's diameter at x = 20,
    // so tail and drop join without a step.
    const Shape drop = polygon({{3, 10}, {20, 3.5}, {20, 16.5}}).add(circle({20, 10}, 6.5));
    canvas.body(drop, kBlood, 2);
    canvas.fill(circle({21, 8}, 2), lightOf(kBlood));
}

void paintHitStar(Canvas& canvas) {
    const Vec c = middle(canvas);
    const Shape s = star(c, 5, 17, 8);
    canvas.body(s, kGoldLight, 3);
    canvas.fill(star(c, 5, 7, 3.5), rgb(255, 250, 220));
}

// Particle sprites are centred on their origin and their box is the picture less its margin.
SpriteDef centred(std::string name, int w, int h, int frames, Painter paint) {
    return centredDef(std::move(name), w, h, frames, std::move(paint), 2);
}

Painter cloudOf(Rgba tone, float opacity) {
    // Tone and opacity are captured by value because the painter runs after this function has
    // returned.
    return [tone, opacity](Canvas& c, int) { paintCloud(c, tone, opacity); };
}

}  // namespace

// Painters that take a frame number, the beam and the leaf, are passed directly with four frames;
// those drawn from the canvas alone go through still.
void addParticleSprites(SpriteSink& sink) {
    sink.add(centred("sprite_particle_circle", 40, 40, 1, still(paintSparkle)));
    sink.add(centred("sprite_part_beam", 32, 24, 4, paintBeam));
    sink.add(centred("sprite_part_spike", 48, 16, 1, still(paintSpike)));
    sink.add(centred("sprite_part_aura", 48, 28, 1, still(paintAura)));
    sink.add(centred("sprite_part_trail", 32, 32, 1, still(paintTrail)));
    sink.add(centred("sprite_part_arrow", 56, 56, 1, still(paintGuideArrow)));
    sink.add(centred("sprite_part_leaf", 32, 20, 4, paintLeaf));
    sink.add(centred("sprite_part_shield", 28, 20, 1, still(paintShield)));
    sink.add(centred("sprite_part_white_bit", 48, 16, 1, still(paintWhiteBit)));
    sink.add(centred("sprite_part_white_bit_small", 64, 24, 1, still(paintWhiteBit)));
    sink.add(centred("sprite_part_dust_forest", 64, 64, 1, cloudOf(kDustForest, 0.9f)));
    sink.add(centred("sprite_part_dust_dungeon", 64, 64, 1, cloudOf(kDustDungeon, 0.9f)));
    sink.add(centred("sprite_part_blood", 32, 20, 1, still(paintDrop)));
    sink.add(centred("sprite_part_star", 40, 40, 1, still(paintHitStar)));
    sink.add(centred("sprite_part_poison", 64, 64, 1, cloudOf(kPoison, 0.85f)));
    sink.add(centred("sprite_part_smoke", 64, 64, 1, cloudOf(kSmoke, 1.f)));
}

}  // namespace art
