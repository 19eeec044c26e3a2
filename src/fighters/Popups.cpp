/*
 * Draws short-lived texts over the fight and plates for unlocked items, and pays out the coins
 * some texts carry. Creators fill a text's fields just after it is made; its alarm then prepares
 * and shows it, its steps grow, hold and lift it, and its end releases sparks and perhaps coins.
 * Plates are made in one batch with staggered delays, and each runs on its own through waiting,
 * dropping, holding and leaving. Text sizes and delays decide lifetimes, so changing a scale also
 * changes when a text ends.
 */
#include "fighters/Popups.hpp"

#include "fighters/Coin.hpp"

#include <algorithm>
#include <cmath>

#include "core/Config.hpp"
#include "core/Misc.hpp"
#include "core/Named.hpp"
#include "core/Particles.hpp"
#include "core/Rooms.hpp"
#include "core/Singletons.hpp"
#include "core/Stats.hpp"
#include "core/Value.hpp"
#include "engine/Runtime.hpp"
#include "fighters/Character.hpp"
#include "items/Items.hpp"

namespace {

const NamedSound kSoundCoin{"snd_coin"};
const NamedSound kSoundUnlock{"snd_unlock"};
const NamedSound kSoundUnlockChime{"snd_unlock_chime"};

constexpr double kGrowth = 0.1;
constexpr double kEndPop = 0.2;
constexpr int kEndPopFrames = 4;
constexpr double kRiseFall = 0.2;
constexpr double kNumberScale = 0.7;
constexpr int kSparks = 8;

constexpr int kUnlockTextFrames = 300;
constexpr int kUnlockTextDepth = -999;
constexpr int kHealDepth = -99999;
constexpr int kCoinsFrames = 30;
constexpr int kPlateInterval = 90;
constexpr double kPlateDrop = 0.15;
constexpr double kPlateRise = 0.1;
constexpr double kIconSpin = 0.1;
constexpr double kIconShrink = 0.05;
constexpr int kShakeFrames = 15;
constexpr double kIconBump = 1.5;
constexpr double kLeavingAlpha = 0.7;

constexpr eng::Color kHealColour = kPaletteLime;
constexpr eng::Color kUnlockOutline = eng::makeColor(98, 65, 21);
constexpr eng::Color kLabelColour = kPaletteLime;
constexpr eng::Color kTitleColour = eng::makeColor(255, 155, 0);

// Config's colour where Config exists (it always does once the game runs), the same tone otherwise.
eng::Color configColour(eng::Runtime& rt, eng::Color Config::*member, eng::Color fallback) {
    const Config* config = Singleton<Config>(rt);
    return config ? config->*member : fallback;
}

// Each char becomes one symbol, so a character that takes several bytes would be cut apart.
// Clearing first lets a text be split again without keeping old digits.
void splitInto(const std::string& text, std::pmr::vector<DigitSymbol>& out) {
    out.clear();
    out.reserve(text.size());
    for (char ch : text)
        out.emplace_back(std::string(1, ch));
}

double viewCentre(eng::Runtime& rt) {
    return rt.view().x + rt.view().w / 2;
}

// The shared drawing state is left as it was found: the next draw handler relies on its own settings.
class KeepDrawState {
  public:
    // Only the colour and the two alignments are saved. A handler that changes other drawing state
    // has to restore it itself, and the guard must be built before the first setter runs.
    explicit KeepDrawState(eng::Draw& draw)
        : draw_(draw), colour_(draw.color()), halign_(draw.halign()), valign_(draw.valign()) {}
    ~KeepDrawState() {
        draw_.setColor(colour_);
        draw_.setHalign(halign_);
        draw_.setValign(valign_);
    }
    // A copy would restore the same state a second time when it was destroyed, perhaps in the
    // middle of someone else's drawing.
    KeepDrawState(const KeepDrawState&) = delete;
    KeepDrawState& operator=(const KeepDrawState&) = delete;

