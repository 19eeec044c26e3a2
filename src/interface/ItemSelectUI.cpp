/*
 * Builds the outfit screen and swaps in the item grid of one slot at a time. MenuShowOutfitMenu
 * clears the other menus and creates the builder, whose alarm later places the slot cells round
 * the hero and reopens the remembered slot through ItemSelectSlot. Opening a slot destroys the old
 * grid, creates the item cells of all its pages at once and leaves it to ItemChangePage to show
 * one page of them. ItemSelect changes what a character wears and hands the item to the matching
 * slot cell. The last slot is also stored on MainScreenUI, because the builder is destroyed with
 * the screen.
 */
#include "interface/ItemSelectUI.hpp"

#include <cmath>
#include <numbers>
#include <vector>

#include "core/Camera.hpp"
#include "core/Config.hpp"
#include "core/Misc.hpp"
#include "core/Named.hpp"
#include "core/Singletons.hpp"
#include "core/Stats.hpp"
#include "engine/Runtime.hpp"
#include "fighters/Effects.hpp"
#include "fighters/Inventory.hpp"
#include "fighters/Npc.hpp"
#include "fighters/PlayerFighter.hpp"
#include "interface/Ads.hpp"
#include "interface/MainScreenUI.hpp"
#include "interface/Menu.hpp"
#include "interface/NPCButton.hpp"
#include "interface/ShopItem.hpp"
#include "interface/Widgets.hpp"
#include "items/Items.hpp"
#include "items/Unlocks.hpp"

