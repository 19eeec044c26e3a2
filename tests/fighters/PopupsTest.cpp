// Feedback over the game: the info bar's show and hide, the floating numbers' phases and colours, coins
// credited as their text ends, and the unlock plates' queue.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/DrawHelpers.hpp"
#include "core/InfoBar.hpp"
#include "core/Rooms.hpp"
#include "core/Stats.hpp"
#include "fighters/Character.hpp"
#include "fighters/Popups.hpp"
#include "items/Items.hpp"
#include "support/Figure.hpp"
#include "support/TestWorld.hpp"

namespace {

// An empty object type: the info bar tests pass its instances as the caller, so that two calls can
// come from the same one.
class Caller : public eng::Object<Caller> {};

// A launch with nothing booted: the feedback objects on their own.
class PopupsTest : public ::testing::Test {
  protected:
    eng::Runtime& rt() { return world.rt(); }
    // The figure takes no part beyond being hit: its isPlayer flag, 0 for an enemy and 1 for a
    // hero, picks the colour PopDamage gives the number.
    Figure* figure(int isPlayer = 0) {
        Figure* f = rt().create<Figure>(400, 300);
        f->isPlayer = isPlayer;
        return f;
    }
    // Keeps the last text the walk meets, so it relies on each() visiting in creation order; null
    // when there is no text.
    PopDmgText* newest() {
        PopDmgText* last = nullptr;
        for (PopDmgText& t : rt().each<PopDmgText>())
            last = &t;
        return last;
    }
    // Oldest first, by the same order of creation: after a second bar is shown, index 0 is the old
    // one and index 1 the new.
    std::vector<InfoBar*> bars() {
        std::vector<InfoBar*> all;
        for (InfoBar& b : rt().each<InfoBar>())
            all.push_back(&b);
        return all;
    }

