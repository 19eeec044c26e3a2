#include "interface/Hud.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/Camera.hpp"
#include "core/Config.hpp"
#include "core/DrawHelpers.hpp"
#include "core/Game.hpp"
#include "core/Named.hpp"
#include "core/Rooms.hpp"
#include "core/Singletons.hpp"
#include "core/Stats.hpp"
#include "core/Value.hpp"
#include "engine/Runtime.hpp"
#include "fighters/Player.hpp"
#include "fighters/PlayerFighter.hpp"
#include "items/Items.hpp"

namespace {

const NamedSprite kCoinIcon{"sprite_hud_coin"};
const NamedSprite kButtonIcons{"sprite_button_icons"};
const NamedSprite kRuneIcons{kRuneIconSprite};
const NamedSprite kComboLabel{"sprite_label_combo"};
const NamedSprite kHeart{"sprite_hud_heart"};
const NamedSprite kSkull{"sprite_hud_skull"};
const NamedSprite kKillsIcon{"sprite_hud_head"};
const NamedSprite kAmmoIcon{"sprite_hud_ammo"};
const NamedSprite kDigitZero{"sprite_digit_0"};
const NamedSprite kStripPiece{"sprite_hud_brizo"};

constexpr double kMargin = 48;
constexpr double kCoinScale = 0.5;
constexpr double kStripWidth = 300;
// A share of one piece: a remainder of 5 percent or less is not drawn.
constexpr double kSmallestCut = 0.05;
constexpr double kCounterScale = 0.45;
constexpr double kRuneSpacing = 74;
// Taken off per draw, not per second: a bump of 1 needs 40 draws to fall to 0.
constexpr double kRuneBumpFall = 0.025;
constexpr double kComboEase = 0.1;
constexpr double kComboBumpFall = 0.04;
constexpr int kPauseIconFrame = 20;
constexpr double kPauseIconDrop = 60;
constexpr double kPauseIconScale = 0.7;

// The margins of the layer being drawn on: the screen overlay, or the view's rectangle in the world.
struct Frame {
    double top, left, right, centre;
};

// The overlay's corner is at 0, so its margins are plain offsets, while the view's must have its
// position added. A view at x 100 that is 1280 wide gives left 148, right 1332 and centre 740.
Frame frameFor(eng::Runtime& rt, int screenMode) {
    if (screenMode == 1) return {kMargin, kMargin, rt.overlayWidth() - kMargin, rt.overlayWidth() / 2};
    const eng::View& v = rt.view();
    return {v.y + kMargin, v.x + kMargin, v.x + v.w - kMargin, v.x + v.w / 2};
}

struct Palette {
    eng::Color goldLight = kPaletteGoldLight;
    eng::Color yellow = kPaletteYellow;
    eng::Color darkPink = kPaletteDarkPink;
    eng::Color blueLight = kPaletteBlueLight;
};

// Without a Config the Palette keeps its own default colours, so the display can still be drawn.
Palette palette() {
    const Config* config = Singleton<Config>();
    if (!config) return {};
    return {config->colorGoldLight, config->colorYellow, config->colorDarkPink, config->colorBlueLight};
}

// A picture without a sprite leaves a gap and the rest of the display is still drawn.
void sprite(eng::Runtime& rt, const NamedSprite& picture, double frame, double x, double y,
            double scale = 1) {
    const eng::SpriteId id = picture.id();
    if (id != eng::kNoSprite) rt.draw().sprite(id, frame, x, y, scale, scale);
}

// Returns where the coin block begins on the left; the rune icons line up from there.
double drawCoins(eng::Runtime& rt, const Game& game, const Frame& f, const Palette& colours) {
    // Measured even when coins are not in use, because the returned edge, and so the place of the
    // runes, depends on it.
    const double w = DrawNumberWidth(game.coinStr, kCoinScale);
    if (game.useCoins) {
        DrawNumber(game.coinStr, f.right - w, f.top, kCoinScale, colours.goldLight);
        sprite(rt, kCoinIcon, 0, f.right - w - 32, f.top);
    }
    return f.right - w - 64;
}

// A missing picture counts as 0 and so drops out of the maximum taken in HudTopRightBottom.
double spriteHalfHeight(const NamedSprite& picture, double scale) {
    return picture.id() == eng::kNoSprite ? 0 : picture.info().height * scale / 2;
}

// The pause corner is only worth marking where a tap is the way to pause.
void drawPauseIcon(eng::Runtime& rt, const Frame& f) {
    const Config* config = Singleton<Config>(rt);
    const Camera* camera = Singleton<Camera>(rt);
    if (!config || !camera || config->screenshot || !config->touch) return;
    if (!GameState(GameStateId::Running) || camera->showPause != 1) return;
    sprite(rt, kButtonIcons, kPauseIconFrame, f.right - 20, f.top + kPauseIconDrop, kPauseIconScale);
}

// The camera's bump pulses with the rune countdown; a captured picture always shows the runes at rest.
double runeBump(int screenMode) {
    const Camera* camera = Singleton<Camera>();
    return screenMode == 1 && camera ? camera->runeBump : 0;
}

void drawRunes(eng::Runtime& rt, const HeroGear& gear, double coinEnd, double top, double bump) {
    // Bounded by the list's size as well as by runeCount, so a larger count cannot read past the
    // end. The icons run leftwards: a coinEnd of 1100 puts them at 1052, 978, 904 and so on.
    for (int i = 0; i < gear.runeCount && i < static_cast<int>(gear.runeIcon.size()); ++i)
        sprite(rt, kRuneIcons, gear.runeIcon[static_cast<std::size_t>(i)], coinEnd - 48 - kRuneSpacing * i,
               top, 1 + bump);
}

// The one-hit-point preset has no strip: a single point would show as a sliver. The strip is as many pieces
// as fit its width, the last one cut, so the pieces' size is the sprite's own.
void drawHitPointStrip(eng::Runtime& rt, const Game& game, const Frame& f) {
    const double hpMax = game.hpMax[0];
    // This also keeps a zero maximum out of the division below.
    if (RealEqual(hpMax, 1) || hpMax <= 0) return;
    const eng::SpriteId piece = kStripPiece.id();
    if (piece == eng::kNoSprite) return;
    const eng::SpriteInfo& size = kStripPiece.info();
    const double pieceWidth = size.width;
    // Never wider than the strip, whatever the pool holds, so the piece count always fits an int.
    const double filled = std::clamp(StatHudHp() / hpMax, 0.0, 1.0);
    // std::clamp lets a NaN through, and casting one to int is undefined, so it becomes 0 here.
    // For 25 of 100 points and a piece 32 pixels wide, 75 pixels are filled, or 2.34 pieces: two
    // whole ones and one cut to about a third.
    const double pieces = std::isnan(filled) ? 0 : filled * kStripWidth / pieceWidth;
    const double whole = std::floor(pieces);
    for (int i = 0; i < static_cast<int>(whole); ++i)
        rt.draw().sprite(piece, 0, f.left + 24 + pieceWidth * i, f.top);
    // The share of a piece left over, below 1. Its y has the sprite's origin taken off so that it
    // lines up with the whole pieces.
    const double cut = pieces - whole;
    // A part is cut from the sprite's corner, not placed by its origin.
    if (cut > kSmallestCut)
        rt.renderer().drawSpritePart(piece, 0, {0, 0, pieceWidth * cut, static_cast<double>(size.height)},
                                     f.left + 24 + pieceWidth * whole, f.top - size.yorigin, 1, 1,
                                     eng::kWhite, 1);
}

bool comboShown(const PlayerFighter& hero) {
    return hero.combo > 1 || hero.comboPos > -90;
}

// The counter drops in while a chain runs and slides back out of the screen once it breaks.
void easeComboCounter(PlayerFighter& hero) {
    if (!comboShown(hero)) return;
    if (hero.combo > 1) {
        hero.comboPos += (48 - hero.comboPos) * kComboEase;
        hero.comboLabelPos += (50 - hero.comboLabelPos) * kComboEase;
    } else {
        hero.comboPos += (-92 - hero.comboPos) * kComboEase;
        hero.comboLabelPos += (-112 - hero.comboLabelPos) * kComboEase;
        hero.comboScaleBump -= kComboBumpFall;
    }
    if (hero.comboScaleBump >= kComboBumpFall) hero.comboScaleBump -= kComboBumpFall;
}

// The number rides above the label, so while the counter drops in it would still be cut by the top of the
// screen with the label already showing: during a chain it is held whole inside that edge until the slide
// brings it lower. Once the chain breaks it leaves with the label.
double comboNumberY(const PlayerFighter& hero, const Frame& f, double scale) {
    const double y = f.top + hero.comboPos - 32;
    if (hero.combo <= 1) return y;
    return std::max(y, f.top - kMargin + spriteHalfHeight(kDigitZero, scale));
}

void comboCounter(eng::Runtime& rt, const PlayerFighter& hero, const Frame& f, const Palette& colours) {
    if (!comboShown(hero)) return;
    const double s = hero.comboScale + hero.comboScaleBump;
    sprite(rt, kComboLabel, 0, f.centre, f.top + hero.comboLabelPos + hero.comboScaleBump * 32, s);
    const double w = DrawNumberWidth(hero.comboStr, s + 0.2);
    DrawNumber(hero.comboStr, f.centre - w / 2, comboNumberY(hero, f, s + 0.2), s + 0.2, colours.yellow);
}

void drawHitPoints(eng::Runtime& rt, const Frame& f) {
    sprite(rt, kHeart, 0, f.left, f.top);
    if (StatHudHp() > 0) {
        eng::Draw& draw = rt.draw();
        draw.setHalign(eng::HAlign::Center);
        draw.setValign(eng::VAlign::Middle);
        draw.setColor(eng::kWhite);
        draw.text(f.left - 3, f.top, StatHudHpStr(), 0.5, 0.5);
    } else {
        sprite(rt, kSkull, 0, f.left, f.top + 3);
    }
}

void drawCounters(eng::Runtime& rt, const Game& game, const Frame& f, const Palette& colours) {
    const double row = f.top + 64;
    // Stays 0 without the kill counter, so the ammo moves left into its place. If DrawNumber
    // returns 40, the ammo icon sits 96 pixels right of the margin, otherwise 56.
    double kw = 0;
    if (game.kills) {
        sprite(rt, kKillsIcon, 0, f.left, row);
        kw = DrawNumber(game.killStr[0], f.left + 24, row, kCounterScale, colours.darkPink);
    }
    if (game.ammo) {
        const double x = f.left + kw + 56;
        sprite(rt, kAmmoIcon, 0, x, row);
        DrawNumber(game.ammoStr[0], x + 24, row, kCounterScale, colours.blueLight);
    }
}

void drawHero(eng::Runtime& rt, Player& hero, const Game& game, const Frame& f, double coinEnd, double bump) {
    const Palette colours = palette();
    drawRunes(rt, hero, coinEnd, f.top, bump);
    drawHitPointStrip(rt, game, f);
    // The combo fields belong to PlayerFighter; for another kind of Player the cast gives null and
    // the counter is left out.
    if (auto* fighter = rt.as<PlayerFighter>(&hero)) comboCounter(rt, *fighter, f, colours);
    drawHitPoints(rt, f);
    drawCounters(rt, game, f, colours);
}

constexpr double kFpsRight = 24;
constexpr double kFpsScale = 0.7;
constexpr double kFpsGap = 6;

bool playerExists(eng::Runtime& rt) {
    for (Character& c : rt.each<Character>()) {
        if (c.isPlayer) return true;
    }
    return false;
}

void drawFrameRate(eng::Runtime& rt) {
    // Just under the coin block (and the pause icon where there is one), so the two never touch.
    const Config* config = Singleton<Config>(rt);
    const double top = HudTopRightBottom(config && config->touch) + kFpsGap;
    const eng::Draw& draw = rt.draw();
    const eng::TextStyle style{.halign = eng::HAlign::Right,
                               .valign = eng::VAlign::Top,
                               .xscale = kFpsScale,
                               .yscale = kFpsScale,
                               .color = draw.color(),
                               .alpha = draw.alpha()};
    rt.renderer().drawText(draw.font(), rt.overlayWidth() - kFpsRight, top,
                           std::to_string(std::lround(rt.fps())) + " FPS", style);
}

}  // namespace

