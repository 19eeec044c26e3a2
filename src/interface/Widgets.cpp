#include "interface/Widgets.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "core/Camera.hpp"
#include "core/MathHelpers.hpp"
#include "core/Misc.hpp"
#include "core/Named.hpp"
#include "core/Palette.hpp"
#include "core/Settings.hpp"
#include "core/Singletons.hpp"
#include "core/Stats.hpp"
#include "engine/Runtime.hpp"
#include "fighters/Popups.hpp"
#include "interface/Button.hpp"
#include "items/Coins.hpp"

namespace {

const NamedSprite kSpriteWidgetMark{"sprite_widget_mark"};
const NamedSprite kSpriteWidgetHandle{"sprite_widget_handle"};
const NamedSprite kSpriteGridTile{"sprite_widget_grid_tile"};
const NamedSprite kSpriteGridTick{"sprite_widget_grid_tick"};

const NamedSound kSoundClick{"snd_click"};
const NamedSound kSoundCoin{"snd_coin"};

constexpr double kTolerance = 0.00001;
const eng::Color kCaption = eng::makeColor(245, 217, 169);
constexpr double kCaptionScale = 0.7;

// Slider
constexpr double kTrackGap = 24;
constexpr int kFirstRepeat = 15;
constexpr double kScaleEase = 0.05;

// Grid
constexpr double kGridBand = 48;
constexpr double kRowGap = 5;
constexpr double kTileMargin = 6;
constexpr double kGridMargin = 64;
constexpr double kTitleScale = 0.6;
constexpr double kTitlePulse = 0.1;
// The gap kept between a cell's name and the inside of its frame.
constexpr double kTitleInset = 4;

// Experience bar
constexpr double kBarHalfWidth = 256;
constexpr double kBarHeight = 54;
constexpr double kBarBorder = 6;
constexpr double kFillPerStep = 5;
constexpr double kSlideRate = 0.05;
constexpr double kArrivedWithin = 3;
constexpr int kLevelCoins = 10;
constexpr int kLevelFreeze = 10;
// The reward rises from the view's centre, where the logo stands: it is drawn in front of the whole scene.
constexpr int kRewardDepth = -999;
const eng::Color kBarBack = kPaletteLime;
const eng::Color kBarFill = eng::makeColor(68, 170, 0);

double approach(double from, double to, double by) {
    return from < to ? std::min(to, from + by) : std::max(to, from - by);
}

// Cut toward zero; a quotient a rounding error short of a whole number counts as that number, so that
// values stored as hundredths (1.1 read back as 110.00000000000001, or 229.99999999999997) keep their step.
double wholePart(double q) {
    return std::trunc(q + (q >= 0 ? kTolerance : -kTolerance));
}

// Whole numbers, within the tolerance, print without decimals and others with two: 70 gives "70",
// 2.5 gives "2.50".
std::string numberText(double v) {
    char out[32];
    if (std::fabs(v - std::round(v)) < kTolerance)
        std::snprintf(out, sizeof out, "%.0f", std::round(v));
    else
        std::snprintf(out, sizeof out, "%.2f", v);
    return out;
}

std::string upper(std::string s) {
    // The lambda takes an unsigned char because `toupper` is undefined for the negative values a
    // plain char can hold.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
    return s;
}

void captionPen(eng::Draw& draw, eng::HAlign h, eng::VAlign v) {
    draw.setFont(0);
    draw.setAlpha(1);
    draw.setColor(kCaption);
    draw.setHalign(h);
    draw.setValign(v);
}

void resetPen(eng::Draw& draw) {
    draw.setHalign(eng::HAlign::Left);
    draw.setValign(eng::VAlign::Top);
    draw.setColor(eng::kWhite);
    draw.setAlpha(1);
}

bool strictlyInside(double px, double py, double l, double t, double r, double b) {
    return px > l && px < r && py > t && py < b;
}

// The experience level of an amount, a whole level when it lies within rounding of one: the experience
// written for a paid level reads back as exactly that level.
double levelOf(double xp) {
    const double level = XpLevelFromXp(xp);
    return std::fabs(level - std::round(level)) < kTolerance ? std::round(level) : level;
}

}  // namespace

// ---------------------------------------------------------------- Widget

void Widget::changed() {
    if (callback) callback(*this);
}

// ---------------------------------------------------------------- WidgetButton

void WidgetButton::ease() {
    // Growth is twice as fast as shrinking. Between 0.05 below the target and 0.025 above it
    // neither branch runs, so the scale rests there instead of flickering around the target.
    if (scale <= targetScale - 0.05)
        scale += 0.05;
    else if (scale >= targetScale + 0.025)
        scale -= 0.025;
}