    TestWorld world{TestWorld::Options{.boot = false}};
};

// Each case counts steps until its text is gone and records the largest scale seen on the way. For
// damage that is 3 + 15 + 1 = 19 frames and a peak of 0.7 + 4 * 0.2 = 1.5.
TEST_F(PopupsTest, FloatingTextsGrowHoldAndEndByTheirFrames) {
    Figure* enemy = figure();
    const struct {
        const char* what;
        std::function<PopDmgText*()> make;
        int frames;   // steps until it is gone: growth, hold, then the end
        double peak;  // an end pop adds 0.2 in each of the last 4 held frames
    } cases[] = {
        {"damage", [&] { return PopDamage(*enemy, 12.6, false); }, 3 + 15 + 1, 0.7 + 0.8},
        {"critical", [&] { return PopDamage(*enemy, 5, true), newest(); }, 5 + 15 + 1, 0.9},
        {"coins", [&] { return PopCoins(0, 0, 5), newest(); }, 9 + 30 + 1, 0.95 + 0.8},
        {"announcement", [] { return PopUnlock("DAMAGE BOOST! (2MIN)"); }, 7 + 300 + 1, 1.1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the previous case may have left, so that each case starts without texts.
        rt().with<PopDmgText>([](PopDmgText& t) { t.destroy(); });
        PopDmgText* text = c.make();
        ASSERT_NE(text, nullptr);
        EXPECT_FALSE(text->visible) << "invisible in the frame it is set up in";
        // The text destroys itself during a step, so the loop looks it up by id each time and
        // never reads the old pointer.
        const eng::InstanceId id = text->id;
        int frames = 0;
        double peak = 0;
        // The limit turns a text that never ends into a failed count instead of an endless loop.
        while (rt().exists(id) && frames < 1000) {
            world.step();
            ++frames;
            if (const auto* alive = rt().find<PopDmgText>(id)) peak = std::max(peak, alive->scale);
        }
        EXPECT_EQ(frames, c.frames);
        EXPECT_NEAR(peak, c.peak, 1e-6);
    }
}

TEST_F(PopupsTest, NumbersRiseAndCentreOnWhereTheyPopped) {
    PopCoins(500, 300, 7);
    PopDmgText* text = newest();
    world.step(2);
    EXPECT_NEAR(text->x, 500 - DrawNumberWidth("+7", 0.7) / 2, 1e-9)
        << "centred from its second visible frame";
    world.step(28);
    EXPECT_NEAR(300 - text->y, 87, 1e-6) << "about 87 pixels over its first 30 frames";
    // 2 + 28 + 9 = 39 frames, one short of the 40 a coin text lives, so the pointer can still be
    // read.
    world.step(9);
    EXPECT_NEAR(text->y, 300 - 87, 1e-6) << "then it stays";
}

TEST_F(PopupsTest, DamageNumbersRoundAndColourByWhoIsHit) {
    Figure* enemy = figure();
    Figure* hero = figure(1);
    // 0.4 rounds to 0, and a hit of 0 makes no number, so null comes back even for a critical.
    EXPECT_EQ(PopDamage(*enemy, 0.4, true), nullptr);
    EXPECT_EQ(newest(), nullptr) << "not even the critical word";

    PopDmgText* number = PopDamage(*enemy, 12.6, false);
    EXPECT_EQ(number->txt, "13");
    EXPECT_EQ(number->strokeColor, eng::makeColor(141, 211, 95));
    EXPECT_EQ(number->depth, -999);
    EXPECT_EQ(PopDamage(*hero, 3, false)->strokeColor, eng::makeColor(211, 95, 95));
    // A hero that can't be hurt gets a grey number in place of the red one, though the amount is
    // the same 3.
    hero->canGetHurt = 0;
    EXPECT_EQ(PopDamage(*hero, 3, false)->strokeColor, eng::makeColor(128, 128, 128));

    number = PopDamage(*enemy, 20, true);
    PopDmgText* word = newest();
    ASSERT_NE(word, number);
    EXPECT_EQ(word->txt, "CRITICAL");
    EXPECT_EQ(word->stroked, 1);
    EXPECT_EQ(word->pop, 0);
    EXPECT_EQ(word->strokeColor, eng::makeColor(255, 204, 0));
    // y grows downward, so a positive difference puts the word 42 pixels above its number.
    EXPECT_DOUBLE_EQ(number->y - word->y, 42);
}

// Coins are credited as their text ends, and only in the game room.
TEST(PopCoinsCredit, FortyFramesAfterTheDropInTheGameRoomOnly) {
    TestWorld world;
    world.step(120);
    ASSERT_EQ(world.rt().room(), RoomMain);
    const double before = StatTotal("coins").number();
    PopCoins(100, 100, 6);
    // 60 frames outlast the text's 40, so its end has passed by the time the total is compared.
    world.step(60);
    EXPECT_DOUBLE_EQ(StatTotal("coins").number(), before) << "the main room's text credits nothing";

    world.runScript("0 start gsw_survival", 80);
    ASSERT_EQ(world.rt().room(), RoomGame);
    const double inRun = StatTotal("coins").number();
    // The fraction is not credited: 6.5 adds 6 to both the lasting total and the run's own count.
    PopCoins(100, 100, 6.5);
    // Stops one frame before the end; the single step after it is frame 40, where the credit
    // falls.
    world.step(39);
    EXPECT_DOUBLE_EQ(StatTotal("coins").number(), inRun);
    world.step();
    EXPECT_DOUBLE_EQ(StatTotal("coins").number(), inRun + 6);
    EXPECT_DOUBLE_EQ(StatRun("coinsCollected").number(), 6);
}

TEST_F(PopupsTest, UnlockPlatesQueueNinetyFramesApart) {
    // The fixture boots nothing, so the items are set up here before they are looked up by id.
    ItemsInit();
    std::vector<const Item*> items;
    for (const char* id : {"weaponRevolver", "weaponUzi", "weaponBeeCannon"})
        items.push_back(ItemGetById(id));
    PopUnlocks(items);
    std::vector<PopupUnlock*> plates;
    for (PopupUnlock& p : rt().each<PopupUnlock>())
        plates.push_back(&p);
    ASSERT_EQ(plates.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // Delays of 0, 90 and 180 frames.
        EXPECT_EQ(plates[i]->delay, 90 * i);
        EXPECT_EQ(plates[i]->depth, -i) << "the first in front";
        EXPECT_EQ(plates[i]->title, items[i]->itemTitle);
    }
    // The second plate's delay is just used up after 90 steps and it moves on the 91st, while the
    // third has 89 frames still to wait.
    world.step(90);
    EXPECT_DOUBLE_EQ(plates[1]->yOff, -128) << "the second still waits";
    EXPECT_GT(plates[0]->yOff, 0);
    world.step();
    EXPECT_GT(plates[1]->yOff, -128);
    EXPECT_DOUBLE_EQ(plates[2]->yOff, -128);
}

TEST_F(PopupsTest, UnlockPlateArrivesHoldsAndLeaves) {
    ItemsInit();
    PopUnlocks({ItemGetById("weaponRevolver")});
    PopupUnlock* plate = rt().first<PopupUnlock>();
    const eng::InstanceId id = plate->id;
    int frames = 0;
    // The bump marks the arrival, so the 70 held frames below are counted from here, however long
    // the slide in takes.
    while (!plate->iconBumped && frames < 200) {
        world.step();
        ++frames;
    }
    ASSERT_EQ(plate->iconBumped, 1);
    EXPECT_GT(plate->iconScale, 1.4) << "the icon bumps on arrival";
    EXPECT_EQ(plate->tShake, 14) << "the shake counts down in its arrival frame";
    // Taken while the plate exists, since its field can't be read once the plate is gone.
    const eng::InstanceId ring = plate->parts;
    ASSERT_TRUE(rt().exists(ring));
    world.step(70);
    EXPECT_EQ(plate->hide, 1) << "leaves after its 70 held frames";
    while (rt().exists(id) && frames < 600) {
        world.step();
        ++frames;
    }
    EXPECT_FALSE(rt().exists(id));
    EXPECT_FALSE(rt().exists(ring)) << "its ring goes with it";
}

TEST_F(PopupsTest, InfoBarShowsCountsDownAndHides) {
    Caller* sign = rt().create<Caller>(0, 0);
    InfoBarShow("TAP BUTTONS to select your weapons!", 10, sign);
    InfoBar* bar = rt().first<InfoBar>();
    world.step(9);
    EXPECT_EQ(bar->hide, 0);
    EXPECT_LT(bar->offset, 128) << "it slides up into view";
    // Nine of the ten frames are spent. A repeat that restarted the countdown would leave 10 here,
    // not 1, and the next step would not hide the bar.
    InfoBarShow("TAP BUTTONS to select your weapons!", 10, sign);
    EXPECT_EQ(bars().size(), 1u) << "the same caller and text create nothing";
    EXPECT_EQ(bar->time, 1) << "and keep their own countdown";
    world.step();
    EXPECT_EQ(bar->hide, 1);
    const eng::InstanceId id = bar->id;
    int frames = 0;
    while (rt().exists(id) && frames < 500) {
        world.step();
        ++frames;
    }
    EXPECT_FALSE(rt().exists(id)) << "it fades and slides down, then goes";
    // Hiding only starts the way out: the bar lives on for more than 10 frames before it is
    // destroyed.
    EXPECT_GT(frames, 10);

    InfoBarShow("Thank you for sharing!", 0, sign);
    world.step(400);
    ASSERT_EQ(bars().size(), 1u) << "0 frames stays until another bar is shown";
    // Fetched before the next call; the pointer stays good because a replaced bar is only told to
    // hide and is still there right after.
    InfoBar* old = bars()[0];
    InfoBarShow("Invalid enemy set", 60);
    ASSERT_EQ(bars().size(), 2u);
    EXPECT_EQ(old->hide, 1);
    EXPECT_EQ(old->depth, 1) << "the old bar moves behind the new one";
    EXPECT_EQ(bars()[1]->hide, 0);
}

// Unlike the plain bar above, a repeated prompt gets its full time again: 60 frames of calls with
// a time of 15 leave one bar, still showing.
TEST_F(PopupsTest, PromptShownEveryStepStaysThenHidesFifteenFramesLater) {
    Caller* door = rt().create<Caller>(0, 0);
    for (int i = 0; i < 60; ++i) {
        InfoBarShowWithIcon("Tap to enter", eng::kNoSprite, 0, 15, door);
        world.step();
    }
    ASSERT_EQ(bars().size(), 1u);
    InfoBar* bar = bars()[0];
    EXPECT_EQ(bar->hide, 0);
    // The loop steps after its last call, which leaves 14 of the 15 frames; 13 more leave one, and
    // the next step hides the bar.
    world.step(13);
    EXPECT_EQ(bar->hide, 0) << "the last call's frame counted one of its 15";
    world.step();
    EXPECT_EQ(bar->hide, 1);
}

}  // namespace