namespace {

const NamedSprite kSpritePagerArrow{"sprite_pager_arrow"};

const NamedSound kSoundClick{"snd_click"};
const NamedSound kSoundPage{"snd_page"};

constexpr const char* kVideoOffer = "Earn 50 coins#by watching an ad!";
constexpr int kVideoOfferFrames = 90;
constexpr int kVideoIcon = 17;
constexpr int kVideoPrice = 50;
constexpr double kOutfitZoom = 1.15;
constexpr double kLogoFixX = -128;
constexpr double kLogoFixY = 128;
constexpr double kBelowView = 128;
constexpr double kGridRight = 320;
constexpr double kGridRise = 304;
constexpr double kCell = 128;
constexpr int kColumns = 4;
constexpr int kPageCells = 16;
constexpr double kPagerRight = 192;
constexpr double kPagerDrop = 536;
constexpr double kPagerHalfWidth = 144;
constexpr double kPagerAbove = 48;
constexpr double kPagerBelow = 64;
constexpr double kArrowGap = 64;
constexpr double kArrowPop = 2;
constexpr double kArrowSettle = 0.05;
constexpr double kPageTextScale = 0.8;

struct RingPlace {
    const char* slot;
    double degrees;
};
constexpr RingPlace kRingPlaces[] = {
    {kSlotPants, 170}, {kSlotHead, 115}, {kSlotGlasses, 65}, {kSlotNeck, 10}};

bool isWeaponSlot(const std::string& slot) {
    return slot == kSlotWeapon || slot == kSlotWeaponAlt;
}

// Cells follow the order of itemList; an id that finds no item, or an item whose biome is "none",
// gets no cell.
std::vector<const Item*> candidatesFor(const std::string& slot) {
    std::vector<const Item*> out;
    for (const std::string& id : itemList()) {
        const Item* item = ItemGetById(id);
        if (item && item->itemSLot == slot && item->itemBiome != "none") out.push_back(item);
    }
    return out;
}

eng::Vec2 cellPlace(double bx, double by, int column, int row) {
    return {bx + kCell * column, by + kCell * row};
}

// The empty cell and the video cell belong to the first page: later pages start in the same corner.
ItemSelectButton* emptyCell(const std::string& slot, eng::InstanceId character, eng::Vec2 at) {
    ItemSelectButton* cell = eng::Runtime::current().create<ItemSelectButton>(at.x, at.y);
    cell->type = CellType::Item;
    cell->ID = kItemNone;
    // There is no item here to tell the slot, so the cell stores it: ItemSelect needs a slot along
    // with kItemNone to know what to take off.
    cell->slot = slot;
    cell->price = 0;
    cell->available = 1;
    cell->icon = 0;
    cell->owner = character;
    cell->paged = 1;
    return cell;
}

void videoCell(eng::InstanceId character, eng::Vec2 at) {
    NPCButton* cell = eng::Runtime::current().create<NPCButton>(at.x, at.y);
    cell->ID = kBtnAdRewardVideo;
    cell->price = kVideoPrice;
    cell->icon = kVideoIcon;
    cell->responsive = 0;
    cell->holdMax = 1;
    cell->popup = 0;
    cell->showInfo = 0;
    cell->selectable = 0;
    cell->on = 1;
    cell->bounce = 1;
    cell->available = 1;
    cell->locked = 0;
    cell->scale = 0.1;
    cell->scaleBase = 0.9;
    cell->owner = character;
    cell->paged = 1;
    // Each camp character's panel makes the offer once; the main screen has none of them.
    bool offer = false;
    // One engaged character with testValue 0 is enough for the bubble, and then every engaged one
    // is counted up: values 0 and 3 become 1 and 4, so the next opening with them stays quiet.
    for (const Npc& npc : eng::Runtime::current().each<Npc>())
        offer = offer || (npc.engaged && npc.testValue == 0);
    if (!offer) return;
    Chat(*cell, kVideoOffer, kVideoOfferFrames);
    eng::Runtime::current().with<Npc>([](Npc& npc) {
        if (npc.engaged) ++npc.testValue;
    });
}

void itemCell(const Item& item, eng::InstanceId character, int index, int page, eng::Vec2 at) {
    ItemSelectButton* cell = eng::Runtime::current().create<ItemSelectButton>(at.x, at.y);
    cell->type = CellType::Item;
    cell->ID = item.itemId;
    cell->item = &item;
    cell->owner = character;
    cell->index = index;
    cell->page = page;
    cell->paged = 1;
    if (const eng::Instance* ch = eng::Runtime::current().find(character))
        cell->selected = ItemIdInSlotOfChar(*ch, item.itemSLot) == item.itemId ? 1 : 0;
}

// Slot cells share the class of the grid's item cells, so the type test is what spares the ring
// round the hero. The video cell is created as an NPCButton and is found by its ID.
void clearGrid() {
    eng::Runtime::current().with<ItemSelectButton>([](ItemSelectButton& cell) {
        if (cell.type == CellType::Item) cell.destroy();
    });
    eng::Runtime::current().with<NPCButton>([](NPCButton& cell) {
        if (cell.ID == kBtnAdRewardVideo) cell.destroy();
    });
}

void placePager(double bx, double by, int pageCount) {
    // The old pager goes even when no new one follows, or its arrows would stay under a grid of a
    // single page.
    eng::Runtime::current().with<ItemSelectPager>([](ItemSelectPager& pager) { pager.destroy(); });
    if (pageCount <= 1) return;
    ItemSelectPager* pager =
        eng::Runtime::current().create<ItemSelectPager>(bx + kPagerRight, by + kPagerDrop);
    pager->pageCount = pageCount;
}

void rememberSlot(const std::string& slot) {
    eng::Runtime::current().with<ItemSelectUI>([&](ItemSelectUI& ui) { ui.slotSelected = slot; });
    if (MainScreenUI* screen = eng::Runtime::current().first<MainScreenUI>()) screen->lastSlotSelected = slot;
}

void selectSlotCell(const std::string& slot) {
    eng::Runtime::current().with<ItemSelectButton>([&](ItemSelectButton& cell) {
        // In a slot cell ID holds the slot's name, in a grid cell an item id, so the type is
        // tested before the names are compared.
        if (cell.type == CellType::Slot) cell.selected = cell.ID == slot ? 1 : 0;
    });
}

void hideLogo(eng::Runtime& rt) {
    if (MainScreenLogo* logo = rt.first<MainScreenLogo>()) logo->visible = false;
}

// A pointer that went down this frame, in room coordinates: a touch, else the mouse.
bool pointerPress(eng::Runtime& rt, eng::Vec2& at) {
    const eng::Input& in = rt.input();
    // Of several touches that begin in one frame the lowest index wins, and the mouse is asked
    // only when there is none. On false `at` is left unwritten.
    for (int n = 0; n < eng::kTouchPoints; ++n) {
        if (!in.touchPressed(n)) continue;
        at = rt.windowToRoom(in.touchX(n), in.touchY(n));
        return true;
    }
    if (!in.mousePressed(eng::MouseButton::Left)) return false;
    at = rt.windowToRoom(in.mouseX(), in.mouseY());
    return true;
}

void showOutfitMenu() {
    const eng::View view = MenuView();
    MenuOutfit* menu =
        eng::Runtime::current().create<MenuOutfit>(view.x + view.w / 2, view.y + view.h + kBelowView);
    MenuAddButton(*menu, "BACK", 2)->ID = "btnBack";
    const Config* config = Singleton<Config>();
    if (!config || !config->mobile) return;
    Button* coins = MenuAddButton(*menu, "GET COINS!", kVideoIcon);
    coins->ID = kBtnAdRewardVideo;
    // Without a ready video the button is still added, but with another background and with
    // neither bounce nor speech bubble.
    if (!AdsHasRewardedVideo()) {
        coins->bg = 2;
        return;
    }
    coins->bounce = 1;
    Chat(*coins, kVideoOffer, kVideoOfferFrames);
}

}  // namespace

// ---------------------------------------------------------------- ItemSelectUI

