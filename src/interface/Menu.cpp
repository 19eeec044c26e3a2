/*
 * Moves menus and side panels in and out of view and lays out what they hold. Creating code puts
 * instance ids into a menu's items; once any curtain delay is over, the menu aims at a target
 * taken from the current view, eases towards it, and places its items in the end step. Hiding is a
 * flag: the menu slides out first, then destroys itself together with its items. MenuStats
 * replaces the row of buttons by a column of rows under a heading, and its arrival starts the
 * stars of the rows that reach the best run.
 */
#include "interface/Menu.hpp"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "core/Game.hpp"
#include "core/MathHelpers.hpp"
#include "core/Misc.hpp"
#include "core/Named.hpp"
#include "core/Palette.hpp"
#include "core/Rooms.hpp"
#include "core/Settings.hpp"
#include "core/Singletons.hpp"
#include "core/Stats.hpp"
#include "core/Transition.hpp"
#include "engine/Runtime.hpp"
#include "fighters/ChatBubble.hpp"
#include "fighters/Inventory.hpp"
#include "interface/ShareButton.hpp"

namespace {

const NamedSprite kSpriteButtonIcons{"sprite_button_icons"};
const NamedSprite kSpriteStatsStar{"sprite_stats_star"};

const NamedSound kSoundStar{"snd_star"};

constexpr int kCurtainDelay = 45;
constexpr double kBelowView = 128;
constexpr double kRowStep = 176;
constexpr double kWheelStep = 64;
// Pixels from the target: a hiding menu is destroyed once within 10 of it, because easing slows
// down without quite arriving, while a shown one counts as arrived within 2.
constexpr double kGone = 10;
constexpr double kThere = 2;
constexpr double kRowGap = 5;
constexpr double kRowInset = 10;
constexpr double kStarColumn = 74;
constexpr double kLabelGap = 8;
constexpr double kSmallestLabel = 0.3;
constexpr double kHeadingTop = 128;
constexpr int kStarInterval = 20;
constexpr int kDressUpCoins = 30;

bool near(double a, double b, double within) {
    return std::fabs(a - b) < within;
}

// ---- the dress-up hint

bool wearsNothing(const eng::Instance& hero) {
    for (const char* slot : {"slotHead", "slotNeck", "slotGlasses", "slotPants"}) {
        if (ItemIdInSlotOfChar(hero, slot) != kItemNone) return false;
    }
    return true;
}

// The flag is raised as soon as there is a hero, before coins and outfit are tested, so the first
// arrival with a hero settles whether the hint shows. Without a game or a hero the flag stays down
// and a later arrival tries again. Exactly 30 coins are not enough; 31 are.
void dressUpHint(eng::Runtime& rt) {
    Game* game = Singleton<Game>(rt);
    if (!game || game->shownDressUp) return;
    const eng::Instance* hero = rt.find(game->player[0]);
    if (!hero) return;
    game->shownDressUp = 1;
    if (StatTotal("coins").number() <= kDressUpCoins || !wearsNothing(*hero)) return;
    rt.with<Button>([](Button& button) {
        if (button.ID != "btnItemSelectMenu") return;
        button.bounce = 1;
        Chat(button, "Dress up your pig!", 60);
    });
}

// ---- statistics rows

const eng::Color kHeading = kPaletteLeaf;
const eng::Color kHeadingShadow = eng::makeColor(137, 160, 44);
const eng::Color kRowText = eng::makeColor(64, 64, 64);
const eng::Color kRowTextBetter = eng::makeColor(212, 85, 0);

}  // namespace

// ---------------------------------------------------------------- Menu

void Menu::onCreate() {
    tx = x;
    ty = y;
    if (rt().exists<RoomTransition>()) delay = kCurtainDelay;
}

// Aiming comes before the test for the end: hide changes the target, and measured against the old
// one a menu just told to hide would look as if it had already gone. The test uses the axis the
// menu slides along.
void Menu::onStep() {
    if (delay > 0) {
        --delay;
        return;
    }
    aim(MenuView());
    if (hide && (animation == 0 ? near(y, ty, kGone) : near(x, tx, kGone))) {
        destroy();
        return;
    }
    scroll();
    move();
    // didAppear keeps the arrival to one time, even if the view moves later and the menu has to
    // catch up again.
    if (!didAppear && !hide && arrived()) {
        didAppear = 1;
        justAppear = 1;
        arrive();
    }
}

