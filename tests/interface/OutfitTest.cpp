// The outfit screen through the booted game: OUTFITS, the slot cells round the hero, the item grids with
// their pages, buying on the second tap, wearing, and what the settings file keeps across launches.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/Camera.hpp"
#include "core/Config.hpp"
#include "core/DrawHelpers.hpp"
#include "core/Game.hpp"
#include "core/InfoBar.hpp"
#include "core/Misc.hpp"
#include "core/Settings.hpp"
#include "core/Singletons.hpp"
#include "core/Stats.hpp"
#include "fighters/ChatBubble.hpp"
#include "fighters/Inventory.hpp"
#include "fighters/Npc.hpp"
#include "fighters/PlayerFighter.hpp"
#include "interface/Button.hpp"
#include "interface/ItemSelectUI.hpp"
#include "interface/MainScreenUI.hpp"
#include "interface/Menu.hpp"
#include "interface/NPCButton.hpp"
#include "interface/ShopItem.hpp"
#include "interface/Widgets.hpp"
#include "items/Coins.hpp"
#include "items/Items.hpp"
#include "services/Ads.hpp"
#include "support/TestWorld.hpp"

namespace {

// The outfit screen's builder waits two frames; the camera's zoom then eases in.
constexpr int kSettleFrames = 120;

// Turns a world position into window pixels: the offset into the view, as a share of the view's
// size, times the window's size. The view moves with the camera, so convert just before tapping
// and don't keep the result.
eng::Vec2 windowOf(eng::Runtime& rt, double x, double y) {
    const eng::View& v = rt.view();
    return {(x - v.x) / v.w * rt.windowWidth(), (y - v.y) / v.h * rt.windowHeight()};
}

// A tap at a window point, down for one frame and then up: a touch on a phone, else the mouse.
void tapWindow(TestWorld& world, eng::Vec2 w) {
    const bool phone = world.rt().platformInfo().mobile;
    if (phone)
        world.input().touchDown(0, w.x, w.y);
    else
        world.input().mouseDown(eng::MouseButton::Left, w.x, w.y);
    // Press and release need separate frames; without this step both would arrive in the same one.
    world.step();
    if (phone)
        world.input().touchUp(0, w.x, w.y);
    else
        world.input().mouseUp(eng::MouseButton::Left, w.x, w.y);
    world.step();
}

void tapAt(TestWorld& world, double x, double y) {
    tapWindow(world, windowOf(world.rt(), x, y));
}

// Finds a menu button by its exact caption and taps its centre. If several carry the caption, the
// last one met is used.
void clickButton(TestWorld& world, const std::string& caption) {
    Button* found = nullptr;
    for (Button& button : world.rt().each<Button>()) {
        if (button.text == caption) found = &button;
    }
    ASSERT_NE(found, nullptr) << caption;
    // Menu buttons are placed in menu units on the overlay, not in the world, so windowOf does not
    // fit. Position times MenuScale gives overlay units, and window size over overlay size turns
    // those into pixels. With a scale of 2 and a window as wide as the overlay, x = 100 lands on
    // pixel 200.
    const double k = MenuScale();
    tapWindow(world, {found->x * k * world.rt().windowWidth() / world.rt().overlayWidth(),
                      found->y * k * world.rt().windowHeight() / world.rt().overlayHeight()});
}

// Slot cells and item cells are the same class, so the type takes part in the search. Returns null
// if no such cell exists, for instance while another slot's grid is open.
ItemSelectButton* cell(eng::Runtime& rt, const std::string& id, CellType type = CellType::Item) {
    for (ItemSelectButton& c : rt.each<ItemSelectButton>()) {
        if (c.ID == id && c.type == type) return &c;
    }
    return nullptr;
}

// The cells of the page on show. Slot cells on the ring are not paged and stay out; cells of other
// pages exist too but are not visible.
std::vector<ItemSelectButton*> shownGridCells(eng::Runtime& rt) {
    std::vector<ItemSelectButton*> out;
    for (ItemSelectButton& c : rt.each<ItemSelectButton>()) {
        if (c.paged && c.visible) out.push_back(&c);
    }
    return out;
}

// Returns the text of a bubble that still stands over the speaker, or an empty string if there is
// none. Bubbles already hiding are ignored, so an answered question counts as silence.
std::string saidBy(eng::Runtime& rt, const eng::Instance& speaker) {
    std::string said;
    for (const ChatBubble& bubble : rt.each<ChatBubble>()) {
        if (bubble.owner == speaker.id && !bubble.hide) said = bubble.text;
    }
    return said;
}

// Reads the file as it stands at the call. Take a new one after each action, since an Ini opened
// earlier keeps its old values.
eng::Ini settingsFile(eng::Runtime& rt) {
    return eng::Ini(rt.files(), kSettingsFile);
}

class Outfit : public ::testing::Test {
  protected:
    // The world is built with the fixture, before SetUp, so a derived fixture has to choose its
    // platform through these options.
    explicit Outfit(TestWorld::Options options = {}) : world(options) {}
    void SetUp() override {
        world.step(TestWorld::kBootFrames);
        hero = rt().first<PlayerFighter>();
        ASSERT_NE(hero, nullptr);
    }
    eng::Runtime& rt() { return world.rt(); }
    // Returns once the camera is at rest; a tap aimed while the view still moves could miss its
    // cell.
    void openOutfits() {
        clickButton(world, "OUTFITS");
        world.step(kSettleFrames);
    }
    void tap(const ItemSelectButton& c) { tapAt(world, c.x, c.y); }
    void openSlot(const std::string& slot) {
        ItemSelectButton* slotCell = cell(rt(), slot, CellType::Slot);
        ASSERT_NE(slotCell, nullptr) << slot;
        tap(*slotCell);
        world.step(10);  // the new cells set themselves up and grow in
    }
    void setCoins(double coins) { StatTotalSet("coins", coins); }
    // Throws instead of returning null, so callers can use the reference directly; googletest
    // reports the exception as a failure and ends the test. The reference holds until the grid is
    // rebuilt.
    ItemSelectButton& itemCell(const std::string& id) {
        ItemSelectButton* c = cell(rt(), id);
        if (!c) throw std::runtime_error("no cell " + id);
        return *c;
    }