void ItemSelectUI::onCreate() {
    if (const MainScreenUI* screen = rt().first<MainScreenUI>()) slotSelected = screen->lastSlotSelected;
    hideLogo(rt());
    alarm[0] = 2;
}

void ItemSelectUI::onAlarm(int n) {
    if (n == 0) setUp();
}

void ItemSelectUI::setUp() {
    PlayerFighter* hero = rt().first<PlayerFighter>();
    // Without a hero there is nothing to hang the ring on: no cells are made and hookTo stays
    // kNoone.
    if (!hero) return;
    hero->target = hero->id;
    for (const RingPlace& place : kRingPlaces) {
        const double a = place.degrees * std::numbers::pi / 180;
        // Room y grows downwards, so subtracting the sine puts these angles above the hero: 115
        // degrees has cosine -0.42 and sine 0.91, which lands up and to the left.
        ItemSelectButton* cell = rt().create<ItemSelectButton>(hero->basex + kButtonRing * std::cos(a),
                                                               hero->basey - kButtonRing * std::sin(a));
        cell->ID = place.slot;
        cell->slot = place.slot;
        cell->item = ItemGetById(ItemIdInSlotOfChar(*hero, place.slot));
        cell->available = 1;
        cell->owner = hero->id;
    }
    hookTo = hero->id;
    // With an empty slotSelected this returns 0 before building a grid, and the ring stands alone.
    ItemSelectSlot(hookTo, hero->id, slotSelected);
}

void ItemSelectUI::onDestroy() {
    // The pager is an instance of its own and would outlive the builder; the cells are left to
    // ItemSelectHideAll.
    rt().with<ItemSelectPager>([](ItemSelectPager& pager) { pager.destroy(); });
}

// ---------------------------------------------------------------- ItemSelectPager

void ItemSelectPager::onBeginStep() {
    // A pressed arrow jumps to scale 2 and loses 0.05 a frame, so it is back at 1 after about 20
    // frames; the maximum stops it from shrinking further.
    leftScale = std::max(1.0, leftScale - kArrowSettle);
    rightScale = std::max(1.0, rightScale - kArrowSettle);
    eng::Vec2 at;
    if (!pointerPress(rt(), at)) return;
    // The press area excludes its borders: for a pager at x 500 it runs from 356 to 644, and in
    // height from 48 above y to 64 below. A press exactly on x belongs to neither arrow and leaves
    // without a sound.
    if (at.x <= x - kPagerHalfWidth || at.x >= x + kPagerHalfWidth) return;
    if (at.y <= y - kPagerAbove || at.y >= y + kPagerBelow) return;
    if (at.x < x) {
        leftScale = kArrowPop;
        ItemChangePage(page - 1);
    } else if (at.x > x) {
        rightScale = kArrowPop;
        ItemChangePage(page + 1);
    } else {
        return;
    }
    PlaySound(kSoundClick);
    PlaySound(kSoundPage, 0.7);
}

void ItemSelectPager::onDraw() {
    eng::Draw& draw = rt().draw();
    const eng::SpriteId arrow = kSpritePagerArrow.id();
    // The negative horizontal scale mirrors the one arrow sprite for the left side; the popped
    // scale still applies to both axes.
    draw.sprite(arrow, 0, x - kArrowGap, y, -leftScale, leftScale);
    draw.sprite(arrow, 0, x + kArrowGap, y, rightScale, rightScale);
    draw.setFont(0);
    draw.setColor(eng::kWhite);
    draw.setHalign(eng::HAlign::Center);
    draw.setValign(eng::VAlign::Middle);
    draw.text(x, y, pageStr, kPageTextScale, kPageTextScale);
    // Alignment is state of the shared drawing object, so it is put back for whatever draws next.
    draw.setHalign(eng::HAlign::Left);
    draw.setValign(eng::VAlign::Top);
}

// ---------------------------------------------------------------- scripts

void MenuShowOutfitMenu() {
    eng::Runtime& rt = eng::Runtime::current();
    ItemsCheckUnlocks();
    MenusHideAll(rt);
    if (MainScreenLogo* logo = rt.first<MainScreenLogo>()) {
        logo->visible = false;
        // The logo is hidden, not destroyed, because showLogo made it the camera's track.
        // Returning to the main menu runs showLogo again, which sets these offsets back to 0 and
        // 128.
        logo->cameraFixX = kLogoFixX;
        logo->cameraFixY = kLogoFixY;
    }
    // With the bar gone, the next main menu builds a new one; showExperienceBar does nothing while
    // one exists.
    rt.with<WidgetXpBar>([](WidgetXpBar& bar) { bar.destroy(); });
    rt.create<ItemSelectUI>(0, 0);
    if (Camera* camera = Singleton<Camera>(rt)) camera->zoomTo = kOutfitZoom;
    showOutfitMenu();
}

