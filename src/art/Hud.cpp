// The heads-up display's pictures: the coin, the hit-point strip piece, the heart and the skull, the kill and
// ammunition icons, the combo label; and the chime of an unlock plate arriving. Icons are flat (no shading
// bands), as small UI icons are.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "art/Families.hpp"
#include "art/Lettering.hpp"
#include "art/Synth.hpp"

namespace art {

namespace {

constexpr int kIcon = 48;
constexpr int kPieceWidth = 53;
constexpr int kPieceHeight = 36;
constexpr int kHeartWidth = 60;
constexpr int kHeartHeight = 56;
constexpr double kLetterHeight = 30;
constexpr double kLetterGap = 5;
constexpr double kLetterStroke = 8;
// Letter paths are centre lines, so half the stroke and the ink border fall outside them; 2 px
// more stay free.
constexpr double kLabelPad = kLetterStroke / 2 + kOutline + 2;

constexpr Rgba kBrass = rgb(214, 170, 72);
constexpr Rgba kCopper = rgb(196, 120, 62);
constexpr Rgba kSocket = rgb(60, 44, 40);
constexpr Rgba kLabelInk = scaled(kDarkerPink, 0.7f);

SpriteDef centred(std::string_view name, int w, int h, Painter paint) {
    return centredDef(std::string(name), w, h, 1, std::move(paint));
}

void paintCoin(Canvas& c) {
    const Vec centre{kIcon / 2.0, kIcon / 2.0};
    c.body(circle(centre, 19), kCoinRim);
    c.fill(circle(centre, 14), kCoin);
    c.fill(circle({centre.x - 4, centre.y - 4}, 5), lightOf(kCoin));
}

// The piece runs edge to edge so that pieces side by side read as one bar; only its long sides are inked.
void paintStripPiece(Canvas& c) {
    const double w = kPieceWidth;
    const Rgba ink = outlineOf(kRed);
    // Ink covers y 6 to 30 and the red on top y 9 to 27, which leaves 3 px of ink on each long
    // side and none at the ends.
    c.fill(polygon({{0, 6}, {w, 6}, {w, 30}, {0, 30}}), ink);
    c.fill(polygon({{0, 9}, {w, 9}, {w, 27}, {0, 27}}), kRed);
    c.fill(polygon({{0, 11}, {w, 11}, {w, 15}, {0, 15}}), kRedLight);
}

void paintHeart(Canvas& c) {
    Shape heart = circle({19, 20}, 13);
    heart.add(circle({41, 20}, 13));
    // The top corners meet the lobes' outer edges at y 24, about x 6.6 and 53.4, so the sides run
    // on without a notch. Because all three parts form one Shape, the heart is outlined as a
    // whole.
    heart.add(polygon({{6.5, 24}, {53.5, 24}, {30, 51}}));
    c.outline(heart, kRed);
    c.fill(heart, kRed);
    c.fill(circle({16, 16}, 4), kRedLight);
}

void paintSkull(Canvas& c) {
    Shape skull = circle({24, 21}, 15);
    skull.add(roundBox(15, 26, 33, 40, 4));
    c.outline(skull, kBone);
    c.fill(skull, kBone);
    c.fill(circle({18, 22}, 4.5), kSocket);
    c.fill(circle({30, 22}, 4.5), kSocket);
    c.fill(polygon({{24, 27}, {21.5, 31}, {26.5, 31}}), kSocket);
    c.inkLine({{{20, 35}, {20, 39}}, {{24, 35}, {24, 39}}, {{28, 35}, {28, 39}}}, 2, kSocket, kSocket);
}

// A zombie's head: the kills counter counts the undead.
void paintHead(Canvas& c) {
    const Shape head = ellipse({24, 25}, 16, 17);
    c.outline(head, kZombieSkin);
    c.fill(head, kZombieSkin);
    c.fill(circle({18, 22}, 5.5), kWhiteTone);
    c.fill(circle({31, 23}, 4), kWhiteTone);
    c.fill(circle({19, 23}, 2.5), kPigEye);
    c.fill(circle({31, 24}, 2), kPigEye);
    c.inkLine({{{17, 33}, {22, 31}, {27, 34}, {32, 32}}}, 2.5, outlineOf(kZombieSkin),
              outlineOf(kZombieSkin));
}

void paintAmmo(Canvas& c) {
    const Shape tip = capsule({24, 13}, {24, 27}, 14);
    const Shape casing = roundBox(17, 24, 31, 42, 2);
    // Both outlines go down before either fill. The tip reaches down to y 34 and the casing starts
    // at y 24, so the tip's fill hides the casing's ink where they overlap; outlining and filling
    // the casing last would draw a dark line across the bullet.
    c.outline(tip, kCopper);
    c.outline(casing, kBrass);
    c.fill(tip, kCopper);
    c.fill(casing, kBrass);
    c.fill(polygon({{17, 36}, {31, 36}, {31, 38}, {17, 38}}), outlineOf(kBrass));
}

// "COMBO" in the same chunky strokes as the digits; C and B are drawn here since the shared lettering
// only knows the letters of the game's name.
std::vector<Contour> letter(char ch, Vec topLeft, double h) {
    const double w = 0.7 * h;
    // Maps a unit letter box to the canvas: (0, 0) is the top left, ux counts in letter widths and
    // uy in letter heights.
    const auto at = [&](double ux, double uy) { return Vec{topLeft.x + ux * w, topLeft.y + uy * h}; };
    // The arc goes from 50 to 310 degrees by way of the left, leaving a gap of 100 degrees open to
    // the right.
    if (ch == 'C') return {arc(at(0.55, 0.5), 0.55 * w, 0.5 * h, 50, 310)};
    if (ch != 'B') return glyphPaths(ch, topLeft, h);
    Contour upper{at(0, 1), at(0, 0), at(0.45, 0)};
    // Going from 90 down to -90 runs clockwise, from the top through the right to the bottom, so
    // the points carry on from the upper bar and end level with the middle one. The lower bowl
    // works the same way but reaches a little further right, to the full width.
    for (const Vec& v : arc(at(0.45, 0.25), 0.5 * w, 0.25 * h, 90, -90))
        upper.push_back(v);
    upper.push_back(at(0, 0.5));
    Contour lower{at(0, 0.5), at(0.5, 0.5)};
    for (const Vec& v : arc(at(0.5, 0.75), 0.5 * w, 0.25 * h, 90, -90))
        lower.push_back(v);
    lower.push_back(at(0, 1));
    return {upper, lower};
}

double letterWidth(char ch, double h) {
    // Must name the same characters that letter() draws itself. Those advance by 0.75 h, which is
    // 22.5 px at height 30.
    return ch == 'C' || ch == 'B' ? 0.7 * h + 0.05 * h : glyphAspect(ch) * h;
}

double labelWidth(std::string_view text) {
    double w = 0;
    for (char ch : text)
        w += letterWidth(ch, kLetterHeight) + kLetterGap;
    // Takes off the gap counted after the last letter. The text needs at least one letter, since
    // an empty one would come out at -5.
    return w - kLetterGap;
}

void paintLabel(Canvas& c, std::string_view text) {
    std::vector<Contour> paths;
    double x = kLabelPad;
    for (char ch : text) {
        for (Contour& p : letter(ch, {x, kLabelPad}, kLetterHeight))
            paths.push_back(std::move(p));
        // The same step as in labelWidth(), which sized the canvas; if the two differ, the label
        // no longer fits its picture.
        x += letterWidth(ch, kLetterHeight) + kLetterGap;
    }
    c.inkLine(paths, kLetterStroke, kGoldLight, kLabelInk);
}

}  // namespace

void addHudSprites(SpriteSink& sink) {
    sink.add(centred("sprite_hud_coin", kIcon, kIcon, [](Canvas& c, int) { paintCoin(c); }));
    // Anchored at the left edge and half height, so a row of pieces joins up when each is placed
    // 53 px after the last. The box spans the full width but only the inked rows, y 6 to 30.
    sink.add({.name = "sprite_hud_brizo",
              .width = kPieceWidth,
              .height = kPieceHeight,
              .xorigin = 0,
              .yorigin = kPieceHeight / 2.0,
              .box = {0, 6, kPieceWidth, 30},
              .frames = 1,
              .paint = [](Canvas& c, int) { paintStripPiece(c); }});
    sink.add(centred("sprite_hud_heart", kHeartWidth, kHeartHeight, [](Canvas& c, int) { paintHeart(c); }));
    sink.add(centred("sprite_hud_skull", kIcon, kIcon, [](Canvas& c, int) { paintSkull(c); }));
    sink.add(centred("sprite_hud_head", kIcon, kIcon, [](Canvas& c, int) { paintHead(c); }));
    sink.add(centred("sprite_hud_ammo", kIcon, kIcon, [](Canvas& c, int) { paintAmmo(c); }));
    constexpr std::string_view kCombo = "COMBO";
    // Adding 0.5 before the cast rounds to the nearest pixel instead of cutting the fraction off.
    const int labelW = static_cast<int>(labelWidth(kCombo) + 2 * kLabelPad + 0.5);
    const int labelH = static_cast<int>(kLetterHeight + 2 * kLabelPad + 0.5);
    // Capturing the view by value is enough for a painter that runs later, because it points at a
    // string literal, which lives as long as the program.
    sink.add(
        centred("sprite_label_combo", labelW, labelH, [kCombo](Canvas& c, int) { paintLabel(c, kCombo); }));
}

void addHudSounds(SoundSink& sink) {
    sink.add({"snd_unlock_chime", 0.5, 0.55, [](std::vector<float>& out) {
                  // Three layers: a long main note, a softer one seven notes higher that enters at
                  // 0.06 s, and a faint 0.05 s square tick at the start. The second lasts 0.44 s,
                  // so it ends with the first at 0.5 s, the length of the whole sound.
                  addTone(out, {.wave = Wave::Triangle, .length = 0.5, .pitch = noteHz(91), .decay = 0.14});
                  addTone(out, {.wave = Wave::Triangle,
                                .start = 0.06,
                                .length = 0.44,
                                .pitch = noteHz(98),
                                .gain = 0.6,
                                .decay = 0.12});
                  addTone(out, {.wave = Wave::Square,
                                .length = 0.05,
                                .pitch = noteHz(103),
                                .duty = 0.25,
                                .gain = 0.2,
                                .decay = 0.02});
              }});
}

}  // namespace art