  private:
    eng::Draw& draw_;
    eng::Color colour_;
    eng::HAlign halign_;
    eng::VAlign valign_;
};

constexpr int kNumberDepth = -999;
constexpr double kCriticalAbove = 42;
constexpr eng::Color kUnhurtGrey = eng::makeColor(128, 128, 128);

// Green over the enemies, red over a hero, grey while the hero shrugs hits off.
eng::Color numberColour(const Character& ch) {
    const Config* config = Singleton<Config>(ch.rt());
    // The side is tested first, so an enemy that cannot be hurt still gets the green number.
    if (!ch.isPlayer) return config ? config->colorGreenLight : kPaletteGreenLight;
    if (!ch.canGetHurt) return kUnhurtGrey;
    return config ? config->colorRed : kPaletteRed;
}

void popCritical(double x, double y) {
    const Config* config = Singleton<Config>();
    PopDmgText* word =
        PopText(x, y, "CRITICAL", 0.4, 0.9, 0, config ? config->colorYellow : kPaletteYellow, 0);
    // Set before the alarm fires, so the word is never split into digit glyphs.
    word->stroked = 1;
}

}  // namespace

// ---------------------------------------------------------------- PopDmgText

void PopDmgText::onCreate() {
    visible = false;
    basex = x;
    // A default for texts made directly; PopText overwrites it with the colour it is given.
    strokeColor = configColour(rt(), &Config::colorGreen, strokeColor);
    // The delay lets the creator finish setting txt, stroked and the rest. The alarm reads them
    // once, so a later change to txt would not reach the digits.
    alarm[0] = 1;
}

void PopDmgText::onAlarm(int n) {
    if (n != 0) return;
    visible = true;
    if (stroked) return;
    splitInto(txt, charray);
    // The digits stand centred on where the number was made.
    offx = DrawNumberWidth(charray, kNumberScale) / 2;
    inArray = 1;
}

void PopDmgText::onStep() {
    if (!visible) return;
    grow();
    // With the starting speed of 6 the rise lasts 30 steps and covers 5.8 + 5.6 + ... + 0 = 87
    // pixels. A long-lived text then stands still, while a short one ends still rising.
    if (spd > kEpsilon)
        spd = std::max(0.0, spd - kRiseFall);
    else
        spd = 0;
    y -= spd;
    if (center) x = viewCentre(rt());
    // The position is rebuilt from basex each step, so moving a digit text sideways means changing
    // basex, not x. This also overrides the centring above for digit texts.
    if (!stroked) x = basex - offx;
}

void PopDmgText::grow() {
    // Growth goes in whole steps and may pass the target: 0.05 towards 0.9 takes nine steps and
    // stops at 0.95. The hold starts only afterwards, so a damage number from 0.4 to 0.7 grows for
    // 3 steps, holds for 15 and ends on the 19th.
    if (scale < scaleMax - kEpsilon) {
        scale += kGrowth;
    } else if (delay > 0) {
        --delay;
        // The delay has already been lowered, so this runs for the values 3, 2, 1 and 0 and adds
        // 0.8 in all.
        if (pop && delay < kEndPopFrames) scale += kEndPop;
    } else {
        end();
    }
}

void PopDmgText::end() {
    ParticlesCreate(psFront, x, y, pWhiteRectTiny, kSparks);
    // This is the only place a text pays its coins, so one destroyed in any other way credits
    // nothing.
    if (dropCoins > 0 && rt().room() == RoomGame && award) {
        DropCoins(x, y, dropCoins);
        PlaySound(kSoundCoin);
    }
    destroy();
}

void PopDmgText::onDraw() {
    eng::Draw& draw = rt().draw();
    if (!stroked) {
        // The scale must match the one used to measure offx, or the digits would sit off centre.
        DrawNumberFromArray(charray, x, y, kNumberScale, strokeColor);
        return;
    }
    const KeepDrawState kept(draw);
    draw.setHalign(eng::HAlign::Center);
    draw.setValign(eng::VAlign::Middle);
    draw.setColor(eng::kWhite);
    draw_stroked_transformed(x, y, txt, scale, strokeColor);
}