int ItemSelectSlot(eng::InstanceId hookTo, eng::InstanceId character, const std::string& slot) {
    if (slot.empty()) return 0;
    eng::Runtime& rt = eng::Runtime::current();
    const std::vector<const Item*> candidates = candidatesFor(slot);
    // From here on hookTo takes the character's place entirely: the grid stands beside it and the
    // cells get it as owner.
    if (rt.exists(hookTo)) character = hookTo;
    const Character* dressed = rt.find<Character>(character);
    if (!dressed) return 0;
    // Clearing waits until the slot and the character are known to be valid, so a call that
    // returns 0 leaves the shown grid as it was.
    clearGrid();
    const eng::View& view = rt.view();
    const double bx = dressed->basex + kGridRight;
    // The grid follows the character sideways but the view vertically. With view.y 0 and a height
    // of 1080 the rows stand at 236, 364, 492 and 620, and the pager at 236 + 536 = 772.
    const double by = view.y + view.h / 2 - kGridRise;
    // Counts the fixed cells ahead of the items and serves as their column too: 0 on weapon slots,
    // 1 with the empty cell, 2 with the video cell as well.
    int placed = 0;
    if (!isWeaponSlot(slot)) {
        emptyCell(slot, character, cellPlace(bx, by, placed++, 0));
        if (AdsHasRewardedVideo()) videoCell(character, cellPlace(bx, by, placed++, 0));
    }
    const int count = static_cast<int>(candidates.size());
    // Rounds up, counting the fixed cells: 30 items and 2 fixed cells give (32 + 15) / 16 = 2
    // pages, one more item gives (33 + 15) / 16 = 3.
    const int pageCount = (count + placed + kPageCells - 1) / kPageCells;
    int column = placed, row = 0;
    for (int i = 0; i < count; ++i) {
        const int n = placed + i;
        // n is the place among all cells, fixed ones included. With 2 fixed cells, item 14 has n =
        // 16, so it opens page 1 in the corner; without this reset it would land in a fifth row.
        if (n % kPageCells == 0) column = row = 0;
        itemCell(*candidates[i], character, i, n / kPageCells, cellPlace(bx, by, column, row));
        if (++column == kColumns) {
            column = 0;
            ++row;
        }
    }
    rememberSlot(slot);
    placePager(bx, by, pageCount);
    selectSlotCell(slot);
    // Must come after placePager, since it writes the page text into the new pager; it also hides
    // the item cells of the later pages.
    ItemChangePage(0);
    return 1;
}

int ItemChangePage(int page) {
    if (ItemSelectPager* pager = eng::Runtime::current().first<ItemSelectPager>()) {
        // With 3 pages, page 3 becomes 0 and page -1 becomes 2. Without a pager the number is used
        // as given.
        if (page >= pager->pageCount) page = 0;
        if (page < 0) page = pager->pageCount - 1;
        pager->page = page;
        pager->pageStr = std::to_string(page + 1) + "/" + std::to_string(pager->pageCount);
    }
    eng::Runtime::current().with<ItemSelectButton>([page](ItemSelectButton& cell) {
        // Cells with paged 0 keep their visibility whatever the page.
        if (cell.paged) cell.visible = cell.page == page;
    });
    return 1;
}

void ItemSelect(eng::InstanceId character, std::string_view itemId, std::string_view slot) {
    eng::Runtime& rt = eng::Runtime::current();
    Character* ch = rt.find<Character>(character);
    if (!ch) return;
    const Item* item = nullptr;
    if (itemId != kItemNone) {
        item = ItemGetById(itemId);
        ItemEquip(*ch, item);
    } else {
        InventoryUnequipSlot(*ch, slot);
        // A character without HeroGear has no index to save under, so this save is passed over for
        // it.
        if (const HeroGear* gear = HeroGearOf(*ch)) InventorySave(gear->index);
    }
    rt.with<ItemSelectButton>([&](ItemSelectButton& cell) {
        if (cell.type != CellType::Slot || cell.ID != slot) return;
        // After a removal item is still null here, which empties the slot cell.
        cell.item = item;
        cell.alarm[0] = 1;
    });
}

void ItemSelectHideAll() {
    eng::Runtime& rt = eng::Runtime::current();
    rt.with<ItemSelectUI>([](ItemSelectUI& ui) { ui.destroy(); });
    rt.with<ItemSelectButton>([](ItemSelectButton& cell) { cell.destroy(); });
    rt.with<ItemSelectPager>([](ItemSelectPager& pager) { pager.destroy(); });
    // The bottom menu is only flagged to hide, while everything else here is destroyed. With no
    // outfit screen open, none of these loops finds anything, so the main menu can call this each
    // time.
    rt.with<MenuOutfit>([](MenuOutfit& menu) { menu.hide = 1; });
}