    TestWorld world;
    // Belongs to the runtime and is valid while the booted room lasts.
    PlayerFighter* hero = nullptr;
};

// ---------------------------------------------------------------- the screen

TEST_F(Outfit, OutfitsPutsFourSlotCellsOnARingRoundTheHeroAndBackLeaves) {
    openOutfits();
    const MainScreenLogo* logo = rt().first<MainScreenLogo>();
    ASSERT_NE(logo, nullptr);
    EXPECT_FALSE(logo->visible);
    EXPECT_DOUBLE_EQ(logo->cameraFixX, -128);
    EXPECT_DOUBLE_EQ(Singleton<Camera>()->zoomTo, 1.15);
    EXPECT_FALSE(rt().exists<WidgetXpBar>());
    EXPECT_EQ(hero->target, hero->id);

    // Angles run counterclockwise from the hero's right, and the sine is subtracted because y
    // grows downwards. Pants at 170 degrees: 164 * cos = -161.5 and 164 * sin = 28.5, so the cell
    // sits far left and slightly above the hero's base.
    const struct {
        const char* slot;
        double degrees;
    } ring[] = {{kSlotPants, 170}, {kSlotHead, 115}, {kSlotGlasses, 65}, {kSlotNeck, 10}};
    for (const auto& place : ring) {
        SCOPED_TRACE(place.slot);
        const ItemSelectButton* c = cell(rt(), place.slot, CellType::Slot);
        ASSERT_NE(c, nullptr);
        const double a = place.degrees * 3.14159265358979 / 180;
        EXPECT_NEAR(c->x, hero->basex + 164 * std::cos(a), 1e-6);
        EXPECT_NEAR(c->y, hero->basey - 164 * std::sin(a), 1e-6);
        EXPECT_EQ(c->owner, hero->id);
        EXPECT_NEAR(c->scale, 0.8, 1e-6);
    }
    // No grid until a slot is pressed in this visit of the room; a desktop has no GET COINS!.
    EXPECT_TRUE(shownGridCells(rt()).empty());
    bool coinsButton = false;
    for (const Button& b : rt().each<Button>())
        coinsButton = coinsButton || b.text == "GET COINS!";
    EXPECT_FALSE(coinsButton);

    clickButton(world, "BACK");
    // The cells and the screen's builder need some frames to go away, so the counts of 0 are
    // checked only after this wait.
    world.step(40);
    EXPECT_TRUE(rt().first<MainScreenLogo>()->visible);
    EXPECT_EQ(rt().count<ItemSelectButton>(), 0);
    EXPECT_EQ(rt().count<ItemSelectUI>(), 0);
    EXPECT_TRUE(rt().exists<WidgetXpBar>());
}

// The bar is made while the camera still eases back from the dressing screen; it stands centred once the
// view has settled, on a desktop and on a phone.
TEST(OutfitBack, TheExperienceBarStandsCentredUnderTheSettledView) {
    for (const bool phone : {false, true}) {
        SCOPED_TRACE(phone ? "phone" : "desktop");
        TestWorld world({.mobile = phone});
        world.step(TestWorld::kBootFrames);
        clickButton(world, "OUTFITS");
        world.step(kSettleFrames);
        clickButton(world, "BACK");
        // Three times the usual wait, because the camera has to ease all the way back before the
        // bar's place can be judged.
        world.step(3 * kSettleFrames);
        const WidgetXpBar* bar = world.rt().first<WidgetXpBar>();
        ASSERT_NE(bar, nullptr);
        const eng::View& view = world.rt().view();
        EXPECT_NEAR(bar->x, view.x + view.w / 2, 1);
    }
}

TEST_F(Outfit, ASlotCellOpensItsGridAndTheHeroTurnsHopsAndSwings) {
    openOutfits();
    const ItemSelectButton& headCell = *cell(rt(), kSlotHead, CellType::Slot);
    // Facing right at first makes the turn visible: the head cell sits at 115 degrees, about 69 to
    // the left of the hero's base, so the tap has to flip this to -1.
    hero->bdir = 1;
    tap(headCell);
    // Negative speed is upwards, so this is the hop.
    EXPECT_LT(hero->vSpeed, 0);
    EXPECT_EQ(hero->bdir, headCell.x < hero->x ? -1 : 1);
    world.step(10);
    EXPECT_EQ(cell(rt(), kSlotHead, CellType::Slot)->selected, 1);
    EXPECT_EQ(cell(rt(), kSlotPants, CellType::Slot)->selected, 0);
    // The slot is remembered on the screen's controller, which is what lets the grid come back
    // later in this test without a tap on the cell.
    EXPECT_EQ(rt().first<MainScreenUI>()->lastSlotSelected, kSlotHead);

    // The empty cell first, then the head items in catalogue order, four to a row.
    const ItemSelectButton& empty = itemCell(kItemNone);
    const ItemSelectButton& first = itemCell("santaHat");
    const ItemSelectButton& fourth = itemCell("hardhat");
    // Cells stand 128 apart. Counting from the empty cell as 0, santaHat is 1 and sits one column
    // on; hardhat is 4, and 4 / 4 = 1 with no remainder puts it in the first column of the second
    // row.
    EXPECT_NEAR(first.x - empty.x, 128, 1e-6);
    EXPECT_NEAR(fourth.x, empty.x, 1e-6);
    EXPECT_NEAR(fourth.y - empty.y, 128, 1e-6);
    EXPECT_NEAR(empty.x, hero->basex + 320, 1e-6);

    // Coming back to the screen in the same visit reopens that grid.
    clickButton(world, "BACK");
    world.step(40);
    // No slot is tapped this time, so the cells found below were opened by the screen itself.
    openOutfits();
    EXPECT_NE(cell(rt(), "santaHat"), nullptr);
    EXPECT_EQ(cell(rt(), kSlotHead, CellType::Slot)->selected, 1);
}

TEST_F(Outfit, PagesHoldSixteenCellsAndTheArrowsWrapBothWays) {
    openOutfits();
    // Ten cells fit on one page of sixteen, so no pager is made.
    openSlot(kSlotGlasses);
    EXPECT_FALSE(rt().exists<ItemSelectPager>());
    EXPECT_EQ(shownGridCells(rt()).size(), 10u);  // the empty cell and nine glasses

    openSlot(kSlotHead);  // the empty cell and 28 hats
    ItemSelectPager* pager = rt().first<ItemSelectPager>();
    ASSERT_NE(pager, nullptr);
    // 29 cells make a full page of 16 and a second one of 13. The page number counts from 0, while
    // the text shown counts from 1.
    EXPECT_EQ(pager->pageCount, 2);
    EXPECT_EQ(pager->pageStr, "1/2");
    EXPECT_EQ(shownGridCells(rt()).size(), 16u);

    // The presses build on each other, starting on page 0. The second +1 runs off the end and
    // wraps to 0, and the first -1 runs off the start and wraps to 1.
    const struct {
        double side;
        int page;
        std::size_t shown;
    } presses[] = {{+1, 1, 13}, {+1, 0, 16}, {-1, 1, 13}, {-1, 0, 16}};
    for (const auto& press : presses) {
        // The arrows sit 64 to either side of the pager's centre, so the sign of side picks one.
        tapAt(world, pager->x + 64 * press.side, pager->y);
        EXPECT_EQ(pager->page, press.page);
        EXPECT_EQ(shownGridCells(rt()).size(), press.shown);
    }
    EXPECT_EQ(pager->pageStr, "1/2");
}

TEST_F(Outfit, WeaponGridsHaveNeitherTheEmptyNorTheVideoCell) {
    openOutfits();
    // The ring has no weapon cell, so the grid is opened by calling the function that takes the
    // slot's name.
    ItemSelectSlot(eng::kNoone, hero->id, kSlotWeapon);
    EXPECT_EQ(cell(rt(), kItemNone), nullptr);
    ASSERT_NE(rt().first<ItemSelectPager>(), nullptr);
    // 24 weapons need 16 + 8 cells. One more cell would still make two pages, so the missing empty
    // cell has to be checked on its own above.
    EXPECT_EQ(rt().first<ItemSelectPager>()->pageCount, 2);  // 24 weapons
    EXPECT_EQ(shownGridCells(rt()).size(), 16u);
    EXPECT_EQ(ItemSelectSlot(eng::kNoone, hero->id, ""), 0);
}

class PhoneOutfit : public Outfit {
  protected:
    // Mobile and network are both switched on, as the tests of this fixture are about rewarded
    // videos on a phone.
    PhoneOutfit() : Outfit(TestWorld::Options{.mobile = true, .network = true}) {}
    void SetUp() override {
        Outfit::SetUp();
        // The base set-up has booted the world by now. The scripted ads go in before any test
        // opens the outfit screen, so the screen meets them and not what the boot had chosen.
        ads = std::make_shared<svc::ScriptedAds>(rt().async());
        Singleton<Config>()->sdks.ads = ads;
    }
    // Shared with the configuration: the game calls the same object that the tests steer and whose
    // list of calls they read.
    std::shared_ptr<svc::ScriptedAds> ads;
};

TEST_F(PhoneOutfit, WithAVideoReadyTheFirstPageHoldsTheEmptyCellTheVideoCellAndFourteenItems) {
    // Set before the screen opens, because both GET COINS! and the grid take their form from it
    // when they are made.
    ads->unityRewardedReady = true;
    openOutfits();
    Button* getCoins = nullptr;
    for (Button& b : rt().each<Button>()) {
        if (b.text == "GET COINS!") getCoins = &b;
    }
    ASSERT_NE(getCoins, nullptr);
    EXPECT_EQ(getCoins->bounce, 1);
    EXPECT_EQ(getCoins->bg, 0);

    openSlot(kSlotHead);
    NPCButton* video = rt().first<NPCButton>();
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(video->ID, "btnAdRewardVideo");
    EXPECT_NEAR(video->x - itemCell(kItemNone).x, 128, 1e-6);
    EXPECT_NEAR(itemCell("santaHat").x - video->x, 128, 1e-6);
    // No camp character is engaged on the main screen, so the cell makes no offer.
    EXPECT_EQ(saidBy(rt(), *video), "");
    // The video cell takes a place but is not of type Item, so it is left out of these counts.
    // Together they are 29, the empty cell and 28 hats.
    int firstPage = 0, secondPage = 0;
    for (const ItemSelectButton& c : rt().each<ItemSelectButton>()) {
        if (c.type != CellType::Item) continue;
        (c.page == 0 ? firstPage : secondPage) += 1;
    }
    EXPECT_EQ(firstPage, 15);  // the empty cell and 14 hats
    EXPECT_EQ(secondPage, 14);
    // Fifteen item cells and the video cell fill the page, so the video cell is paged like the
    // others.
    EXPECT_EQ(shownGridCells(rt()).size(), 16u);

    // On and bouncing as the menus' bouncing buttons do: its drawn size rides the shared oscillator.
    EXPECT_EQ(video->on, 1);
    // The check inside the loop would also pass if the oscillator stood still. The widest offset
    // shows that it moves: the most it can reach is 0.05, and passing 0.04 takes an oscillator
    // value above 0.8.
    double widest = 0;
    for (int frame = 0; frame < 40; ++frame) {
        world.step();
        EXPECT_NEAR(video->xscale, video->scale + 0.05 * MiscSin01(), 1e-9);
        widest = std::max(widest, std::abs(video->xscale - video->scale));
    }
    EXPECT_GT(widest, 0.04);

    // Released on, the video cell plays a rewarded video for coins.
    tapAt(world, video->x, video->y);
    // The tap merely starts the video, and the scripted ads record the call. Coins are a matter
    // for the finished event, which this test does not send.
    EXPECT_NE(std::find(ads->calls.begin(), ads->calls.end(), "unityShow rewardedVideo"), ads->calls.end())
        << ::testing::PrintToString(ads->calls);
}

// A video watched to its end pays 50 coins, and the grid's item cells take their looks from the new balance:
// what the coins now buy loses the unavailable background, a lock keeps it, the empty cell keeps its own.
TEST_F(PhoneOutfit, AWatchedVideoPaysFiftyCoinsAndWhatTheyBuyLooksAvailable) {
    ads->unityRewardedReady = true;
    // Twenty coins do not reach santaHat's 35, so its cell starts with the unavailable background;
    // 20 + 50 = 70 does.
    setCoins(20);
    openOutfits();
    openSlot(kSlotHead);
    ASSERT_EQ(itemCell("santaHat").bg, 1);
    const NPCButton* video = rt().first<NPCButton>();
    ASSERT_NE(video, nullptr);
    tapAt(world, video->x, video->y);
    // The scripted ads show nothing by themselves, so the test reports the end of the video in
    // their place. The frame after it lets the game handle the report.
    ads->fireUnityFinished("rewardedVideo", "COMPLETED");
    world.step();
    EXPECT_DOUBLE_EQ(StatTotal("coins").number(), 70);
    EXPECT_DOUBLE_EQ(settingsFile(rt()).readReal("stats", "coins", -1), 70);
    const InfoBar* bar = rt().first<InfoBar>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->text, "Oink! Awarded +50 coins!#Thank you for supporting the game!");
    int nowAffordable = 0;
    for (const ItemSelectButton& c : rt().each<ItemSelectButton>()) {
        if (c.type != CellType::Item) continue;
        SCOPED_TRACE(c.ID);
        // Expected backgrounds are 2 for the empty cell, 0 for what 70 coins buy and no lock
        // holds, and 1 for the rest.
        const bool buyable = c.price <= 70 && !c.locked;
        EXPECT_EQ(c.bg, c.ID == kItemNone ? 2 : (buyable ? 0 : 1));
        // Counts the cells whose look had to change, those priced from above 20 up to 70. Without
        // one of them the loop would prove nothing about the new balance.
        if (c.price > 20 && buyable) ++nowAffordable;
    }
    EXPECT_GT(nowAffordable, 0);
    EXPECT_EQ(itemCell("santaHat").available, 1);
    // Affordable now, it asks on the first tap and is bought on the second.
    tap(itemCell("santaHat"));
    tap(itemCell("santaHat"));
    EXPECT_EQ(ItemIdInSlotOfChar(*hero, kSlotHead), "santaHat");
    // 70 - 35 = 35: the question on the first tap cost nothing.
    EXPECT_DOUBLE_EQ(StatTotal("coins").number(), 35);
}

