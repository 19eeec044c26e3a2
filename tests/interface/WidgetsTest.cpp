// The widgets on their own in the booted main room (tick box, slider, grid) under the pointer, and the
// experience bar of the main screen with its level rewards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Config.hpp"
#include "core/Rooms.hpp"
#include "core/Settings.hpp"
#include "core/Singletons.hpp"
#include "core/Stats.hpp"
#include "core/Transition.hpp"
#include "engine/Files.hpp"
#include "engine/HeadlessRenderer.hpp"
#include "fighters/Popups.hpp"
#include "interface/MainScreenUI.hpp"
#include "interface/Widgets.hpp"
#include "support/MenuPointer.hpp"
#include "support/TestWorld.hpp"

namespace {

// What the callbacks saw, in order.
struct Seen {
    // Gets an entry on every record() call, whichever widget made it.
    std::vector<double> values;
    // Filled by tick boxes alone, so the slider and grid tests leave it empty.
    std::vector<int> checked;
    // Absolute frame numbers of the runtime; a test that wants delays subtracts its own start
    // frame.
    std::vector<int> frames;
};
Seen seen;
eng::Runtime* seenIn = nullptr;

// Reads the widget at the moment of the call, so the lists show whether a value had already
// changed when its callback ran.
void record(Widget& widget) {
    seen.values.push_back(widget.value);
    if (auto* box = dynamic_cast<WidgetCheckbox*>(&widget)) seen.checked.push_back(box->checked);
    seen.frames.push_back(static_cast<int>(seenIn->frame()));
}

class Widgets : public ::testing::Test {
  protected:
    void SetUp() override {
        world.step(TestWorld::kBootFrames);
        // `seen` is shared by the tests of one process, so it is emptied here, before the test
        // makes its own widgets.
        seen = {};
        seenIn = &rt();
    }
    eng::Runtime& rt() { return world.rt(); }

    // The range, the value and the callback are in place before eventUser(0) and the two frames,
    // so a test presses a slider that has already run with its final settings. The runtime holds
    // the object; a test that needs a second slider in the same place destroys this one first.
    WidgetSlider& slider(double lo, double hi, double step, double value) {
        auto* s = rt().create<WidgetSlider>(kX, kY);
        s->valueMin = lo;
        s->valueMax = hi;
        s->valueStep = step;
        s->value = value;
        s->callback = record;
        s->eventUser(0);
        world.step(2);
        return *s;
    }
    // Both arrows are pressed 10 inside the slider's outer edge, on the line where the label ends.
    // With x = 100 the minus press lands at 110.
    void pressMinus(const WidgetSlider& s) { pointer.press(s.x + 10, s.y + s.labelHeight); }
    void pressPlus(const WidgetSlider& s) { pointer.press(s.x + s.width - 10, s.y + s.labelHeight); }
    // Lets the repeat pause of the last press run out, so the next press counts.
    void settle() { world.step(16); }

