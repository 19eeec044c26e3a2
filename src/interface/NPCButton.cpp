/*
 * Turns a press into an action and draws the button with its price, padlock and information
 * bubble. The mouse handlers change only the button's state: selection, hold, ignore and shake.
 * Then animate turns that state into a size, an angle, an offset and a bubble scale, which onDraw
 * uses without changing them. A responsive button fires from NPCButtonHold, any other from
 * onMouseReleased, and both go through ButtonActivated. NPCButtonPanelTop reads the yscale that
 * animate leaves behind, so its answer follows the size last animated.
 */
#include "interface/NPCButton.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/Config.hpp"
#include "core/DrawHelpers.hpp"
#include "core/Misc.hpp"
#include "core/Named.hpp"
#include "core/Singletons.hpp"
#include "engine/Runtime.hpp"
#include "fighters/Effects.hpp"
#include "fighters/Npc.hpp"
#include "interface/Ads.hpp"
#include "interface/ButtonActivated.hpp"

namespace {

const NamedSprite kSpriteShopItemTriangle{"sprite_shop_item_triangle"};
const NamedSprite kSpriteChat{"sprite_chat"};
const NamedSprite kSpriteLock{"sprite_lock"};
const NamedSprite kSpriteInfoTitle{"sprite_info_title"};

const NamedSound kSoundClick{"snd_click"};
const NamedSound kSoundRefuse{"snd_refuse"};

constexpr int kRefusalPause = 30;
constexpr int kRefusalShake = 10;
constexpr double kSoundGain = 0.5;
constexpr double kPopupStep = 0.1;
constexpr double kPopupShown = 0.1;
constexpr double kPopupDrop = 96;
constexpr double kPointerRise = 10;
constexpr double kLineHeight = 28;
constexpr double kLineGap = 24;
constexpr double kTitleRise = 14;
constexpr double kInfoTextScale = 0.5;
// The title's tab: room around the title, and its height.
constexpr double kTabPadding = 20;
constexpr double kTabHeight = 26;
constexpr double kPriceDrop = 40;
constexpr double kLockRise = 6;
constexpr double kIconInset = 0.05;
constexpr double kIconFrameStep = 0.05;
constexpr double kBounce = 0.05;
constexpr double kOffOpacity = 0.4;
const eng::Color kVideoPriceColour = kPaletteLeaf;

// A colour field of 0 counts as unset, so the palette colour is used then, as it is when no Config
// exists.
eng::Color configColour(eng::Runtime& rt, eng::Color Config::*field, eng::Color fallback) {
    const Config* config = Singleton<Config>(rt);
    return config && config->*field != 0 ? config->*field : fallback;
}

// "+" lines say what the player gains, "-" lines what it costs.
eng::Color lineColour(eng::Runtime& rt, const std::string& line) {
    if (!line.empty() && line[0] == '+') return configColour(rt, &Config::colorGreen, kPaletteGreen);
    if (!line.empty() && line[0] == '-') return configColour(rt, &Config::colorRed, kPaletteRed);
    return configColour(rt, &Config::colorDarkerPink, kPaletteDarkerPink);
}

void centredText(eng::Runtime& rt) {
    eng::Draw& draw = rt.draw();
    draw.setFont(0);
    draw.setHalign(eng::HAlign::Center);
    draw.setValign(eng::VAlign::Middle);
}

// Undoes the alignment and colour set for centred text, since the same Draw object serves whatever
// is drawn next. The font is left as it is.
void plainText(eng::Runtime& rt) {
    eng::Draw& draw = rt.draw();
    draw.setHalign(eng::HAlign::Left);
    draw.setValign(eng::VAlign::Top);
    draw.setColor(eng::kWhite);
}

}  // namespace

void NPCButton::onCreate() {
    ItemSelectButton::onCreate();
    type = CellType::Npc;
    value = 0;
    scale = 0.75;
    scaleBase = 0.7;
    sprite = mask = SpriteNamed("sprite_npc_button");
    frameSpeed = 0;
    iconSheet = SpriteNamed("sprite_npc_button_icons");
}