void WidgetButton::onStep() {
    ease();
    // A button with an icon is as tall as its icon is wide.
    if (iconSprite != eng::kNoSprite) height = rt().sprites().info(iconSprite).width;
    left = x;
    right = x + width;
    top = y;
    bottom = y + height;
    bool hit = false;
    for (const MenuPointer& p : MenuPointersDown())
        hit = hit || (p.pressed && strictlyInside(p.x, p.y, left, top, right, bottom));
    if (!hit) return;
    scale = 0.7;
    eventUser(0);
    PlaySound(kSoundClick);
    changed();
}

void WidgetButton::onDrawOverlay() {
    MenuPen pen;
    double captionX = x;
    if (iconSprite != eng::kNoSprite) {
        const double iconWidth = rt().sprites().info(iconSprite).width;
        pen.sprite(iconSprite, iconIndex, x + iconWidth / 2, y + height / 2, scale * iconScale);
        captionX += iconWidth + 24;
    }
    eng::Draw& draw = pen.state();
    captionPen(draw, eng::HAlign::Left, eng::VAlign::Middle);
    pen.text(captionX, y + height / 2, label, scale * labelScale);
    resetPen(draw);
}

// ---------------------------------------------------------------- WidgetCheckbox

void WidgetCheckbox::onCreate() {
    width = 1024;
    iconSprite = SpriteNamed("sprite_widget_checkbox");
    iconIndex = 0;
    iconScale = 1;
    labelScale = 0.8;
}

void WidgetCheckbox::onStep() {
    WidgetButton::onStep();
    // Chosen after the base step, which may have flipped `checked`, so the new picture shows in
    // the same frame as the press.
    iconIndex = checked ? 0 : 1;
}

// The flip comes before the callback, so the callback sees the new state.
void WidgetCheckbox::onUser(int n) {
    if (n != 0) return;
    checked = checked ? 0 : 1;
    value = checked;
}

// ---------------------------------------------------------------- WidgetSlider

void WidgetSlider::onCreate() {
    sprite = SpriteNamed("sprite_widget_arrow");
    btnWidth = rt().sprites().info(sprite).width;
    // `btnWidth` has to be known first, as the step width is what remains between the two arrows.
    relayout();
    alarm[0] = 1;
}

void WidgetSlider::onUser(int n) {
    if (n == 0) relayout();
}

// User event 0 leads here, for use after the range, step or dots change. With 0 to 100 by 10 there
// are 10 steps, and 11 dots give a mark at every step; 5 dots would put one every 2.5 steps. An
// empty range gets a step width of 0 instead of a division by zero.
void WidgetSlider::relayout() {
    width = MenuView().w * widthScale - 2 * roomPadd;
    steps = (valueMax - valueMin) / valueStep;
    stepWidth = steps > 0 ? (width - 2 * btnWidth - 2 * kTrackGap) / steps : 0;
    marksEvery = dots > 1 ? steps / (dots - 1) : steps;
}

// By now the panel has given the slider its width.
void WidgetSlider::onAlarm(int n) {
    if (n != 0) return;
    stepWidth = steps > 0 ? (width - 2 * btnWidth - 2 * kTrackGap) / steps : 0;
    height = ctrlHeight + labelHeight - 64;
}

void WidgetSlider::onBeginStep() {
    left = x;
    right = x + width;
    // The control strip is centred on the line `labelHeight` below `y`, where the arrows and
    // handle are drawn. With the defaults it runs from y + 28 to y + 120, so a touch on the upper
    // part of the caption does nothing.
    top = y + labelHeight - ctrlHeight / 2;
    bottom = top + ctrlHeight;
    if (delay > 0) --delay;
    // Held pointers count too, which is what makes the arrows repeat and the handle follow. Only
    // the first one inside is taken, so two fingers cannot pull the value both ways.
    for (const MenuPointer& p : MenuPointersDown()) {
        if (!strictlyInside(p.x, p.y, left, top, right, bottom)) continue;
        takePointer(p.x, p.pressed);
        break;
    }
    // Clamped even without a pointer, so a value set from outside is in range before `step` places
    // the handle from it.
    clampValue();
    step = valueStep > 0 ? (value - valueMin) / valueStep : 0;
    minusScale = approach(minusScale, 1, kScaleEase);
    plusScale = approach(plusScale, 1, kScaleEase);
    handleScale = approach(handleScale, 1, kScaleEase);
}

