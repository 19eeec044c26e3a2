// The worn pictures: hats, glasses, neck pieces and trousers. The rig draws hats, neck pieces and trousers
// at the body's centre and glasses between the eyes, turned with the body, so each picture is drawn around
// that joint for the ball body facing right (radius 42, 45 with its outline): crown at y -44, eyes 12.5 px
// either side of the glasses' joint, the snout at about (26, -10) from the centre.
#include <cmath>
#include <numbers>

#include "art/Families.hpp"
#include "art/ItemsDraw.hpp"

namespace art {

namespace {

// Builds a table of named pictures, each pairing a sprite name and a frame count with a function
// that paints with a Pen. A painter composes shapes from shared geometry helpers in coordinates
// relative to its joint, with x growing to the right and y growing downwards. Paint order matters
// throughout: later calls land on top of earlier ones, so brims, bands and rims often come last to
// cover raw ends beneath. The painters keep no state of their own, and one of them uses the frame
// number. wearPictures builds the table once, and addWearSprites hands its entries to a sink.
constexpr Rgba kLeather = rgb(140, 92, 56);
constexpr double kBody = 45;  // one pixel over the body's own outline, so trousers hide it

// The part of the body below the line y.
Shape below(double y, double r = kBody) {
    // Turns the height y into the angle at which the circle crosses it. For y = 12 and r = 45, s
    // is about 15.5, so the arc runs from 195.5 to 344.5 degrees through the bottom, and the
    // polygon's closing edge is the waistline. A negative y gives a negative s and more than half
    // the circle. The clamp keeps asin defined when y lies outside the ball: y >= r leaves nothing
    // and y <= -r gives the full circle.
    const double s = std::asin(std::clamp(y / r, -1.0, 1.0)) * 180 / std::numbers::pi;
    return polygon(arc({0, 0}, r, r, 180 + s, 360 - s));
}

// Where a neck piece lies across the front of the ball.
Contour neckArc(double from = 200, double to = 340) {
    // Angles run anticlockwise from the right, so 200 to 340 passes through the bottom: from about
    // (-26, 8) down to (8, 26) and up to (42, 8). spikyChain repeats the centre (8, -2) to aim its
    // spikes, so the two must change together.
    return arc({8, -2}, 36, 28, from, to);
}

// A horizontal stripe meant for clipping. It is 160 wide, well beyond the pieces it is used on, so
// only its top and bottom edges show and the clip shape supplies the sides.
Shape band(double top, double bottom) {
    return roundBox(-80, top, 80, bottom, 0);
}

// ---- Hats -------------------------------------------------------------------------------------------

void santaHat(Pen& p, int) {
    p.body(taper(bend({0, -36}, {8, -84}, {-46, -90}), 82, 8), rgb(214, 54, 60), 5);
    p.body(circle({-48, -88}, 11), kCloth, 3);
    // The fur brim goes on last because it has to cover the wide, flat base of the cone at y -36.
    p.body(capsule({-40, -36}, {40, -36}, 18), kCloth, 3);
}

void spikyHelmet(Pen& p, int) {
    Shape spikes;
    for (int i = 0; i < 5; ++i) {
        const double a = (30 + 30.0 * i) * std::numbers::pi / 180;
        // Roots sit at 0.9 of the dome's radii (48 and 36), just inside its edge. For the middle
        // spike, at 90 degrees, the root is at y -54.4 and the tip at -76.4, while the dome's top
        // is at -58, so about 18 px stand clear. If the dome's centre or radii change, these
        // numbers must follow.
        const Vec on{48 * std::cos(a) * 0.9, -22 - 36 * std::sin(a) * 0.9};
        const Vec tip{on.x + 22 * std::cos(a), on.y - 22 * std::sin(a)};
        spikes.add(taper({on, tip}, 16, 1));
    }
    p.body(spikes, rgb(214, 220, 232), 2);
    const Shape helmet = dome({0, -22}, 48, 36);
    // Painted after the spikes so that their blunt roots disappear under the shell.
    p.body(helmet, kSteel, 5);
    p.body(capsule({-48, -22}, {48, -22}, 10), scaled(kSteel, 0.8f));
    for (int i = -2; i <= 2; ++i)
        p.flat(circle({i * 18.0, -22}, 2.5), rgb(240, 244, 250));
}

void hoboHat(Pen& p, int) {
    const Rgba felt = rgb(120, 94, 74);
    p.body(polygon({{-24, -40}, {26, -40}, {22, -88}, {2, -80}, {-20, -84}}), felt, 4);
    p.body(roundBox(-12, -70, 2, -56, 2), rgb(170, 140, 96));
    p.line({{{-10, -66}, {0, -60}}}, 2, rgb(90, 70, 50));
    // The brim tilts slightly, from y -38 at the back to -42 at the front, and hides the straight
    // lower edge of the crown.
    p.body(capsule({-42, -38}, {44, -42}, 11), scaled(felt, 0.9f), 2);
}

void hardhat(Pen& p, int) {
    const Rgba yellow = rgb(255, 196, 30);
    p.body(capsule({-46, -36}, {50, -36}, 9), scaled(yellow, 0.9f));
    p.body(dome({2, -38}, 38, 30), yellow, 5);
    p.line({arc({2, -38}, 22, 26, 60, 120)}, 6, lightOf(yellow));
}

void militaryHelmet(Pen& p, int) {
    const Rgba olive = rgb(106, 124, 62);
    const Shape helmet = dome({0, -30}, 44, 34);
    p.body(helmet, olive, 5);
    for (int i = 0; i < 4; ++i)
        p.clipped(capsule({-40.0 + i * 22, -70}, {-20.0 + i * 22, -26}, 3), helmet, scaled(olive, 0.7f));
    // The camouflage streaks run down to y -26, past the helmet's base at -30. The clip cuts them
    // there and this rim covers the cut.
    p.body(capsule({-47, -29}, {49, -29}, 8), scaled(olive, 0.8f));
}

void policeHat(Pen& p, int) {
    const Rgba navy = rgb(46, 62, 120);
    p.body(polygon({{-32, -40}, {34, -40}, {44, -72}, {-42, -70}}), navy, 4);
    p.body(capsule({-33, -45}, {35, -45}, 9), kInk);
    p.body(polygon({{22, -46}, {56, -38}, {52, -32}, {20, -38}}), kInk);
    p.body(star({8, -58}, 5, 8, 4), kGold);
}

void tophat(Pen& p, int) {
    const Shape crown = roundBox(-26, -106, 26, -38, 4);
    p.body(crown, kInk, 4);
    p.clipped(band(-58, -46), crown, rgb(204, 52, 64));
    p.body(capsule({-42, -39}, {42, -39}, 10), kInk);
    // The ink colour is very dark, so it is lightened twice to make the sheen visible against the
    // crown.
    p.flat(roundBox(-18, -100, -12, -62, 3), lightOf(lightOf(kInk)));
}

void wizardHat(Pen& p, int) {
    const Rgba purple = rgb(112, 72, 176);
    // Here the brim comes first, unlike on most hats, so the cone stands on it and its base covers
    // the middle of the brim.
    p.body(ellipse({0, -40}, 54, 10), scaled(purple, 0.85f));
    p.body(taper(bend({0, -42}, {2, -104}, {-26, -136}), 70, 5), purple, 5);
    p.body(star({-4, -72}, 5, 9, 4), kYellow);
    p.body(star({6, -98}, 5, 6, 3), kYellow);
}

void propellerHat(Pen& p, int) {
    const Shape cap = dome({0, -38}, 38, 26);
    p.body(cap, rgb(250, 206, 40), 4);
    const Rgba wedges[] = {rgb(220, 60, 60), rgb(60, 120, 220), rgb(80, 180, 80)};
    for (int i = 0; i < 3; ++i)
        p.clipped(roundBox(-30.0 + i * 24, -70, -18.0 + i * 24, -30, 0), cap, wedges[i]);
    p.body(ellipse({40, -38}, 12, 4), rgb(220, 60, 60));
    // The stem starts at y -64, exactly the top of the cap (-38 - 26), and ends under the hub. The
    // two blades meet at x 0, where the gold hub, painted last, hides the joint.
    p.line({{{0, -64}, {0, -76}}}, 4, kInk);
    p.body(ellipse({-14, -78}, 14, 4.5), rgb(220, 60, 60));
    p.body(ellipse({14, -78}, 14, 4.5), rgb(60, 120, 220));
    p.body(circle({0, -78}, 4), kGold);
}

void prisonHat(Pen& p, int) {
    const Shape cap = roundBox(-32, -66, 32, -36, 10);
    p.body(cap, kCloth, 3);
    for (double y : {-62.0, -50.0})
        p.clipped(band(y, y + 6), cap, kInk);
}

// Hair and wigs share a spiky crown: alternating radii over a range of angles around a centre.
struct Spikes {
    Vec centre;
    // The valleys between spikes lie at r from the centre and the tips at r + length.
    double r, length;
    // Number of tips. It must be at least 1, because spikyCrown divides the angle range by twice
    // this value.
    int count;
    double from, to;  // degrees
};

Shape spikyCrown(const Spikes& s) {
    Contour c{{s.centre.x + s.r * std::cos(s.to * std::numbers::pi / 180), s.centre.y + 6}};
    // Walks 2 * count + 1 evenly spaced angles: even steps are valleys and odd steps are tips, so
    // both ends of the range fall on a valley. With count 7 from -10 to 200 degrees the step is 15
    // degrees, which puts tips at 5, 35, 65 and so on up to 185.
    for (int i = 0; i <= 2 * s.count; ++i) {
        const double a = (s.from + (s.to - s.from) * i / (2.0 * s.count)) * std::numbers::pi / 180;
        const double r = i % 2 == 1 ? s.r + s.length : s.r;
        // The sine is subtracted because y grows downwards, so 90 degrees points up from the
        // centre.
        c.push_back({s.centre.x + r * std::cos(a), s.centre.y - r * std::sin(a)});
    }
    c.push_back({s.centre.x + s.r * std::cos(s.from * std::numbers::pi / 180), s.centre.y + 6});
    return polygon(std::move(c));
}

void scientistWig(Pen& p, int) {
    // Seven long spikes: valleys at radius 40, tips at 60. The range goes past the horizontal on
    // both sides, so hair also hangs a little below the centre line.
    p.body(spikyCrown({{-4, -30}, 40, 20, 7, -10, 200}), rgb(176, 214, 236), 4);
}

void sonicWig(Pen& p, int) {
    const Rgba blue = rgb(44, 96, 214);
    Shape hair = dome({0, -34}, 42, 20);
    // The three quills sweep to the left, the back of a body that faces right. They join the cap's
    // shape before painting, so the hair is painted in one call, with no seams between the parts.
    hair.add(taper(bend({10, -50}, {-30, -78}, {-76, -70}), 30, 2));
    hair.add(taper(bend({0, -40}, {-40, -50}, {-86, -38}), 32, 2));
    hair.add(taper(bend({-6, -28}, {-40, -22}, {-78, -4}), 28, 2));
    p.body(hair, blue, 4);
}

void headbandWig(Pen& p, int) {
    p.body(spikyCrown({{-2, -32}, 40, 10, 9, -20, 200}), rgb(64, 52, 48), 4);
    // The band and its loose tail follow the hair, so they lie across it. The tail starts at the
    // back, near the band's left end.
    p.body(capsule({-42, -40}, {42, -44}, 10), rgb(210, 50, 50));
    p.body(taper(bend({-40, -40}, {-56, -36}, {-70, -24}), 9, 5), rgb(210, 50, 50));
}

void afro(Pen& p, int) {
    std::vector<Vec> lumps;
    for (int i = 0; i < 12; ++i) {
        const double a = 2 * std::numbers::pi * i / 12;
        lumps.push_back({-6 + 40 * std::cos(a), -50 + 34 * std::sin(a)});
    }
    Shape hair = puffs(lumps, 20);
    // The twelve lumps sit on a ring of radii 40 and 34 and are only 20 in radius, so they would
    // leave a hole in the middle. This ellipse fills it.
    hair.add(ellipse({-6, -50}, 44, 36));
    p.body(hair, rgb(70, 46, 34), 6);
}

void fabulousWig(Pen& p, int) {
    std::vector<Vec> curls;
    for (int i = 0; i < 10; ++i) {
        // Ten curls, 30 degrees apart, from -45 to 225 degrees: from the lower right over the
        // crown to the lower left. The extra two pushed afterwards continue the hair down the
        // back.
        const double a = std::numbers::pi * (-0.25 + 1.5 * i / 9);
        curls.push_back({-4 + 40 * std::cos(a), -44 - 32 * std::sin(a)});
    }
    curls.push_back({-40, 0});
    curls.push_back({-46, 20});
    Shape hair = puffs(curls, 17);
    hair.add(ellipse({-6, -50}, 40, 26));
    p.body(hair, rgb(255, 222, 110), 5);
    // Two triangles sharing the point (18, -86) make the bow.
    p.body(polygon({{18, -86}, {34, -96}, {34, -76}}).add(polygon({{18, -86}, {2, -96}, {2, -76}})),
           rgb(240, 100, 170));
}

void longHair(Pen& p, int) {
    const Rgba ginger = rgb(224, 116, 54);
    Shape hair = dome({-4, -30}, 44, 24);
    hair.add(taper(bend({-30, -40}, {-58, -10}, {-44, 30}), 34, 14));
    hair.add(taper(bend({20, -52}, {46, -54}, {48, -34}), 18, 4));
    p.body(hair, ginger, 4);
    p.body(circle({-26, -62}, 14), ginger, 3);
    p.body(circle({-10, -56}, 5), rgb(120, 200, 110));
}

void pirateHat(Pen& p, int) {
    p.body(polygon({{-54, -38}, {-38, -54}, {-22, -80}, {0, -86}, {22, -80}, {40, -56}, {56, -38}, {0, -48}}),
           kInk, 4);
    // The gold trim follows the brim's lower edge with a slight inset, dipping to y -50 in the
    // middle like the notch in the outline.
    p.line({{{-50, -40}, {0, -50}, {52, -40}}}, 4, kGold);
    p.body(circle({2, -66}, 9), kBone);
    p.line({{{-10, -54}, {14, -46}}, {{-10, -46}, {14, -54}}}, 3, kBone);
}

void horns(Pen& p, int) {
    const Rgba red = rgb(204, 52, 52);
    p.body(taper(bend({-18, -38}, {-26, -66}, {-44, -78}), 18, 2), red, 3);
    p.body(taper(bend({18, -40}, {24, -68}, {42, -78}), 18, 2), red, 3);
}

void strawHat(Pen& p, int) {
    const Rgba straw = rgb(226, 192, 112);
    // The apex (2, -80) is also where the straw lines start and where the knob sits, so moving it
    // means changing all three.
    const Shape cone = polygon({{-66, -32}, {68, -32}, {2, -80}});
    p.body(cone, straw, 4);
    for (int i = -2; i <= 2; ++i)
        p.clipped(capsule({2, -80}, {i * 26.0 + 2, -32}, 3), cone, scaled(straw, 0.8f));
    p.body(circle({2, -80}, 4), scaled(straw, 0.85f));
}

void cartoonEars(Pen& p, int) {
    p.body(circle({-28, -70}, 21).add(circle({22, -74}, 21)).add(dome({-2, -38}, 38, 16)), kInk, 4);
}

void nurseHat(Pen& p, int) {
    p.body(polygon({{-28, -40}, {28, -40}, {24, -64}, {-24, -64}}), kCloth, 3);
    p.flat(roundBox(-3, -60, 3, -44, 1).add(roundBox(-8, -55, 8, -49, 1)), rgb(220, 50, 60));
}

void warmHat(Pen& p, int) {
    const Rgba wool = rgb(206, 62, 62);
    const Shape hat = dome({0, -26}, 48, 40);
    p.body(hat, wool, 5);
    p.clipped(band(-52, -44), hat, kCloth);
    p.body(capsule({-48, -26}, {48, -26}, 14), kCloth, 3);
    p.body(puffs({{0, -70}, {-6, -66}, {6, -66}}, 10), kCloth, 3);
}

void hornedHelmet(Pen& p, int) {
    p.body(taper(bend({-30, -46}, {-56, -54}, {-64, -92}), 18, 3), kBone, 3);
    p.body(taper(bend({30, -46}, {56, -54}, {64, -92}), 18, 3), kBone, 3);
    // The dome comes after the horns so that it covers their roots, which begin inside it at x -30
    // and 30.
    p.body(dome({0, -30}, 44, 32), kSteel, 5);
    p.body(capsule({-45, -30}, {45, -30}, 9), rgb(150, 110, 70));
}

void aviatorHat(Pen& p, int) {
    p.body(dome({0, -26}, 46, 36).add(ellipse({-30, -18}, 14, 20)), kLeather, 5);
    p.line({arc({0, -30}, 44, 24, 10, 60)}, 5, scaled(kLeather, 0.7f));
    p.body(ring({18, -54}, 11, 6).add(ring({40, -46}, 11, 6)), rgb(170, 170, 180));
    // The glass discs have radius 6, the same as the inner radius of the goggle rings, so they
    // fill the openings without covering the metal.
    p.flat(circle({18, -54}, 6).add(circle({40, -46}, 6)), rgb(170, 220, 240));
}

void pumpkinHat(Pen& p, int) {
    const Rgba orange = rgb(242, 142, 40);
    const Shape pumpkin = ellipse({0, -62}, 42, 30);
    // The ribs are thin oval rings, 6 wide outside and 3 inside, so each x yields two curved
    // lines. At x 16 the pumpkin is only about 28 high either side of its middle, less than the
    // rib's 30, which is why the ribs are clipped.
    p.body(pumpkin, orange, 5);
    for (double x : {-16.0, 16.0})
        p.clipped(ellipse({x, -62}, 6, 30).hole(arc({x, -62}, 3, 28, 0, 360)), pumpkin, scaled(orange, 0.8f));
    p.body(taper(bend({-2, -90}, {0, -100}, {8, -104}), 8, 5), kGreen);
    p.flat(polygon({{18, -70}, {30, -66}, {22, -60}}).add(polygon({{8, -52}, {36, -54}, {26, -46}})),
           rgb(120, 50, 20));
}

void gradCap(Pen& p, int) {
    p.body(roundBox(-26, -58, 26, -38, 6), kInk, 3);
    p.body(polygon({{-50, -60}, {0, -72}, {50, -60}, {0, -50}}), kInk, 2);
    p.line({{{0, -62}, {34, -58}, {38, -42}}}, 3, kGold);
    p.body(roundBox(34, -44, 42, -32, 2), kGold);
}

void plumberHat(Pen& p, int) {
    const Rgba red = rgb(222, 44, 44);
    p.body(ellipse({42, -36}, 18, 5), scaled(red, 0.85f));
    p.body(dome({-2, -38}, 40, 26), red, 5);
    p.body(circle({10, -52}, 10), kCloth);
    // One stroke through five points draws a letter M on the white badge.
    p.line({{{5, -48}, {7, -56}, {10, -51}, {13, -56}, {15, -48}}}, 2.5, red);
}

void antlers(Pen& p, int) {
    const Rgba horn = rgb(156, 110, 64);
    // Multiplying x by the side mirrors the antler. Each one is a main beam and two tines, all
    // stroked in one call so the joints share one colour and width.
    for (double side : {-1.0, 1.0}) {
        const Vec base{side * 16, -40};
        p.line({bend(base, {side * 24, -70}, {side * 40, -100}),
                {{side * 22, -64}, {side * 44, -72}},
                {{side * 30, -84}, {side * 14, -100}}},
               7, horn);
    }
}

// ---- Glasses ----------------------------------------------------------------------------------------

constexpr double kEye = 12.5;

void nerdGlasses(Pen& p, int) {
    // The glass is painted before the frame and is mostly transparent, so the body's eyes stay
    // visible. Its radius of 8 equals the inner radius of the rings painted next.
    p.flat(circle({-kEye, 0}, 8).add(circle({kEye, 0}, 8)), withAlpha(kWhiteTone, 0.35f));
    p.body(ring({-kEye, 0}, 12, 8).add(ring({kEye, 0}, 12, 8)).add(capsule({-2, -3}, {2, -3}, 4)), kInk);
    // The arm starts at x -23.5, one pixel inside the ring's outer edge at -24.5, so no gap shows,
    // and runs towards the back of the head.
    p.line({{{-kEye - 11, -2}, {-40, -6}}}, 4, kInk);
}

void staryGlasses(Pen& p, int) {
    Shape frames;
    for (double x : {-kEye, kEye}) {
        // A star's outline is taken out of its shape to serve as a hole in the larger star. That
        // leaves a rim 7 px wide at the points and 3 px at the notches, and the translucent stars
        // below are the same size as the holes.
        Contour inner = star({x, 0}, 5, 9, 5).contours.front();
        frames.add(star({x, 0}, 5, 16, 8).hole(std::move(inner)));
    }
    p.body(frames, rgb(244, 96, 176));
    p.flat(star({-kEye, 0}, 5, 9, 5).add(star({kEye, 0}, 5, 9, 5)), withAlpha(rgb(255, 220, 240), 0.5f));
}

void aviatorGlasses(Pen& p, int) {
    Shape frames = ellipse({-kEye, 1}, 11, 9, -10);
    frames.add(ellipse({kEye, 1}, 11, 9, 10)).add(capsule({-3, -6}, {3, -6}, 3));
    p.body(frames, kGold);
    // The gold ellipses are solid, and these smaller lenses painted over them leave a 2.5 px rim.
    // Both layers need the same centres and tilts for the rim to stay even.
    p.flat(ellipse({-kEye, 1}, 8.5, 6.5, -10).add(ellipse({kEye, 1}, 8.5, 6.5, 10)), rgb(66, 78, 104));
    // Both glints are shifted 3 px to the left rather than mirrored, so the light seems to come
    // from one side.
    p.flat(ellipse({-kEye - 3, -2}, 3, 2, 30).add(ellipse({kEye - 3, -2}, 3, 2, 30)), rgb(200, 220, 240));
}

void blackMask(Pen& p, int) {
    Shape mask = roundBox(-32, -10, 30, 10, 10);
    // Cuts openings at the two eye positions so the body's own eyes look through. The knot added
    // next lies behind the left edge, clear of both holes.
    mask.hole(arc({-kEye, 0}, 6, 5, 0, 360)).hole(arc({kEye, 0}, 6, 5, 0, 360));
    mask.add(taper({{-30, 0}, {-48, 8}}, 7, 4));
    p.body(mask, kInk);
}

void flamingMonocle(Pen& p, int) {
    p.body(lens({kEye - 8, -8}, {kEye - 14, -34}, 10).add(lens({kEye + 8, -8}, {kEye + 16, -32}, 10)),
           rgb(255, 120, 30));
    // The flames are layered from back to front: two outer tongues, this taller middle one, then a
    // yellow core. The glass and the gold ring follow and cover the places where the flames start.
    p.body(lens({kEye, -10}, {kEye + 2, -40}, 14), rgb(255, 160, 30));
    p.flat(lens({kEye, -10}, {kEye + 1, -28}, 6), kYellow);
    p.flat(circle({kEye, 0}, 8.5), withAlpha(kWhiteTone, 0.35f));
    p.body(ring({kEye, 0}, 12, 8.5), kGold);
    p.line({{{kEye, 12}, {kEye - 6, 26}}}, 2, kGold);
}

void cyclopEye(Pen& p, int) {
    // At radius 18, centred on the joint, the white reaches past both eye centres at x -12.5 and
    // 12.5. The iris and pupil sit slightly right of centre, the way the body faces.
    p.body(circle({0, 0}, 18), kCloth, 2);
    p.flat(circle({3, 1}, 10), rgb(90, 170, 80));
    p.flat(circle({4, 1}, 5), kPigEye);
    p.flat(circle({0, -3}, 2.5), kWhiteTone);
}

void cuteEyes(Pen& p, int) {
    for (double x : {-kEye, kEye}) {
        p.body(ellipse({x, 0}, 7, 10), kPigEye);
        p.flat(circle({x - 2, -4}, 3.5), kWhiteTone);
        p.flat(circle({x + 2.5, 4}, 1.8), kWhiteTone);
    }
}

void eyePatch(Pen& p, int) {
    p.line({{{-44, -14}, {kEye, -2}, {34, 4}}}, 3, kInk);
    // The strap is one line that bends at the eye, and the patch goes over that bend.
    p.body(ellipse({kEye, 1}, 11, 9), kInk, 2);
}

void faceCrab(Pen& p, int) {
    const Rgba shell = rgb(226, 76, 56);
    p.line({{{-12, 20}, {-26, 32}}, {{-4, 24}, {-12, 36}}, {{14, 24}, {22, 36}}, {{22, 20}, {36, 30}}}, 4,
           shell);
    p.line({{{-10, 8}, {-24, -4}}, {{20, 8}, {34, -4}}}, 5, shell);
    p.body(circle({-26, -8}, 8).add(circle({36, -8}, 8)), shell, 2);
    // The shell follows the legs and claws to hide where they start. The eye stalks come
    // afterwards because they must show in front of it.
    p.body(ellipse({5, 14}, 22, 14), shell, 4);
    p.line({{{-2, 2}, {-4, -10}}, {{12, 2}, {14, -10}}}, 3, shell);
    p.body(circle({-4, -12}, 4).add(circle({14, -12}, 4)), kCloth);
    p.flat(circle({-3, -12}, 2).add(circle({15, -12}, 2)), kPigEye);
}

// ---- Neck pieces ------------------------------------------------------------------------------------

void whiteBeard(Pen& p, int) {
    p.body(puffs({{6, 8}, {18, 20}, {30, 28}, {40, 12}, {22, 40}, {8, 26}, {32, 2}}, 12), kCloth, 3);
}

void goldChain(Pen& p, int) {
    p.line({neckArc()}, 6, kGold);
    p.body(circle({14, 28}, 11), kGold, 2);
    // Two bends joined at the pendant's centre (14, 28) form an S, engraved in a darker gold.
    p.line({bend({18, 22}, {8, 22}, {14, 28}), bend({14, 28}, {20, 34}, {10, 34})}, 2, scaled(kGold, 0.7f));
}

void spikyChain(Pen& p, int) {
    Shape spikes;
    const Contour path = neckArc();
    // Takes every third point, leaving out the first two and the last two so that no spike grows
    // from the chain's ends. Writing i + 2 < size rather than i < size - 2 avoids unsigned
    // wrap-around on a very short path.
    for (std::size_t i = 2; i + 2 < path.size(); i += 3) {
        const Vec d = path[i] - Vec{8, -2};
        const double len = std::hypot(d.x, d.y);
        // d points away from the arc's centre, and 12 / len scales it to a fixed length of 12 px.
        // The arc stays at least 28 px from that centre, so len cannot be zero. The chain, 10 px
        // wide and painted last, covers the first 5 px or so.
        spikes.add(taper({path[i], path[i] + d * (12 / len)}, 9, 1));
    }
    p.body(spikes, kSteel);
    p.line({path}, 10, kInk);
}

void mustache(Pen& p, int) {
    const Rgba brown = rgb(96, 62, 40);
    // Both halves start thick at (28, 2) and taper outwards, so they meet under the snout.
    p.body(taper(bend({28, 2}, {14, 6}, {10, -6}), 10, 2).add(taper(bend({28, 2}, {42, 8}, {48, -4}), 10, 2)),
           brown);
}

void plumberMustache(Pen& p, int) {
    p.body(puffs({{16, 2}, {26, 4}, {36, 4}, {44, 0}}, 8), rgb(60, 40, 32), 2);
}

void flowerGarland(Pen& p, int) {
    const Contour path = neckArc();
    p.line({path}, 4, kGreen);
    const Rgba petals[] = {rgb(250, 110, 160), rgb(255, 210, 60), rgb(250, 250, 250), rgb(160, 110, 230)};
    // i steps along the path while n counts flowers, so the petal colours cycle by flower and not
    // by path point.
    for (std::size_t i = 1, n = 0; i < path.size(); i += 3, ++n) {
        const Vec c = path[i];
        p.body(puffs({{c.x - 4, c.y}, {c.x + 4, c.y}, {c.x, c.y - 4}, {c.x, c.y + 4}}, 4.5), petals[n % 4]);
        p.flat(circle(c, 2.5), kYellow);
    }
}

void christmasLights(Pen& p, int frame) {
    const Contour path = neckArc(195, 345);
    p.line({path}, 3, rgb(40, 110, 60));
    const Rgba bulbs[] = {rgb(255, 70, 70), rgb(255, 214, 40), rgb(80, 180, 255), rgb(110, 230, 90)};
    for (std::size_t i = 1, n = 0; i < path.size(); i += 3, ++n) {
        const Rgba c = bulbs[n % 4];
        // Two neighbouring bulbs in every four are lit, and the pair moves back by one each frame.
        // Frame 0 lights bulbs 0 and 1 of each four, frame 1 lights 3 and 0. The pattern repeats
        // after four frames, which matches the frame count given in the table.
        const bool lit = (n + frame) % 4 < 2;
        // The halo goes under the bulb, and only lit bulbs get one.
        if (lit) p.flat(circle(path[i] + Vec{0, 5}, 9), withAlpha(c, 0.35f));
        p.body(ellipse(path[i] + Vec{0, 5}, 4, 6), lit ? lightOf(c) : scaled(c, 0.6f));
    }
}

void camera(Pen& p, int) {
    // The strap stops at 300 degrees, near (26, 22), which is inside the camera's box, so the box
    // painted next hides that end.
    p.line({neckArc(200, 300)}, 3, kInk);
    p.body(roundBox(2, 14, 38, 38, 5), rgb(70, 70, 80), 2);
    p.body(roundBox(8, 10, 18, 16, 2), rgb(70, 70, 80));
    p.body(circle({22, 27}, 9), rgb(110, 120, 140));
    p.flat(circle({22, 27}, 5), rgb(40, 50, 70));
    p.flat(circle({20, 25}, 2), rgb(210, 230, 250));
}

// ---- Trousers and outfits ---------------------------------------------------------------------------

struct Kimono {
    // The two colours that tell one kimono from another; the cut is shared.
    Rgba cloth, sash;
};

void kimono(Pen& p, const Kimono& k) {
    const Shape robe = below(-18);
    p.body(robe, k.cloth, 4);
    p.clipped(capsule({-14, -20}, {26, 26}, 8), robe, lightOf(lightOf(k.cloth)));
    p.clipped(band(10, 22), robe, k.sash);
    // The knot is not clipped to the robe, since it has to stick out behind the body. The lapel
    // and the sash are clipped and end at the robe's edge.
    p.body(taper({{-42, 16}, {-58, 28}}, 14, 8), k.sash);
}

void duckTire(Pen& p, int) {
    const Rgba yellow = rgb(255, 214, 50);
    Contour hole = arc({0, 22}, 44, 8, 0, 360);
    // A full turn ends at the angle where it began, so the last point is dropped and the hole
    // closes from the one before it.
    hole.pop_back();
    p.body(ellipse({0, 22}, 62, 20).hole(std::move(hole)), yellow, 4);
    p.body(lens({64, -2}, {86, 2}, 9), rgb(255, 140, 30));
    p.body(circle({58, -4}, 14), yellow, 3);
    p.flat(circle({62, -8}, 2.5), kPigEye);
}

void overallsCostume(Pen& p, int) {
    const Rgba denim = rgb(52, 96, 176);
    // The straps start at y -12, and the bib painted next reaches up to -16, so it covers their
    // lower ends.
    p.line({{{-2, -12}, {-16, -36}}, {{30, -12}, {34, -30}}}, 6, denim);
    p.body(below(12).add(roundBox(-4, -16, 34, 20, 5)), denim, 4);
    p.body(circle({15, 2}, 6), kInk);
    p.flat(circle({-1, -10}, 2.5).add(circle({31, -10}, 2.5)), kGold);
}

void hotdog(Pen& p, int) {
    p.body(ellipse({0, 30}, 62, 22), rgb(224, 164, 92), 5);
    p.body(capsule({-58, 14}, {60, 12}, 20), rgb(196, 82, 60), 4);
    Contour zig;
    for (int i = 0; i <= 10; ++i)
        zig.push_back({-48.0 + i * 10, 12.0 + (i % 2 == 0 ? -4 : 4)});
    p.flat(stroke(zig, 4), kYellow);
}

void dress(Pen& p, int) {
    const Rgba purple = rgb(156, 84, 184);
    // The skirt flares from 40 px either side at y 10 to nearly 60 at y 54, below the ball, so
    // this outfit changes the silhouette. The lace puffs then cover its hem.
    p.body(below(-4).add(polygon({{-40, 10}, {40, 10}, {58, 54}, {-56, 54}})), purple, 4);
    p.body(puffs({{-50, 54}, {-30, 56}, {-10, 56}, {10, 56}, {30, 56}, {50, 54}}, 8), kCloth);
    p.body(capsule({-42, 8}, {42, 8}, 6), rgb(250, 200, 80));
}

void diaper(Pen& p, int) {
    p.body(below(16), kCloth, 4);
    p.body(capsule({-30, 22}, {-20, 22}, 4).add(capsule({24, 22}, {34, 22}, 4)), kBlueLight);
}

void tutu(Pen& p, int) {
    const Rgba pink = rgb(250, 164, 204);
    p.body(below(10), pink, 3);
    Contour frill;
    for (int i = 0; i < 40; ++i) {
        const double a = 2 * std::numbers::pi * i / 40;
        // Alternating full and 0.84 radii over 40 points gives 20 pleats. The frill is a flat
        // ellipse, so its outer points reach 62 px sideways but only 15 px up and down.
        const double r = i % 2 == 0 ? 1.0 : 0.84;
        frill.push_back({62 * r * std::cos(a), 20 + 15 * r * std::sin(a)});
    }
    p.body(polygon(std::move(frill)), lightOf(pink), 3);
}

void labCoat(Pen& p, int) {
    p.body(below(-16), rgb(240, 242, 246), 4);
    p.line({{{30, -16}, {20, 8}, {36, 36}}}, 3, rgb(180, 190, 205));
    p.body(roundBox(-24, 8, -6, 24, 3), rgb(226, 230, 238));
    p.flat(circle({28, 14}, 2.5).add(circle({30, 26}, 2.5)), rgb(150, 160, 180));
}

void spikyPants(Pen& p, int) {
    Shape spikes;
    for (int i = 0; i < 7; ++i) {
        // Seven spikes from 205 to about 335 degrees, spread nearly evenly about the bottom of the
        // ball.
        const double a = (205 + 21.7 * i) * std::numbers::pi / 180;
        const Vec on{kBody * std::cos(a), -kBody * std::sin(a)};
        // Each spike runs from 41.4 to 58.5 px from the centre. The highest root is at about y 17,
        // below the trousers' waistline at 12, so the trousers painted next hide the roots and
        // 13.5 px of each spike remain visible.
        spikes.add(taper({on * 0.92, on * 1.3}, 10, 1));
    }
    p.body(spikes, kSteel);
    p.body(below(12), kInk, 4);
    p.body(capsule({-43, 14}, {43, 14}, 8), rgb(150, 150, 164));
}

void suspenderPants(Pen& p, int) {
    p.line({{{-16, 16}, {-22, -22}}, {{18, 16}, {14, -24}}}, 6, rgb(210, 52, 52));
    // Covers the lower ends of the braces, which start at y 16, two pixels below this waistline.
    // The buttons then mark those ends.
    p.body(below(14), rgb(146, 104, 62), 4);
    p.flat(circle({-16, 18}, 3).add(circle({18, 18}, 3)), kGold);
}

void leafSkirt(Pen& p, int) {
    for (int i = 0; i < 9; ++i) {
        const double x = -44.0 + i * 11;
        // The waistline curves: leaves hang from y 6 in the middle and from about 11.3 at x -44
        // and 44. The lower ends are spread by 1.15, which fans the skirt out.
        const Vec top{x, 6 + std::fabs(x) * 0.12};
        // Leaves are 16 wide but only 11 apart, so each overlaps its left neighbour. The
        // alternating greens keep them distinguishable.
        p.body(lens(top, {x * 1.15, 50}, 16), i % 2 == 0 ? kGreen : kGreenLight);
    }
}

void swimBriefs(Pen& p, int) {
    const Shape briefs = below(24);
    p.body(briefs, rgb(220, 50, 60), 3);
    p.clipped(band(28, 32), briefs, kCloth);
}

void ghostSheet(Pen& p, int) {
    Shape sheet = below(-8).add(roundBox(-45, 0, 45, 50, 0));
    for (int i = 0; i < 4; ++i)
        sheet.add(circle({-34.0 + i * 22.7, 50}, 11));
    p.body(sheet, rgb(240, 242, 252), 5);
}

void jacket(Pen& p, int) {
    const Shape coat = below(-20);
    p.body(coat, rgb(52, 54, 78), 4);
    // The shirt's wedge reaches x 50 and starts above the coat's neckline, so it is clipped to the
    // coat to stay within the ball.
    p.clipped(polygon({{14, -24}, {50, -24}, {34, 16}}), coat, kCloth);
    p.body(polygon({{26, -16}, {40, -8}, {40, -20}}).add(polygon({{26, -16}, {14, -8}, {14, -20}})),
           rgb(214, 48, 56));
    p.flat(circle({30, 4}, 2.5).add(circle({28, 16}, 2.5)), kInk);
}

void mankini(Pen& p, int) {
    p.line({{{-20, -24}, {6, 36}, {30, -26}}}, 6, rgb(120, 204, 60));
}

void pumpkinSuit(Pen& p, int) {
    const Rgba orange = rgb(242, 142, 40);
    const Shape suit = below(-12);
    // The ribs run from y -16 to 64, past both ends of the suit, and are clipped to it. They sit
    // at the back and middle only, leaving the front for the carved mouth.
    p.body(suit, orange, 5);
    for (double x : {-24.0, 0.0})
        p.clipped(ellipse({x, 24}, 5, 40).hole(arc({x, 24}, 2, 38, 0, 360)), suit, scaled(orange, 0.8f));
    p.flat(polygon({{6, 14}, {40, 10}, {34, 22}, {26, 18}, {18, 24}, {12, 20}}), rgb(110, 46, 18));
}

// The painter is a template argument, so it must be a function with exactly this signature, known
// at compile time. The id gets the prefix "sprite_", and an animated picture must pass its own
// frame count.
template <void (*F)(Pen&, int)>
Picture worn(const char* id, int frames = 1) {
    return {std::string("sprite_") + id, frames, F};
}

Picture wornKimono(const char* id, Kimono look) {
    // The look is captured by value because the parameter is gone when this function returns,
    // while the stored painter is called later.
    return {std::string("sprite_") + id, 1, [look](Pen& p, int) { kimono(p, look); }};
}

}  // namespace

const std::vector<Picture>& wearPictures() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The painters are local to this file, so a new one must be listed here to be
    // reachable. The ids form the sprite names and often differ from the function names, so
    // renaming a function is harmless but changing an id renames the sprite.
    static const std::vector<Picture> pictures = {
        worn<santaHat>("santaHat"),
        worn<spikyHelmet>("itemHelmet"),
        worn<hoboHat>("itemHoboHat"),
        worn<hardhat>("hardhat"),
        worn<militaryHelmet>("militaryHelmet"),
        worn<policeHat>("policeHat"),
        worn<tophat>("tophat"),
        worn<wizardHat>("wizzardsHat"),
        worn<propellerHat>("propellerHat"),
        worn<prisonHat>("itemPrisonHat"),
        worn<scientistWig>("itemRickWig"),
        worn<headbandWig>("ramboWig"),
        worn<afro>("itemAfro"),
        worn<pirateHat>("itemPirateHat"),
        worn<horns>("itemHorns"),
        worn<strawHat>("asianHat"),
        worn<longHair>("itemVessaHair"),
        worn<cartoonEars>("itemMickeyEars"),
        worn<nurseHat>("itemNurseHat"),
        worn<warmHat>("itemWarmHat"),
        worn<fabulousWig>("itemHatWig"),
        worn<hornedHelmet>("itemSkyrimHelmet"),
        worn<aviatorHat>("aviatorHat"),
        worn<pumpkinHat>("itemPumpkinHat"),
        worn<gradCap>("itemGradCap"),
        worn<plumberHat>("itemMarioHat"),
        worn<antlers>("itemAntlers"),
        worn<sonicWig>("itemSonicWig"),
        worn<nerdGlasses>("nerdGlasses"),
        worn<staryGlasses>("itemGlasses"),
        worn<aviatorGlasses>("itemAviators"),
        worn<blackMask>("itemBlackMask"),
        worn<flamingMonocle>("itemMonocle"),
        worn<cyclopEye>("itemCyclopEye"),
        worn<cuteEyes>("itemCuteEyes"),
        worn<eyePatch>("itemEyePatch"),
        worn<faceCrab>("itemGlassesCrab"),
        worn<whiteBeard>("itemWhiteBeard"),
        worn<goldChain>("itemGoldChain"),
        worn<spikyChain>("spikyChain"),
        worn<mustache>("mustache"),
        worn<plumberMustache>("itemMarioStache"),
        worn<flowerGarland>("itemFlowerGarland"),
        worn<christmasLights>("itemChristmasLights", 4),
        worn<camera>("itemCamera"),
        wornKimono("itemKimono", {rgb(72, 112, 204), rgb(214, 52, 60)}),
        wornKimono("redKimono", {rgb(206, 50, 62), rgb(250, 196, 60)}),
        worn<duckTire>("itemDuckTire"),
        worn<overallsCostume>("itemMinion"),
        worn<hotdog>("itemHotdog"),
        worn<dress>("itemVessaDress"),
        worn<diaper>("itemDiaper"),
        worn<tutu>("itemBallerinaSkirt"),
        worn<labCoat>("itemLabCoat"),
        worn<spikyPants>("spikyPants"),
        worn<suspenderPants>("suspenderPants"),
        worn<leafSkirt>("itemLeafPants"),
        worn<swimBriefs>("itemSpeedos"),
        worn<ghostSheet>("ghostPants"),
        worn<jacket>("itemJacket"),
        worn<mankini>("itemMankini"),
        worn<pumpkinSuit>("itemPumpkinSuit"),
    };
    return pictures;
}

// Passes the pictures to the sink in table order, building the table first if nothing has asked
// for it yet.
void addWearSprites(SpriteSink& sink) {
    for (const Picture& picture : wearPictures())
        addPicture(sink, picture);
}

}  // namespace art
