// The game's name on a ribbon, with zombie hands grabbing at it from behind, and the splash picture that
// the first curtain carries: the pig hero with his sword on a sky badge above the same ribbon.
#include <cmath>
#include <numbers>
#include <string_view>

#include "art/Families.hpp"
#include "art/Lettering.hpp"

namespace art {

namespace {

constexpr std::string_view kTitle = "GRIMSOW";
constexpr double kBandHalfWidth = 236;
constexpr double kBandHalfHeight = 46;
constexpr double kArch = 12;
constexpr double kTailDrop = 24;
constexpr double kTailReach = 50;
constexpr double kLetterHeight = 60;
constexpr double kLetterGap = 17;
constexpr double kLetterStroke = 15;

// The ribbon bows upward in the middle.
double archAt(double dx) {
    // A parabola: -12 at the centre, 0 at dx = 236 or -236. Negative is up, since y grows
    // downward. The sign of dx makes no difference.
    const double u = dx / kBandHalfWidth;
    return -kArch * (1 - u * u);
}

// Traces the top edge from left to right and the bottom edge back from right to left, so the
// polygon never crosses itself. Both edges take the same arch, which keeps the band 92 px high
// along its whole length.
Shape band(Vec c) {
    Contour edge;
    constexpr int kSteps = 40;
    for (int i = 0; i <= kSteps; ++i) {
        const double dx = -kBandHalfWidth + 2 * kBandHalfWidth * i / kSteps;
        edge.push_back({c.x + dx, c.y - kBandHalfHeight + archAt(dx)});
    }
    for (int i = kSteps; i >= 0; --i) {
        const double dx = -kBandHalfWidth + 2 * kBandHalfWidth * i / kSteps;
        edge.push_back({c.x + dx, c.y + kBandHalfHeight + archAt(dx)});
    }
    return polygon(edge);
}

// One tail with its swallow-tail notch; side is -1 for the left end, 1 for the right.
Shape tail(Vec c, double side) {
    // The inner end lies 30 px inside the band's end, so the ribbon painted later hides the seam.
    // The whole tail hangs 24 px lower than the ribbon, and the notch cuts 20 px back at half
    // height.
    const double inner = c.x + side * (kBandHalfWidth - 30);
    const double outer = c.x + side * (kBandHalfWidth + kTailReach);
    const double top = c.y - kBandHalfHeight + kTailDrop;
    const double bottom = c.y + kBandHalfHeight + kTailDrop;
    return polygon({{inner, top},
                    {outer, top},
                    {outer - side * 20, (top + bottom) / 2},
                    {outer, bottom},
                    {inner, bottom}});
}

// The dark fold where the band turns back into its tail.
Shape fold(Vec c, double side) {
    // Reaches 30 px inward, as far as the tail does, and down to the tail's bottom edge. It starts
    // 2 px above the band's lower corner so that the ribbon overlaps it without a gap.
    const double x = c.x + side * kBandHalfWidth;
    const double bottom = c.y + kBandHalfHeight;
    return polygon({{x, bottom - 2}, {x - side * 30, bottom + kTailDrop}, {x, bottom + kTailDrop}});
}

// Built upright above the wrist, then turned about the wrist as one shape, so the fingers and
// thumb keep their places on the palm at any angle.
Shape zombieHand(Vec wrist, double turnDeg) {
    Shape hand = roundBox(wrist.x - 17, wrist.y - 34, wrist.x + 17, wrist.y, 10);
    const double fingerX[] = {-12, -4, 4, 12};
    const double fingerLen[] = {20, 27, 26, 20};
    const double fingerLean[] = {-5, -2, 2, 5};
    for (int i = 0; i < 4; ++i) {
        // Fingers start 4 px below the palm's top edge, so that they grow out of it with no gap.
        const Vec base{wrist.x + fingerX[i], wrist.y - 30};
        hand.add(capsule(base, {base.x + fingerLean[i], base.y - fingerLen[i]}, 9));
    }
    hand.add(capsule({wrist.x - 14, wrist.y - 12}, {wrist.x - 27, wrist.y - 26}, 10));
    return hand.mapped(Xform::turn(turnDeg, wrist));
}

// A torn cuff of rags around the wrist, just above the ribbon.
Shape cuff(Vec wrist, double turnDeg) {
    // The upper edge zigzags as torn cloth. The straight sides run 20 px below the wrist, where
    // the ribbon covers them.
    Contour c{{wrist.x - 21, wrist.y + 20}, {wrist.x - 21, wrist.y - 4}, {wrist.x - 12, wrist.y - 10},
              {wrist.x - 6, wrist.y - 2},   {wrist.x + 2, wrist.y - 11}, {wrist.x + 9, wrist.y - 3},
              {wrist.x + 15, wrist.y - 9},  {wrist.x + 21, wrist.y - 3}, {wrist.x + 21, wrist.y + 20}};
    return polygon(c).mapped(Xform::turn(turnDeg, wrist));
}

void paintHand(Canvas& canvas, Vec wrist, double turnDeg) {
    const Shape hand = zombieHand(wrist, turnDeg);
    canvas.body(hand, kZombieSkin, 4);
    canvas.body(cuff(wrist, turnDeg), kRags, 3);
}

// Sets the title letter by letter instead of through wordPaths, because each letter needs its own
// height on the arch. It must advance by the same aspect and gap as wordWidth, or the word would
// sit off centre.
void paintTitle(Canvas& canvas, Vec c) {
    std::vector<Contour> paths;
    // The aspects of the seven letters add up to 5.08, so the word is 5.08 * 60 + 6 * 17 = 406.8
    // px wide and starts 203.4 px left of the centre.
    double x = c.x - wordWidth(kTitle, kLetterHeight, kLetterGap) / 2;
    for (char ch : kTitle) {
        const double w = glyphAspect(ch) * kLetterHeight;
        // The arch is read at the letter's middle, so letters are lifted but not tilted: the G
        // goes up about 5 px, the M near the centre almost 12. The last 3 px raise the whole word
        // a little.
        const double top = c.y - kLetterHeight / 2 + archAt(x + w / 2 - c.x) - 3;
        for (Contour& p : glyphPaths(ch, {x, top}, kLetterHeight))
            paths.push_back(std::move(p));
        x += w + kLetterGap;
    }
    const Rgba ink = outlineOf(kRed);
    // A soft drop shadow lifts the letters off the ribbon.
    canvas.fill(strokes(paths, kLetterStroke + 2 * kOutline).moved(3, 5), rgb(60, 20, 25, 0.45f));
    canvas.inkLine(paths, kLetterStroke, kGoldLight, ink);
    // The upper-left light catches each stroke.
    std::vector<Contour> shine = paths;
    for (Contour& p : shine) {
        for (Vec& v : p)
            v = v + Vec{-2.5, -2.5};
    }
    // The highlight is a thin copy of the strokes moved up and left. Clipping to strokes 2 px
    // narrower than the letters keeps it off their edges.
    canvas.fillClipped(strokes(shine, kLetterStroke * 0.35), strokes(paths, kLetterStroke - 2),
                       Paint::solid(rgb(255, 244, 190)));
}

// Paints from back to front: hands, tails, folds, ribbon, seams, title. The order matters, since
// the ribbon has to hide the wrists, the cuffs' lower parts and the inner ends of the tails.
void paintBanner(Canvas& canvas, Vec c) {
    // The wrist sits 8 px below the ribbon's top edge at that spot, the arch included. The arch is
    // symmetric, so the positive offset serves the left hand as well.
    paintHand(canvas, {c.x - 0.7 * kBandHalfWidth, c.y - kBandHalfHeight + archAt(0.7 * kBandHalfWidth) + 8},
              14);
    paintHand(canvas,
              {c.x + 0.76 * kBandHalfWidth, c.y - kBandHalfHeight + archAt(0.76 * kBandHalfWidth) + 6}, -10);
    const Rgba tailTone = scaled(kRed, 0.8f);
    for (double side : {-1.0, 1.0})
        canvas.body(tail(c, side), tailTone);
    for (double side : {-1.0, 1.0})
        canvas.fill(fold(c, side), outlineOf(kRed));
    const Shape ribbon = band(c);
    canvas.outline(ribbon, kRed);
    canvas.fill(ribbon, Paint::linear({c.x, c.y - kBandHalfHeight}, lightOf(kRed),
                                      {c.x, c.y + kBandHalfHeight}, shadeOf(kRed)));
    // Two stitched seams along the ribbon.
    for (double off : {-kBandHalfHeight + 9, kBandHalfHeight - 9}) {
        Contour seam;
        for (int i = 0; i <= 24; ++i) {
            const double dx = -kBandHalfWidth + 14 + (2 * kBandHalfWidth - 28) * i / 24.0;
            seam.push_back({c.x + dx, c.y + off + archAt(dx)});
        }
        canvas.fill(stroke(seam, 2.5), withAlpha(kRedLight, 0.8f));
    }
    paintTitle(canvas, c);
}

// The pig hero's head; r is the head's radius.
void paintPigHead(Canvas& canvas, Vec c, double r) {
    for (double side : {-1.0, 1.0}) {
        const Shape ear = polygon({{c.x + side * 0.78 * r, c.y - 0.35 * r},
                                   {c.x + side * 0.92 * r, c.y - 1.12 * r},
                                   {c.x + side * 0.2 * r, c.y - 0.8 * r}});
        Shape rounded = ear;
        // A closed stroke along the ear's own outline rounds its corners and makes it slightly
        // larger.
        rounded.add(stroke(ear.contours.front(), 0.14 * r, true));
        canvas.body(rounded, kPigSkin, 0.06 * r);
        canvas.fill(polygon({{c.x + side * 0.7 * r, c.y - 0.55 * r},
                             {c.x + side * 0.82 * r, c.y - 0.98 * r},
                             {c.x + side * 0.4 * r, c.y - 0.8 * r}}),
                    kPigShadow);
    }
    const Shape head = ellipse(c, 1.05 * r, 0.95 * r);
    canvas.body(head, kPigSkin, 0.12 * r);
    for (double side : {-1.0, 1.0}) {
        canvas.fill(ellipse({c.x + side * 0.6 * r, c.y + 0.3 * r}, 0.17 * r, 0.12 * r),
                    withAlpha(kRedLight, 0.7f));
        const Vec eye{c.x + side * 0.38 * r, c.y - 0.14 * r};
        canvas.fill(ellipse(eye, 0.11 * r, 0.15 * r), kPigEye);
        // The glint is shifted to the upper left in both eyes, not mirrored, as if from one light.
        canvas.fill(circle({eye.x - 0.035 * r, eye.y - 0.06 * r}, 0.045 * r), kWhiteTone);
        // The brow's inner end is lower than its outer one, which gives the fierce look.
        canvas.fill(capsule({c.x + side * 0.56 * r, c.y - 0.42 * r}, {c.x + side * 0.22 * r, c.y - 0.33 * r},
                            0.08 * r),
                    outlineOf(kPigSkin));
    }
    const Vec snoutCentre{c.x, c.y + 0.3 * r};
    canvas.body(ellipse(snoutCentre, 0.42 * r, 0.3 * r), kPigSnout, 0.05 * r);
    for (double side : {-1.0, 1.0}) {
        canvas.fill(ellipse({snoutCentre.x + side * 0.14 * r, snoutCentre.y}, 0.07 * r, 0.11 * r),
                    outlineOf(kPigSnout));
    }
    // The mouth dips to 0.64 r below the head's centre, just under the snout's lowest point at 0.6
    // r, so it is painted after the snout.
    canvas.fill(stroke(arc({c.x, c.y + 0.5 * r}, 0.22 * r, 0.14 * r, 200, 340), 0.06 * r),
                outlineOf(kPigSkin));
}

// A sword from grip to point, along the line from `pommel` to `point`.
void paintSword(Canvas& canvas, Vec pommel, Vec point) {
    const Vec d = point - pommel;
    const double len = std::hypot(d.x, d.y);
    const Vec u = d * (1 / len);
    const Vec n{-u.y, u.x};
    const Vec guard = pommel + u * (0.2 * len);
    const double half = 15;
    const Vec shoulder = point - u * 48;
    const Shape blade =
        polygon({guard + n * half, shoulder + n * half, point, shoulder - n * half, guard - n * half});
    canvas.body(blade, kSteel);
    // Brightens the half of the blade on the n side. The patch is twice as wide as that half and
    // clipped to the blade, so it follows the tapered tip exactly.
    canvas.fillClipped(polygon({guard, shoulder, point, shoulder + n * half * 2, guard + n * half * 2}),
                       blade, Paint::solid(lightOf(kSteel)));
    canvas.fill(stroke({guard + u * 10, shoulder}, 3), shadeOf(kSteel));
    // Grip, crossguard and pommel come after the blade, so they cover its square lower end and
    // each other's joints.
    canvas.body(capsule(pommel + u * 10, guard, 14), kEarth);
    canvas.body(capsule(guard - n * 38, guard + n * 38, 16), kGoldLight);
    canvas.body(circle(pommel + u * 6, 11), kGoldLight);
}

void paintSplash(Canvas& canvas) {
    const Vec c{canvas.width() / 2.0, 236};
    const double r = 200;
    const Shape badge = circle(c, r);
    canvas.outline(badge, kBlueLight, 5);
    canvas.fill(badge, Paint::radial(c, r, kSkyLow, kSkyTop));
    Shape rays;
    // Twelve rays, one each 30 degrees and 14 degrees wide. They reach twice the badge's radius,
    // so that clipping gives them the badge's round edge instead of their own flat ends.
    for (int i = 0; i < 12; ++i) {
        const double a0 = (i * 30.0) * std::numbers::pi / 180;
        const double a1 = (i * 30.0 + 14) * std::numbers::pi / 180;
        rays.add(polygon({c,
                          {c.x + 2 * r * std::cos(a0), c.y - 2 * r * std::sin(a0)},
                          {c.x + 2 * r * std::cos(a1), c.y - 2 * r * std::sin(a1)}}));
    }
    canvas.fillClipped(rays, badge, Paint::solid(withAlpha(kWhiteTone, 0.35f)));
    // The hill's top lies at 1.25 - 0.62 = 0.63 r below the centre, which is where its gradient
    // starts; change them together.
    const Shape hill = ellipse({c.x, c.y + r * 1.25}, r * 1.3, r * 0.62);
    canvas.fillClipped(hill, badge,
                       Paint::linear({c.x, c.y + r * 0.63}, kGreenLight, {c.x, c.y + r * 0.9}, kGreen));
    // The sword lies behind the head and is not clipped, so both ends stick out of the badge. The
    // banner comes last and covers the badge's lower edge.
    paintSword(canvas, {c.x - 1.0 * r, c.y + 0.8 * r}, {c.x + 1.05 * r, c.y - 1.08 * r});
    paintPigHead(canvas, {c.x, c.y + 10}, 104);
    paintBanner(canvas, {c.x, 448});
}

constexpr int kBannerWidth = 600;
constexpr int kBannerHeight = 232;
constexpr Vec kBannerCentre{kBannerWidth / 2.0, 126};

}  // namespace

void addLogoSprites(SpriteSink& sink) {
    // The box is measured from the ribbon and its tails with their outline. The hands reach above
    // it and do not count.
    const double reach = kBandHalfWidth + kTailReach + kOutline;
    sink.add({.name = "sprite_logo_banner_zombies",
              .width = kBannerWidth,
              .height = kBannerHeight,
              .xorigin = kBannerCentre.x,
              .yorigin = kBannerCentre.y,
              .box = {kBannerCentre.x - reach, kBannerCentre.y - kBandHalfHeight - kArch - kOutline,
                      kBannerCentre.x + reach, kBannerCentre.y + kBandHalfHeight + kTailDrop + kOutline},
              .frames = 1,
              .paint = [](Canvas& c, int) { paintBanner(c, kBannerCentre); }});
    sink.add({.name = "sprite_splash",
              .width = 640,
              .height = 580,
              .xorigin = 320,
              .yorigin = 290,
              .box = {30, 20, 610, 560},
              .frames = 1,
              .paint = [](Canvas& c, int) { paintSplash(c); }});
}

}  // namespace art
