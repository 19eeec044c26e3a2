// The menu container and the button on their own: sliding, waiting for the curtain, hiding mid-slide,
// scrolling, the stars of a statistics panel, select-before buttons, callbacks and locks.
#include <gtest/gtest.h>

#include <vector>

#include "core/Rooms.hpp"
#include "core/Transition.hpp"
#include "fighters/ChatBubble.hpp"
#include "interface/Button.hpp"
#include "interface/ButtonActivated.hpp"
#include "interface/Menu.hpp"
#include "support/TestWorld.hpp"

namespace {

// gtest builds a new fixture for each test, so every test has its own world, already stepped
// through the boot frames by SetUp, and no menu, button or input carries over from one test to the
// next.
class MenuMechanics : public ::testing::Test {
  protected:
    void SetUp() override { world.step(TestWorld::kBootFrames); }
    eng::Runtime& rt() { return world.rt(); }
    TestWorld world;
};

TEST_F(MenuMechanics, BottomMenuRisesFromBelowTheViewAndStopsAboveItsBottom) {
    const eng::View view = MenuView();
    Menu* menu = MenuCreateBottom();
    EXPECT_EQ(menu->delay, 0);
    EXPECT_DOUBLE_EQ(menu->y, view.y + view.h + 128);
    world.step(40);
    const eng::View now = MenuView();  // the camera may still be easing its zoom
    // The menu starts 128 below the view's bottom edge and comes to rest 144 above it; the slack
    // of 2 allows for the end of the easing.
    EXPECT_NEAR(menu->y, now.y + now.h - 144, 2);
    EXPECT_EQ(menu->didAppear, 1);
}

TEST_F(MenuMechanics, MenuBuiltUnderTheCurtainWaitsFortyFiveFrames) {
    ASSERT_TRUE(TransitionToRoom(RoomMain));
    Menu* menu = MenuCreateBottom();
    const eng::InstanceId id = menu->id;
    const double start = menu->y;
    EXPECT_EQ(menu->delay, 45);
    world.step(10);  // before the curtain has closed and the room changes
    ASSERT_NE(rt().find<Menu>(id), nullptr);
    // The wait loses one frame per step, 45 - 10 = 35, and the menu must not move until it has run
    // out.
    EXPECT_EQ(menu->delay, 35);
    EXPECT_DOUBLE_EQ(menu->y, start);
}

TEST_F(MenuMechanics, MenuHiddenWhileSlidingInGoesWithItsButtons) {
    Menu* menu = MenuCreateBottom();
    // Ids are kept because the menu and its button are gone by the end, when their pointers could
    // no longer be read.
    const eng::InstanceId menuId = menu->id;
    const eng::InstanceId buttonId = MenuAddButton(*menu, "X", 0)->id;
    world.step(5);
    menu->hide = 1;
    world.step(10);
    EXPECT_TRUE(rt().exists(buttonId)) << "it turns round and slides out first";
    world.step(30);
    EXPECT_FALSE(rt().exists(menuId));
    EXPECT_FALSE(rt().exists(buttonId));
}

TEST_F(MenuMechanics, WheelScrollsWithinTheRangeOnly) {
    Menu* panel = rt().create<Menu>(0, 0);
    panel->animation = 1;
    panel->scrollable = 1;
    const auto wheel = [&](int steps) {
        // One notch per frame. A notch moves the target by 64 and the result is held between
        // -maxOff and 0: three down would give -192 but stop at -100, one up gives -36, five more
        // stop at 0.
        for (int i = 0; i < std::abs(steps); ++i) {
            world.input().wheel(steps > 0 ? 1 : -1);
            world.step();
        }
    };
    wheel(-3);
    EXPECT_DOUBLE_EQ(panel->targetOffset, 0) << "no range, no scrolling";
    panel->maxOff = 100;
    wheel(-3);
    EXPECT_DOUBLE_EQ(panel->targetOffset, -100);
    wheel(1);
    EXPECT_DOUBLE_EQ(panel->targetOffset, -36);
    wheel(5);
    EXPECT_DOUBLE_EQ(panel->targetOffset, 0);
    EXPECT_LT(panel->listOffset, 0) << "the rows ease toward the offset";
}

TEST_F(MenuMechanics, StarsOfBestRowsLightTwentyFramesApartFromTheArrival) {
    const eng::View view = MenuView();
    auto* panel = rt().create<MenuStats>(view.x + view.w + 512, view.y);
    panel->animation = 1;
    panel->valign = 0;
    const ValueMap run{{"a", 5}, {"b", 7}, {"c", 9}};
    for (const char* key : {"a", "b", "c"})
        MenuAddStatsItem(*panel, run, key, 1);
    std::vector<MenuStatsItem*> rows;
    for (eng::InstanceId id : panel->items)
        rows.push_back(rt().find<MenuStatsItem>(id));
    ASSERT_EQ(rows.size(), 3u);
    // -1 stands for "not seen yet", so each entry keeps the first frame on which its star was lit.
    // With an arrival on frame 30 the stars are due on 30, 50 and 70.
    std::vector<long> lit(3, -1);
    long arrival = -1;
    for (long f = 0; f < 200; ++f) {
        world.step();
        if (arrival < 0 && panel->didAppear) arrival = f;
        for (int i = 0; i < 3; ++i)
            if (lit[i] < 0 && rows[i]->star) lit[i] = f;
    }
    // Without this check a panel that never arrived would satisfy the first comparison below with
    // -1 on both sides.
    ASSERT_GE(arrival, 0);
    EXPECT_EQ(lit[0], arrival);
    EXPECT_EQ(lit[1], arrival + 20);
    EXPECT_EQ(lit[2], arrival + 40);
}

TEST_F(MenuMechanics, SelectBeforeButtonsSelectFirstAndTakeTheBounceFromOthers) {
    std::vector<std::string> selected, started;
    const auto make = [&](const char* value) {
        Button* b = rt().create<Button>(0, 0);
        b->selectBefore = 1;
        b->value = value;
        b->onSelect = [&](const Value& v) { selected.push_back(v.text()); };
        b->callback = [&](const Value& v) { started.push_back(v.text()); };
        return b;
    };
    Button* a = make("a");
    Button* b = make("b");
    // The first press of a button only selects it. Pressing b takes the selection and the bounce
    // from a, and the second press of b runs its callback without calling onSelect again.
    ButtonActivated(*a);
    ButtonActivated(*b);
    EXPECT_EQ(a->selected, 0);
    EXPECT_EQ(a->bounce, 0);
    EXPECT_EQ(b->selected, 1);
    EXPECT_EQ(b->bounce, 1);
    EXPECT_DOUBLE_EQ(b->iconRotate, 360);
    ButtonActivated(*b);
    EXPECT_EQ(selected, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(started, (std::vector<std::string>{"b"}));
}

TEST_F(MenuMechanics, CallbackButtonsNeverReachTheIdTable) {
    Button* b = rt().create<Button>(0, 0);
    // This ID has an action of its own, so the test shows that a callback takes its place instead
    // of running beside it.
    b->ID = "btnBack";
    int runs = 0;
    b->callback = [&](const Value&) { ++runs; };
    ButtonActivated(*b);
    world.step(10);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(rt().exists<RoomTransition>()) << "the back action would have quit";
}

TEST_F(MenuMechanics, LockedButtonsSpeakAndRefuseInactiveOnesStayStill) {
    // The first pass shakes the button and the second does not, yet both must show the message and
    // keep the callback from running.
    for (int active : {1, 0}) {
        Button* b = rt().create<Button>(0, 0);
        b->locked = 1;
        b->active = active;
        b->lockedMsg = "Locked!";
        int runs = 0;
        b->callback = [&](const Value&) { ++runs; };
        b->press();
        EXPECT_EQ(runs, 0);
        EXPECT_EQ(b->shake, active ? 10 : 0);
        ChatBubble* bubble = nullptr;
        // Matched by owner, since the bubble from the first pass may still be there during the
        // second.
        for (ChatBubble& c : rt().each<ChatBubble>())
            if (c.owner == b->id) bubble = &c;
        ASSERT_NE(bubble, nullptr) << active;
        EXPECT_EQ(bubble->text, "Locked!");
    }
}

}  // namespace