void WidgetSlider::takePointer(double px, bool downNow) {
    if (px < x + btnWidth) {
        if (delay == 0) arrow(-valueStep);
        minusScale = 0.7;
    } else if (px > x + width - btnWidth) {
        // Plus needs room for a whole step: with a maximum of 100 and a step of 10 it works at 90
        // but not at 95. The tolerance keeps rounding noise from blocking the last step.
        if (delay == 0 && value <= valueMax - valueStep + kTolerance) arrow(valueStep);
        plusScale = 0.7;
    } else {
        handleScale = 1.5;
        if (delay == 0) track(px);
    }
    // The countdown paces both the arrows and the track. A press acts at once and sets 15; if
    // still held 15 frames later it acts again, and from then on every `ctrlDelay` frames, 5 by
    // default.
    if (delay == 0) delay = downNow ? kFirstRepeat : ctrlDelay;
}

// The minus arrow clicks and reports even at the minimum: the player hears that the press was taken.
void WidgetSlider::arrow(double by) {
    PlaySound(kSoundClick);
    value = snapped(value + by);
    handleScale = 1.2;
    clampValue();
    changed();
}

// Drops to a multiple of `valueStep`, counted from zero and not from `valueMin`. Minus at 95 with
// a step of 10 asks for 85, which is 8.5 steps, and lands on 80.
double WidgetSlider::snapped(double v) const {
    return wholePart(v * 100 / (valueStep * 100)) * valueStep;
}

// Only a real change reports: a pointer resting past the track's end picks the clamped value again.
void WidgetSlider::track(double px) {
    // The space between the arrows is two gaps longer than the divisor, so the share can pass 1
    // near the plus arrow; the clamp below brings the value back to the maximum.
    const double r = (px - x - btnWidth) / (width - 2 * btnWidth - 2 * kTrackGap);
    double picked = snapped((valueMax - valueMin) * r);
    // For a range of 50 to 150, a share of one half picks 50; with `addMin` that becomes 100,
    // without it the 50 is itself the value.
    if (addMin) picked += valueMin;
    picked = std::clamp(picked, valueMin, valueMax);
    if (RealEqual(picked, value)) return;
    value = picked;
    changed();
}

void WidgetSlider::clampValue() {
    value = std::clamp(value, valueMin, valueMax);
}

std::string WidgetSlider::caption() const {
    const bool atMax = !titleMax.empty() && RealEqual(value, valueMax);
    return label + " " + (atMax ? titleMax : numberText(value) + valueUnit);
}

void WidgetSlider::onDrawOverlay() {
    MenuPen pen;
    const double py = y + labelHeight;
    // The negative horizontal scale mirrors the arrow sprite, so one picture serves both ends.
    pen.spriteScaled(sprite, 0, x + btnWidth / 2, py, -minusScale, minusScale);
    pen.sprite(sprite, 0, x + width - btnWidth / 2, py, plusScale);
    const double trackLeft = x + btnWidth + kTrackGap;
    const eng::SpriteId mark = kSpriteWidgetMark.id();
    for (int i = 0; i < dots; ++i)
        pen.sprite(mark, 0, trackLeft + i * stepWidth * marksEvery, py, 1);
    pen.sprite(kSpriteWidgetHandle.id(), 0, trackLeft + step * stepWidth, py, handleScale);
    eng::Draw& draw = pen.state();
    captionPen(draw, eng::HAlign::Left, eng::VAlign::Top);
    pen.text(x, y, caption(), kCaptionScale);
    resetPen(draw);
}

// ---------------------------------------------------------------- WidgetGrid

namespace {

// A chosen cell stands on a tile a little smaller than the cell, with a tick in its upper right corner.
void drawChosenMark(MenuPen& pen, double cx, double cy, double side) {
    const eng::SpriteInfo& tile = kSpriteGridTile.info();
    const double corner = side / 2 - kSpriteGridTick.info().width / 2;
    pen.sprite(kSpriteGridTile.id(), 0, cx, cy, side / tile.width);
    pen.sprite(kSpriteGridTick.id(), 0, cx + corner, cy - corner, 1);
}

// The inside of a cell's frame (the tile's box at the size the tile is drawn), around the cell's centre:
// every cell's name is set in it, chosen or not, so that a name never crosses the frame.
eng::Rect frameInside(double side) {
    const eng::SpriteInfo& tile = kSpriteGridTile.info();
    const double k = tile.width > 0 ? side / tile.width : 1;
    return {(tile.box.left - tile.xorigin) * k, (tile.box.top - tile.yorigin) * k,
            (tile.box.right - tile.xorigin) * k, (tile.box.bottom - tile.yorigin) * k};
}

}  // namespace