TEST_F(PhoneOutfit, TheVideoCellMakesItsOfferOncePerEngagedCampCharacter) {
    ads->unityRewardedReady = true;
    openOutfits();
    // Two characters are made by hand, one engaged and one not. Just the engaged one should be
    // marked in testValue as having had the offer.
    Npc* seller = rt().create<Npc>(hero->x - 200, hero->y);
    seller->engaged = 1;
    Npc* idle = rt().create<Npc>(hero->x - 300, hero->y);
    // The same grid is opened twice. The first time the offer is made and the seller's mark
    // becomes 1; the second time the mark is already there, so the cell stays silent and the mark
    // does not grow.
    const struct {
        bool offers;
        int sellerTold;
    } opens[] = {{true, 1}, {false, 1}};
    for (const auto& open : opens) {
        // Opening the grid anew also makes a new video cell, so its pointer is fetched again in
        // each round.
        ItemSelectSlot(eng::kNoone, hero->id, kSlotHead);
        const NPCButton* video = rt().first<NPCButton>();
        ASSERT_NE(video, nullptr);
        EXPECT_EQ(saidBy(rt(), *video), open.offers ? "Earn 50 coins#by watching an ad!" : "");
        EXPECT_EQ(seller->testValue, open.sellerTold);
        EXPECT_EQ(idle->testValue, 0);
        world.step(2);
    }
}

