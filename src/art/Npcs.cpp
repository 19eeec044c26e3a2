// The camp characters' own outfit pieces, the kind icons that float over them and the small pointer under an
// icon. Worn pieces share the item pictures' coordinates: the joint at 0,0, the wearer facing right.
#include <cmath>
#include <numbers>

#include "art/Families.hpp"
#include "art/ItemsDraw.hpp"

namespace art {

namespace {

// Radius of the round body that the trousers are cut from, centred on the joint.
constexpr double kBall = 45;
constexpr double kIconSide = 56;
constexpr Rgba kPilotLeather = rgb(150, 98, 58);
constexpr Rgba kPilotScarf = rgb(250, 248, 240);
constexpr Rgba kShady = rgb(72, 66, 82);
constexpr Rgba kShadyBand = rgb(211, 95, 95);
constexpr Rgba kTailor = rgb(145, 111, 138);
constexpr Rgba kTape = rgb(255, 204, 0);
constexpr Rgba kMedicWhite = rgb(250, 250, 246);
constexpr Rgba kMedicCross = rgb(211, 95, 95);

// The part of the body circle below height y, closed by a straight waistline. For y = 16 the angle
// is asin(16 / 45), about 20.8 degrees, so the arc runs from 200.8 to 339.2 through the bottom at
// 270. The clamp keeps asin in its domain when y lies outside the circle.
Shape lowerBall(double y) {
    const double s = std::asin(std::clamp(y / kBall, -1.0, 1.0)) * 180 / std::numbers::pi;
    return polygon(arc({0, 0}, kBall, kBall, 180 + s, 360 - s));
}

void pilotHat(Pen& p, int) {
    p.body(dome({0, -30}, 44, 30).add(ellipse({-34, -16}, 12, 18)), kPilotLeather, 5);
    // The goggles sit toward the front, on the right. Rims first, then the lenses inside them.
    p.body(ring({16, -52}, 10, 5).add(ring({36, -44}, 10, 5)), kSteel);
    p.flat(circle({16, -52}, 5).add(circle({36, -44}, 5)), kBlueLight);
}

void pilotPants(Pen& p, int) {
    p.body(lowerBall(16), rgb(120, 128, 84), 4);
    // The belt stops at 30 px each side, inside the circle's half width of about 38 at this
    // height.
    p.line({{{-30, 24}, {30, 24}}}, 4, kInk);
}

void pilotNeck(Pen& p, int) {
    p.body(capsule({-34, 26}, {34, 26}, 12), kPilotScarf, 2);
    // The scarf's loose end trails to the left, behind the wearer.
    p.body(taper({{-26, 28}, {-48, 48}, {-58, 40}}, 12, 6), kPilotScarf, 2);
}

void shadyHat(Pen& p, int) {
    p.body(ellipse({0, -40}, 54, 9), kShady, 2);
    // The crown's lower edge lies on the brim's middle line, so it has to be painted after the
    // brim to stand on it.
    p.body(roundBox(-30, -76, 30, -40, 10), kShady, 4);
    p.flat(roundBox(-30, -52, 30, -42, 2), kShadyBand);
}

void shadyNeck(Pen& p, int) {
    p.body(polygon({{-8, 20}, {8, 20}, {4, 44}, {0, 50}, {-4, 44}}), kShadyBand, 2);
    // The lapels meet the tie's upper corners at (-8, 20) and (8, 20) and go over it.
    p.body(polygon({{-36, 14}, {-8, 20}, {-20, 32}}).add(polygon({{36, 14}, {8, 20}, {20, 32}})), kShady, 2);
}

void shadyGlasses(Pen& p, int) {
    p.body(roundBox(-26, -8, -2, 8, 4).add(roundBox(2, -8, 26, 8, 4)).add(capsule({-4, -4}, {4, -4}, 3)),
           kInk);
    // The single arm runs back to the left, as the face is seen from the side.
    p.line({{{-26, -2}, {-42, -6}}}, 4, kInk);
}

void tailorHat(Pen& p, int) {
    p.body(ellipse({-6, -44}, 40, 14, -8), kTailor, 3);
    p.body(circle({-10, -58}, 6), kTape);
}

void tailorPants(Pen& p, int) {
    p.body(lowerBall(14), kTailor, 4);
    p.line({{{-36, 22}, {36, 22}}}, 3, kTape);
}

void tailorNeck(Pen& p, int) {
    p.line({arc({0, 0}, 38, 38, 200, 340)}, 5, kTape);
    // The hanging end starts a little above the tape's centre line, so that the two overlap with
    // no gap.
    p.body(taper({{18, 30}, {22, 56}}, 5, 4), kTape);
}

void medicHat(Pen& p, int) {
    p.body(roundBox(-30, -70, 30, -38, 8), kMedicWhite, 3);
    // Both bars are centred on (0, -54), the middle of the cap; move them together with it.
    p.flat(roundBox(-4, -64, 4, -44, 1).add(roundBox(-10, -58, 10, -50, 1)), kMedicCross);
}

// Kind icons, in the order the characters number them: gun, plane, first aid, shirt.
void iconGun(Pen& p, int) {
    // The grip starts 2 px inside the barrel, so the two join into a single outline.
    p.body(roundBox(-26, -12, 24, 2, 4).add(roundBox(-20, 0, -4, 22, 4)), kStone, 3);
    p.flat(roundBox(14, -10, 22, -2, 1), kSteel);
}

void iconPlane(Pen& p, int) {
    p.body(ellipse({0, 0}, 28, 8), kRed, 3);
    p.body(ellipse({-2, 2}, 10, 22), rgb(176, 70, 74), 2);
    p.body(polygon({{-26, -2}, {-30, -16}, {-22, -14}, {-18, -2}}), kRed, 2);
}

void iconMedic(Pen& p, int) {
    p.body(roundBox(-24, -24, 24, 24, 8), kMedicWhite, 3);
    p.flat(roundBox(-6, -16, 6, 16, 2).add(roundBox(-16, -6, 16, 6, 2)), kMedicCross);
}

void iconShirt(Pen& p, int) {
    // Runs round the shirt from the left collar, down the sleeve and side, and back up the right.
    // The last point, (0, -14), cuts the neckline.
    p.body(polygon({{-10, -22},
                    {-28, -12},
                    {-22, 0},
                    {-16, -4},
                    {-16, 24},
                    {16, 24},
                    {16, -4},
                    {22, 0},
                    {28, -12},
                    {10, -22},
                    {0, -14}}),
           kBlueLight, 3);
}

void paintIcon(Canvas& canvas, int frame) {
    // The position in this table is the kind's number, so new icons belong at the end, with the
    // clamp's upper limit and the sprite's frame count raised to match. Until then a frame out of
    // range shows the nearest icon.
    static const ItemPainter painters[] = {iconGun, iconPlane, iconMedic, iconShirt};
    // The painter gets frame 0, because each icon is a single picture. The side of 56 leaves 4 px
    // on each edge of the 64 px sprite, which is the box given below.
    paintFitted(canvas, painters[std::clamp(frame, 0, 3)], 0, kIconSide);
}

void paintTriangle(Canvas& canvas, int) {
    paintFitted(
        canvas,
        [](Pen& p, int) {
            // Points down, toward the character under the icon.
            p.body(polygon({{-12, -8}, {12, -8}, {0, 8}}), kWhiteTone, 2);
        },
        0, 20);
}

}  // namespace

void addNpcSprites(SpriteSink& sink) {
    // Worn pieces go through addPicture, which needs just a name, a frame count and a painter. The
    // icons and the pointer have fixed canvases, so their sizes and boxes are written out below.
    for (const Picture& piece :
         {Picture{"sprite_npc_pilot_hat", 1, pilotHat}, Picture{"sprite_npc_pilot_pants", 1, pilotPants},
          Picture{"sprite_npc_pilot_neck", 1, pilotNeck}, Picture{"sprite_npc_shady_hat", 1, shadyHat},
          Picture{"sprite_npc_shady_neck", 1, shadyNeck},
          Picture{"sprite_npc_shady_glasses", 1, shadyGlasses},
          Picture{"sprite_npc_tailor_hat", 1, tailorHat}, Picture{"sprite_npc_tailor_pants", 1, tailorPants},
          Picture{"sprite_npc_tailor_neck", 1, tailorNeck}, Picture{"sprite_npc_medic_hat", 1, medicHat}})
        addPicture(sink, piece);
    sink.add({.name = "sprite_npc_icons",
              .width = 64,
              .height = 64,
              .xorigin = 32,
              .yorigin = 32,
              .box = {4, 4, 60, 60},
              .frames = 4,
              .paint = paintIcon});
    sink.add({.name = "sprite_npc_triangle",
              .width = 24,
              .height = 24,
              .xorigin = 12,
              .yorigin = 12,
              .box = {0, 4, 24, 20},
              .frames = 1,
              .paint = paintTriangle});
}

}  // namespace art
