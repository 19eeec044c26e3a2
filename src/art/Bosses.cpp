// The two bosses, each drawn as pieces that their brains put together at run time. The Stomper is one
// machine: a mustard-yellow cabin with hazard stripes, a goggled zombie pilot under a glass dome, steel
// pipe legs on broad feet, red rocket pods and a bright saw blade on a telescopic pipe. The Pumpkin is one
// creature: a big orange jack-o'-lantern on a spiked wheel, with two glowing turret eyes. Pieces that meet
// share their joints: a leg segment is 64 px tall and repeats every 62 px, the pipe is 24 px long and is
// stretched from its left end, the cabin's dome and the pumpkin's eye sockets sit where the code places the
// pilot and the eyes.
#include "art/Families.hpp"
#include "art/Geometry.hpp"
#include "art/ItemsDraw.hpp"
#include "art/Style.hpp"

namespace art {

namespace {

constexpr Rgba kMustard = rgb(232, 172, 44);
constexpr Rgba kHazard = rgb(64, 58, 70);
constexpr Rgba kGlass = rgb(200, 232, 252, 0.3f);
constexpr Rgba kGlassGlint = rgb(255, 255, 255, 0.7f);
constexpr Rgba kCockpit = rgb(96, 104, 128);
constexpr Rgba kPipeSteel = rgb(150, 160, 180);
constexpr Rgba kPodRed = kRed;
constexpr Rgba kRim = rgb(255, 246, 200);
constexpr Rgba kShadow = rgb(30, 24, 40, 0.35f);
constexpr Rgba kGoggle = rgb(120, 200, 230);
constexpr Rgba kCap = rgb(120, 84, 60);
constexpr Rgba kOrange = rgb(240, 132, 36);
constexpr Rgba kOrangeDark = rgb(200, 100, 28);
constexpr Rgba kStemGreen = kGreen;
constexpr Rgba kFlame = rgb(255, 214, 80);
constexpr Rgba kRubber = rgb(72, 64, 78);
constexpr Rgba kEyeWhite = rgb(250, 240, 200);
constexpr Rgba kEyeGlow = rgb(255, 120, 40);

// A shape with a bright rim outside its outline: the dangerous pieces read against both biomes.
void danger(Canvas& c, const Shape& s, Rgba fill, double depth) {
    Shape rim = s;
    for (const Contour& k : s.contours)
        rim.add(stroke(k, 2 * (kOutline + 2.5), true));
    c.fill(rim, kRim);
    c.body(s, fill, depth);
}

// ---- the Stomper ----------------------------------------------------------------------------------------

void paintStomperShadow(Canvas& c, int) {
    c.fill(ellipse({128, 180}, 124, 12), kShadow);
    c.fill(ellipse({128, 180}, 90, 8), withAlpha(kShadow, 0.5f));
}

// Origin (112, 88); the pilot sits 48 px above it, inside the cockpit ring.
void paintCabin(Canvas& c, int) {
    c.inkLine({{{6, 92}, {30, 92}}, {{194, 92}, {218, 92}}}, 14, kPipeSteel);
    c.body(circle({6, 92}, 10), kPipeSteel, 2);
    c.body(circle({218, 92}, 10), kPipeSteel, 2);
    const Shape hull = roundBox(24, 44, 200, 142, 30);
    c.body(hull, kMustard, 6);
    for (int i = 0; i < 6; ++i) {
        const double x = 40 + i * 28;
        c.fillClipped(polygon({{x, 118}, {x + 14, 118}, {x + 4, 142}, {x - 10, 142}}), hull,
                      Paint::solid(kHazard));
    }
    c.body(circle({112, 40}, 38), kCockpit, 0);
    c.fill(circle({60, 84}, 6), outlineOf(kMustard));
    c.fill(circle({164, 84}, 6), outlineOf(kMustard));
}

// The console in front of the pilot's lap and the glass over the head.
void paintCabinFront(Canvas& c, int) {
    c.body(roundBox(64, 60, 160, 82, 10), kMustard, 3);
    c.fill(roundBox(80, 66, 96, 74, 3), kRed);
    c.fill(roundBox(104, 66, 120, 74, 3), kGreenLight);
    c.fill(roundBox(128, 66, 144, 74, 3), kYellow);
    const Shape glass = dome({112, 58}, 44, 52);
    c.fill(glass, kGlass);
    // Only a rim: a full outline would fill the dome and hide the pilot.
    for (const Contour& k : glass.contours)
        c.fill(stroke(k, 4, true), outlineOf(kBlueLight));
    c.fill(lens({86, 34}, {100, 14}, 8), kGlassGlint);
}

// A zombie in a cap and goggles working two levers; the frames rock the head and swap the levers.
void paintPilot(Canvas& c, int frame) {
    static constexpr double kBob[] = {0, -2, 0, 2};
    static constexpr double kLever[] = {-14, 0, 14, 0};
    const double b = kBob[frame % 4];
    const double l = kLever[frame % 4];
    c.inkLine({{{28, 70}, {22 + l * 0.3, 52 - l}}, {{52, 70}, {58 - l * 0.3, 52 + l}}}, 6, kPipeSteel);
    c.body(circle({22 + l * 0.3, 50 - l}, 5), kRed, 0);
    c.body(circle({58 - l * 0.3, 50 + l}, 5), kRed, 0);
    c.body(roundBox(22, 54 + b, 58, 80, 10), kRags, 2);
    c.body(circle({40, 38 + b}, 20), kZombieSkin, 4);
    c.body(dome({40, 26 + b}, 22, 14), kCap, 2);
    c.body(roundBox(22, 30 + b, 58, 42 + b, 6), kInk, 0);
    c.fill(circle({31, 36 + b}, 5), kGoggle);
    c.fill(circle({49, 36 + b}, 5), kGoggle);
    c.inkLine({{{32, 50 + b}, {48, 50 + b}}}, 3, outlineOf(kZombieSkin));
}

void paintLegPart(Canvas& c, int) {
    c.body(roundBox(16, 0, 48, 64, 6), kPipeSteel, 4);
    c.body(roundBox(12, 0, 52, 12, 4), scaled(kPipeSteel, 0.8f), 0);
    c.fill(circle({22, 6}, 2.5), outlineOf(kPipeSteel));
    c.fill(circle({42, 6}, 2.5), outlineOf(kPipeSteel));
}

// Origin (56, 40) is the ankle; the sole lies 48 px below it, on the floor line.
void paintFoot(Canvas& c, int) {
    c.body(polygon({{20, 62}, {92, 62}, {106, 86}, {6, 86}}), kMustard, 4);
    c.fillClipped(roundBox(0, 78, 112, 88, 0), polygon({{20, 62}, {92, 62}, {106, 86}, {6, 86}}),
                  Paint::solid(kHazard));
    c.body(roundBox(42, 0, 70, 66, 8), kPipeSteel, 3);
    c.body(circle({56, 40}, 16), scaled(kPipeSteel, 0.85f), 3);
    c.fill(circle({56, 40}, 5), outlineOf(kPipeSteel));
}

// Only the box of this picture counts: it is the whole leg, foot to top segment.
void paintLegMask(Canvas& c, int) {
    c.fill(roundBox(12, 0, 52, 456, 8), kPipeSteel);
}

// Facing right from the leg (the leg stands at the left edge); two tubes open upward.
void paintLauncher(Canvas& c, int) {
    c.inkLine({{{2, 40}, {24, 40}}}, 10, kPipeSteel);
    const Shape pod = roundBox(20, 16, 84, 58, 10);
    c.body(pod, kPodRed, 5);
    for (const double x : {38.0, 66.0}) {
        c.body(roundBox(x - 10, 6, x + 10, 22, 4), kPipeSteel, 0);
        c.fill(ellipse({x, 9}, 7, 3), kInk);
    }
    c.fill(roundBox(26, 44, 78, 50, 3), kYellow);
}

void paintPipe(Canvas& c, int) {
    c.body(roundBox(0, 3, 24, 13, 2), kPipeSteel, 0);
}

void paintBlade(Canvas& c, int) {
    danger(c, star({84, 84}, 14, 78, 64, 90), kSteel, 5);
    c.body(circle({84, 84}, 26), scaled(kSteel, 0.8f), 3);
    c.fill(circle({84, 84}, 8), kRed);
}

// ---- the Pumpkin ----------------------------------------------------------------------------------------

void paintPumpkinShadow(Canvas& c, int) {
    c.fill(ellipse({80, 44}, 76, 10), kShadow);
}

// Origin (120, 210) is the wheel's hub; the eyes sit 140 px out, 40 degrees either side of straight up.
void paintPumpkinBody(Canvas& c, int) {
    const Shape pumpkin = ellipse({120, 112}, 108, 92);
    c.body(pumpkin, kOrange, 8);
    for (const double x : {66.0, 120.0, 174.0})
        c.fillClipped(ellipse({x, 112}, 12, 92).hole(arc({x, 112}, 6, 88, 0, 360)), pumpkin,
                      Paint::solid(kOrangeDark));
    c.body(taper({{120, 26}, {126, 10}, {138, 2}}, 14, 8), kStemGreen, 0);
    for (const double x : {30.0, 210.0})
        c.fill(circle({x, 103}, 24), kInk);
    // A wide grin: a crescent between two parabolas, lit from inside, with two teeth left standing.
    Contour grin;
    for (int i = 0; i <= 20; ++i) {
        const double t = -1 + i / 10.0;
        grin.push_back({120 + 72 * t, 128 + 10 * (1 - t * t)});
    }
    for (int i = 20; i >= 0; --i) {
        const double t = -1 + i / 10.0;
        grin.push_back({120 + 66 * t, 128 + 46 * (1 - t * t)});
    }
    const Shape mouth = polygon(grin);
    c.outline(mouth, kOrangeDark, 3);
    c.fill(mouth, kInk);
    c.fillClipped(ellipse({120, 176}, 60, 22), mouth, Paint::solid(kFlame));
    c.fill(roundBox(96, 134, 110, 148, 2), kOrange);
    c.fill(roundBox(130, 134, 144, 148, 2), kOrange);
}

void paintWheel(Canvas& c, int) {
    danger(c, star({48, 48}, 10, 46, 38, 90), kSteel, 0);
    c.body(circle({48, 48}, 36), kRubber, 4);
    c.body(circle({48, 48}, 16), kPipeSteel, 2);
    c.inkLine({{{48, 18}, {48, 78}}, {{18, 48}, {78, 48}}}, 5, kPipeSteel);
    c.fill(circle({48, 48}, 5), kInk);
}

// Looking along +x, the way it shoots.
void paintEye(Canvas& c, int) {
    c.body(capsule({24, 28}, {40, 28}, 36), kEyeWhite, 3);
    c.body(circle({46, 28}, 11), kEyeGlow, 0);
    c.fill(circle({50, 28}, 5), kInk);
    c.fill(circle({43, 23}, 3), kWhiteTone);
}

struct BossSprite {
    const char* name;
    int width, height;
    double xorigin, yorigin;
    eng::Rect box;
    int frames;
    Painter paint;
};

}  // namespace

void addBossSprites(SpriteSink& sink) {
    const BossSprite sprites[] = {
        {"sprite_stomper", 256, 192, 128, 144, {8, 168, 248, 192}, 1, paintStomperShadow},
        {"sprite_stomper_body", 224, 160, 112, 88, {24, 40, 200, 146}, 1, paintCabin},
        {"sprite_stomper_body_front", 224, 160, 112, 88, {64, 4, 160, 84}, 1, paintCabinFront},
        {"sprite_stomper_pilot", 80, 84, 40, 40, {18, 14, 62, 82}, 4, paintPilot},
        {"sprite_stomper_leg_part", 64, 64, 32, 32, {12, 0, 52, 64}, 1, paintLegPart},
        {"sprite_stomper_leg_foot", 112, 92, 56, 40, {4, 0, 108, 90}, 1, paintFoot},
        {"sprite_stomper_leg_mask", 64, 456, 32, 408, {12, 0, 52, 456}, 1, paintLegMask},
        {"sprite_stomper_launcher", 96, 64, 48, 32, {18, 4, 86, 60}, 1, paintLauncher},
        {"sprite_pipe", 24, 16, 0, 8, {0, 2, 24, 14}, 1, paintPipe},
        // Wide enough that a full sweep meets a hero standing on the floor under the cabin.
        {"sprite_blade", 168, 168, 84, 84, {10, 10, 158, 158}, 1, paintBlade},
        // The brain's own picture is its shadow; its box is a speck under the hub, so blows and touches
        // meet the wheel and the body, never the brain.
        {"sprite_pumpkin", 160, 64, 80, 8, {78, 40, 82, 44}, 1, paintPumpkinShadow},
        {"sprite_pumpkin_body", 240, 216, 120, 210, {14, 22, 226, 206}, 1, paintPumpkinBody},
        {"sprite_pumpkin_wheel", 96, 96, 48, 48, {6, 6, 90, 90}, 1, paintWheel},
        {"sprite_pumpkin_eye", 72, 56, 28, 28, {4, 8, 62, 48}, 1, paintEye},
    };
    for (const BossSprite& s : sprites)
        sink.add({.name = s.name,
                  .width = s.width,
                  .height = s.height,
                  .xorigin = s.xorigin,
                  .yorigin = s.yorigin,
                  .box = s.box,
                  .frames = s.frames,
                  .paint = s.paint});
}

}  // namespace art