TEST_F(PhoneOutfit, WithoutAVideoGetCoinsIsGreyedAndTheGridHasNoVideoCell) {
    openOutfits();
    // A button that is missing altogether would pass this loop; it checks the background of the
    // one that is there.
    for (Button& b : rt().each<Button>()) {
        if (b.text == "GET COINS!") {
            EXPECT_EQ(b.bg, 2);
        }
    }
    openSlot(kSlotHead);
    EXPECT_FALSE(rt().exists<NPCButton>());
    // With no video cell between them, santaHat moves up to the place right after the empty cell.
    EXPECT_NEAR(itemCell("santaHat").x - itemCell(kItemNone).x, 128, 1e-6);
}

// ---------------------------------------------------------------- buying and wearing

TEST_F(Outfit, AFreeItemIsWornOnTheFirstTapAndTheEmptyCellTakesItOff) {
    openOutfits();
    openSlot(kSlotHead);
    ItemSelectButton& hobo = itemCell("itemHoboHat");
    // The price of 0 is why a single tap is enough below and no question is asked.
    EXPECT_EQ(hobo.price, 0);
    tap(hobo);
    EXPECT_EQ(ItemIdInSlotOfChar(*hero, kSlotHead), "itemHoboHat");
    EXPECT_EQ(hobo.selected, 1);
    EXPECT_EQ(saidBy(rt(), hobo), "");
    // Wearing is saved at once, without leaving the screen.
    EXPECT_EQ(settingsFile(rt()).readString("inventory", kSlotHead, ""), "itemHoboHat");
    // The slot cell on the ring takes over the worn item's icon on its next frame, not during the
    // tap.
    world.step();
    EXPECT_EQ(cell(rt(), kSlotHead, CellType::Slot)->icon, ItemGetById("itemHoboHat")->itemIcon);

    tap(itemCell(kItemNone));
    EXPECT_EQ(ItemIdInSlotOfChar(*hero, kSlotHead), kItemNone);
    EXPECT_EQ(hobo.selected, 0);
    // Taking an item off stores the empty item's id under the slot; the key is not removed.
    EXPECT_EQ(settingsFile(rt()).readString("inventory", kSlotHead, ""), kItemNone);
    world.step();
    EXPECT_EQ(cell(rt(), kSlotHead, CellType::Slot)->bg, 2);
}

