// The menus' pictures: the round button backgrounds, the icon sheet drawn white so that a button can tint
// it (all but the HUD's pause icon), the selection ring, the lock, the badge bubble, the boss portraits and
// the statistics stars; and the two short sounds of the buttons and the stars.
#include <cmath>
#include <numbers>
#include <vector>

#include "art/Families.hpp"
#include "art/Synth.hpp"

namespace art {

namespace {

constexpr int kBgSize = 128;
constexpr int kIconSize = 96;
// Must stay above the highest case in paintIcon, now 29, because it is the frame count the icon
// sheet is registered with.
constexpr int kIconFrames = 30;
constexpr double kEffectPeak = 0.55;

constexpr Rgba kPanel = rgb(244, 238, 215);
constexpr Rgba kTitle = rgb(203, 116, 94);
constexpr Rgba kText = rgb(0, 170, 212);
constexpr Rgba kGrey = rgb(150, 150, 150);
constexpr Rgba kIconInk = rgb(70, 52, 48);
constexpr Rgba kOrange = rgb(240, 140, 40);

// Centre of an icon frame only, (48, 48); the backgrounds, ring, lock and stars have other canvas
// sizes and use centres of their own.
const Vec kC{kIconSize / 2.0, kIconSize / 2.0};

// An icon part: white fill with the dark ink outline, so a tint colours the whole icon at once.
void part(Canvas& c, const Shape& s) {
    // The outline goes first so that the white fill lies over any ink inside the shape. For the
    // same reason details such as the skull's eyes have to be drawn after part returns.
    c.outline(s, kIconInk, 4);
    c.fill(s, kWhiteTone);
}

// Gives the bare centre line of a circular arc, not a band; callers run it through stroke or
// inkLine to get thickness. Angles grow counter-clockwise on screen from 0 at the right.
Contour ring(Vec centre, double r, double fromDeg, double toDeg) {
    return arc(centre, r, r, fromDeg, toDeg);
}

void iconPlay(Canvas& c) {
    part(c, polygon({{34, 24}, {34, 72}, {74, 48}}));
}

void iconRestart(Canvas& c) {
    // The arc covers 270 degrees and leaves the gap at the right, from 330 round to 60. Its start
    // lies at about (60, 27), inside the arrowhead added next, so the two join into one shape with
    // one outline.
    Shape s = stroke(ring(kC, 24, 60, 330), 10);
    s.add(polygon({{58, 14}, {78, 28}, {56, 38}}));
    part(c, s);
}

void iconBack(Canvas& c) {
    Shape s = capsule({34, 48}, {74, 48}, 12);
    s.add(polygon({{18, 48}, {42, 26}, {42, 70}}));
    part(c, s);
}

void iconMusic(Canvas& c) {
    Shape s = ellipse({34, 68}, 11, 8, 20);
    s.add(ellipse({66, 62}, 11, 8, 20));
    s.add(capsule({43, 66}, {43, 26}, 6));
    s.add(capsule({75, 60}, {75, 20}, 6));
    s.add(polygon({{40, 22}, {78, 14}, {78, 28}, {40, 36}}));
    part(c, s);
}

void iconSound(Canvas& c) {
    Shape s = polygon({{18, 38}, {32, 38}, {52, 20}, {52, 76}, {32, 58}, {18, 58}});
    // Both waves share the centre (52, 48) on the speaker's front edge and span 45 degrees either
    // side of straight right, reaching x = 68 and x = 80 along their centre lines.
    s.add(stroke(ring({52, 48}, 16, -45, 45), 6));
    s.add(stroke(ring({52, 48}, 28, -45, 45), 6));
    part(c, s);
}

void iconTraining(Canvas& c) {
    Shape s = capsule({48, 30}, {48, 82}, 10);
    s.add(capsule({26, 46}, {70, 46}, 10));
    s.add(circle({48, 24}, 12));
    part(c, s);
}

void iconSocial(Canvas& c) {
    Shape s = ellipse({46, 54}, 26, 18, -10);
    s.add(circle({66, 34}, 12));
    s.add(polygon({{74, 30}, {90, 30}, {76, 40}}));
    s.add(polygon({{22, 48}, {8, 34}, {28, 58}}));
    part(c, s);
}

void iconCustom(Canvas& c) {
    Shape s;
    for (int i = 0; i < 3; ++i) {
        const double y = 26 + 22 * i;
        s.add(capsule({18, y}, {78, y}, 6));
        // The term (i * 2) % 3 gives 0, 2, 1, so the knobs sit at x = 30, 66 and 48 on the bars at
        // y = 26, 48 and 70, and no two line up.
        s.add(circle({30 + 18.0 * ((i * 2) % 3), y}, 9));
    }
    part(c, s);
}

void iconOutfit(Canvas& c) {
    Shape s = roundBox(28, 50, 68, 60, 4);
    s.add(polygon({{34, 52}, {40, 20}, {56, 20}, {62, 52}}));
    part(c, s);
    // The hat band is filled after part, which would otherwise cover it with white.
    c.fill(roundBox(36, 40, 60, 47, 2), kTitle);
}

void iconHeart(Canvas& c) {
    Shape s = circle({36, 40}, 16);
    s.add(circle({60, 40}, 16));
    s.add(polygon({{22, 48}, {74, 48}, {48, 78}}));
    part(c, s);
}

void iconMail(Canvas& c) {
    part(c, roundBox(16, 26, 80, 70, 6));
    c.inkLine({{{20, 30}, {48, 52}, {76, 30}}}, 4, kIconInk, kIconInk);
}

void iconStar(Canvas& c) {
    part(c, star(kC, 5, 34, 15));
}

void iconGear(Canvas& c) {
    Shape s = circle(kC, 24);
    for (int i = 0; i < 8; ++i) {
        const double a = i * std::numbers::pi / 4;
        // Each tooth is a capsule from the centre, one every 45 degrees. Its axis ends 34 from the
        // centre and the round cap adds half the width, so the tips reach 40 and stay within the
        // 48 px half frame.
        s.add(capsule(kC, {kC.x + 34 * std::cos(a), kC.y + 34 * std::sin(a)}, 12));
    }
    s.hole(orientedPositive(ring(kC, 10, 360, 0)));
    part(c, s);
}

void iconStats(Canvas& c) {
    // The three bars share the base line y = 78 and rise to 50, 30 and 16, giving heights of 28,
    // 48 and 62.
    Shape s = roundBox(18, 50, 34, 78, 3);
    s.add(roundBox(40, 30, 56, 78, 3));
    s.add(roundBox(62, 16, 78, 78, 3));
    part(c, s);
}

void iconSkull(Canvas& c) {
    Shape s = circle({48, 42}, 26);
    s.add(roundBox(34, 54, 62, 78, 6));
    part(c, s);
    c.fill(circle({38, 44}, 7), kIconInk);
    c.fill(circle({58, 44}, 7), kIconInk);
    c.fill(polygon({{48, 52}, {44, 60}, {52, 60}}), kIconInk);
}

void iconTutorial(Canvas& c) {
    Shape s = roundBox(36, 54, 60, 66, 4);
    s.add(circle({48, 80}, 7));
    // Going from 200 down to -20 runs the hook clockwise over the top, from the lower left to the
    // lower right. The capsule after it leads the right end back to the middle, above the stem and
    // the dot.
    s.add(stroke(ring({48, 36}, 16, 200, -20), 11));
    s.add(capsule({48, 52}, {60, 44}, 11));
    part(c, s);
}

void iconVideo(Canvas& c) {
    // Body and lens are two separate parts, not one union, so the lens gets its own outline where
    // it meets the body at x = 66.
    part(c, roundBox(14, 26, 66, 70, 8));
    part(c, polygon({{66, 42}, {84, 30}, {84, 66}, {66, 54}}));
}

// The HUD shows this one untinted over the sky, so it carries its own colours: white bars on a red disc,
// read at a glance in the corner a tap pauses from.
void iconPause(Canvas& c) {
    c.body(circle(kC, 34), kRed);
    Shape bars = roundBox(31, 28, 43, 68, 4);
    bars.add(roundBox(53, 28, 65, 68, 4));
    c.outline(bars, kRed);
    c.fill(bars, kWhiteTone);
}

void iconDot(Canvas& c) {
    part(c, circle(kC, 16));
}

// Maps a frame of the icon sheet to its drawing. The numbers are sheet positions with gaps: 3, 4,
// 8 to 13 and 23 to 26 have no case and come out as the plain dot. Renumbering a case changes
// which picture every user of that frame gets.
void paintIcon(Canvas& c, int frame) {
    switch (frame) {
        case 0:
            return iconPlay(c);
        case 1:
            return iconRestart(c);
        case 2:
            return iconBack(c);
        case 5:
            return iconMusic(c);
        case 6:
            return iconSound(c);
        case 7:
            return iconTraining(c);
        case 14:
            return iconSocial(c);
        case 15:
            return iconCustom(c);
        case 16:
            return iconOutfit(c);
        case 17:
            return iconVideo(c);
        case 18:
            return iconHeart(c);
        case 19:
            return iconMail(c);
        case 20:
            return iconPause(c);
        case 21:
            return iconStar(c);
        case 22:
            return iconGear(c);
        case 27:
            return iconStats(c);
        case 28:
            return iconSkull(c);
        case 29:
            return iconTutorial(c);
        default:
            return iconDot(c);
    }
}

// 0 the usual button, 1 a highlighted one, 2 an action that is not available now.
void paintBackground(Canvas& c, int frame) {
    const Rgba fills[] = {kTitle, kText, kGrey};
    const Vec centre{kBgSize / 2.0, kBgSize / 2.0};
    c.body(circle(centre, 58), kPanel);
    // The frame indexes fills unchecked, so the frame count registered for this sprite must not
    // exceed the three colours. The inner disc of radius 48 leaves a 10 px rim of the panel disc
    // of radius 58.
    c.body(circle(centre, 48), fills[frame], 5);
}

void paintRing(Canvas& c) {
    const Vec centre{75, 75};
    c.inkLine({ring(centre, 68, 0, 360)}, 8, kYellow);
}

void paintLock(Canvas& c) {
    // The shackle is the upper half circle and ends at y = 24, the top of the case. It is painted
    // first so that the case covers its round ends.
    c.body(stroke(ring({24, 24}, 12, 0, 180), 7), kGrey);
    c.body(roundBox(8, 24, 40, 52, 6), kYellow, 3);
    c.fill(circle({24, 36}, 4), outlineOf(kYellow));
    c.fill(capsule({24, 36}, {24, 44}, 4), outlineOf(kYellow));
}

void paintBubble(Canvas& c) {
    c.body(circle({24, 24}, 20), kRed);
}

void paintStomper(Canvas& c) {
    Shape brain = ellipse({48, 46}, 34, 26);
    brain.add(circle({30, 34}, 16));
    brain.add(circle({62, 32}, 16));
    // The three ellipses are joined before painting, so the brain gets one common outline; the
    // groove and the eyes then go on top.
    c.body(brain, kDarkPink, 4);
    c.inkLine({{{48, 24}, {44, 44}, {50, 66}}}, 3, outlineOf(kDarkPink), outlineOf(kDarkPink));
    c.fill(circle({36, 52}, 6), kPigEye);
    c.fill(circle({60, 52}, 6), kPigEye);
}

void paintPumpkin(Canvas& c) {
    Shape pumpkin = ellipse({48, 54}, 36, 28);
    // The stem starts at y = 28, just inside the pumpkin, whose top is at y = 26; painting it
    // first lets the pumpkin hide that lower end.
    c.body(capsule({48, 28}, {54, 14}, 8), kGreen);
    c.body(pumpkin, kOrange, 5);
    c.fill(polygon({{30, 46}, {40, 46}, {35, 38}}), rgb(60, 30, 10));
    c.fill(polygon({{56, 46}, {66, 46}, {61, 38}}), rgb(60, 30, 10));
    c.fill(polygon({{28, 60}, {68, 60}, {60, 72}, {36, 72}}), rgb(60, 30, 10));
}

void paintStar(Canvas& c, int frame) {
    // The centre is 1 px below the middle because a five-pointed star reaches 28 up but only about
    // 23 down.
    const Shape s = star({32, 33}, 5, 28, 12);
    c.body(s, frame == 0 ? rgb(190, 190, 190) : kYellow);
}

SpriteDef centred(const char* name, int w, int h, int frames, Painter paint) {
    return centredDef(name, w, h, frames, std::move(paint));
}

// Turns a list of tones into a synthesis function that adds them one after another to the same
// buffer. The list is moved into the closure, so the function owns its tones and can run after the
// caller's list is gone.
Synthesis tones(std::vector<Tone> list) {
    return [list = std::move(list)](std::vector<float>& out) {
        for (const Tone& t : list)
            addTone(out, t);
    };
}

}  // namespace

// Registers the sprites with their frame counts. Each count has to agree with what its painter
// handles: three fills for the backgrounds, two looks each for the portraits and the stars. In the
// portraits frame 0 is the stomper and the other one the pumpkin.
void addInterfaceSprites(SpriteSink& sink) {
    sink.add(centred("sprite_button_bg", kBgSize, kBgSize, 3, paintBackground));
    sink.add(centred("sprite_button_icons", kIconSize, kIconSize, kIconFrames, paintIcon));
    sink.add(centred("sprite_button_select", 150, 150, 1, [](Canvas& c, int) { paintRing(c); }));
    sink.add(centred("sprite_button_lock", 48, 56, 1, [](Canvas& c, int) { paintLock(c); }));
    sink.add(centred("sprite_button_bubble", 48, 48, 1, [](Canvas& c, int) { paintBubble(c); }));
    sink.add(centred("sprite_boss_portraits", kIconSize, kIconSize, 2,
                     [](Canvas& c, int frame) { frame == 0 ? paintStomper(c) : paintPumpkin(c); }));
    sink.add(centred("sprite_stats_star", 64, 64, 2, paintStar));
}

void addInterfaceSounds(SoundSink& sink) {
    sink.add({"snd_refuse", 0.18, kEffectPeak,
              tones({{.wave = Wave::Square,
                      .length = 0.18,
                      .pitch = 180,
                      .pitchEnd = 120,
                      .duty = 0.4,
                      .gain = 0.6,
                      .decay = 0.08}})});
    // The second tone enters 0.04 after the first and ends at 0.24, within the 0.3 given for the
    // whole sound.
    sink.add({"snd_star", 0.3, kEffectPeak,
              tones({{.wave = Wave::Triangle, .length = 0.3, .pitch = noteHz(88), .gain = 0.7, .decay = 0.1},
                     {.wave = Wave::Square,
                      .start = 0.04,
                      .length = 0.2,
                      .pitch = noteHz(95),
                      .duty = 0.25,
                      .gain = 0.3,
                      .decay = 0.06}})});
}

}  // namespace art