    static constexpr double kX = 100, kY = 300;
    // Must stay above `pointer`, which is built from it: members are initialised in the order they
    // are declared.
    TestWorld world;
    MenuPointerDriver pointer{world};
};

// ---------------------------------------------------------------- tick box

TEST_F(Widgets, TickBoxFlipsBeforeItsCallbackRuns) {
    auto* box = rt().create<WidgetCheckbox>(kX, kY);
    box->callback = record;
    world.step(2);
    EXPECT_EQ(box->iconIndex, 1);  // not ticked
    pointer.press(kX + 40, kY + 30);
    pointer.press(kX + 40, kY + 30);
    // The first press must already show 1 and the second 0. A callback that ran before the flip
    // would have recorded 0, then 1.
    EXPECT_EQ(seen.checked, (std::vector<int>{1, 0}));
    EXPECT_EQ(seen.values, (std::vector<double>{1, 0}));
    pointer.press(kX - 5, kY + 30);  // left of the row
    pointer.press(kX + 40, kY + box->height + 5);
    EXPECT_EQ(seen.checked.size(), 2u);
}

// ---------------------------------------------------------------- slider

TEST_F(Widgets, SliderAtItsMinimumClicksAndKeepsTheValueAndAtItsMaximumPlusDoesNothing) {
    WidgetSlider& s = slider(0, 100, 10, 0);
    const eng::SoundId click = rt().audio().findSound("snd_click");
    // Silence first, so that a click heard below can come from this press alone.
    rt().audio().stopAll();
    pressMinus(s);
    // There is no lower value to go to, yet the callback still runs and reports the unchanged 0.
    EXPECT_EQ(seen.values, (std::vector<double>{0}));
    EXPECT_TRUE(rt().audio().isSoundPlaying(click));
    // Without this wait the plus press could be swallowed by the repeat pause, and the checks for
    // "nothing happened" would pass for the wrong reason.
    settle();
    s.value = 100;
    world.step();
    rt().audio().stopAll();
    pressPlus(s);
    EXPECT_DOUBLE_EQ(s.value, 100);
    // Still the single entry from the minus press: plus at the maximum runs no callback and,
    // unlike minus at the minimum, makes no sound.
    EXPECT_EQ(seen.values.size(), 1u);
    EXPECT_FALSE(rt().audio().isSoundPlaying(click));
}

TEST_F(Widgets, ArrowsSnapToWholeStepsCountedFromZero) {
    WidgetSlider& s = slider(1, 210, 10, 1);
    for (int i = 0; i < 2; ++i) {
        pressPlus(s);
        settle();
    }
    for (int i = 0; i < 2; ++i) {
        pressMinus(s);
        settle();
    }
    // From 1, plus goes to 10 and not to 11, because steps are multiples of 10 from zero. On the
    // way down, the step below 10 is 0, which the minimum lifts to 1.
    EXPECT_EQ(seen.values, (std::vector<double>{10, 20, 10, 1}));
    // A value read back from hundredths with a rounding error keeps its step.
    s.destroy();
    WidgetSlider& damage = slider(0, 300, 10, 2.3 * 100);  // 229.99999999999997
    pressMinus(damage);
    // The value counts as step 23, so one step down is 220. Cut down to step 22 first, it would
    // have ended at 210.
    EXPECT_DOUBLE_EQ(seen.values.back(), 220);
}

TEST_F(Widgets, HeldArrowChangesOnceThenAfterFifteenFramesThenEveryFive) {
    WidgetSlider& s = slider(0, 100, 10, 0);
    // Taken before the hold, so a change in the first held frame comes out as 0.
    const int start = static_cast<int>(rt().frame());
    // 31 frames cover the offsets 0 to 30, just enough for the repeat at 30 to be seen. That makes
    // five changes of 10, hence the 50 below.
    pointer.hold(s.x + s.width - 10, s.y + s.labelHeight, 31);
    std::vector<int> after;
    for (int frame : seen.frames)
        after.push_back(frame - start);
    EXPECT_EQ(after, (std::vector<int>{0, 15, 20, 25, 30}));
    EXPECT_DOUBLE_EQ(s.value, 50);
}

TEST_F(Widgets, TrackPicksThePointersPlace) {
    struct Case {
        double lo, hi, step;
        int addMin;
        double share;  // of the track, from its left end
        double expected;
    };
    // In the first case half of the 200 wide range is 100, and -100 + 100 gives 0. In the third,
    // 0.34 of 100 is 34, which drops to 30.
    const std::vector<Case> cases = {
        {-100, 100, 20, 1, 0.5, 0},  // counted from the minimum
        {0, 100, 10, 0, 0.5, 50},
        {0, 100, 10, 0, 0.34, 30},  // cut toward zero, not rounded
        {1, 210, 10, 0, 0.02, 1},   // picked 0, clamped to the minimum
    };
    for (const Case& c : cases) {
        // Starts at the maximum, which is no case's expected value, so a press that missed the
        // track would fail.
        WidgetSlider& s = slider(c.lo, c.hi, c.step, c.hi);
        s.addMin = c.addMin;
        // The share is measured from the inner edge of the left button, over what remains of the
        // width after both buttons and 48 more.
        const double trackWidth = s.width - 2 * s.btnWidth - 48;
        pointer.press(s.x + s.btnWidth + c.share * trackWidth, s.y + s.labelHeight);
        EXPECT_DOUBLE_EQ(s.value, c.expected) << c.lo << " " << c.share;
        // The next case puts its slider in the same place, so this one has to go first.
        s.destroy();
    }
}

TEST_F(Widgets, SliderCaptionShowsTheUnitOrTheTitleAtTheMaximum) {
    WidgetSlider& s = slider(0, 105, 5, 105);
    s.label = "ENEMIES IN WAVE";
    s.valueUnit = "";
    s.titleMax = "UNLIMITED";
    // The value equals valueMax and titleMax is not empty, so the title stands in for the number.
    // One step lower the number returns.
    EXPECT_EQ(s.caption(), "ENEMIES IN WAVE UNLIMITED");
    s.value = 100;
    EXPECT_EQ(s.caption(), "ENEMIES IN WAVE 100");
    s.label = "MAX PLAYER SPEED";
    s.titleMax = "";
    s.value = 5.5;
    // A whole value is written without decimals, a fractional one with two.
    EXPECT_EQ(s.caption(), "MAX PLAYER SPEED 5.50");
}

// ---------------------------------------------------------------- grid

TEST_F(Widgets, GridLaysOutOnItsFirstFrameAndTogglesTheCellUnderThePress) {
    auto* grid = rt().create<WidgetGrid>(kX, kY);
    grid->width = 600;
    grid->callback = record;
    for (const char* id : {"a", "b", "c", "d", "e"})
        WidgetGridAddItem(*grid, id, std::string("name ") + id, eng::kNoSprite, 0, 0);
    // The first frame computes the layout while the grid is still hidden; the second one shows it.
    world.step();
    EXPECT_FALSE(grid->visible);
    EXPECT_EQ(grid->rows, 2);
    EXPECT_DOUBLE_EQ(grid->colWidth, 134);
    // Two rows of 139 (a 134 cell and a gap of 5) plus 48 and 16 come to 342.
    EXPECT_DOUBLE_EQ(grid->height, 2 * (134 + 5) + 48 + 16);
    EXPECT_EQ(grid->items[0].itemTitle, "NAME A");
    world.step();
    EXPECT_TRUE(grid->visible);

    pointer.press(kX + 10, kY + 30);  // the caption band
    EXPECT_TRUE(seen.values.empty());
    // 185 below the grid's top is 137 below the caption band, still less than the row pitch of
    // 139, so this is row 0.
    pointer.press(kX + 10, kY + 48 + 134 + 3);  // the gap under the first row still belongs to it
    EXPECT_EQ(grid->items[0].keySelected, 1);
    EXPECT_EQ(grid->items[4].keySelected, 0);
    // Now 141 below the band, which is row 1. Its first cell is item 4, as a row holds four.
    pointer.press(kX + 10, kY + 48 + 139 + 2);
    EXPECT_EQ(grid->items[4].keySelected, 1);
    // Second column of the second row would be item 5, but the five items end at index 4.
    pointer.press(kX + 134 + 10, kY + 48 + 139 + 2);  // no cell there
    pointer.press(kX + 10, kY + 48 + 134 + 3);
    EXPECT_EQ(grid->items[0].keySelected, 0);
    // Three presses hit a cell: item 0, item 4 and item 0 again. The caption band and the empty
    // place run no callback.
    EXPECT_EQ(seen.values.size(), 3u);
}

// ---------------------------------------------------------------- experience bar

class XpBar : public Widgets {
  protected:
    // The main room again, with the experience of the last bar and the total now.
    WidgetXpBar& revisit(double fromLevel, double toLevel) {
        // The bar starts at cfgLastXp and runs to statXp. Both are set before the room changes, so
        // that the new room's bar finds them.
        CfgSet("cfgLastXp", XpFromXpLevel(fromLevel), 1);
        StatTotalSet("statXp", XpFromXpLevel(toLevel));
        return revisit();
    }
    // Leaves both ends as they are, so the new bar starts from whatever the previous one saved. A
    // bar reference from an earlier visit must not be used afterwards.
    WidgetXpBar& revisit() {
        TransitionToRoom(RoomMain);
        world.step(TestWorld::kChangeFrames);
        WidgetXpBar* bar = rt().first<WidgetXpBar>();
        // ASSERT macros need a function returning void, so a missing bar is reported by throwing.
        if (!bar) throw std::runtime_error("no experience bar");
        return *bar;
    }
    double coins() { return StatTotal("coins").number(); }
    // Read from the settings file and not from memory, to prove the value was written; -1 means
    // the key is absent.
    double savedLastXp() { return eng::Ini(rt().files(), kSettingsFile).readReal("cfg", "cfgLastXp", -1); }
};

TEST_F(XpBar, PaysEachLevelItPassesOnceAndStopsInsideTheLast) {
    const double before = coins();
    WidgetXpBar& bar = revisit(2.3, 4.6);
    ASSERT_EQ(bar.wait, 1);  // still sliding in
    EXPECT_EQ(bar.title, "XP LEVEL 2");
    // `step` is the part of the current level in hundredths: 2.3 gives 30 here, and 4.6 gives 60
    // at the end.
    EXPECT_NEAR(bar.step, 30, 1e-9);
    world.step(400);
    // Levels 3 and 4 are passed, at 10 coins each.
    EXPECT_DOUBLE_EQ(coins(), before + 20);
    EXPECT_EQ(bar.title, "XP LEVEL 4");
    EXPECT_NEAR(bar.step, 60, 1e-9);
    EXPECT_DOUBLE_EQ(bar.spd, 0);
    EXPECT_DOUBLE_EQ(savedLastXp(), StatTotal("statXp").number());
    // The saved experience now equals the total, so this bar has nothing left to pay.
    revisit();
    world.step(300);
    EXPECT_DOUBLE_EQ(coins(), before + 20);
}

// The "+10" rises from the view's centre, where the logo stands, so it must be drawn after it.
TEST_F(XpBar, TheLevelRewardIsDrawnInFrontOfTheLogo) {
    revisit(2.3, 4.6);
    // The frame limit turns a reward that does not appear into a failed assertion instead of an
    // endless loop.
    for (int i = 0; i < 400 && !rt().exists<PopDmgText>(); ++i)
        world.step();
    ASSERT_TRUE(rt().exists<PopDmgText>());
    world.step(2);  // the number shows from its second frame
    auto& recorder = dynamic_cast<eng::HeadlessRenderer&>(rt().renderer());
    // Recording covers exactly one frame, so an index in the call list is a place in that frame's
    // drawing order.
    recorder.clearCalls();
    recorder.setRecording(true);
    world.step();
    recorder.setRecording(false);
    const eng::SpriteId logo = rt().first<MainScreenLogo>()->sprite;
    const eng::Color gold = Singleton<Config>()->colorGoldLight;
    std::ptrdiff_t logoAt = -1, rewardAt = -1;
    const std::vector<eng::DrawCall>& calls = recorder.calls();
    for (std::size_t i = 0; i < calls.size(); ++i) {
        const eng::DrawCall& call = calls[i];
        if (call.overlay || call.kind != eng::DrawCall::Kind::Sprite) continue;
        const auto at = static_cast<std::ptrdiff_t>(i);
        if (call.sprite == logo && logoAt < 0) logoAt = at;
        // The reward is recognised by its colour alone; the first gold sprite of the frame counts
        // as the reward.
        if (call.color == gold && rewardAt < 0) rewardAt = at;
    }
    ASSERT_GE(logoAt, 0);
    ASSERT_GE(rewardAt, 0);
    // A later call paints over an earlier one.
    EXPECT_LT(logoAt, rewardAt);
}

TEST_F(XpBar, EqualEndsNeverMoveOrPay) {
    const double before = coins();
    WidgetXpBar& bar = revisit(2.3, 2.3);
    std::vector<double> steps;
    for (int i = 0; i < 20; ++i) {
        world.step(15);
        steps.push_back(bar.step);
        EXPECT_EQ(bar.shake, 0);
    }
    // Parentheses matter: this is twenty copies of 30, where braces would make a list of two
    // numbers. The comparison is exact, so the slightest movement fails.
    EXPECT_EQ(steps, std::vector<double>(20, 30));
    EXPECT_EQ(bar.title, "XP LEVEL 2");
    EXPECT_DOUBLE_EQ(coins(), before);
}

TEST_F(XpBar, ABarEndingOnAWholeLevelPaysThatLevelOnce) {
    const double before = coins();
    WidgetXpBar& bar = revisit(2.3, 4);
    world.step(400);
    EXPECT_DOUBLE_EQ(coins(), before + 20);
    EXPECT_EQ(bar.title, "XP LEVEL 4");
    // Ending exactly on level 4 shows an empty bar of that level, not a full bar of level 3.
    EXPECT_NEAR(bar.step, 0, 1e-9);
    // The next bar starts at 4, which is already paid, and stops at 4.5 before reaching 5, so the
    // coins must not change.
    StatTotalSet("statXp", XpFromXpLevel(4.5));
    revisit();
    world.step(400);
    EXPECT_DOUBLE_EQ(coins(), before + 20);
}

TEST_F(XpBar, ABarThatGoesBeforeItsEndLeavesTheRestToTheNextOne) {
    const double before = coins();
    WidgetXpBar& bar = revisit(1, 5.5);
    while (bar.paid < 1)
        world.step();
    // The progress is saved along with the payment, not at the end of the run. That lets the next
    // bar go on from level 2.
    EXPECT_NEAR(savedLastXp(), XpFromXpLevel(2), 1e-6);
    revisit();  // the room ends under the bar, as quitting would
    world.step(600);
    EXPECT_DOUBLE_EQ(coins(), before + 40);  // levels 2, 3, 4 and 5, each once
    EXPECT_DOUBLE_EQ(savedLastXp(), StatTotal("statXp").number());
}

TEST_F(XpBar, TheOutfitScreenTakesTheBarAndTheNextOnePaysTheRest) {
    const double before = coins();
    WidgetXpBar& bar = revisit(1, 4.5);
    while (bar.paid < 1)
        world.step();
    const Button* outfits = nullptr;
    // A button with another text keeps the earlier find, so the last match wins and null means
    // there was none.
    for (const Button& b : rt().each<Button>())
        outfits = b.text == "OUTFITS" ? &b : outfits;
    ASSERT_NE(outfits, nullptr);
    pointer.press(outfits->x, outfits->y);
    world.step(30);
    EXPECT_EQ(rt().count<WidgetXpBar>(), 0);
    world.tapKey(eng::Key::Escape);  // back to the main menu
    world.step(600);
    EXPECT_NE(rt().first<WidgetXpBar>(), nullptr);
    EXPECT_DOUBLE_EQ(coins(), before + 30);  // levels 2, 3 and 4, each once
}

}  // namespace
