// Control schemes and their switching, taps and swipes on each half of the window, the swipe threshold and
// the key log behind double taps.
#include "fighters/Controls.hpp"

#include <gtest/gtest.h>

#include <string>

#include "core/Game.hpp"
#include "core/Rooms.hpp"
#include "core/Singletons.hpp"
#include "fighters/PlayerFighter.hpp"
#include "support/TestWorld.hpp"
#include "world/LevelControl.hpp"

namespace {

using eng::Key;

// Gives each test a started survival run with one hero ready to take input. The hero is the game's
// first player, or a new one if the run has none yet.
class Controls : public ::testing::Test {
  protected:
    void SetUp() override {
        world.startRun("gsw_survival");
        ASSERT_EQ(world.rt().room(), RoomGame);
        hero = world.rt().find<PlayerFighter>(Singleton<Game>()->player[0]);
        if (!hero) hero = world.rt().create<PlayerFighter>(512, 320);
        if (LevelControl* control = Singleton<LevelControl>()) control->spawnHold = 1;
        world.step(40);
        // Presses are tested from the first frame on, so the hero's control delay must have run
        // out during the 40 steps above.
        ASSERT_EQ(hero->controlDelay, 0);
    }
    TestWorld world;
    PlayerFighter* hero = nullptr;
};

TEST_F(Controls, ALoneHeroSwitchesSchemesAndLosesThatFrame) {
    ASSERT_EQ(hero->controls, kSchemeArrows);
    // The hero starts on the arrows, so this press only moves it to the other scheme. The same key
    // has to be pressed again, a frame later, before it jumps.
    world.tapKey(Key::W);
    EXPECT_EQ(hero->controls, kSchemeWasd);
    EXPECT_EQ(hero->jumpCount, 0) << "the switching press does nothing else";
    world.step();
    world.tapKey(Key::W);
    EXPECT_EQ(hero->jumpCount, 1) << "W now jumps";
    world.step(60);
    const int facing = hero->bdir;
    // The arrow opposite to the present facing is chosen, because only that one would show an
    // unwanted turn.
    world.tapKey(facing > 0 ? Key::Left : Key::Right);
    EXPECT_EQ(hero->controls, kSchemeArrows);
    EXPECT_EQ(hero->bdir, facing) << "the switching arrow does not turn the hero";
}

TEST_F(Controls, TheNumpadSchemeReadsTheKeypad) {
    SchemeKeys keys{};
    ASSERT_TRUE(ControlSchemeKeys(kSchemeNumpad, keys));
    EXPECT_EQ(keys.left, Key::Keypad4);
    EXPECT_EQ(keys.right, Key::Keypad6);
    EXPECT_EQ(keys.up, Key::Keypad8);
    EXPECT_EQ(keys.down, Key::Keypad5);
    // A gamepad has no keyboard keys to report, so the lookup returns false and the caller must
    // check the result before using the keys.
    EXPECT_FALSE(ControlSchemeKeys(kSchemeGamepad, keys));
}

// Window 1280 wide: x 200 is the left half, 1000 the right (below the pause corner's band).
TEST_F(Controls, ATapPressesTheHalfItLandsOnAndEndsAsATap) {
    struct Case {
        int x;
        int facing;
        TutorialInputCode tapCode;
        const char* how;
    };
    constexpr TutorialInputCode kLeft = TutorialInputCode::TapLeft, kRight = TutorialInputCode::TapRight;
    for (const Case c : {Case{200, -1, kLeft, "mouse"}, Case{1000, 1, kRight, "mouse"},
                         Case{200, -1, kLeft, "touch"}, Case{1000, 1, kRight, "touch"}}) {
        const std::string at = std::to_string(c.x) + " 400";
        // The first number of a script line is the frame it happens in, counted from the start of
        // the script, and the second argument of runScript is how many frames to run. Touch lines
        // also carry a finger number.
        const std::string down =
            std::string(c.how) == "mouse" ? "0 mouse down " + at : "0 touch down 0 " + at;
        const std::string up = std::string(c.how) == "mouse" ? "0 mouse up " + at : "0 touch up 0 " + at;
        world.runScript(down, 1);
        EXPECT_EQ(hero->mPress, 1) << c.how << " " << c.x;
        EXPECT_EQ(hero->bdir, c.facing) << c.how << " " << c.x;
        // The press is reported through input while the pointer is down; inputAct receives the tap
        // code only on release, when it is known that no swipe came of it.
        EXPECT_EQ(hero->input, c.facing < 0 ? InputCode::Left : InputCode::Right)
            << "a tap is a left or right press on a desktop";
        world.runScript(up, 1);
        EXPECT_EQ(hero->inputAct, c.tapCode) << c.how << " " << c.x;
        // Sixty frames keep the cases apart, well over the twelve within which two presses would
        // count as a double tap.
        world.step(60);
    }
}

TEST_F(Controls, ASwipeFiresOncePerTouchAndTowardTheMiddleIsBackAndBack) {
    struct Case {
        int from, to;
        int leftSwipe, rightSwipe, backAndBack;
        TutorialInputCode code;
    };
    constexpr TutorialInputCode kLeft = TutorialInputCode::SwipeLeft, kRight = TutorialInputCode::SwipeRight;
    // With the middle at 640, a move from 200 to 300 starts in the left half and heads inward, so
    // it is a right swipe and also back and back. From 1000 to 1100 it heads outward and is a
    // plain right swipe.
    for (const Case c : {Case{200, 300, 0, 1, 1, kRight}, Case{1000, 1100, 0, 1, 0, kRight},
                         Case{1000, 900, 1, 0, 1, kLeft}, Case{300, 200, 1, 0, 0, kLeft}}) {
        const std::string y = " 400";
        world.runScript("0 touch down 0 " + std::to_string(c.from) + y, 1);
        world.runScript("0 touch move 0 " + std::to_string(c.to) + y, 1);
        EXPECT_EQ(hero->leftSwipe, c.leftSwipe) << c.from << "->" << c.to;
        EXPECT_EQ(hero->rightSwipe, c.rightSwipe) << c.from << "->" << c.to;
        EXPECT_EQ(hero->backAndBack, c.backAndBack) << c.from << "->" << c.to;
        EXPECT_EQ(hero->inputAct, c.code) << c.from << "->" << c.to;
        // Moves the finger on by the same distance again, for example 200 to 300 to 400. That is
        // far enough for a swipe, so only the rule of one swipe per touch keeps it from firing.
        world.runScript("0 touch move 0 " + std::to_string(2 * c.to - c.from) + y, 1);
        EXPECT_EQ(hero->leftSwipe + hero->rightSwipe, 0) << "a second flick needs a new touch";
        world.runScript("0 touch up 0 " + std::to_string(2 * c.to - c.from) + y, 1);
        EXPECT_NE(hero->inputAct, TutorialInputCode::TapLeft) << "a swiped touch is no tap";
        EXPECT_NE(hero->inputAct, TutorialInputCode::TapRight) << "a swiped touch is no tap";
        world.step(60);
    }
}

TEST_F(Controls, ASlowDragUpOrDownCountsOnRelease) {
    // The finger climbs 10 pixels a frame, too slow to fire while it is down. The release is
    // judged by the whole way from the start of the touch, 400 - 370 = 30.
    world.runScript(
        "0 touch down 0 600 400\n1 touch move 0 600 390\n2 touch move 0 600 380\n3 touch move 0 600 370", 4);
    EXPECT_EQ(hero->upPress, 0) << "never more than the threshold in one frame";
    world.runScript("0 touch up 0 600 370", 1);
    EXPECT_EQ(hero->upPress, 1);
    EXPECT_EQ(hero->input, InputCode::Up);
}

TEST_F(Controls, TheSwipeThresholdFollowsTheDisplayDensity) {
    // The threshold grows in step with the density at a fifth of the dots per inch: 160 gives 32,
    // and 96 gives 19.2, kept as the whole number 19.
    for (const auto& [dpi, sense] : {std::pair{160.0, 32}, std::pair{96.0, 19}}) {
        world.input().setDpi(dpi);
        ControlsSwipeInit(*hero);
        EXPECT_EQ(hero->swipeSense, sense) << dpi;
    }
}

TEST_F(Controls, ATapInThePauseCornerPauses) {
    const eng::Vec2 corner{world.rt().windowWidth() - 20.0, 20.0};
    world.runScript("0 mouse down " + std::to_string(int(corner.x)) + " " + std::to_string(int(corner.y)), 1);
    EXPECT_TRUE(GamePaused());
    // The corner lies in the right half, yet the tap is used up by the pause and does not reach
    // the hero as a right press. The pointer press itself is still recorded.
    EXPECT_EQ(hero->rightPress, 0);
    EXPECT_EQ(hero->mPress, 1);
}

TEST_F(Controls, TheKeyLogTellsADoubleTapBelowTwelveFrames) {
    for (const auto& [gap, twice] : {std::pair{11, true}, std::pair{12, false}}) {
        // Lets the entries of the previous round grow too old to pair with the ones logged below.
        world.step(20);
        ControlsKeyLog(*hero, 2);
        world.step(gap);
        ControlsKeyLog(*hero, 2);
        EXPECT_EQ(ControlsDoubleTap(*hero), twice) << gap;
        // Only the two latest entries are compared, so a different key in between breaks up a
        // double tap.
        ControlsKeyLog(*hero, 3);
        EXPECT_FALSE(ControlsDoubleTap(*hero)) << "another key is no double tap";
    }
}

// Two heroes on one keyboard: each turns with its own keys, as a lone hero does.
TEST(CoopControls, EachKeyboardHeroTurnsWithItsOwnKeys) {
    TestWorld world;
    world.startRun("gsw_survival_coop");
    if (LevelControl* control = Singleton<LevelControl>()) control->spawnHold = 1;
    world.step(40);
    const Game* game = Singleton<Game>();
    PlayerFighter* heroes[2] = {world.rt().find<PlayerFighter>(game->player[0]),
                                world.rt().find<PlayerFighter>(game->player[1])};
    ASSERT_NE(heroes[0], nullptr);
    ASSERT_NE(heroes[1], nullptr);
    // Facings of both heroes after each press, listed in order because every row builds on the one
    // before. Each press turns one hero and leaves the other alone; the A key, for example, must
    // not move the first hero to another scheme as it would a lone one.
    const struct {
        Key key;
        int facing[2];
    } presses[] = {{Key::Left, {-1, 1}}, {Key::A, {-1, -1}}, {Key::Right, {1, -1}}, {Key::D, {1, 1}}};
    for (const auto& p : presses) {
        world.tapKey(p.key);
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(heroes[i]->bdir, p.facing[i]) << "hero " << i << " after " << static_cast<int>(p.key);
        world.step(30);
    }
}

}  // namespace