// The item set-up of the parent does not apply: a panel sets its buttons up itself.
void NPCButton::onAlarm(int) {}

void NPCButton::onMouseHeld() {
    if (!visible || type != CellType::Npc || !responsive || !active) return;
    if (!selected && ignore == 0 && selectable) {
        // Deselects all the buttons first and then selects this one, so one at a time is selected.
        // In the other order the button would clear its own flag.
        rt().with<NPCButton>([](NPCButton& other) { other.selected = 0; });
        selected = 1;
        if (Npc* npc = rt().find<Npc>(owner)) npc->selected = index;
    }
    NPCButtonHold(*this);
}

// From a hold of 0 and a holdMax of 1, the first held frame counts to 1 and returns, and the
// second reaches 2 and fires.
void NPCButtonHold(NPCButton& button) {
    if (!button.selected || button.ignore > 0) return;
    if (button.available && !button.locked) {
        if (++button.hold <= button.holdMax) return;
        ButtonActivated(button);
        // Written after the activation, so an action may deactivate the button but must not free
        // it. With available at 0, holding on cannot fire it a second time.
        button.available = 0;
        PlaySound(kSoundClick, kSoundGain);
        return;
    }
    PlaySound(kSoundRefuse, kSoundGain);
    // A hold of 1 keeps animate out of its winding-up branch, which needs more than 1, so the
    // refusal shake is shown. The ignore count keeps the buzz from sounding on every held frame.
    button.hold = 1;
    button.ignore = kRefusalPause;
    button.shake = kRefusalShake;
}

// A locked button answers with its message, if it has one, and never fires from here.
void NPCButton::onMouseReleased() {
    if (!visible) return;
    if (locked && !lockedMsg.empty()) Chat(*this, lockedMsg);
    if (!responsive && active && !locked) ButtonActivated(*this);
}

double NPCButton::drawnSize() const {
    const bool lit = selected && available && selectable && !locked;
    return scale + std::min(0.2, hold * 0.05) + (lit ? 0.2 : 0) + (bounce ? kBounce * MiscSin01() : 0);
}

void NPCButton::animate() {
    // When shrinkOrGrow returns false, the rest of the frame's animation is skipped.
    if (!shrinkOrGrow(scaleBase + kEpsilon)) return;
    shakeX = shakeY = 0;
    if (hold > 1) {
        // The spin speeds up with the hold, to 10 degrees a frame from a hold of 100. The jitter
        // reach is cut to a whole number: it is 0 until a hold of 5, and 2 at a hold of 10.
        angle += std::min(10.0, hold * 0.1);
        const int reach = static_cast<int>(hold * 0.2);
        shakeX = static_cast<double>(rt().random().range(0, reach));
        shakeY = static_cast<double>(rt().random().range(0, reach));
    } else {
        takeShake(shakeX, shakeY);
    }
    drawnScale = drawnSize();
    xscale = yscale = drawnScale;
    // The bubble takes ten steps of 0.1 to open fully. Once the button is inactive the scale stops
    // changing, and onDraw hides the bubble at once.
    if (price != 0 && active) {
        depth = selected ? -1000 : -999;
        if (popup)
            popupScale = std::clamp(popupScale + (selected || showInfo ? kPopupStep : -kPopupStep), 0.0, 1.0);
    }
    if (animated) icon += kIconFrameStep;
    if (locked) {
        // The tilt is an even number of degrees with a random sign: a shake of 10 gives up to 20
        // either way, and a shake of 0 leaves the padlock straight.
        const int tilt = 2 * static_cast<int>(rt().random().range(0, shake));
        lockTilt = tilt * (rt().random().range(0, 1) ? 1 : -1);
    }
}

void NPCButton::onDraw() {
    // The bubble is drawn first so that the button lies over it.
    if (price != 0 && active && popup && popupScale > kPopupShown) drawInfo();
    drawButton(x + shakeX, y + shakeY, drawnScale);
}

