/*
 * Runs the share buttons and the screenshot request behind them. Each step the large button eases
 * its offsets and badge, turns them into positions and a press box, and only then tests the
 * presses; drawing reads the stored positions and changes nothing. The statistics button overrides
 * all three events without calling the base, so it neither slides, counts nor pays. Both end in
 * ShareScreenshot, which clears the overlays and raises a flag on `Config`.
 */
#include "interface/ShareButton.hpp"

#include <cmath>
#include <numbers>

#include "core/Config.hpp"
#include "core/InfoBar.hpp"
#include "core/Misc.hpp"
#include "core/Named.hpp"
#include "core/Singletons.hpp"
#include "core/Stats.hpp"
#include "engine/Runtime.hpp"
#include "fighters/ChatBubble.hpp"
#include "interface/Ads.hpp"
#include "interface/Button.hpp"
#include "items/Coins.hpp"

namespace {

const NamedSprite kSpriteShareBunny{"sprite_share_bunny"};
const NamedSprite kSpriteShareCamera{"sprite_share_camera"};
const NamedSprite kSpriteShareCoinLabel{"sprite_share_coin_label"};

const NamedSound kSoundCoin{"snd_coin"};
const NamedSound kSoundShareAppear{"snd_share_appear"};
const NamedSound kSoundShareClick{"snd_share_click"};

constexpr double kShownOffset = -64;
constexpr double kHiddenOffset = -512;
constexpr double kPressWidth = 372;
constexpr double kPressAbove = 200;
constexpr double kPressBelow = 100;
constexpr double kRewardCoins = 10;

// Offsets along a direction in degrees, counter-clockwise with y downward.
double alongX(double length, double degrees) {
    return length * std::cos(degrees * std::numbers::pi / 180);
}

double alongY(double length, double degrees) {
    return -length * std::sin(degrees * std::numbers::pi / 180);
}

// Covers a fixed share of the remaining distance per call, so it starts fast, slows down and comes
// close to the target without a definite last step.
double toward(double value, double target, double share) {
    return value + (target - value) * share;
}

}  // namespace

// ---------------------------------------------------------------- ShareButton

void ShareButton::onCreate() {
    depth = kButtonDepth;
    sprite = SpriteNamed("sprite_share_button");
    PlaySound(kSoundShareAppear);
}

void ShareButton::onStep() {
    const double s = MiscStep();
    if (!hide) {
        slideIn(s);
        popBadge();
    } else {
        xOff = toward(xOff, kHiddenOffset, 0.15);
        // Rounding gives the easing an end: from -64 the button is within half a unit of -512
        // after about 42 steps.
        if (std::round(xOff) == kHiddenOffset) {
            destroy();
            return;
        }
    }
    place(s);
    visible = true;
    // A button on its way out can no longer be pressed.
    if (!hide) takePress();
}

void ShareButton::slideIn(double s) {
    // Must run before popBadge, which zeroes this swing while the badge waits or grows.
    scaleBounce = 0.1 * std::sin(0.05 * s);
    angle = 2 * std::sin(0.05 * s);
    xOff = toward(xOff, kShownOffset, 0.1);
    if (bunDelay > 0) --bunDelay;
    // The character stays tucked behind the plaque for ten steps, then eases out from -128 to 256.
    if (bunDelay == 0) bunLen = toward(bunLen, bunLenMax, 0.2);
}

// The badge waits, grows, pops past its size and settles; once paid it shrinks away.
void ShareButton::popBadge() {
    if (badgeDelay > 0) {
        --badgeDelay;
        scaleBounce = 0;
    } else if (badgeDelay == 0) {
        if (badgeScale < 1) {
            badgeScale += 0.15;
            scaleBounce = 0;
        } else {
            badgeScale = 1.5;
            // A negative delay matches neither branch above, so the pop to 1.5 happens once; the
            // badge then loses 0.05 a step until it is back at about 1.
            badgeDelay = -1;
        }
    }
    if (rewarded)
        badgeScale = std::max(0.0, badgeScale - 0.1);
    else if (badgeScale > 1)
        badgeScale -= 0.05;
}