TEST_F(Outfit, TheSecondTapBuysWritesTheStashAndTheBalanceAndWears) {
    // Forty coins cover the 35 for santaHat and leave 5, too few for a second purchase.
    setCoins(40);
    openOutfits();
    openSlot(kSlotHead);
    ItemSelectButton& santa = itemCell("santaHat");
    EXPECT_EQ(santa.price, 35);
    EXPECT_EQ(santa.available, 1);

    tap(santa);
    EXPECT_EQ(saidBy(rt(), santa), "Unlock this item#for 35 coins?");
    // The first tap just asks. The mark set here is what turns the next tap on the same cell into
    // a purchase.
    EXPECT_EQ(santa.confirmed, 1);
    EXPECT_EQ(ItemIdInSlotOfChar(*hero, kSlotHead), kItemNone);
    EXPECT_EQ(GlobalShopItemInStash("santaHat"), 0);

    tap(santa);
    // Opened after the purchase and read in one go: the balance, the ownership and the worn item
    // must all have reached the file by the end of the tap.
    const eng::Ini ini = settingsFile(rt());
    EXPECT_DOUBLE_EQ(ini.readReal("stats", "coins", -1), 5);
    EXPECT_DOUBLE_EQ(ini.readReal(kStashSection, "santaHat", 0), 1);
    EXPECT_EQ(ini.readString("inventory", kSlotHead, ""), "santaHat");
    EXPECT_DOUBLE_EQ(StatTotal("coins").number(), 5);
    // Without leading zeros here, whereas CoinsChange leaves "003" for a balance of 3.
    EXPECT_EQ(Singleton<Game>()->coinStr, "5");
    // An owned item costs nothing, so from now on the cell behaves like that of a free item.
    EXPECT_EQ(santa.price, 0);
    EXPECT_EQ(ItemIdInSlotOfChar(*hero, kSlotHead), "santaHat");
    EXPECT_EQ(saidBy(rt(), santa), "");
    // Outfit purchases lower the balance but are not added to this total.
    EXPECT_DOUBLE_EQ(StatTotal("coinsSpent").number(), 0);

    // What costs more than the 5 coins left turns unavailable; what is free stays as it was.
    for (const ItemSelectButton& c : rt().each<ItemSelectButton>()) {
        if (c.type != CellType::Item || c.ID == kItemNone) continue;
        SCOPED_TRACE(c.ID);
        // Locks play no part in this flag as expected here: it depends on the price alone, and a
        // lock shows in the background instead.
        EXPECT_EQ(c.available, c.price == 0 ? 1 : 0);
        if (c.price > 5) {
            EXPECT_EQ(c.bg, 1);
        }
    }
    // The catalogue's own record is never the one changed.
    EXPECT_EQ(ItemGetById("santaHat")->itemPrice, 35);
}

