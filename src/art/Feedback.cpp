// Pictures and sounds of the feedback around a fight: the flying coin, the speech bubble and its tail, the
// kill marker, the score plate with its icon and star, the spell spikes and blast ring, and the effect icons.
#include <cmath>

#include "art/Families.hpp"
#include "art/Synth.hpp"

namespace art {

namespace {

constexpr double kFeedbackPeak = 0.55;
constexpr Rgba kPanel = rgb(244, 238, 215);
constexpr Rgba kPanelTitle = rgb(203, 116, 94);
constexpr Rgba kPanelText = rgb(0, 170, 212);
constexpr Rgba kBubble = rgb(255, 255, 255);
constexpr Rgba kIce = rgb(15, 177, 219);
constexpr Rgba kPoisonGreen = rgb(68, 170, 0);

// Feedback pictures keep a 2 px margin out of their boxes.
constexpr double kBoxMargin = 2;

// For pictures not anchored at their middle: the bubble's tail and the two spell layers.
SpriteDef sprite(std::string name, int w, int h, double ox, double oy, int frames, Painter paint) {
    return spriteDef(std::move(name), w, h, ox, oy, frames, std::move(paint), kBoxMargin);
}

SpriteDef centred(std::string name, int w, int h, int frames, Painter paint) {
    return centredDef(std::move(name), w, h, frames, std::move(paint), kBoxMargin);
}

void paintCoin(Canvas& canvas) {
    canvas.fill(circle({12, 12}, 10.5), kCoinRim);
    canvas.fill(circle({12, 12}, 7.5), kCoin);
    // The round caps add half the width at both ends, so the slot runs from y 7 to 17.
    canvas.fill(capsule({12, 8.5}, {12, 15.5}, 3), kCoinRim);
}

// Drawn white so the runtime's stretch keeps its corners soft; the tint is the bubble's own.
void paintChat(Canvas& canvas) {
    canvas.body(roundBox(4, 4, 60, 44, 14), kBubble);
}

void paintChatTail(Canvas& canvas) {
    canvas.body(polygon({{3, 2}, {21, 2}, {8, 18}}), kBubble);
}

// The jaw starts at the circle's centre, so the two parts overlap into one area and only its
// lowest strip shows as a chin. With r = 20 the jaw is 24 px wide and ends 24 px below the centre,
// 4 px under the circle.
Shape skull(Vec c, double r) {
    Shape head = circle(c, r);
    head.add(roundBox(c.x - r * 0.6, c.y, c.x + r * 0.6, c.y + r * 1.2, r * 0.25));
    return head;
}

void paintKillMarker(Canvas& canvas) {
    canvas.body(skull({32, 26}, 20), kBone);
    canvas.fill(circle({24, 28}, 5.5), kPigEye);
    canvas.fill(circle({40, 28}, 5.5), kPigEye);
    canvas.fill(polygon({{32, 34}, {35, 40}, {29, 40}}), kPigEye);
}

void paintScorePlate(Canvas& canvas) {
    canvas.body(roundBox(6, 6, 314, 194, 24), kPanel);
    canvas.fill(roundBox(20, 20, 300, 52, 14), kPanelTitle);
    canvas.fill(roundBox(40, 160, 280, 172, 6), kPanelText);
}

void paintScoreIcon(Canvas& canvas) {
    canvas.body(skull({36, 32}, 24), kBone);
    canvas.fill(circle({27, 34}, 6.5), kPigEye);
    canvas.fill(circle({45, 34}, 6.5), kPigEye);
}

void paintScoreStar(Canvas& canvas) {
    // The centre sits 2 px under the canvas middle because a five-pointed star reaches 30 px up
    // but only about 24 px down; it spans y 8 to 62.
    canvas.body(star({36, 38}, 5, 30, 13), kYellow);
}

// Rising spikes in white: every spell tints them with its own colour.
void paintSpikes(Canvas& canvas, double tall) {
    for (int i = 0; i < 5; ++i) {
        const double cx = 16 + 24 * i;
        // Height falls by a quarter of tall per step from the middle spike: tall = 56 gives 28,
        // 42, 56, 42 and 28, with the highest tip at y 6.
        const double h = tall * (1 - 0.25 * std::abs(2 - i));
        canvas.body(polygon({{cx - 10, 62}, {cx + 10, 62}, {cx, 62 - h}}), kWhiteTone);
    }
}

void paintSpellBack(Canvas& canvas) {
    paintSpikes(canvas, 40);
}

void paintSpellFront(Canvas& canvas) {
    paintSpikes(canvas, 56);
}

void paintBlast(Canvas& canvas) {
    Shape ring = circle({48, 48}, 44);
    // hole() takes a bare contour and sets its direction itself, so a plain arc will do. Its last
    // point repeats the first, which only adds an edge of zero length.
    ring.hole(arc({48, 48}, 34, 34, 0, 360));
    canvas.fill(ring, kWhiteTone);
}

// Frames: ice, heal, poison.
void paintEffectIcon(Canvas& canvas, int frame) {
    // Must match the three frames registered for sprite_effect_icon; a number other than 0 or 1
    // draws poison.
    if (frame == 0) {
        canvas.body(star({24, 24}, 6, 20, 7), kIce);
    } else if (frame == 1) {
        Shape cross = roundBox(18, 6, 30, 42, 4);
        cross.add(roundBox(6, 18, 42, 30, 4));
        canvas.body(cross, kRed);
    } else {
        canvas.body(circle({24, 28}, 16), kPoisonGreen);
        canvas.fill(circle({19, 24}, 4), kGreenLight);
    }
}

SoundDef blip(std::string name, double seconds, Tone tone) {
    // The tone is captured by value because the closure outlives this call. Length is given twice,
    // as seconds and as tone.length, and the calls below keep the two equal.
    return {std::move(name), seconds, kFeedbackPeak, [tone](std::vector<float>& out) { addTone(out, tone); }};
}

}  // namespace

void addFeedbackSprites(SpriteSink& sink) {
    sink.add(centred("sprite_coin", 24, 24, 1, still(paintCoin)));
    sink.add(centred("sprite_chat", 64, 48, 1, still(paintChat)));
    // The origin lies on the tail's upper edge, straight above its tip at x 8.
    sink.add(sprite("sprite_chat_triangle", 24, 20, 8, 2, 1, still(paintChatTail)));
    sink.add(centred("sprite_kill_marker", 64, 64, 1, still(paintKillMarker)));
    sink.add(centred("sprite_score_plate", 320, 200, 1, still(paintScorePlate)));
    sink.add(centred("sprite_score_icon", 72, 72, 1, still(paintScoreIcon)));
    sink.add(centred("sprite_score_star", 72, 72, 1, still(paintScoreStar)));
    // Both spell layers are anchored at the foot of the middle spike: x 64 is its centre and y 62
    // the base line in paintSpikes(). Change these together, or the spikes shift off their anchor.
    sink.add(sprite("sprite_spell_back", 128, 64, 64, 62, 1, still(paintSpellBack)));
    sink.add(sprite("sprite_spell_front", 128, 64, 64, 62, 1, still(paintSpellFront)));
    sink.add(centred("sprite_spell_blast", 96, 96, 1, still(paintBlast)));
    // This painter takes the frame number itself, so it needs no still() wrapper.
    sink.add(centred("sprite_effect_icon", 48, 48, 3, paintEffectIcon));
}

void addFeedbackSounds(SoundSink& sink) {
    sink.add(blip("snd_coin_bounce", 0.06,
                  {.wave = Wave::Triangle, .length = 0.06, .pitch = noteHz(93), .gain = 0.7, .decay = 0.02}));
    sink.add(blip("snd_score", 0.4,
                  {.wave = Wave::Square,
                   .length = 0.4,
                   .pitch = noteHz(72),
                   .pitchEnd = noteHz(84),
                   .duty = 0.25,
                   .decay = 0.15}));
    sink.add(blip("snd_heal", 0.3,
                  {.wave = Wave::Sine,
                   .length = 0.3,
                   .pitch = noteHz(76),
                   .pitchEnd = noteHz(88),
                   .decay = 0.1,
                   .vibrato = 0.3}));
    for (int i = 0; i < 3; ++i) {
        // Gives snd_chat1 to snd_chat3, each gliding up four notes and starting three above the
        // one before: 67 to 71, 70 to 74, 73 to 77.
        sink.add(blip("snd_chat" + std::to_string(i + 1), 0.08,
                      {.wave = Wave::Square,
                       .length = 0.08,
                       .pitch = noteHz(67 + 3 * i),
                       .pitchEnd = noteHz(71 + 3 * i),
                       .duty = 0.3,
                       .gain = 0.6,
                       .decay = 0.03}));
    }
}

}  // namespace art
