// Pictures and sounds of sharing and of the promotion panel: the share plaque, the character who holds up
// the camera, the camera, the coin badge of a paying share, the statistics panel's small share button, the
// panel's icons (a heart, the close cross, the social bird, a speech bubble), and the sounds of the share
// button arriving and of its shutter.
#include <string>

#include "art/Families.hpp"
#include "art/Lettering.hpp"
#include "art/Synth.hpp"

namespace art {

namespace {

constexpr double kSharePeak = 0.5;
constexpr Rgba kCameraBody = rgb(84, 86, 102);
constexpr Rgba kLens = rgb(175, 198, 233);
constexpr Rgba kPanelText = rgb(0, 170, 212);
constexpr Rgba kBubble = rgb(255, 255, 255);
constexpr Rgba kBird = rgb(95, 180, 235);

SpriteDef sprite(std::string name, int w, int h, double ox, double oy, int frames, Painter paint) {
    return spriteDef(std::move(name), w, h, ox, oy, frames, std::move(paint), 2);
}

// The share symbol: three round nodes joined by two spokes.
void shareSymbol(Canvas& c, Vec centre, double size, Rgba colour) {
    const Vec top = centre + Vec{size * 0.45, -size * 0.4};
    const Vec bottom = centre + Vec{size * 0.45, size * 0.4};
    const Vec left = centre + Vec{-size * 0.45, 0};
    Shape symbol = capsule(left, top, size * 0.14);
    symbol.add(capsule(left, bottom, size * 0.14));
    for (Vec node : {top, bottom, left})
        symbol.add(circle(node, size * 0.2));
    c.outline(symbol, outlineOf(kRed));
    c.fill(symbol, colour);
}

// Origin at the left end of the plaque's middle; the left part stays off the screen's edge.
void paintShareButton(Canvas& c) {
    const Shape plaque = roundBox(8, 14, 376, 140, 30);
    c.body(plaque, kRed, 8);
    c.fill(roundBox(26, 28, 358, 40, 6), withAlpha(kRedLight, 0.8f));
    shareSymbol(c, {150, 82}, 72, kWhiteTone);
}

// Origin at the hands, where the camera is held; the body below hides behind the plaque.
void paintShareBunny(Canvas& c) {
    Shape ears = ellipse({52, 40}, 14, 38, 12);
    ears.add(ellipse({98, 40}, 14, 38, -12));
    c.body(ears, kPigSkin, 4);
    c.fill(ellipse({52, 44}, 6, 26, 12), kPigSnout);
    c.fill(ellipse({98, 44}, 6, 26, -12), kPigSnout);
    Shape body = roundBox(35, 110, 115, 226, 36);
    body.add(circle({75, 100}, 46));
    c.body(body, kPigSkin, 6);
    c.fill(circle({58, 88}, 6), kPigEye);
    c.fill(circle({92, 88}, 6), kPigEye);
    c.fill(circle({60, 86}, 2), kWhiteTone);
    c.fill(circle({94, 86}, 2), kWhiteTone);
    Shape paws = circle({40, 160}, 13);
    paws.add(circle({110, 160}, 13));
    c.body(paws, kPigShadow);
}

void paintShareCamera(Canvas& c) {
    Shape body = roundBox(8, 20, 92, 72, 10);
    body.add(roundBox(30, 10, 58, 24, 4));
    c.body(body, kCameraBody, 5);
    c.body(circle({50, 46}, 19), kSteel);
    c.fill(circle({50, 46}, 12), kLens);
    c.fill(circle({45, 41}, 4), kWhiteTone);
    c.fill(roundBox(74, 26, 86, 34, 2), kYellow);
}

// A coin and "+10", the reward of a good run's first share.
void paintCoinLabel(Canvas& c) {
    c.body(roundBox(6, 8, 130, 68, 30), kPanelText, 5);
    c.outline(circle({36, 38}, 22), kCoinRim);
    c.fill(circle({36, 38}, 22), kCoinRim);
    c.fill(circle({36, 38}, 16), kCoin);
    constexpr double kGlyphHeight = 30;
    constexpr double kGap = 4;
    const double left = 126 - wordWidth("+10", kGlyphHeight, kGap) - 6;
    c.inkLine(wordPaths("+10", {left, 23}, kGlyphHeight, kGap), 8, kWhiteTone, outlineOf(kPanelText));
}

void paintShareStats(Canvas& c) {
    c.body(circle({40, 40}, 35), kPanelText, 5);
    Shape camera = roundBox(18, 30, 62, 58, 6);
    camera.add(roundBox(32, 24, 48, 32, 3));
    c.fill(camera, kWhiteTone);
    c.fill(circle({40, 44}, 9), kPanelText);
    c.fill(circle({40, 44}, 5), kWhiteTone);
}

// The promotion panel's icons, 128 px: 0 a heart, 1 the close cross, 2 the social bird, 3 a speech bubble
// (drawn under the heart).
void paintPromoIcon(Canvas& c, int frame) {
    switch (frame) {
        case 0: {
            Shape heart = circle({44, 50}, 24);
            heart.add(circle({84, 50}, 24));
            heart.add(polygon({{21, 58}, {107, 58}, {64, 104}}));
            c.body(heart, kRed, 6);
            break;
        }
        case 1: {
            c.body(circle({64, 64}, 50), kRed, 6);
            Shape cross = capsule({42, 42}, {86, 86}, 16);
            cross.add(capsule({86, 42}, {42, 86}, 16));
            c.fill(cross, kWhiteTone);
            break;
        }
        case 2: {
            Shape bird = ellipse({60, 70}, 42, 32, 15);
            bird.add(circle({88, 44}, 22));
            bird.add(polygon({{22, 58}, {6, 30}, {44, 50}}));
            c.body(bird, kBird, 6);
            c.fill(polygon({{106, 40}, {124, 46}, {106, 52}}), kYellow);
            c.fill(circle({92, 40}, 5), kPigEye);
            break;
        }
        default: {
            Shape bubble = ellipse({64, 58}, 56, 44);
            bubble.add(polygon({{30, 90}, {18, 122}, {60, 98}}));
            c.body(bubble, kBubble);
            break;
        }
    }
}

}  // namespace

void addSharingSprites(SpriteSink& sink) {
    sink.add(sprite("sprite_share_button", 384, 150, 0, 77, 1, still(paintShareButton)));
    sink.add(sprite("sprite_share_bunny", 150, 230, 75, 160, 1, still(paintShareBunny)));
    sink.add(sprite("sprite_share_camera", 100, 80, 50, 46, 1, still(paintShareCamera)));
    sink.add(sprite("sprite_share_coin_label", 136, 76, 68, 38, 1, still(paintCoinLabel)));
    // Placed just above the bottom of a statistics panel's last row, the button hangs below that point so
    // it leaves the row's value in view.
    sink.add(sprite("sprite_button_share_stats", 80, 80, 40, 0, 1, still(paintShareStats)));
    sink.add(sprite("sprite_pr_icons", 128, 128, 64, 64, 4, paintPromoIcon));
}

void addSharingSounds(SoundSink& sink) {
    sink.add({"snd_share_appear", 0.3, kSharePeak, [](std::vector<float>& out) {
                  addTone(out,
                          {.wave = Wave::Noise, .length = 0.25, .pitch = 6000, .gain = 0.35, .decay = 0.1});
                  addTone(out, {.wave = Wave::Triangle,
                                .length = 0.3,
                                .pitch = noteHz(64),
                                .pitchEnd = noteHz(83),
                                .gain = 0.7,
                                .decay = 0.12});
              }});
    sink.add({"snd_share_click", 0.16, kSharePeak, [](std::vector<float>& out) {
                  addTone(out,
                          {.wave = Wave::Noise, .length = 0.04, .pitch = 9000, .gain = 0.9, .decay = 0.012});
                  addTone(out, {.wave = Wave::Noise,
                                .start = 0.07,
                                .length = 0.06,
                                .pitch = 7000,
                                .gain = 0.7,
                                .decay = 0.015,
                                .seed = 7});
                  addTone(out, {.wave = Wave::Square,
                                .start = 0.07,
                                .length = 0.05,
                                .pitch = noteHz(84),
                                .duty = 0.25,
                                .gain = 0.25,
                                .decay = 0.02});
              }});
}

}  // namespace art