// The HUD is drawn on the overlay, or into the world picture while a screenshot is captured (then the
// runes rest); the combo counter moves in either.
void HudAdvance() {
    eng::Runtime& rt = eng::Runtime::current();
    const Config* config = Singleton<Config>(rt);
    Camera* camera = Singleton<Camera>(rt);
    const bool onOverlay = !config || !config->screenshot;
    const bool captured = config && config->screenshot && config->surface;
    if (captured && camera) camera->runeBump = 0;
    if (rt.room() != RoomGame || !Singleton<Game>(rt) || (!onOverlay && !captured)) return;
    if (onOverlay && camera && camera->runeBump > 0) camera->runeBump -= kRuneBumpFall;
    if (auto* fighter = rt.as<PlayerFighter>(GameFirstHero(rt))) easeComboCounter(*fighter);
}

double HudTopRightBottom(bool withPauseIcon) {
    // Only half of each height is counted, as the part below the drawing point. A digit 64 high
    // and a coin 48 high reach 16 and 24 down, so the result is 72; a button icon 80 high raises
    // it to 48 + 60 + 28 = 136.
    const double digits = spriteHalfHeight(kDigitZero, kCoinScale);
    double bottom = kMargin + std::max(digits, spriteHalfHeight(kCoinIcon, 1));
    if (withPauseIcon)
        bottom = std::max(bottom, kMargin + kPauseIconDrop + spriteHalfHeight(kButtonIcons, kPauseIconScale));
    return bottom;
}

void DrawGUI(int screenMode) {
    eng::Runtime& rt = eng::Runtime::current();
    rt.draw().setColor(eng::kWhite);
    const eng::RoomId room = rt.room();
    const Game* game = Singleton<Game>(rt);
    if ((room != RoomMain && room != RoomGame) || !game) return;
    const Frame f = frameFor(rt, screenMode);
    const double coinEnd = drawCoins(rt, *game, f, palette());
    if (room != RoomGame) return;
    drawPauseIcon(rt, f);
    const double bump = runeBump(screenMode);
    if (Player* hero = rt.as<Player>(GameFirstHero(rt))) drawHero(rt, *hero, *game, f, coinEnd, bump);
}

void HudDrawOverCamera(Camera& camera) {
    eng::Runtime& rt = camera.rt();
    const Config* config = Singleton<Config>(rt);
    if (!config || !config->screenshot) DrawGUI(1);
    if (rt.room() == RoomGame && playerExists(rt) && GameRunning() && camera.showPause == 1)
        drawFrameRate(rt);
}