TEST_F(Outfit, RefusedTapsSayWhyAndChangeNothing) {
    setCoins(40);
    openOutfits();
    openSlot(kSlotHead);
    // A copy, since it is changed to capitals below: the bubble shows the catalogue's text in
    // upper case.
    std::string lockText = ItemGetById("itemPumpkinHat")->itemLockString;
    // With an empty text a silent cell would pass the comparison below, so the catalogue must
    // really supply a reason.
    ASSERT_FALSE(lockText.empty());
    std::transform(lockText.begin(), lockText.end(), lockText.begin(), ::toupper);
    // One refusal of each kind: policeHat costs 60 against 40 coins, and the pumpkin hat is held
    // by its lock.
    const struct {
        const char* id;
        std::string says;
    } cases[] = {{"policeHat", "Collect more coins!"}, {"itemPumpkinHat", lockText}};
    // A free item under lock shows the unavailable background.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        ItemSelectButton& refused = itemCell(c.id);
        EXPECT_EQ(refused.bg, 1);
        // The cell may lie on another page, and a tap can reach it only while its page is shown.
        ItemChangePage(refused.page);
        tap(refused);
        EXPECT_EQ(saidBy(rt(), refused), c.says);
        EXPECT_EQ(ItemIdInSlotOfChar(*hero, kSlotHead), kItemNone);
        EXPECT_DOUBLE_EQ(StatTotal("coins").number(), 40);
        // The whole section is missing, so not even an entry of 0 has been written for the refused
        // item.
        EXPECT_FALSE(settingsFile(rt()).hasSection(kStashSection));
    }
    // A purchase elsewhere does not open the lock.
    ItemChangePage(0);
    tap(itemCell("santaHat"));
    tap(itemCell("santaHat"));
    ASSERT_EQ(ItemIdInSlotOfChar(*hero, kSlotHead), "santaHat");
    // The pumpkin hat is looked up again for its page, as the purchase was made on the first one.
    ItemChangePage(itemCell("itemPumpkinHat").page);
    tap(itemCell("itemPumpkinHat"));
    EXPECT_EQ(saidBy(rt(), itemCell("itemPumpkinHat")), lockText);
    EXPECT_EQ(ItemIdInSlotOfChar(*hero, kSlotHead), "santaHat");
}