// The parts hang off the position the button had when the frame began, so they trail it as it slides.
void ShareButton::place(double s) {
    const eng::View view = MenuView();
    x = view.x + xOff;
    y = view.y + view.h - yOff;
    const double a = angle;
    bunX_ = xprevious + alongX(bunLen, a + 10);
    bunY_ = yprevious + alongY(bunLen, a + 10);
    camLen = camLenMax * std::sin(0.05 * s);
    camX_ = bunX_ + alongX(camLen, a + 80);
    camY_ = bunY_ + alongY(camLen, a + 80);
    badgeX_ = xprevious + alongX(badgeLen, a - 15);
    badgeY_ = yprevious + alongY(badgeLen, a - 15);
    // The press box is set by constants, not by the sprite. At rest (offsets -64 and 128) it
    // reaches from 64 units left of the view's edge to 308 inside it, and from 328 to 28 units
    // above the bottom.
    left = x;
    right = x + kPressWidth;
    top = y - kPressAbove;
    bot = y + kPressBelow;
}

void ShareButton::takePress() {
    bool hit = false;
    // Several pointers landing in the same step still make one share.
    for (const eng::Vec2& p : MenuPointerPresses())
        hit = hit || (p.x >= left && p.x <= right && p.y >= top && p.y <= bot);
    if (hit) share();
}

// Every press shares; only the first counts, and only a paying button's first pays.
void ShareButton::share() {
    if (!used) {
        StatTotalChange("shares", 1, true);
        used = 1;
    }
    PlaySound(kSoundShareClick);
    ShareScreenshot();
    // `rewarded` is kept apart from `used`: it guards the coins and also starts the badge
    // shrinking in popBadge.
    if (reward && !rewarded) {
        CoinsChange(kRewardCoins);
        PlaySound(kSoundCoin);
        rewarded = 1;
    }
}

void ShareButton::onDrawOverlay() {
    const double s = MiscStep();
    MenuPen pen;
    pen.sprite(kSpriteShareBunny.id(), 0, bunX_, bunY_, 1, angle);
    pen.sprite(sprite, 0, x, y, 1, angle);
    pen.sprite(kSpriteShareCamera.id(), 0, camX_, camY_, 1, angle + 2 * std::sin(0.05 * s));
    if (reward)
        pen.sprite(kSpriteShareCoinLabel.id(), 0, badgeX_, badgeY_, badgeScale, angle + 20 * scaleBounce);
}

// ---------------------------------------------------------------- ButtonShareStats

void ButtonShareStats::onCreate() {
    depth = kButtonDepth;
    sprite = SpriteNamed("sprite_button_share_stats");
}

void ButtonShareStats::onStep() {
    visible = true;
    const eng::SpriteInfo& info = rt().sprites().info(sprite);
    // The sprite is drawn at scale 1, so its size and origin give the touch area directly.
    const double left = x - info.xorigin, top = y - info.yorigin;
    for (const eng::Vec2& p : MenuPointerReleases()) {
        if (p.x >= left && p.x <= left + info.width && p.y >= top && p.y <= top + info.height) {
            ShareScreenshot();
            // Stops at the first hit, so two releases in one step share once.
            return;
        }
    }
}

void ButtonShareStats::onDrawOverlay() {
    MenuPen pen;
    pen.sprite(sprite, 0, x, y, 1);
}

// ---------------------------------------------------------------- sharing

void ShareScreenshot() {
    eng::Runtime& rt = eng::Runtime::current();
    AdsHideBanner();
    rt.with<ChatBubble>([](ChatBubble& bubble) { bubble.destroy(); });
    rt.with<InfoBar>([](InfoBar& bar) { bar.destroy(); });
    // Only the request is made here; the overlays are removed first so that they are gone by the
    // time of the capture.
    if (Config* config = Singleton<Config>(rt)) config->screenshot = 1;
}
