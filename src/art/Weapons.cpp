// The held weapons. The hand holds each one at its origin and the weapon points right, along +x; the
// tip (blade end or muzzle) lies at the item's reach from the origin, turned by the gun's aim fix, so
// shots leave from the muzzle that is drawn. Blades carry a bright cutting edge.
#include <cmath>
#include <numbers>

#include "art/Families.hpp"
#include "art/ItemsDraw.hpp"

namespace art {

namespace {

constexpr Rgba kWood = rgb(168, 116, 70);
constexpr Rgba kDarkWood = rgb(118, 78, 50);
constexpr Rgba kGunMetal = rgb(84, 88, 102);
constexpr Rgba kGrip = rgb(70, 56, 58);
constexpr Rgba kOlive = rgb(108, 124, 70);
constexpr Rgba kOrange = rgb(244, 130, 36);

// The muzzle of a gun of this reach and aim fix (degrees, counter-clockwise).
Vec muzzle(double reach, double fixDeg) {
    // Y grows downward, hence the minus: reach 74 with fix 10 gives about (72.9, -12.8), above the
    // hand's axis, while a negative fix puts the muzzle below it. Gun painters place their parts
    // relative to this point, so changing the numbers moves the drawing along.
    const double a = fixDeg * std::numbers::pi / 180;
    return {reach * std::cos(a), -reach * std::sin(a)};
}

// Each caller paints the handle before its other parts, so the blade, head or guard can cover the
// front end.
void handle(Pen& p, Vec from, Vec to, Rgba colour = kGrip, double width = 11) {
    p.body(capsule(from, to, width), colour, 2);
}

void pistolGrip(Pen& p, double top, Rgba colour = kGrip) {
    p.body(polygon({{-8, top}, {8, top}, {4, 16}, {-10, 14}}), colour, 2);
}

// ---- Blades -----------------------------------------------------------------------------------------

struct SwordLook {
    // Looks are written as bare lists, so the order of these doubles matters: swapping two still
    // compiles and merely draws a different sword.
    double from, tip, width, lift;  // blade start, tip x, width at the guard, how far the tip curves up
    double point;                   // 0 tapers to a point, 1 ends as broad as it starts
    Rgba blade, guard, grip;
};

void sword(Pen& p, const SwordLook& s) {
    const Contour spine = bend({s.from, 0}, {(s.from + s.tip) / 2, -s.lift}, {s.tip, 0});
    // The end width never drops below 2: width 10 with point 0 would give 0 and becomes 2, while
    // width 16 with point 0.2 gives 3.2.
    Shape blade = taper(spine, s.width, std::max(2.0, s.width * s.point));
    // Broad blades get a slanted end instead of a blunt cut. For tip 148 and width 28 the corners
    // are (131.2, 14), (131.2, -14) and (150, -11.2), so the point sits on the upper side, 2
    // beyond the tip.
    if (s.point > 0.5)
        blade.add(polygon({spine.back() + Vec{-s.width * 0.6, s.width * 0.5},
                           spine.back() + Vec{-s.width * 0.6, -s.width * 0.5},
                           spine.back() + Vec{2, -s.width * 0.4}}));
    handle(p, {-18, 0}, {s.from - 4, 0}, s.grip);
    p.body(blade, s.blade, 3);
    // The line keeps a constant distance below the spine, 38% of the guard width, and does not
    // narrow with the blade: at width 10 it lies 3.8 down even where the tip is just 2 wide.
    Contour edge;
    for (const Vec& v : spine)
        edge.push_back(v + Vec{0, s.width * 0.38});
    p.edge(edge, blade);
    p.body(roundBox(s.from - 7, -s.width * 0.5 - 8, s.from, s.width * 0.5 + 8, 3), s.guard, 2);
    p.body(circle({-20, 0}, 6), s.guard);
}

void carrotBlade(Pen& p, Rgba carrot) {
    handle(p, {-16, 0}, {12, 0}, rgb(90, 150, 60));
    // The leaves use muzzle as a polar offset. Around 180 degrees they point back over the hand:
    // at 0 the leaf ends near (-22, 0), at 30 near (-17.4, 17).
    for (double a : {-30.0, 0.0, 30.0})
        p.body(lens({12, 0}, Vec{12, 0} + muzzle(34, 180 + a), 12), kGreen);
    const Shape blade = taper({{14, 0}, {60, 0}, {100, 0}}, 26, 3);
    p.body(blade, carrot, 4);
    for (double x : {34.0, 52.0, 70.0})
        p.clipped(capsule({x, -14}, {x + 4, -4}, 3), blade, scaled(carrot, 0.8f));
    p.edge({{16, 8}, {98, 1}}, blade, rgb(255, 220, 170));
}

void combatKnife(Pen& p, int) {
    // One contour runs along the back, round the tip and home along the cutting side, so the
    // points must stay in this order. The loop's even steps rise to y -12 and the odd ones drop to
    // -8, which cuts saw teeth from x 40 to 80.
    Contour back{{34, -9}};
    for (int i = 0; i < 6; ++i)
        back.push_back({40.0 + i * 8, i % 2 == 0 ? -12.0 : -8.0});
    back.insert(back.end(), {{94, -9}, {116, -2}, {96, 9}, {34, 9}});
    const Shape blade = polygon(back);
    handle(p, {-16, 0}, {28, 0}, kInk, 13);
    p.body(blade, kSteel, 3);
    p.edge({{36, 6}, {96, 6}, {114, -2}}, blade);
    p.body(roundBox(27, -14, 34, 14, 3), kGunMetal);
}

void lightsaber(Pen& p, int) {
    // Three nested capsules, 22, 12 and 5 wide, make glow, beam and bright core. They must go from
    // widest to narrowest, and the hilt follows to cover the start of the beam.
    p.flat(capsule({26, 0}, {148, 0}, 22), withAlpha(rgb(255, 95, 95), 0.35f));
    p.body(capsule({26, 0}, {144, 0}, 12), rgb(255, 95, 95));
    p.flat(capsule({28, 0}, {142, 0}, 5), rgb(255, 236, 236));
    p.body(roundBox(-18, -6, 26, 6, 3), rgb(196, 200, 214), 2);
    for (double x : {-10.0, -2.0, 6.0})
        p.flat(roundBox(x, -6, x + 4, 6, 1), kInk);
}

// ---- Clubs, tools and heads on a shaft --------------------------------------------------------------

void bat(Pen& p, int) {
    p.body(taper({{-14, 0}, {40, 0}, {104, 0}}, 9, 24).add(circle({102, 0}, 12)).add(circle({-16, 0}, 7)),
           kWood, 3);
    p.body(roundBox(-10, -6, 18, 6, 3), kGrip);
}

// Each knob pair sits closer to the axis than its radius, so the two circles overlap: knob 8 gives
// centres at 5.6 with radius 8 on the near end, and 6.4 with radius 8.8 on the far one. The length
// is fixed; `knob` changes the ends alone.
void bone(Pen& p, Rgba colour, double knob) {
    p.body(capsule({-4, 0}, {100, 0}, 12)
               .add(circle({-8, -knob * 0.7}, knob))
               .add(circle({-8, knob * 0.7}, knob))
               .add(circle({106, -knob * 0.8}, knob * 1.1))
               .add(circle({106, knob * 0.8}, knob * 1.1)),
           colour, 3);
}

void sausage(Pen& p, int) {
    p.body(capsule({-8, 0}, {104, 0}, 26), rgb(196, 86, 64), 4);
    p.flat(capsule({6, -6}, {90, -6}, 4), rgb(236, 150, 130));
    p.line({{{-22, 0}, {-12, 0}}, {{108, 0}, {116, 0}}}, 3, rgb(240, 220, 180));
}

void cactus(Pen& p, int) {
    const Rgba green = rgb(90, 160, 70);
    p.body(capsule({-12, 0}, {100, 0}, 22).add(stroke({{62, 0}, {62, -24}, {80, -24}}, 14)), green, 3);
    for (double x : {10.0, 32.0, 54.0, 80.0})
        p.line({{{x, -11}, {x - 3, -17}}, {{x + 8, 11}, {x + 11, 17}}}, 2, rgb(250, 246, 220));
    p.body(puffs({{110, -4}, {110, 4}, {114, 0}}, 5), rgb(250, 110, 160));
}

// Has to follow the sword, since the diamonds lie on its grip. They span x -12 to 16, inside a
// grip that ends at 20 when the blade starts at 24.
void katanaWrap(Pen& p) {
    for (double x : {-12.0, -2.0, 8.0})
        p.flat(polygon({{x, 0}, {x + 4, -4}, {x + 8, 0}, {x + 4, 4}}), kCloth);
}

void axe(Pen& p, int) {
    handle(p, {-14, 0}, {100, 0}, kWood, 10);
    const Shape head = polygon({{78, -10}, {98, -10}, {104, 10}, {110, 34}, {90, 30}, {80, 10}});
    p.body(head, kSteel, 3);
    p.edge({{101, 2}, {106, 18}, {110, 34}}, head);
}

void hammer(Pen& p, int) {
    handle(p, {-14, 0}, {108, 0}, kWood, 11);
    p.body(roundBox(102, -28, 130, 28, 5), kGunMetal, 4);
    p.body(roundBox(98, -30, 106, 30, 2), scaled(kGunMetal, 0.8f));
}

void mace(Pen& p, int) {
    handle(p, {-14, 0}, {90, 0}, kDarkWood, 10);
    // The circle of 15 is a little larger than the star's inner radius of 14, so it fills the
    // notches and leaves a round ball with eight spikes.
    const Shape ball = star({100, 0}, 8, 24, 14, 0).add(circle({100, 0}, 15));
    p.body(ball, kSteel, 3);
    p.flat(star({100, 0}, 8, 22, 16, 0).hole(arc({100, 0}, 16, 16, 0, 360)), rgb(240, 246, 252));
}

void katana(Pen& p, int) {
    sword(p, {24, 132, 10, 12, 0, kSteel, kGold, kInk});
    katanaWrap(p);
}

void broom(Pen& p, int) {
    handle(p, {-18, 0}, {98, 0}, kWood, 8);
    const Shape bristles = polygon({{94, -6}, {136, -22}, {140, 0}, {136, 22}, {94, 6}});
    p.body(bristles, rgb(230, 196, 100), 3);
    // Each strand starts at 0.4 y and ends at 1.6 y, so the outer ones fan out: y 10 runs from 4
    // to 16. Clipping trims them to the bristles.
    for (double y : {-10.0, 0.0, 10.0})
        p.clipped(capsule({100, y * 0.4}, {140, y * 1.6}, 2), bristles, rgb(190, 150, 70));
    p.body(roundBox(92, -8, 100, 8, 2), rgb(210, 52, 52));
}

void spear(Pen& p, int) {
    const Shape shaft = capsule({-40, 0}, {92, 0}, 8);
    p.body(shaft, rgb(250, 206, 40));
    for (double x : {-28.0, -8.0, 12.0, 32.0, 52.0, 72.0})
        p.clipped(roundBox(x, -6, x + 8, 6, 0), shaft, kInk);
    const Shape sting = lens({86, 0}, {122, 0}, 14, 0.3);
    p.body(sting, rgb(70, 66, 80), 2);
    p.edge({{92, 4}, {121, 0}}, sting);
}

void zombieHand(Pen& p, int) {
    p.body(taper({{0, 0}, {40, 0}}, 16, 20), kZombieSkin, 3);
    Shape hand = circle({44, 0}, 13);
    for (double y : {-9.0, -3.0, 3.0, 9.0})
        hand.add(capsule({48, y}, {64, y * 1.2}, 6));
    hand.add(capsule({40, -10}, {50, -20}, 6));
    p.body(hand, kZombieSkin, 3);
    p.body(polygon({{-6, -12}, {10, -12}, {14, -4}, {8, 0}, {14, 6}, {10, 12}, {-6, 12}}), kRags);
}

void chickenHead(Pen& p, int) {
    p.body(capsule({0, 0}, {40, -2}, 14), kCloth, 2);
    p.body(puffs({{40, -18}, {48, -20}, {54, -16}}, 6), rgb(226, 50, 50));
    p.body(circle({44, 0}, 14), kCloth, 3);
    p.body(polygon({{54, -4}, {66, 2}, {54, 6}}), rgb(255, 170, 30));
    p.body(lens({48, 8}, {50, 20}, 8), rgb(226, 50, 50));
    p.flat(circle({48, -4}, 2.5), kPigEye);
}

void shovel(Pen& p, int) {
    handle(p, {-12, 0}, {62, 0}, kWood, 9);
    const Shape blade = polygon({{58, -14}, {84, -14}, {96, 0}, {84, 14}, {58, 14}});
    p.body(blade, kOlive, 3);
    p.edge({{84, -12}, {95, 0}, {84, 12}}, blade);
}

void hogBat(Pen& p, int) {
    Shape nails;
    // Nails alternate between the upper and lower side every 14 units, from x 110 to 166. They are
    // rooted on the axis and painted before the bat, which covers their inner ends.
    for (int i = 0; i < 5; ++i) {
        const double x = 110.0 + i * 14;
        const double side = i % 2 == 0 ? -1 : 1;
        nails.add(taper({{x, 0}, {x + 6, side * 26}}, 5, 1));
    }
    p.body(nails, kSteel);
    p.body(taper({{-18, 0}, {60, 0}, {172, 0}}, 10, 30).add(circle({170, 0}, 15)), kDarkWood, 4);
}

void doubleAxe(Pen& p, Rgba metal) {
    handle(p, {-20, 0}, {112, 0}, kDarkWood, 10);
    // The sign mirrors one outline across the shaft, -1 above and 1 below. Each blade starts 4
    // from the axis, within the shaft's half width of 5, so no gap opens between them.
    for (double side : {-1.0, 1.0}) {
        const Shape blade =
            polygon({{84, side * 4}, {108, side * 4}, {120, side * 40}, {96, side * 30}, {72, side * 40}});
        p.body(blade, metal, 3);
        p.edge({{72, side * 40}, {96, side * 31}, {120, side * 40}}, blade);
    }
}

void chainsaw(Pen& p, int) {
    const Shape bar = roundBox(26, -10, 116, 8, 8);
    Contour teeth;
    // Even steps lie at y 6 and odd ones at 12, from x 30 to 118. The two points added afterwards
    // close the strip at y 4, above the bar's lower side at 8, so the teeth grow out of the bar.
    for (int i = 0; i <= 22; ++i)
        teeth.push_back({30.0 + i * 4, i % 2 == 0 ? 6.0 : 12.0});
    teeth.push_back({118, 4});
    teeth.push_back({30, 4});
    // Calling add changes the shape itself, so the teeth go onto a copy; the plain bar is still
    // needed for the edge line.
    Shape saw = bar;
    p.body(saw.add(polygon(teeth)), kSteel, 2);
    p.edge({{30, 6}, {112, 6}}, bar);
    p.body(roundBox(-18, -24, 32, 14, 8), kOrange, 4);
    p.body(ring({0, -28}, 12, 6), kInk);
}

void guitar(Pen& p, int) {
    const Rgba red = rgb(214, 52, 52);
    p.body(roundBox(-18, -7, 0, 7, 3), kDarkWood);
    p.body(roundBox(-2, -5, 80, 5, 2), kDarkWood);
    p.body(circle({86, 0}, 16).add(circle({108, 0}, 18)), red, 4);
    p.flat(circle({86, 0}, 6), kInk);
    p.line({{{0, 0}, {112, 0}}}, 1.2, rgb(230, 230, 220));
}

void scythe(Pen& p, int) {
    handle(p, {-18, 0}, {112, 0}, kWood, 8);
    const Contour spine = bend({108, -2}, {100, 42}, {50, 56});
    const Shape blade = taper(spine, 20, 2);
    p.body(blade, kSteel, 3);
    // The spine bends down and back towards the hand, from x 108 to 50. Its inner side is the
    // sharp one, hence the shift of 6 left and 4 up.
    Contour edge;
    for (const Vec& v : spine)
        edge.push_back(v + Vec{-6, -4});
    p.edge(edge, blade);
}

void pencil(Pen& p, int) {
    const Shape barrel = roundBox(-14, -9, 80, 9, 2);
    p.body(barrel, kYellow, 3);
    p.clipped(roundBox(-20, -2, 90, 2, 0), barrel, scaled(kYellow, 0.85f));
    p.body(polygon({{80, -9}, {102, 0}, {80, 9}}), rgb(236, 200, 150));
    // The lead fits the cone: 7 before the point the wood's half height is 9 * 7 / 22, about 2.9,
    // and the lead starts at 3.
    p.flat(polygon({{95, -3}, {102, 0}, {95, 3}}), kInk);
    p.body(roundBox(-22, -9, -12, 9, 1), rgb(190, 196, 210));
    p.body(roundBox(-32, -9, -22, 9, 4), rgb(250, 150, 170));
}

void crutch(Pen& p, int) {
    const Rgba metal = rgb(196, 200, 214);
    p.line({{{-14, 0}, {80, 0}}, {{80, 0}, {110, -12}}, {{80, 0}, {110, 12}}, {{40, -8}, {40, 8}}}, 7, metal);
    p.body(capsule({114, -16}, {114, 16}, 12), kGrip);
    p.body(capsule({-20, 0}, {-12, 0}, 10), kGrip);
}

void pan(Pen& p, int) {
    handle(p, {-16, 0}, {52, 0}, kInk, 10);
    p.body(circle({72, 0}, 21), kGunMetal, 4);
    p.flat(circle({72, 0}, 14), scaled(kGunMetal, 0.8f));
}

void pirateSword(Pen& p, int) {
    sword(p, {22, 102, 16, 16, 0.2, kSteel, kGold, kDarkWood});
    p.line({bend({16, -10}, {8, 22}, {-16, 8})}, 4, kGold);
}

void wrench(Pen& p, int) {
    // The hole runs to x 120, past the head's right side at 115, so it opens the head into a jaw
    // 12 high.
    p.body(
        roundBox(-14, -6, 86, 6, 5).add(circle({98, 0}, 17).hole({{96, -6}, {120, -6}, {120, 6}, {96, 6}})),
        kSteel, 3);
    p.body(ring({-12, 0}, 10, 5), kSteel);
}

void plunger(Pen& p, int) {
    handle(p, {-14, 0}, {86, 0}, kWood, 8);
    p.body(polygon({{84, -8}, {110, -22}, {112, 22}, {84, 8}}).add(roundBox(104, -22, 112, 22, 4)),
           rgb(214, 52, 52), 3);
}

// ---- Guns -------------------------------------------------------------------------------------------

void pistol(Pen& p, int) {
    const Vec m = muzzle(74, 10);
    // The grip reaches 3 above the barrel's lower side; the barrel is painted next and hides the
    // join.
    pistolGrip(p, m.y + 4);
    p.body(roundBox(-12, m.y - 7, m.x, m.y + 7, 3), kGunMetal, 2);
    p.body(ring({10, m.y + 13}, 7, 3.5), kGunMetal);
}

void revolver(Pen& p, int) {
    const Vec m = muzzle(94, 17);
    p.body(polygon({{-8, m.y + 6}, {10, m.y + 6}, {4, 16}, {-12, 12}}), kDarkWood, 2);
    p.body(roundBox(14, m.y - 5, m.x, m.y + 5, 2), kSteel, 2);
    p.body(roundBox(-2, m.y - 10, 26, m.y + 10, 6), kSteel, 3);
    p.line({{{2, m.y - 3}, {22, m.y - 3}}, {{2, m.y + 4}, {22, m.y + 4}}}, 2, scaled(kSteel, 0.75f));
}

void uzi(Pen& p, int) {
    const Vec m = muzzle(94, 10);
    p.body(roundBox(-6, m.y + 4, 8, 26, 3), kGrip, 2);
    p.body(roundBox(-14, m.y - 9, 72, m.y + 9, 4), kGunMetal, 3);
    p.body(roundBox(70, m.y - 4, m.x, m.y + 4, 2), kGunMetal);
}

void shotgun(Pen& p, bool pumped) {
    const Vec m = muzzle(120, 10);
    p.body(polygon({{4, m.y - 4}, {-44, m.y + 6}, {-44, m.y + 20}, {6, m.y + 10}}), kWood, 3);
    pistolGrip(p, m.y + 8, kDarkWood);
    p.body(capsule({4, m.y}, m, 9), kGunMetal, 2);
    // Pumped, the fore-end slides 16 towards the hand, from x 44..80 to 28..64, and a red shell
    // shows above the barrel.
    const double slide = pumped ? -16 : 0;
    p.body(roundBox(44 + slide, m.y + 3, 80 + slide, m.y + 13, 4), kWood, 2);
    if (pumped) p.body(roundBox(14, m.y - 14, 26, m.y - 6, 3), rgb(214, 52, 52));
}

void toaster(Pen& p, int) {
    const Vec m = muzzle(94, 2);
    p.body(roundBox(-4, m.y - 30, 84, m.y + 12, 12), rgb(200, 206, 220), 4);
    p.flat(roundBox(12, m.y - 30, 36, m.y - 26, 2).add(roundBox(44, m.y - 30, 68, m.y - 26, 2)), kInk);
    p.body(roundBox(80, m.y - 12, 96, m.y + 10, 4), rgb(220, 160, 80), 2);
    p.body(capsule({-2, m.y}, {-12, m.y - 4}, 6), kInk);
}

void shuriken(Pen& p, int) {
    // The star is held away from the hand: its centre lies about 38 from the origin, 5 degrees up.
    // The edge lines below use the same 5 degrees that the star is given, plus 90 per blade, so
    // change both together.
    const Vec c{37.9, -3.3};
    const Shape star4 = star(c, 4, 22, 7, 5);
    p.body(star4, kSteel, 3);
    for (int i = 0; i < 4; ++i) {
        const double a = (5 + 90.0 * i) * std::numbers::pi / 180;
        p.edge({c, {c.x + 22 * std::cos(a), c.y - 22 * std::sin(a)}}, star4);
    }
    p.flat(circle(c, 4), kGunMetal);
}

void bazooka(Pen& p, bool loaded) {
    p.body(polygon({{-2, 8}, {12, 8}, {10, 24}, {-4, 24}}), kGrip, 2);
    // Painted before the tube, so that the tube and its rim, which reaches x 120, hide the
    // rocket's base at 112 and just the nose sticks out to 134.
    if (loaded) p.body(polygon({{112, -9}, {134, 0}, {112, 9}}), rgb(214, 52, 52), 2);
    p.body(roundBox(-52, -12, 114, 12, 4), kOlive, 4);
    p.body(roundBox(96, -15, 120, 15, 3).add(roundBox(-58, -15, -44, 15, 3)), scaled(kOlive, 0.8f));
    p.body(roundBox(22, -22, 36, -12, 2), kGunMetal);
}

void grenadeLauncher(Pen& p, int) {
    const Vec m = muzzle(130, 15);
    pistolGrip(p, -6, kDarkWood);
    p.body(capsule({30, m.y + 4}, m, 18), rgb(230, 170, 40), 3);
    p.body(circle({24, -18}, 22), kGunMetal, 4);
    p.flat(ring({24, -18}, 14, 8), scaled(kGunMetal, 0.7f));
    p.body(roundBox(m.x - 10, m.y - 12, m.x + 2, m.y + 12, 3), kGunMetal);
}

void grinder(Pen& p, int) {
    const Vec m = muzzle(94, 10);
    p.body(capsule({-14, m.y + 8}, {62, m.y + 8}, 22), kOrange, 4);
    // The disc's centre is set back by its radius of 20, so its rim touches the muzzle point.
    const Shape disc = circle({m.x - 20, m.y}, 20);
    p.body(disc, kSteel, 3);
    p.edge(arc({m.x - 20, m.y}, 19, 19, -60, 120), disc);
    p.body(polygon(arc({m.x - 20, m.y}, 24, 24, 100, 260)), kGunMetal);
}

void snakeGun(Pen& p, int) {
    const Rgba green = rgb(100, 176, 60);
    Contour spine;
    // The sine's angle runs to 24 * 0.6 = 14.4, about 2.3 waves, while x goes from -20 to 95.2.
    // The head at x 100 covers the body's end, so a longer body needs the head moved too.
    for (int i = 0; i <= 24; ++i) {
        const double x = -20.0 + i * 4.8;
        spine.push_back({x, 6 * std::sin(i * 0.6)});
    }
    p.body(taper(spine, 10, 16), green, 3);
    p.body(ellipse({100, 0}, 14, 10), green, 3);
    p.line({{{112, 2}, {116, 2}, {119, -1}}, {{116, 2}, {119, 5}}}, 1.5, rgb(220, 40, 60));
    p.flat(circle({104, -4}, 2.5), kPigEye);
}

void beeCannon(Pen& p, int) {
    const Vec m = muzzle(100, -6);
    const Shape hive = roundBox(-4, m.y - 22, m.x + 2, m.y + 18, 16);
    p.body(hive, rgb(250, 200, 50), 4);
    for (double x : {14.0, 36.0, 58.0, 80.0})
        p.clipped(roundBox(x, m.y - 30, x + 8, m.y + 30, 0), hive, rgb(120, 80, 40));
    p.flat(circle({m.x - 8, m.y}, 8), rgb(70, 44, 30));
}

void minigun(Pen& p, int) {
    const Vec m = muzzle(136, -6);
    // The negative fix drops the muzzle to about y 14.2. The middle barrel ends exactly there,
    // with the others 8 above and below, and the housing painted later covers their rear ends.
    p.line({{{30, m.y - 8}, {m.x, m.y - 8}}, {{30, m.y}, m}, {{30, m.y + 8}, {m.x, m.y + 8}}}, 6, kGunMetal);
    p.body(roundBox(96, m.y - 14, 106, m.y + 14, 3), kGunMetal);
    p.body(roundBox(-22, m.y - 20, 40, m.y + 18, 8), scaled(kGunMetal, 0.8f), 3);
    p.body(ring({4, m.y - 26}, 12, 6), kInk);
}

void assaultRifle(Pen& p, int) {
    const Vec m = muzzle(136, 3);
    // Stock, magazine and grip come first so that the receiver, painted later, covers their upper
    // ends.
    p.body(polygon({{-6, m.y - 4}, {-56, m.y + 2}, {-56, m.y + 18}, {-6, m.y + 8}}), kWood, 3);
    p.body(taper(bend({34, m.y + 6}, {40, m.y + 26}, {28, m.y + 44}), 14, 12), kGunMetal, 2);
    pistolGrip(p, m.y + 6, kGrip);
    p.body(capsule({60, m.y - 1}, m, 6), kGunMetal);
    p.body(roundBox(-10, m.y - 8, 64, m.y + 8, 3), kGunMetal, 2);
    p.body(roundBox(48, m.y - 6, 98, m.y + 6, 4), kWood, 2);
}

void iceStaff(Pen& p, int) {
    handle(p, {-40, 0}, {94, 0}, kDarkWood, 9);
    p.line({bend({90, 0}, {98, -16}, {106, -12}), bend({90, 0}, {98, 16}, {106, 12})}, 4, kDarkWood);
    const Shape crystal = lens({92, 0}, {122, 0}, 22, 0.45);
    // The translucent halo has to go under the crystal; painted after it, it would tint the ice.
    p.flat(circle({106, 0}, 18), withAlpha(kBlueLight, 0.35f));
    p.body(crystal, rgb(170, 226, 250), 3);
    p.flat(lens({98, -3}, {114, -3}, 5), kWhiteTone);
}

// A named painter and a table of them: every weapon's look is one row.
Picture held(const std::string& id, ItemPainter paint) {
    return {"sprite_" + id, 1, std::move(paint)};
}

// Takes the painter as a template argument, which fits functions with exactly the Pen and int
// parameters. Painters that need a further choice, such as shotgun with its flag, go through a
// lambda and the overload above.
template <void (*F)(Pen&, int)>
Picture held(const std::string& id) {
    return held(id, F);
}

}  // namespace

const std::vector<Picture>& weaponPictures() {
    // Built once, on the first call, and kept until the program ends, so callers may hold on to
    // the reference. Building the table stores the painters without running them.
    static const std::vector<Picture> pictures = {
        held<pistol>("weaponPistol"),
        held<revolver>("weaponRevolver"),
        held<uzi>("weaponUzi"),
        held("weaponShotgun", [](Pen& p, int) { shotgun(p, false); }),
        held("weaponShotgun_ranged", [](Pen& p, int) { shotgun(p, true); }),
        held<toaster>("weaponToasterGun"),
        held<shuriken>("weaponShuriken"),
        held("weaponBazooka", [](Pen& p, int) { bazooka(p, false); }),
        held("weaponBazooka_ranged", [](Pen& p, int) { bazooka(p, true); }),
        held<grenadeLauncher>("weaponJunkratGun"),
        held<grinder>("weaponGrinder"),
        held<snakeGun>("weaponSnakeGun"),
        held<beeCannon>("weaponBeeCannon"),
        held<minigun>("weaponMinigun"),
        held<assaultRifle>("weaponAk47"),
        held<iceStaff>("weaponIceStaffRanged"),
        held<bat>("weaponBat"),
        held("weaponSwordx",
             [](Pen& p, int) {
                 sword(p, {20, 110, 14, 0, 0, kSteel, kGold, kDarkWood});
             }),
        held<axe>("weaponAxe"),
        held<hammer>("hammer"),
        held<combatKnife>("ramboKnife"),
        held<mace>("weaponMace"),
        held<sausage>("weaponSausage"),
        held<cactus>("weaponCactus"),
        held("weaponBone", [](Pen& p, int) { bone(p, kBone, 8); }),
        held("weaponBone_enemy", [](Pen& p, int) { bone(p, rgb(214, 204, 176), 10); }),
        held<katana>("weaponKatana"),
        held("weaponDadao",
             [](Pen& p, int) {
                 // A negative lift makes the middle of the blade sag, and a point above 1 broadens
                 // it towards the end: 18 * 1.2 = 21.6. Being over 0.5, it also brings the slanted
                 // end.
                 sword(p, {30, 140, 18, -6, 1.2, kSteel, kGold, rgb(190, 50, 50)});
             }),
        held<broom>("weaponBroom"),
        held("weaponCloudSword",
             [](Pen& p, int) {
                 sword(p, {30, 148, 28, 0, 0.9, rgb(200, 208, 224), kGunMetal, kGrip});
             }),
        held<spear>("weaponBeeSpear"),
        held("weaponThrowingBone",
             [](Pen& p, int) {
                 // Has its own shape because bone() is fixed at a length of about 100, while this
                 // one runs from x -22 to 38.
                 p.body(capsule({-20, 0}, {36, 0}, 10)
                            .add(circle({-22, -5}, 7))
                            .add(circle({-22, 5}, 7))
                            .add(circle({38, -5}, 7))
                            .add(circle({38, 5}, 7)),
                        kBone, 3);
             }),
        held<zombieHand>("weaponZombieHand"),
        held<chickenHead>("weaponChickenHead"),
        held<shovel>("weaponMilitaryShovel"),
        held<hogBat>("weaponHogBat"),
        held("doubleBladeAxe", [](Pen& p, int) { doubleAxe(p, kSteel); }),
        held("doubleBladeAxe_enemy", [](Pen& p, int) { doubleAxe(p, rgb(170, 128, 96)); }),
        held("weaponBunnyCarrot", [](Pen& p, int) { carrotBlade(p, kOrange); }),
        held("weaponBunnyCarrot_enemy", [](Pen& p, int) { carrotBlade(p, rgb(224, 96, 40)); }),
        held<chainsaw>("weaponChainsaw"),
        held<guitar>("weaponGuitar"),
        held<scythe>("weaponScythe"),
        held<pencil>("weaponPencil"),
        held<crutch>("weaponCrutch"),
        held<pan>("weaponPan"),
        held<pirateSword>("weaponPirateSword"),
        held<wrench>("weaponWrench"),
        held<plunger>("weaponPlunger"),
        held<lightsaber>("weaponLightsaber"),
    };
    return pictures;
}

// Registers the pictures in table order, so a new weapon needs just another row above.
void addWeaponSprites(SpriteSink& sink) {
    for (const Picture& picture : weaponPictures())
        addPicture(sink, picture);
}

}  // namespace art