TEST_F(Outfit, TappingAnotherItemDropsTheFirstOnesConfirmation) {
    // Enough for either hat, at 35 and 40, so nothing in this test is refused for lack of coins.
    setCoins(100);
    openOutfits();
    openSlot(kSlotHead);
    ItemSelectButton& santa = itemCell("santaHat");
    ItemSelectButton& tophat = itemCell("tophat");
    tap(santa);
    tap(tophat);
    // A confirmation belongs to one cell at a time; tapping tophat takes it from santaHat and
    // selects tophat in its place.
    EXPECT_EQ(santa.confirmed, 0);
    EXPECT_EQ(santa.selected, 0);
    EXPECT_EQ(tophat.confirmed, 1);
    EXPECT_EQ(saidBy(rt(), tophat), "Unlock this item#for 40 coins?");
    tap(santa);
    // This is santaHat's second tap, yet it asks again instead of buying, because the tap in
    // between withdrew the first answer. The balance of 100 below confirms it.
    EXPECT_EQ(saidBy(rt(), santa), "Unlock this item#for 35 coins?");
    EXPECT_DOUBLE_EQ(StatTotal("coins").number(), 100);
    EXPECT_EQ(ItemIdInSlotOfChar(*hero, kSlotHead), kItemNone);
}

TEST_F(Outfit, OnlyAStashValueOfExactlyOneOwnsTheItem) {
    {
        // The entries are saved before the screen is opened, since the cells take their prices
        // from the stash when the grid is made.
        eng::Ini ini = settingsFile(rt());
        ini.writeReal(kStashSection, "santaHat", 1);
        ini.writeReal(kStashSection, "tophat", 2);
        ini.writeString(kStashSection, "policeHat", "yes");
        ini.writeReal(kStashSection, "hardhat", 0.5);
        ini.save();
    }
    // A price of 0 on the cell means owned, anything else is the catalogue's price. Neither 2, nor
    // a text, nor 0.5 counts as ownership, so a test for non-zero would be wrong here.
    const struct {
        const char* id;
        int price;
    } cases[] = {{"santaHat", 0}, {"tophat", 40}, {"policeHat", 60}, {"hardhat", 35}};
    openOutfits();
    openSlot(kSlotHead);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(itemCell(c.id).price, c.price);
        EXPECT_EQ(GlobalShopItemInStash(c.id), c.price == 0 ? 1 : 0);
    }
    // An item bought in an earlier launch is worn on the first tap, for nothing.
    tap(itemCell("santaHat"));
    EXPECT_EQ(ItemIdInSlotOfChar(*hero, kSlotHead), "santaHat");
    // No coins were set in this test, so the hat cannot have been paid for.
    EXPECT_DOUBLE_EQ(StatTotal("coins").number(), 0);
}