PopDmgText* PopText(double x, double y, const std::string& txt, double scaleFrom, double scaleTo, int pop,
                    eng::Color colour, int depth) {
    PopDmgText* text = eng::Runtime::current().create<PopDmgText>(x, y);
    text->txt = txt;
    text->scale = scaleFrom;
    text->scaleMax = scaleTo;
    text->pop = pop;
    text->strokeColor = colour;
    text->depth = depth;
    return text;
}

void PopBlocked(const Character& ch, double damage) {
    // The test uses the unrounded damage: 1 shows nothing, but 1.2 shows "1".
    if (damage <= 1) return;
    const eng::Color colour = ch.isPlayer
                                  ? configColour(ch.rt(), &Config::colorRedLight, kPaletteRedLight)
                                  : configColour(ch.rt(), &Config::colorGreenLight, kPaletteGreenLight);
    PopText(ch.x, ch.y - 128, Value(std::round(damage)).text(), 0.3, 0.9, 0, colour, 0);
}

void PopHeal(const Character& ch, double amount, bool /*critical*/) {
    PopText(ch.x + ch.dir * ch.hSpeed, ch.y - 64, "+" + Value(amount).text(), 0.4, 0.7, 1, kHealColour,
            kHealDepth);
}

PopDmgText* PopCoins(double x, double y, double amount) {
    PopDmgText* text =
        PopText(x, y, "+" + Value(amount).text(), 0.05, 0.9, 1,
                configColour(eng::Runtime::current(), &Config::colorGoldLight, kPaletteGoldLight), 1);
    text->delay = kCoinsFrames;
    text->dropCoins = amount;
    return text;
}

PopDmgText* PopUnlock(const std::string& text) {
    eng::Runtime& rt = eng::Runtime::current();
    const eng::View& view = rt.view();
    PopDmgText* pop =
        PopText(viewCentre(rt), view.y + view.h - 256, text, 0.4, 1.1, 0, kUnlockOutline, kUnlockTextDepth);
    pop->stroked = 1;
    // While this is set, x is reset to the view's centre each step, so a caller's change to y
    // lasts but a change to x does not.
    pop->center = 1;
    pop->delay = kUnlockTextFrames;
    return pop;
}

void DropCoins(double x, double y, double amount) {
    CoinsBurst(x, y, amount);
    // The credit is rounded down, so 7.9 adds 7 to both stats, while the burst gets the full
    // amount.
    const double coins = std::floor(amount);
    StatChange("coins", coins);
    StatChange("coinsCollected", coins);
    StatUpdateStrings();
}

// ---------------------------------------------------------------- PopupUnlock

void PopupUnlock::onCreate() {
    iconSet = SpriteNamed(kItemIconSprite);
    place();
}

void PopupUnlock::onDestroy() {
    // The ring belongs to the plate and goes with it. It is held by id, so one that has already
    // gone is simply not found.
    if (eng::Instance* ring = rt().find(parts)) ring->destroy();
}

void PopupUnlock::onStep() {
    if (delay > 0) {
        --delay;
        return;
    }
    if (hide)
        leave();
    else
        drop();
    // Runs after the move so that the edges and the ring use this step's offset.
    place();
    shake();
}

void PopupUnlock::drop() {
    // Each step covers 15% of the distance left. From -128 to 192 that gives -80 first and takes
    // about 40 steps to come within half a pixel.
    yOff += (yPos - yOff) * kPlateDrop;
    // The rounded offset is compared for equality, so yPos must be a whole number or the plate
    // would never arrive; yStart needs the same for leaving.
    if (std::round(yOff) == yPos) {
        if (!iconBumped)
            arrive();
        else if (--hold <= 0)
            hide = 1;
    }
    // The margin keeps rounding error from shrinking the icon one step below full size. From 1.5
    // the bump is gone in ten steps.
    if (iconScale > 1 + kEpsilon) iconScale -= kIconShrink;
    iconAngle += (360 - iconAngle) * kIconSpin;
}

