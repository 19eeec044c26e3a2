/*
 * Implements the item and slot cells of the outfit grids, from filling in their data to buying,
 * equipping and drawing. A cell is created empty, its creator sets the fields, and an alarm one
 * step later runs setUp to derive price, lock and background. A tap goes through press to the
 * handler for its kind, and item taps also reset the neighbouring cells, since selection is shared
 * across the grid. Price, `available` and the coin balance must agree, so a purchase recomputes
 * every button. Animation is settled in onEndStep, and onDraw uses only its results.
 */
#include "interface/ShopItem.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>

#include "core/DrawHelpers.hpp"
#include "core/Misc.hpp"
#include "core/Named.hpp"
#include "core/Particles.hpp"
#include "core/Singletons.hpp"
#include "core/Stats.hpp"
#include "engine/Runtime.hpp"
#include "fighters/Character.hpp"
#include "fighters/ChatBubble.hpp"
#include "fighters/Effects.hpp"
#include "fighters/Inventory.hpp"
#include "fighters/Rig.hpp"
#include "fighters/Weapon.hpp"
#include "interface/Ads.hpp"
#include "interface/ItemSelectUI.hpp"
#include "items/Coins.hpp"
#include "items/Items.hpp"

namespace {

const NamedSprite kSpriteShopItemBgs{"sprite_shop_item_bgs"};
const NamedSprite kSpriteButtonIcons{"sprite_button_icons"};
const NamedSprite kSpriteUiLock{"sprite_ui_lock"};
const NamedSprite kSpriteUiBubbles{"sprite_ui_bubbles"};
const NamedSprite kSpriteItemTypeIcons{"sprite_item_type_icons"};
const NamedSprite kItemIcons{kItemIconSprite};

const NamedSound kSoundEquip{"snd_equip"};

constexpr const char* kTooDear = "Collect more coins!";
constexpr int kPressShake = 10;
constexpr double kGrowStep = 0.1;
constexpr double kGone = 0.1;
constexpr int kPuff = 8;
constexpr int kDepthFront = -1000;
constexpr int kDepthCell = -999;
constexpr double kBadgeOffset = 48;
constexpr double kBadgeScale = 0.6;
constexpr int kBadgeFrame = 3;
constexpr int kEmptySlotIcon = 15;
constexpr double kPriceDrop = 40;
const eng::Color kPriceOutline = eng::makeColor(255, 155, 0);

double balance() {
    return StatTotal("coins").number();
}

std::string upper(std::string text) {
    // Going through unsigned char matters: toupper is undefined for the negative values that
    // non-ASCII bytes can have as plain char.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

int typeIconOf(const std::string& slot) {
    if (slot == kSlotPants) return 0;
    if (slot == kSlotHead) return 1;
    if (slot == kSlotNeck) return 2;
    if (slot == kSlotGlasses) return 3;
    if (slot == kSlotWeapon || slot == kSlotWeaponAlt) return 4;
    return 0;
}

// A bubble over the cell, one layer in front of it.
void say(ItemSelectButton& cell, const std::string& text, int duration = 60) {
    if (ChatBubble* bubble = Chat(cell, text, duration)) bubble->depth = cell.depth - 1;
}

template <class F>
void eachOtherItemCell(ItemSelectButton& self, F&& fn) {
    for (ItemSelectButton& other : self.rt().each<ItemSelectButton>()) {
        if (&other != &self && other.type == CellType::Item) fn(other);
    }
}

}  // namespace

// ---------------------------------------------------------------- ShopItem

void ShopItem::onCreate() {
    mouseEvents = true;
    mask = kSpriteShopItemBgs.id();
    // The one-step wait gives the creator time to set `item`, `slot` and the rest before onAlarm
    // reads them.
    alarm[0] = 1;
}

void ShopItem::onGlobalMouseReleased() {
    hold = 0;
}

// The normal and the unavailable backgrounds follow the balance both ways; an empty cell's background and a
// button's own picture stay. A locked cell keeps the unavailable look: the lock still bars the purchase.
void ShopItemsRecomputeAvailable() {
    const double coins = balance();
    eng::Runtime::current().with<ShopItem>([coins](ShopItem& button) {
        if (button.ID == kBtnAdRewardVideo) return;
        button.available = (button.price == 0 || button.price <= coins) ? 1 : 0;
        // Background 2, the empty cell, is left out on purpose.
        if (button.bg == 0 || button.bg == 1) button.bg = button.available && !button.locked ? 0 : 1;
    });
}

// ---------------------------------------------------------------- ItemSelectButton

void ItemSelectButton::onCreate() {
    ShopItem::onCreate();
    // Overrides the base's 0.75, so the cell grows in from nothing.
    scale = 0;
}

void ItemSelectButton::onAlarm(int n) {
    if (n == 0) setUp();
}

void ItemSelectButton::setUp() {
    if (item) {
        icon = item->itemIcon;
        slot = item->itemSLot;
        title = item->itemTitle;
        price = item->itemPrice;
        bg = 0;
        if (GlobalShopItemInStash(*item)) {
            // An owned item counts as free and skips the lock and the confirmation, so one tap
            // equips it.
            price = 0;
        } else {
            // Marks a cell whose pending purchase must be dropped when another cell is tapped.
            confirm = 1;
            confirmed = 0;
            locked = item->itemLocked;
            available = (price <= balance() && !locked) ? 1 : 0;
            if (!available) bg = 1;
        }
    } else {
        icon = 0;
        bg = 2;
    }
    typeIcon = typeIconOf(slot);
}

void ItemSelectButton::onStep() {
    // If the followed instance is gone, the cell stays where it last stood.
    if (const eng::Instance* hook = rt().find(hookTo)) followHook(hook->x, hook->y);
}

void ItemSelectButton::followHook(double fromX, double fromY) {
    const double a = hookAngle * std::numbers::pi / 180;
    x = fromX + hookDist * std::cos(a);
    // Subtracted because y grows downward: an angle of 90 at distance 164 puts the cell 164 units
    // above the hook.
    y = fromY - hookDist * std::sin(a);
}

void ItemSelectButton::onMousePressed() {
    if (visible) press();
}

void ItemSelectButton::press() {
    if (type == CellType::Slot) {
        pressSlot();
    } else if (type == CellType::Item) {
        if (ID == kItemNone)
            pressEmpty();
        else
            pressItem();
    }
    // The shake answers every tap, including a refused one.
    shake = kPressShake;
}

void ItemSelectButton::pressSlot() {
    // Two lookups are needed: `owner` is the character offering the outfits, and that character's
    // target is the hero being dressed.
    const Character* dresser = rt().find<Character>(owner);
    if (selected || !dresser) return;
    Character* hero = rt().find<Character>(dresser->target);
    if (!hero) return;
    ItemSelectSlot(hookTo, hero->id, slot);
    // Turns the hero toward the side on which the tapped cell stands.
    hero->bdir = x < hero->x ? -1 : 1;
    RigJump(*hero, -3, 0);
    WeaponDoStrike(*hero, StrikeRow::Downswing);
}

void ItemSelectButton::pressEmpty() {
    eachOtherItemCell(*this, [](ItemSelectButton& other) {
        other.selected = 0;
        other.confirmed = 0;
    });
    selected = 1;
    ItemSelect(owner, kItemNone, slot);
    ChatHide(rt());
}

// With a price of 50 and 80 coins, the first tap only sets `confirmed` and asks; the second buys,
// zeroes the price and falls through to the equip block in the same tap. If the purchase fails,
// the price stays and nothing is equipped.
void ItemSelectButton::pressItem() {
    bool refused = false;
    if (locked) {
        say(*this, upper(item ? item->itemLockString : ""));
        refused = true;
    } else if (price > 0 && !available) {
        say(*this, kTooDear);
        refused = true;
    } else if (price > 0 && !confirmed) {
        confirmed = 1;
        selected = 1;
        // The question is given -1 as its duration; it is cleared by ChatHide once something is
        // equipped.
        say(*this, "Unlock this item#for " + std::to_string(price) + " coins?", -1);
    } else if (price > 0 && item && GlobalShopBuyItem(*item)) {
        price = 0;
        // Must follow the zeroed price: this cell then counts as available even if the purchase
        // used up the balance.
        ShopItemsRecomputeAvailable();
    }
    if (!locked && price == 0 && available) {
        ItemSelect(owner, ID, slot);
        selected = 1;
        eachOtherItemCell(*this, [](ItemSelectButton& other) { other.selected = 0; });
        ChatHide(rt());
        PlaySound(kSoundEquip);
    }
    // Any tap cancels the neighbours' unanswered purchase questions. A refused tap leaves the
    // selection of cells without `confirm` alone, so the owned item being worn stays marked.
    eachOtherItemCell(*this, [refused](ItemSelectButton& other) {
        if (other.confirm) {
            other.confirmed = 0;
            other.selected = 0;
        }
        if (!refused) other.selected = 0;
    });
}

bool ItemSelectButton::shrinkOrGrow(double below) {
    if (ignore > 0) --ignore;
    if (!active) {
        scale -= kGrowStep;
        if (scale < kGone) {
            PartCircle(psFront, x, y, pWhiteRectTiny, kPuff);
            destroy();
            // The caller must stop here, since the cell has just been destroyed.
            return false;
        }
    } else if (scale < below) {
        scale += kGrowStep;
    }
    return true;
}

void ItemSelectButton::takeShake(double& dx, double& dy) {
    dx = dy = 0;
    if (shake <= 0) return;
    // Both offsets run from 0 up to `shake`, so the cell jitters right and down, by less each
    // step.
    dx = rt().random().range(0, shake);
    dy = rt().random().range(0, shake);
    --shake;
}

// The cell grows, shakes and pulses before it is drawn, and only while it shows: a grid's hidden page
// stands still.
void ItemSelectButton::onEndStep() {
    if (visible) animate();
}

void ItemSelectButton::animate() {
    // Growth goes in steps of 0.1, so for a base of 0.8 the limit is just above 0.7; the epsilon
    // keeps rounding from costing the last step.
    if (!shrinkOrGrow(scaleBase - kGrowStep + kEpsilon)) return;
    takeShake(shakeX, shakeY);
    // A selected cell is drawn 0.2 larger plus a slight pulse, but one the player cannot afford
    // stays at its plain size.
    drawnScale = scale + (available ? selected * (0.2 + 0.025 * MiscSin01()) : 0);
    depth = selected ? kDepthFront : kDepthCell;
    xscale = yscale = drawnScale;
}

void ItemSelectButton::onDraw() {
    drawCell(x + shakeX, y + shakeY, drawnScale);
}

void ItemSelectButton::drawCell(double cx, double cy, double s) {
    eng::Draw& draw = rt().draw();
    draw.sprite(kSpriteShopItemBgs.id(), bg, cx, cy, s, s);
    // A slot with nothing in it shows a placeholder from the button icons instead of frame 0 of
    // the item icons.
    if (type == CellType::Slot && icon == 0)
        draw.sprite(kSpriteButtonIcons.id(), kEmptySlotIcon, cx, cy, s, s);
    else
        draw.sprite(kItemIcons.id(), icon, cx, cy, s, s);
    if (locked) draw.sprite(kSpriteUiLock.id(), 0, cx, cy, s, s);
    if (type == CellType::Slot) {
        // The badge's distance follows the cell's scale while its size stays fixed: at 0.8 it sits
        // 38.4 units right and up.
        const double bx = cx + kBadgeOffset * s;
        const double by = cy - kBadgeOffset * s;
        draw.sprite(kSpriteUiBubbles.id(), kBadgeFrame, bx, by, kBadgeScale, kBadgeScale);
        draw.sprite(kSpriteItemTypeIcons.id(), typeIcon, bx, by, kBadgeScale, kBadgeScale);
    }
    // Owned and free items have price 0 and so carry no price tag.
    if (type == CellType::Item && price != 0) {
        draw.setFont(0);
        draw.setColor(eng::kWhite);
        draw.setHalign(eng::HAlign::Center);
        draw.setValign(eng::VAlign::Middle);
        draw_stroked_transformed(cx, cy + kPriceDrop * s, std::to_string(price), s * (selected ? 1.2 : 1),
                                 kPriceOutline);
        // Alignment is kept by the shared draw state, so it is put back for whatever draws next.
        draw.setHalign(eng::HAlign::Left);
        draw.setValign(eng::VAlign::Top);
    }
}