TEST(OutfitLaunches, ABoughtItemIsStillWornAfterARestartAndInTheNextRun) {
    // Declared outside the inner block so that the directory outlives the first world and hands
    // its files to the second.
    TempDir files;
    {
        // The block ends the first launch before the second begins. What the second knows then has
        // to come from the files.
        TestWorld first(TestWorld::Options{.dataDir = files.path()});
        first.step(TestWorld::kBootFrames);
        StatTotalSet("coins", 40);
        clickButton(first, "OUTFITS");
        first.step(kSettleFrames);
        tapAt(first, cell(first.rt(), kSlotHead, CellType::Slot)->x,
              cell(first.rt(), kSlotHead, CellType::Slot)->y);
        first.step(10);
        const ItemSelectButton* santa = cell(first.rt(), "santaHat");
        ASSERT_NE(santa, nullptr);
        tapAt(first, santa->x, santa->y);
        tapAt(first, santa->x, santa->y);
        ASSERT_EQ(ItemIdInSlotOfChar(*first.rt().first<PlayerFighter>(), kSlotHead), "santaHat");
    }
    TestWorld second(TestWorld::Options{.dataDir = files.path()});
    second.step(TestWorld::kBootFrames);
    // Checked before any screen is opened: the hero is dressed by the boot itself.
    EXPECT_EQ(ItemIdInSlotOfChar(*second.rt().first<PlayerFighter>(), kSlotHead), "santaHat");
    // 40 - 35 = 5, loaded from the file by the second launch.
    EXPECT_DOUBLE_EQ(StatTotal("coins").number(), 5);
    clickButton(second, "OUTFITS");
    second.step(kSettleFrames);
    const ItemSelectButton* slot = cell(second.rt(), kSlotHead, CellType::Slot);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->icon, ItemGetById("santaHat")->itemIcon);
    tapAt(second, slot->x, slot->y);
    second.step(10);
    // Ownership and the worn item are stored separately, so both are checked: the price of 0 comes
    // from the stash, the selection from what the hero wears.
    EXPECT_EQ(cell(second.rt(), "santaHat")->price, 0);
    EXPECT_EQ(cell(second.rt(), "santaHat")->selected, 1);

    second.runScript("0 start gsw_survival", TestWorld::kChangeFrames);
    // The run has a hero of its own, who must be fetched anew and dressed from the same inventory.
    // The check that dummy is 0 makes sure the main screen's figure was not picked up.
    const PlayerFighter* runner = second.rt().first<PlayerFighter>();
    ASSERT_NE(runner, nullptr);
    EXPECT_EQ(runner->dummy, 0);
    EXPECT_EQ(ItemIdInSlotOfChar(*runner, kSlotHead), "santaHat");
}

// ---------------------------------------------------------------- the wallet

TEST(Wallet, CoinsChangeAddsWholeCoinsNeverGoesBelowZeroAndWritesAtOnce) {
    TestWorld world;
    world.step(TestWorld::kBootFrames);
    StatTotalSet("coins", 10);
    // Each row goes on from the balance before it, and the sum is rounded down, not the amount. 10
    // + 7.9 = 17.9 gives 17; 12 - 0.5 = 11.5 gives 11, so half a coin spent costs a whole one; 11
    // - 50 stops at 0, and the 3 after it starts from there without a debt.
    const struct {
        double amount;
        double after;
    } cases[] = {{7.9, 17}, {-5, 12}, {-0.5, 11}, {-50, 0}, {3, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        CoinsChange(c.amount);
        EXPECT_DOUBLE_EQ(StatTotal("coins").number(), c.after);
        EXPECT_DOUBLE_EQ(settingsFile(world.rt()).readReal("stats", "coins", -1), c.after);
    }
    EXPECT_EQ(Singleton<Game>()->coinStr, "003");
    // CoinsChange touches the wallet alone: neither the run's coins nor the lifetime count of
    // collected coins moves, although some of the amounts were positive.
    EXPECT_DOUBLE_EQ(StatRun("coins").number(), 0);
    EXPECT_DOUBLE_EQ(StatTotal("coinsCollected").number(), 0);
}

TEST(Wallet, AnUnaffordablePurchaseWritesNothing) {
    TestWorld world;
    world.step(TestWorld::kBootFrames);
    // One coin below the price, then exactly the price further down, which pins the limit: a
    // balance equal to the price is enough.
    StatTotalSet("coins", 34);
    const Item& santa = *ItemGetById("santaHat");
    EXPECT_EQ(GlobalShopBuyItem(santa), 0);
    EXPECT_DOUBLE_EQ(StatTotal("coins").number(), 34);
    // The refusal comes before anything is written, so the stash section does not even exist.
    EXPECT_FALSE(settingsFile(world.rt()).hasSection(kStashSection));
    StatTotalSet("coins", 35);
    EXPECT_EQ(GlobalShopBuyItem(santa), 1);
    // The purchase saves the balance itself; no separate write is needed after it.
    EXPECT_DOUBLE_EQ(settingsFile(world.rt()).readReal("stats", "coins", -1), 0);
    EXPECT_EQ(GlobalShopItemInStash(santa), 1);
}

}  // namespace
