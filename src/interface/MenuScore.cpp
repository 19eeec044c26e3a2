/*
 * Slides the score plate to its place below the top of the view and draws it pulsing with its
 * digits, icon and star. The end step eases an offset towards the target and adds it to the view's
 * position, so the plate keeps its place on screen while the camera moves.
 */
#include "interface/MenuScore.hpp"

#include <cmath>

#include "core/Config.hpp"
#include "core/DrawHelpers.hpp"
#include "core/Misc.hpp"
#include "core/Named.hpp"
#include "core/Singletons.hpp"
#include "engine/Runtime.hpp"

namespace {

const NamedSprite kSpriteScoreIcon{"sprite_score_icon"};
const NamedSprite kSpriteScoreStar{"sprite_score_star"};

const NamedSound kSoundScore{"snd_score"};

constexpr double kSettled = 192;
constexpr double kAbove = -256;
constexpr double kEase = 0.1;
const eng::Color kDigits = eng::makeColor(255, 212, 42);

}  // namespace

void MenuScore::onCreate() {
    sprite = SpriteNamed("sprite_score_plate");
    PlaySound(kSoundScore);
}

// A banner advertisement pushes the plate down by half its height, so both stay readable.
double MenuScore::target() const {
    if (hide) return kAbove;
    const Config* config = Singleton<Config>(rt());
    return kSettled + (config ? config->bannerHeight / 2 : 0);
}

// The plate slides to its place (or away) while it shows.
void MenuScore::onEndStep() {
    if (!visible) return;
    ++step;
    const double goal = target();
    // Easing never quite reaches the goal, so within 1 pixel counts as gone. From 192 up to -256
    // that takes 58 moves.
    if (hide && std::fabs(offset - goal) < 1) {
        destroy();
        return;
    }
    offset += (goal - offset) * kEase;
    const eng::View& view = rt().view();
    x = view.x + view.w / 2;
    y = view.y + offset;
}

void MenuScore::onDraw() {
    const Misc* misc = Singleton<Misc>(rt());
    // Without the oscillator the plate is drawn still at scale 1. At a wave of 1 the plate's scale
    // is 1.04 and the digits' 0.94.
    const double wave = misc ? misc->sin01 : 0;
    const double s = 1 + 0.04 * wave;
    rt().draw().sprite(sprite, 0, x, y, s, s);
    drawParts(s, wave);
}

void MenuScore::drawParts(double s, double wave) const {
    const double digits = s - 0.1;
    DrawNumber(number, x - DrawNumberWidth(number, digits) / 2, y - 4 - 4 * wave, digits, kDigits);
    eng::Draw& draw = rt().draw();
    draw.sprite(kSpriteScoreIcon.id(), 0, x - 85, y - 60, s, s, 5 * wave);
    if (best) draw.sprite(kSpriteScoreStar.id(), 0, x + 85, y - 70, s, s, -5 * wave);
}