void WidgetGrid::onCreate() {
    labelHeight = kGridBand;
}

void WidgetGrid::onStep() {
    if (count == 0) {
        layOut();
        return;
    }
    visible = true;
    for (const MenuPointer& p : MenuPointersDown()) {
        if (p.pressed) take(p.x, p.y);
    }
    for (int i = 0; i < count; ++i) {
        GridItem& item = items[static_cast<std::size_t>(i)];
        if (item.pulse > 0) --item.pulse;
    }
}

void WidgetGrid::layOut() {
    count = static_cast<int>(items.size());
    rows = (count + cols - 1) / cols;
    colWidth = (width - kGridMargin) / cols;
    rowHeight = colWidth;
    height = rows * (rowHeight + kRowGap) + kGridBand + 16;
    const double room = frameInside(frameSide()).width() - 2 * kTitleInset;
    const eng::TextMetrics& metrics = rt().renderer().metrics();
    for (GridItem& item : items) {
        item.pulse = 0;
        const double w = eng::measureText(metrics, 0, item.itemTitle).width;
        item.titleFit = w > 0 ? std::max(0.0, room) / w : kTitleScale;
    }
    visible = false;
}

double WidgetGrid::frameSide() const {
    return std::min(colWidth, rowHeight) - kTileMargin;
}

void WidgetGrid::take(double px, double py) {
    // Turning away points left of or above the cells keeps the column and row from going negative,
    // and the width test avoids dividing by zero.
    if (px < x || py < y + kGridBand || colWidth <= 0) return;
    const int column = static_cast<int>(std::floor((px - x) / colWidth));
    const int row = static_cast<int>(std::floor((py - y - kGridBand) / (rowHeight + kRowGap)));
    const int index = row * cols + column;
    // The column test matters in the right margin: column 4 of row 0 would otherwise be index 4,
    // the first cell of row 1. The index test covers the empty places of the last row.
    if (column >= cols || row >= rows || index >= count) return;
    GridItem& item = items[static_cast<std::size_t>(index)];
    item.keySelected = item.keySelected ? 0 : 1;
    item.pulse = 5;
    changed();
}

void WidgetGrid::onDrawOverlay() {
    MenuPen pen;
    eng::Draw& draw = pen.state();
    captionPen(draw, eng::HAlign::Left, eng::VAlign::Top);
    pen.text(x, y, label, kCaptionScale);
    draw.setHalign(eng::HAlign::Center);
    draw.setValign(eng::VAlign::Bottom);
    const double side = frameSide();
    const double titleBottom = frameInside(side).bottom - kTitleInset;
    for (int i = 0; i < count; ++i) {
        const GridItem& item = items[static_cast<std::size_t>(i)];
        const int column = i % cols, row = i / cols;
        const double cx = x + colWidth * (column + 0.5);
        const double cy = y + kGridBand + row * (rowHeight + kRowGap) + rowHeight / 2;
        if (item.keySelected) drawChosenMark(pen, cx, cy, side);
        pen.sprite(item.itemSprite, item.itemIcon, cx, cy, 1 + 0.1 * item.pulse, 0, eng::kWhite,
                   item.keySelected ? 1 : 0.5);
        pen.text(cx, cy + titleBottom, item.itemTitle,
                 std::min(kTitleScale + kTitlePulse * item.pulse, item.titleFit));
    }
    resetPen(draw);
}

void WidgetGridAddItem(WidgetGrid& grid, const std::string& itemId, const std::string& title,
                       eng::SpriteId sprite, int icon, int selected) {
    grid.items.push_back({.itemId = itemId,
                          .itemTitle = upper(title),
                          .itemSprite = sprite,
                          .itemIcon = icon,
                          .keySelected = selected ? 1 : 0,
                          .pulse = 0});
}

// ---------------------------------------------------------------- WidgetXpBar

// A bar whose end lies exactly on a level fills on through that level and pays it: it stops at the
// start of the next one, where the next bar starts from.
void WidgetXpBar::onUser(int n) {
    if (n == 1) {
        title = "XP LEVEL " + std::to_string(lvl - 1);
        return;
    }
    if (n != 0) return;
    // From level 2.5 to 4.25 this gives `lvlStart` 2, `lvlEnd` 5, `lvl` 3, `step` 50 and `stepEnd`
    // 25. `lvl` is the level being filled toward, so the title shows one less, and levels 3 and 4
    // are owed.
    const double from = levelOf(a), to = levelOf(b);
    lvlStart = static_cast<int>(std::floor(from));
    const bool endsOnLevel = RealEqual(to, std::round(to));
    lvlEnd = endsOnLevel ? static_cast<int>(std::round(to)) + 1 : static_cast<int>(std::ceil(to));
    lvl = lvlStart + 1;
    step = wholePart((from - lvlStart) * 100);
    stepEnd = 100 - wholePart((lvlEnd - to) * 100);
    if (RealEqual(a, b)) spd = 0;
    eventUser(1);
}