void PopupUnlock::arrive() {
    // Marks the arrival as done, so that later steps count down the hold instead of making another
    // ring.
    iconBumped = 1;
    ParticleCircle* ring = rt().create<ParticleCircle>(left + 64, y);
    ring->depth = depth - 1;
    parts = ring->id;
    PlaySound(kSoundUnlockChime, 0.7);
    tShake = kShakeFrames;
    iconScale = kIconBump;
}

void PopupUnlock::leave() {
    yOff += (yStart - yOff) * kPlateRise;
    if (std::round(yOff) == yStart) destroy();
}

void PopupUnlock::place() {
    const eng::View& view = rt().view();
    // Everything is measured from the view, so a plate in motion or on hold stays put on screen as
    // the camera moves.
    x = view.x + view.w / 2;
    y = view.y + yOff;
    left = x - width / 2;
    right = x + width / 2;
    top = y - height / 2;
    bott = y + height / 2;
    if (eng::Instance* ring = rt().find(parts)) {
        ring->x = left + 64;
        ring->y = y;
        ring->depth = depth - 1;
    }
}

void PopupUnlock::shake() {
    if (tShake > 0) {
        --tShake;
        eng::Random& random = rt().random();
        // The range shrinks with the counter, so the shake dies out. The first step after a start
        // at 15 uses 14, which keeps the offset within 7 pixels either way.
        shakeX = static_cast<double>(random.range(0, tShake)) - tShake / 2.0;
        shakeY = static_cast<double>(random.range(0, tShake)) - tShake / 2.0;
    } else {
        shakeX = 0;
        shakeY = 0;
    }
}

void PopupUnlock::onDrawEnd() {
    if (delay > 0) return;
    eng::Renderer& out = rt().renderer();
    const eng::Draw& draw = rt().draw();
    const double a = hide ? kLeavingAlpha : 1;
    out.drawRect(left, top, right, bott, eng::kWhite, a, false);
    const auto textAt = [&](double tx, double ty, const std::string& s, double scale, eng::Color colour) {
        out.drawText(draw.font(), tx, ty, s, {.xscale = scale, .yscale = scale, .color = colour, .alpha = a});
    };
    textAt(left + 128 + shakeX, top + 10 + shakeY, "UNLOCKED!", 0.6, kLabelColour);
    // The title is set down by the label's height at the label's own scale of 0.6, so the spacing
    // follows the font.
    textAt(left + 128 + shakeX, top + 0.6 * draw.textHeight("Unlocked") + shakeY, title, 0.8, kTitleColour);
    if (iconSet != eng::kNoSprite)
        out.drawSprite(iconSet, icon, left + 64, y, iconScale, iconScale, iconAngle, eng::kWhite, a);
}

void PopUnlocks(const std::vector<const Item*>& list) {
    if (list.empty()) return;
    PlaySound(kSoundUnlock, 0.7);
    eng::Runtime& rt = eng::Runtime::current();
    const eng::View& view = rt.view();
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
        PopupUnlock* plate = rt.create<PopupUnlock>(view.x + view.w / 2, view.y - 128);
        // The entries are dereferenced here, so the list must hold no null pointers. The plate
        // keeps the item's address but its own copy of the title.
        plate->data = list[i];
        plate->title = list[i]->itemTitle;
        plate->icon = list[i]->itemIcon;
        // The first plate starts at once, the second after 90 frames and the third after 180.
        plate->delay = i * kPlateInterval;
        plate->depth = -i;
    }
}

PopDmgText* PopDamage(const Character& ch, double damage, bool critical) {
    const double shown = std::round(damage);
    // Damage of 0.4 rounds to 0 and shows nothing, not even the critical word, so callers must be
    // ready for a null result.
    if (RealEqual(shown, 0)) return nullptr;
    const double x = ch.x + ch.dir * ch.hSpeed;
    const double y = ch.y - 64;
    PopDmgText* number = PopText(x, y, Value(shown).text(), 0.4, 0.7, 1, numberColour(ch), kNumberDepth);
    if (critical) popCritical(x, y - kCriticalAbove);
    return number;
}