// Targets are taken from the view anew, so the menu follows a moving camera. A bottom menu takes
// its x at once and eases vertically; side panels ease horizontally and keep their ty, unless
// valign 0 pins it to the top of the view. In a view 1080 high with padd 144, a bottom menu rests
// at 936 and hides at 1224.
void Menu::aim(const eng::View& view) {
    switch (animation) {
        case 0:
            x = tx = view.x + view.w / 2;
            ty = hide ? view.y + view.h + padd : view.y + view.h - padd;
            break;
        case 1:
            tx = hide ? view.x + view.w + width : view.x + view.w - width;
            break;
        default:
            tx = hide ? view.x - width - 32 : view.x + padd;
            break;
    }
    if (valign == 0) ty = view.y;
}

// The wheel moves targetOffset, and listOffset closes 15% of the gap per step: one notch down from
// 0 aims at -64 and shifts the list by -9.6 in the first step. With minOff at 0 the list can't be
// pulled below its starting place.
void Menu::scroll() {
    if (hide || !scrollable || RealEqual(maxOff, 0)) return;
    const eng::Input& in = rt().input();
    if (in.wheelUp()) targetOffset += kWheelStep;
    if (in.wheelDown()) targetOffset -= kWheelStep;
    targetOffset = std::clamp(targetOffset, -maxOff, minOff);
    listOffset += (targetOffset - listOffset) * 0.15;
}

// Showing covers a fifth of the remaining height per step, hiding a tenth. A menu from
// MenuCreateBottom has 128 + 144 = 272 to climb and, in a still view, comes within 2 after 23
// moves.
void Menu::move() {
    y += (ty - y) * (hide ? 0.1 : 0.2);
    if (!RealEqual(x, tx)) {
        const double stepX = (tx - x) / 8;
        x = std::fabs(stepX) >= std::fabs(tx - x) ? tx : x + stepX;
    }
}

bool Menu::arrived() const {
    return near(x, tx, kThere) && near(y, ty, kThere);
}

void Menu::arrive() {
    // The exact type is compared because the panels derived from Menu inherit this method and must
    // not give the hint.
    if (typeid(*this) == typeid(Menu)) dressUpHint(rt());
}

// Spreads the items evenly about the menu's centre: three land at x - 176, x and x + 176. An item
// that no longer exists is skipped but still counted, so its place stays empty and the others
// don't shift.
void Menu::onEndStep() {
    const double n = static_cast<double>(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        eng::Instance* item = rt().find(items[i]);
        if (!item) continue;
        item->x = x - n * kRowStep / 2 + kRowStep / 2 + static_cast<double>(i) * kRowStep;
        item->y = y;
        if (auto* button = rt().as<Button>(item)) button->menu = id;
    }
}

void Menu::onDestroy() {
    for (eng::InstanceId item : items) {
        // An item may be gone before its menu, so its id is looked up again here.
        if (eng::Instance* inst = rt().find(item)) inst->destroy();
    }
    items.clear();
}

Menu* MenuCreateBottom() {
    const eng::View view = MenuView();
    return eng::Runtime::current().create<Menu>(view.x + view.w / 2, view.y + view.h + kBelowView);
}

// The starting position is temporary, as the end step moves the button to its place in the row.
// Pushing the id hands the button over to the menu, which destroys it along with itself.
Button* MenuAddButton(Menu& menu, const std::string& text, int icon) {
    Button* button = menu.rt().create<Button>(menu.x, menu.y);
    button->text = text;
    button->icon = icon;
    button->on = 1;
    menu.items.push_back(button->id);
    return button;
}

void MenuHide(Menu& menu) {
    // Set before the script runs, so this menu is already on its way out when the next screen is
    // opened.
    menu.hide = 1;
    ScriptRun(menu.prevMenuCall, Value());
}