int WidgetXpBar::levelsOwed() const {
    return std::max(0, lvlEnd - lvl);
}

void WidgetXpBar::onEndStep() {
    if (shake > 0) --shake;
    // The bar may be made while the camera still eases (back from the outfit screen): it keeps to the
    // view's centre as it keeps to the view's top.
    const eng::View& view = rt().view();
    x = view.x + view.w / 2;
    slide();
    if (!wait) fill();
    jolt();
}

// The shaking bar jumps about and its title tilts one way or the other.
void WidgetXpBar::jolt() {
    eng::Random& random = rt().random();
    const double half = shake / 2.0;
    joltX = shake > 0 ? random.realRange(-half, half) : 0;
    joltY = shake > 0 ? random.realRange(-half, half) : 0;
    joltTurn = std::min(shake, 10) * (random.range(0, 1) ? 1 : -1);
}

void WidgetXpBar::slide() {
    if (delay > 0) {
        --delay;
        return;
    }
    // Each frame covers a twentieth of the way left, so arrival means within 3 units. `wait` then
    // drops and filling starts in that same frame. Adding the view's top keeps the bar in place
    // when the view moves.
    yoff += (targetOffset - yoff) * kSlideRate;
    y = rt().view().y + yoff;
    if (std::fabs(yoff - targetOffset) < kArrivedWithin) wait = 0;
}

// A bar standing still (nothing gained, or already at its end) never shakes or stops again.
void WidgetXpBar::fill() {
    if (freeze > 0) {
        if (--freeze == 0) step = 0;
        return;
    }
    step += spd;
    if (spd <= 0) return;
    shake = 2;
    const Misc* misc = Singleton<Misc>(rt());
    if (misc && std::fmod(misc->step, 7) == 0) PlaySound(kSoundClick, 0.5);
    if (lvl == lvlEnd && step >= stepEnd) {
        stop();
    } else if (lvl != lvlEnd && step > 100) {
        passLevel();
    }
}

void WidgetXpBar::stop() {
    spd = 0;
    step = stepEnd;
    shake = 5;
    CameraShake(10);
}

// The progress is written with the coins: a bar that goes before its end (the outfit screen, a room
// change, the window closed) leaves the next bar to pay the rest, and nothing twice.
void WidgetXpBar::passLevel() {
    CoinsChange(kLevelCoins);
    ++paid;
    const bool last = lvl + 1 == lvlEnd;
    CfgSet("cfgLastXp", last ? Value(b) : Value(XpFromXpLevel(lvl)), 1);
    PlaySound(kSoundCoin);
    const eng::View& view = rt().view();
    PopCoins(view.x + view.w / 2, view.y + view.h / 2, kLevelCoins)->depth = kRewardDepth;
    ++lvl;
    CameraShake(30);
    shake = 20;
    step = 100;
    freeze = kLevelFreeze;
    eventUser(1);
}

void WidgetXpBar::onDrawEnd() {
    const double ox = joltX, oy = joltY;
    const double top = y + oy, left = x - kBarHalfWidth + ox, right = x + kBarHalfWidth + ox;
    const double bottom = top + kBarHeight;
    eng::Draw& draw = rt().draw();
    draw.setAlpha(1);
    draw.setColor(kBarBack);
    draw.rect(left, top, right, bottom);
    if (step > 0) {
        draw.setColor(kBarFill);
        draw.rect(left + kBarBorder, top + kBarBorder, left + kBarBorder + kFillPerStep * step + 1,
                  bottom - kBarBorder + 1);
    }
    const double s = 0.7 + std::min(0.06 * shake, 0.3);
    const double turn = joltTurn;
    draw.setFont(0);
    draw.setHalign(eng::HAlign::Center);
    draw.setValign(eng::VAlign::Middle);
    const std::string shown = upper(title);
    draw.setColor(kBarBack);
    draw.text(x + ox + 2, top + 27 + 2, shown, s, s, turn);
    draw.setColor(eng::kWhite);
    draw.text(x + ox, top + 27, shown, s, s, turn);
    resetPen(draw);
}
