// The shop's pictures: the item cells' backgrounds, the slot badges, the pointer of the information
// bubble, the round panel button with its icon sheet and close arrow, the grid's page arrow; and the
// purchase, equip and page-turn sounds.
#include <cmath>
#include <numbers>
#include <vector>

#include "art/Families.hpp"
#include "art/Synth.hpp"

namespace art {

namespace {

// Painters such as paintCellBack mix these sizes with coordinates written out for them, so a new
// size needs the drawings redone as well.
constexpr int kCellSize = 128;
constexpr int kButtonSize = 128;
constexpr int kIconSize = 96;
constexpr int kIconFrames = 32;
constexpr int kArrowFrames = 4;
constexpr double kEffectPeak = 0.55;

constexpr Rgba kPanel = rgb(244, 238, 215);
constexpr Rgba kTitle = rgb(203, 116, 94);
constexpr Rgba kGrey = rgb(150, 150, 150);
constexpr Rgba kIconInk = rgb(70, 52, 48);
// Hides the palette's kSteel from Style.hpp within this unnamed namespace. After the namespace
// closes, a plain kSteel would be ambiguous.
constexpr Rgba kSteel = rgb(170, 180, 196);
constexpr Rgba kGlass = rgb(175, 198, 233);
constexpr Rgba kBrown = rgb(128, 92, 60);

// The box runs from `inset` to the size less `inset`: a 128 px cell with inset 10 gets 10 to 118
// on both axes, matching the painted cell.
SpriteDef centred(const char* name, int w, int h, int frames, double inset, Painter paint) {
    return {.name = name,
            .width = w,
            .height = h,
            .xorigin = w / 2.0,
            .yorigin = h / 2.0,
            .box = {inset, inset, w - inset, h - inset},
            .frames = frames,
            .paint = std::move(paint)};
}

// 0 the usual cell, 1 an item out of reach, 2 an empty slot.
void paintCellBack(Canvas& c, int frame) {
    // Indexed by frame without a range check, so the entries must match the 3 frames declared in
    // addShopSprites.
    const Rgba fills[] = {kPanel, rgb(196, 188, 176), rgb(226, 218, 196)};
    c.body(roundBox(10, 10, kCellSize - 10, kCellSize - 10, 22), fills[frame]);
    if (frame == 2) c.inkLine({{{40, 64}, {88, 64}}}, 6, rgb(206, 196, 172));
}

// The disc spans 6 to 58 on its 64 px canvas, hence the inset of 6 where it is added. Its four
// fills are the four frames.
void paintBadge(Canvas& c, int frame) {
    const Rgba fills[] = {kWhiteTone, kRed, kGreenLight, kYellow};
    c.body(circle({32, 32}, 26), fills[frame], 4);
}

void paintPointer(Canvas& c) {
    c.fill(polygon({{16, 2}, {30, 18}, {2, 18}}), kWhiteTone);
}

// The tab under an information bubble's title: a capsule whose ends fill the picture's corners all but a
// thin middle band, so that stretched by its middle it keeps half-circle ends.
void paintInfoTitle(Canvas& c) {
    // The tab is 26 px high and its corner radius is 13, half of that, which makes the ends round;
    // only x from 17 to 31 is straight.
    c.body(roundBox(4, 4, 44, 30, 13), kTitle);
}

// 0 the usual button, 1 a highlighted one, 2 one that cannot be used now.
void paintRoundButton(Canvas& c, int frame) {
    const Rgba fills[] = {kTitle, rgb(0, 170, 212), kGrey};
    const Vec centre{kButtonSize / 2.0, kButtonSize / 2.0};
    // The larger pale disc must go first; the coloured one then leaves it showing as a rim.
    c.body(circle(centre, 58), kPanel);
    c.body(circle(centre, 48), fills[frame], 5);
}

// The ink goes down before the fill, which covers its inner side. Pieces joined into one Shape
// beforehand get a single outline with no lines between them.
void part(Canvas& c, const Shape& s, Rgba fill = kWhiteTone) {
    c.outline(s, kIconInk, 4);
    c.fill(s, fill);
}

void iconVideo(Canvas& c) {
    part(c, roundBox(14, 26, 66, 70, 8));
    part(c, polygon({{66, 42}, {84, 30}, {84, 66}, {66, 54}}));
    c.fill(polygon({{32, 36}, {32, 60}, {52, 48}}), kTitle);
}

void iconRide(Canvas& c) {
    Shape plane = capsule({16, 50}, {82, 50}, 16);
    plane.add(polygon({{40, 48}, {58, 48}, {46, 18}, {36, 18}}));
    plane.add(polygon({{40, 52}, {58, 52}, {46, 80}, {36, 80}}));
    plane.add(polygon({{16, 50}, {24, 30}, {30, 50}}));
    part(c, plane, kSteel);
    c.fill(circle({70, 48}, 5), kGlass);
}

void iconHire(Canvas& c) {
    part(c, ellipse({48, 58}, 30, 24), kYellow);
    part(c, circle({68, 34}, 13), kYellow);
    c.fill(polygon({{80, 32}, {92, 36}, {80, 40}}), rgb(240, 140, 40));
    c.fill(circle({70, 31}, 3), kIconInk);
    // The centres step right by 8 and every other one rises by 4: (16, 84), (24, 80), (32, 84).
    for (int i = 0; i < 3; ++i)
        c.fill(circle({16.0 + 8 * i, 84.0 - 4 * (i % 2)}, 4), kBrown);
}

void iconHeal(Canvas& c) {
    Shape cross = roundBox(38, 16, 58, 80, 5);
    cross.add(roundBox(16, 38, 80, 58, 5));
    part(c, cross, kRedLight);
}

void iconPotion(Canvas& c) {
    Shape flask = circle({48, 60}, 24);
    flask.add(roundBox(40, 18, 56, 44, 3));
    part(c, flask, kGlass);
    // Smaller and lower than the flask's bulb, the liquid leaves 3 px of glass below it and 11
    // above.
    c.fill(circle({48, 64}, 17), kGreenLight);
    c.fill(roundBox(38, 12, 58, 20, 3), kBrown);
}

void iconDot(Canvas& c) {
    part(c, circle({48, 48}, 16));
}

// The frame number alone picks the icon, so these case values must stay in step with whoever
// chooses the frame. The other 27 of the 32 frames show the dot.
void paintPanelIcon(Canvas& c, int frame) {
    switch (frame) {
        case 17:
            return iconVideo(c);
        case 23:
            return iconRide(c);
        case 24:
            return iconHire(c);
        case 25:
            return iconHeal(c);
        case 30:
            return iconPotion(c);
        default:
            return iconDot(c);
    }
}

// The close button turns its picture by 270 degrees, so the arrow is painted pointing right to point down
// on screen; it bobs along itself through its frames.
void paintCloseArrow(Canvas& c, int frame) {
    // Frames 0 to 3 give offsets 0, 4, 0 and -4, so the loop closes smoothly and the tip moves
    // between x 48 and 56.
    const double bob = 4 * std::sin(frame * std::numbers::pi / 2);
    Shape arrow = capsule({12 + bob, 32}, {34 + bob, 32}, 10);
    arrow.add(polygon({{30 + bob, 14}, {30 + bob, 50}, {52 + bob, 32}}));
    part(c, arrow);
}

void paintPageArrow(Canvas& c) {
    Shape arrow = capsule({10, 32}, {34, 32}, 14);
    arrow.add(polygon({{30, 10}, {56, 32}, {30, 54}}));
    c.body(arrow, kYellow);
}

// The returned closure owns its list because synthesis is queued and runs after addShopSounds has
// returned; a reference to the list would dangle.
Synthesis tones(std::vector<Tone> list) {
    return [list = std::move(list)](std::vector<float>& out) {
        for (const Tone& t : list)
            addTone(out, t);
    };
}

}  // namespace

// Ids follow the order of these calls, so moving or inserting one shifts the ids after it.
void addShopSprites(SpriteSink& sink) {
    sink.add(centred("sprite_shop_item_bgs", kCellSize, kCellSize, 3, 10, paintCellBack));
    sink.add(centred("sprite_ui_bubbles", 64, 64, 4, 6, paintBadge));
    // Written out in full because its origin is the middle of the bottom edge, which centred
    // cannot give; the pointer stands above the point where it is placed.
    sink.add({.name = "sprite_shop_item_triangle",
              .width = 32,
              .height = 20,
              .xorigin = 16,
              .yorigin = 20,
              .box = {2, 2, 30, 18},
              .frames = 1,
              .paint = [](Canvas& c, int) { paintPointer(c); }});
    sink.add(centred("sprite_info_title", 48, 34, 1, 4, [](Canvas& c, int) { paintInfoTitle(c); }));
    sink.add(centred("sprite_npc_button", kButtonSize, kButtonSize, 3, 6, paintRoundButton));
    sink.add(centred("sprite_npc_button_icons", kIconSize, kIconSize, kIconFrames, 12, paintPanelIcon));
    sink.add(centred("sprite_npc_close_arrow", 64, 64, kArrowFrames, 10, paintCloseArrow));
    sink.add(centred("sprite_pager_arrow", 64, 64, 1, 8, [](Canvas& c, int) { paintPageArrow(c); }));
}

void addShopSounds(SoundSink& sink) {
    // The notes overlap slightly, starting at 0, 0.08 and 0.16 s. The last ends at 0.16 + 0.26 =
    // 0.42 s, the declared length, so changing a start or length means checking that sum.
    sink.add({"snd_purchase", 0.42, kEffectPeak,
              tones({{.wave = Wave::Square, .length = 0.1, .pitch = noteHz(76), .duty = 0.25, .gain = 0.5},
                     {.wave = Wave::Square,
                      .start = 0.08,
                      .length = 0.12,
                      .pitch = noteHz(83),
                      .duty = 0.25,
                      .gain = 0.5},
                     {.wave = Wave::Triangle,
                      .start = 0.16,
                      .length = 0.26,
                      .pitch = noteHz(88),
                      .gain = 0.7,
                      .decay = 0.1}})});
    // The slide from note 67 to 79 is 12 semitones, which doubles the pitch.
    sink.add({"snd_equip", 0.2, kEffectPeak,
              tones({{.wave = Wave::Noise, .length = 0.08, .pitch = 6000, .gain = 0.4, .decay = 0.03},
                     {.wave = Wave::Triangle,
                      .start = 0.03,
                      .length = 0.17,
                      .pitch = noteHz(67),
                      .pitchEnd = noteHz(79),
                      .gain = 0.7,
                      .decay = 0.06}})});
    // Levelled to 0.55 * 0.8 = 0.44 of full scale, quieter than the other two.
    sink.add({"snd_page", 0.12, kEffectPeak * 0.8,
              tones({{.wave = Wave::Noise, .length = 0.12, .pitch = 9000, .gain = 0.5, .decay = 0.04}})});
}

}  // namespace art