void MenusHideAll(eng::Runtime& rt) {
    rt.with<Menu>([](Menu& menu) { menu.hide = 1; });
}

// ---------------------------------------------------------------- MenuStats

void MenuStats::onCreate() {
    Menu::onCreate();
    showTitle = 1;
    // The share button stays out of items so that it isn't laid out as a row; the end step and
    // onDestroy handle it through its own id.
    if (rt().room() != RoomGame) shareBtn = rt().create<ButtonShareStats>(x, y)->id;
}

// Replaces the base layout rather than extending it. Rows stack from the top of the view, not from
// y: in a view starting at 0 the heading spans 128 to 186, the first row starts at 191 and, with a
// height of 64, the second at 260.
void MenuStats::onEndStep() {
    const eng::View view = MenuView();
    top = view.y + kHeadingTop;
    double rowTop = showTitle ? top + titleHeight + kRowGap : top;
    int stars = 0;
    for (eng::InstanceId itemId : items) {
        auto* row = rt().find<MenuStatsItem>(itemId);
        if (!row) continue;
        row->x = x;
        row->y = rowTop;
        row->width = width - 32;
        row->depth = depth + 1;
        row->menu = id;
        row->backAlpha = rowAlpha;
        rowTop += row->height + kRowGap;
        // On arrival the better rows get delays of 1, 21, 41 and so on, so their stars pop one
        // after another. Clearing justAppear after the loop keeps the delays from being dealt
        // again.
        if (justAppear && row->better) row->starDelay = kStarInterval * stars++ + 1;
    }
    justAppear = 0;
    if (eng::Instance* share = rt().find(shareBtn)) {
        share->x = x + width - 92;
        share->y = rowTop - 8;
    }
}

void MenuStats::onDestroy() {
    Menu::onDestroy();
    if (eng::Instance* share = rt().find(shareBtn)) share->destroy();
}

void MenuStats::onDrawOverlay() {
    if (!showTitle) return;
    MenuPen pen;
    eng::Draw& draw = pen.state();
    draw.setAlpha(1);
    draw.setColor(kHeading);
    pen.rect(x, top, x + width - 32, top + titleHeight);
    pen.sprite(kSpriteButtonIcons.id(), 27, x + 29, top + 29, 0.5);
    draw.setFont(0);
    draw.setHalign(eng::HAlign::Left);
    draw.setValign(eng::VAlign::Middle);
    draw.setColor(kHeadingShadow);
    pen.text(x + 62, top + 31, title, 0.8);
    draw.setColor(eng::kWhite);
    pen.text(x + 60, top + 29, title, 0.8);
    draw.setValign(eng::VAlign::Top);
}

// ---------------------------------------------------------------- MenuStatsItem

void MenuStatsItem::onCreate() {
    depth = kButtonDepth + 1;  // just behind the buttons
}

std::string MenuStatsItem::valueText() const {
    return isTime ? TimeFormat(value.number()) : value.text();
}

// A better row's star pops in after its delay, with a sound, and settles while the row shows.
void MenuStatsItem::onEndStep() {
    if (!visible) return;
    // The bounce fades before the countdown runs, so a star landing in this step is drawn with its
    // full 0.7 extra scale; it then shrinks over about 23 steps.
    if (compared && star && starBounce >= 0.03) starBounce -= 0.03;
    countStar();
}

void MenuStatsItem::countStar() {
    // Zero means that no star is due, which is how a row that isn't better keeps its empty star. A
    // delay of 1 fires on the next call.
    if (starDelay <= 0) return;
    if (--starDelay > 0) return;
    PlaySoundAtGain(kSoundStar, 0.7);
    star = 1;
    starBounce = 0.7;
}

void MenuStatsItem::drawStar(double cx, double cy) const {
    const eng::SpriteId stars = kSpriteStatsStar.id();
    MenuPen pen;
    if (!star) {
        pen.sprite(stars, 0, cx, cy, 0.9);
        return;
    }
    const Misc* misc = Singleton<Misc>(rt());
    const double s = 0.9 + 0.05 * (misc ? misc->sin01 : 0) + starBounce;
    pen.sprite(stars, 1, cx, cy, s);
}