void NPCButton::drawInfo() {
    eng::Draw& draw = rt().draw();
    draw.setFont(0);
    const double ps = popupScale;
    const double top = y + kPopupDrop * ps;
    double widest = 0;
    for (const std::string& line : strings)
        widest = std::max(widest, draw.textWidth(line));
    // Text is measured at full size and drawn at half, so a widest line of 200 gives 200 * 0.5 +
    // 20 = 120 when open. Two lines give a height of 2 * 28 + 28 = 84.
    const double w = (widest * kInfoTextScale + 20) * ps;
    const double h = static_cast<double>(strings.size()) * kLineHeight * ps + kLineHeight;
    draw.sprite(kSpriteShopItemTriangle.id(), 0, x, top - kPointerRise);
    const eng::SpriteId body = kSpriteChat.id();
    const eng::SpriteInfo& info = rt().sprites().info(body);
    const double bubbleTop = top - kPointerRise;
    draw.sprite(body, 0, x, bubbleTop + h / 2, w / info.width, h / info.height);
    drawTitle(top - kTitleRise);
    for (std::size_t i = 0; i < strings.size(); ++i) {
        draw.setColor(lineColour(rt(), strings[i]));
        draw.text(x, top + kLineGap * static_cast<double>(i) + kLineGap / 2, strings[i], kInfoTextScale * ps,
                  kInfoTextScale * ps);
    }
    plainText(rt());
}

// The title stands where the pointer meets the bubble's top edge, both white: it sits on a tab of its own
// so that it reads in full over them.
void NPCButton::drawTitle(double cy) {
    if (title.empty()) return;
    eng::Draw& draw = rt().draw();
    const double s = kInfoTextScale * popupScale;
    const double w = draw.textWidth(title) * s + kTabPadding * popupScale;
    const double h = kTabHeight * popupScale;
    // The picture's corners take all its height but a thin band, and are drawn to the tab's height.
    const eng::SpriteInfo& tab = kSpriteInfoTitle.info();
    const double corner = std::floor(tab.height / 2) - 1;
    DrawSpriteFramed(kSpriteInfoTitle.id(), x, cy, w, h, corner, h / tab.height);
    centredText(rt());
    draw.setColor(eng::kWhite);
    draw_stroked_transformed(x, cy, title, s);
}

void NPCButton::drawButton(double cx, double cy, double f) {
    eng::Draw& draw = rt().draw();
    const double opacity = on ? 1 : kOffOpacity;
    // A frame of -1 means no picture, for the background and the icon alike.
    if (bg != -1) draw.sprite(sprite, bg, cx, cy, f, f, angle, blend, opacity);
    if (icon != -1)
        draw.sprite(iconSheet, icon, cx, cy, f - kIconInset, f - kIconInset, angle, eng::kWhite, opacity);
    if (price != 0) {
        centredText(rt());
        draw.setColor(eng::kWhite);
        // The reward video's price is what the player receives, hence the plus sign and its own
        // colour; any other price is a cost.
        if (ID == kBtnAdRewardVideo) {
            draw.setColor(kVideoPriceColour);
            draw_stroked_transformed(cx, cy + kPriceDrop * f, "+" + std::to_string(price), f);
        } else {
            draw.setColor(configColour(rt(), &Config::colorYellow, kPaletteYellow));
            draw_stroked_transformed(cx, cy + kPriceDrop * f, std::to_string(price), 0.9 * f);
        }
        plainText(rt());
    }
    if (locked) draw.sprite(kSpriteLock.id(), 0, cx, cy - kLockRise, f, f, lockTilt);
}

// Close buttons have a price of 0 and are passed over. Smaller y is higher, so the minimum wins: a
// button at y 400 with an origin of 64 and a yscale of 1 has its top at 336.
double NPCButtonPanelTop(eng::Runtime& rt, eng::InstanceId speaker) {
    double top = std::numeric_limits<double>::infinity();
    rt.with<NPCButton>([&](const NPCButton& button) {
        if (!button.active || button.owner != speaker || button.price == 0) return;
        top = std::min(top, button.y - rt.sprites().info(button.sprite).yorigin * button.yscale);
    });
    return top;
}