namespace {

struct RowScales {
    double label, value;
};

// A long label next to a long value shrinks rather than running under it, down to the smallest scale that
// still reads; past that the value gives way too, so that any value fits its row. `room` is the row's
// width between the label's start and the value's end, the gap between them taken off; the widths are at
// scale 1.
RowScales fitRow(double room, double labelWidth, double valueWidth, double scale) {
    // With room 364, scale 0.8 and a value 200 wide, a label 400 wide gets (364 - 160) / 400 =
    // 0.51. A label 800 wide would get 0.255, so it stops at 0.3 and the value drops to (364 -
    // 240) / 200 = 0.62. The width tests avoid dividing by zero for empty texts.
    RowScales fit{scale - 0.15, scale};
    if (labelWidth > 0) fit.label = std::min(fit.label, (room - valueWidth * scale) / labelWidth);
    if (fit.label >= kSmallestLabel) return fit;
    fit.label = kSmallestLabel;
    if (valueWidth > 0) fit.value = std::min(scale, (room - labelWidth * kSmallestLabel) / valueWidth);
    return fit;
}

}  // namespace

// The new value text is built in next_ and swapped in, so the two strings trade buffers. The
// caption is recognised by its length and beginning, without being built again. Since the widths
// are taken at scale 1, a change of scale needs no new measurement.
void MenuStatsItem::layOutTexts(const MenuPen& pen) {
    next_.assign(valueText());
    next_ += unit;
    const bool sameCaption = caption_.size() == label.size() + 2 && caption_.starts_with(label);
    if (measured_ && next_ == shown_ && sameCaption) return;
    shown_.swap(next_);
    caption_.assign(label);
    caption_ += ": ";
    shownWidth_ = pen.textWidth(shown_, 1);
    captionWidth_ = pen.textWidth(caption_, 1);
    measured_ = true;
}

void MenuStatsItem::onDrawOverlay() {
    MenuPen pen;
    eng::Draw& draw = pen.state();
    draw.setAlpha(backAlpha);
    draw.setColor(eng::kWhite);
    pen.rect(x, y, x + width, y + height);
    draw.setAlpha(1);
    if (compared) drawStar(x + width - 32, y + height / 2);
    draw.setFont(0);
    draw.setColor(compared && star ? kRowTextBetter : kRowText);
    draw.setValign(eng::VAlign::Middle);
    layOutTexts(pen);
    const std::string& shown = shown_;
    // A compared row ends its value before the star. An uncompared row 392 wide ends it at x +
    // 382, which leaves 382 - 8 - 10 = 364 for both texts.
    const double valueRight = x + width - (compared ? kStarColumn : kRowInset);
    const std::string& caption = caption_;
    const RowScales fit = fitRow(valueRight - kLabelGap - (x + kRowInset), captionWidth_, shownWidth_, scale);
    draw.setHalign(eng::HAlign::Left);
    pen.text(x + kRowInset, y + height / 2, caption, fit.label);
    draw.setHalign(eng::HAlign::Right);
    pen.text(valueRight, y + height / 2, shown, fit.value);
    draw.setHalign(eng::HAlign::Left);
    draw.setValign(eng::VAlign::Top);
    draw.setColor(eng::kWhite);
}

void MenuAddStatsItem(MenuStats& menu, const ValueMap& stats, const std::string& key, int compare,
                      std::string label) {
    MenuStatsItem* row = menu.rt().create<MenuStatsItem>(menu.x, menu.y);
    const auto found = stats.find(key);
    row->value = found == stats.end() ? Value(0) : found->second;
    row->compared = compare;
    // A tie with the best counts as better. A key absent from the map takes part as 0.
    if (compare) row->better = row->value.number() >= StatBest(key).number() ? 1 : 0;
    std::string shown = label.empty() ? Str(key) : std::move(label);
    std::transform(shown.begin(), shown.end(), shown.begin(),
                   [](unsigned char c) { return std::toupper(c); });
    row->label = std::move(shown);
    row->isTime = key == "timePlayed" ? 1 : 0;
    menu.items.push_back(row->id);
}
