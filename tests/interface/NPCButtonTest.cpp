// The round panel button under the mouse in the booted game: holding and releasing, locks, the refusal
// buzz, following its hook, the information bubble and the shrink-away.
#include <gtest/gtest.h>

#include "fighters/ChatBubble.hpp"
#include "fighters/Npc.hpp"
#include "interface/NPCButton.hpp"
#include "support/TestWorld.hpp"

namespace {

// Every test gets a booted game with one button in the upper half of the view, already grown in,
// whose callback counts into fired. Input is fed in window pixels while instances live in world
// units, so the helpers convert. press only queues the mouse down and leaves the stepping to the
// test, which can then count held frames exactly.
class PanelButton : public ::testing::Test {
  protected:
    void SetUp() override {
        world.step(TestWorld::kBootFrames);
        const eng::View& v = rt().view();
        button = rt().create<NPCButton>(v.x + v.w * 0.5, v.y + v.h * 0.35);
        // With 1 here, the first held frame passes without firing and the second one fires.
        button->holdMax = 1;
        button->callback = [this](const Value&) { ++fired; };
        world.step(10);  // grown in
    }
    eng::Runtime& rt() { return world.rt(); }
    // Takes off the view's corner, then scales by window size over view size. The button's x, half
    // a view width from the left edge, comes out at windowWidth / 2.
    eng::Vec2 windowAt(double x, double y) {
        const eng::View& v = rt().view();
        return {(x - v.x) / v.w * rt().windowWidth(), (y - v.y) / v.h * rt().windowHeight()};
    }
    void press() {
        const eng::Vec2 w = windowAt(button->x, button->y);
        world.input().mouseDown(eng::MouseButton::Left, w.x, w.y);
    }
    // Unlike press, this steps a frame itself, so the effects of the release can be checked as
    // soon as it returns.
    void releaseAt(double x, double y) {
        const eng::Vec2 w = windowAt(x, y);
        world.input().mouseUp(eng::MouseButton::Left, w.x, w.y);
        world.step();
    }
    bool playing(const char* sound) { return rt().audio().isSoundPlaying(rt().audio().findSound(sound)); }

    TestWorld world;
    NPCButton* button = nullptr;
    int fired = 0;
};

TEST_F(PanelButton, AHeldResponsiveButtonFiresOnTheSecondFrameOnceThenOnlyBuzzes) {
    button->selectable = 1;
    const Npc* pilot = rt().create<Npc>(button->x - 300, button->y);
    // The link to the owner is an instance id. The index set next is the number that shows up in
    // the owner's selected while the button is held.
    button->owner = pilot->id;
    button->index = 1;
    press();
    world.step();
    EXPECT_EQ(button->selected, 1);
    EXPECT_EQ(pilot->selected, 1);  // its owner learns which of its buttons is held
    EXPECT_EQ(fired, 0);
    world.step();
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(button->available, 0);
    // The mouse is still down, but available is 0 by now, so this third frame takes the refusal
    // path instead of firing again.
    world.step();
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(playing("snd_refuse"));
    EXPECT_EQ(button->ignore, 29);  // set to 30 by the refusal, counted down in the same frame's drawing
    world.step(20);
    EXPECT_EQ(fired, 1);
}

TEST_F(PanelButton, AReleaseAnywhereDropsTheHold) {
    button->selectable = 1;
    // Sixty keeps a hold of five frames well short of firing, so the running count itself can be
    // seen: five steps give 5.
    button->holdMax = 60;
    press();
    world.step(5);
    EXPECT_EQ(button->hold, 5);
    releaseAt(button->x + 400, button->y + 200);
    EXPECT_EQ(button->hold, 0);
    EXPECT_EQ(fired, 0);
}

TEST_F(PanelButton, AButtonThatIsNotSelectableIsNeverFiredByHolding) {
    press();
    world.step(10);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(button->hold, 0);
}

TEST_F(PanelButton, ReleasedOnAButtonFiresTheNonResponsiveKindUnlessLocked) {
    // Only the first row fires. The lock stops the second and third, and being responsive stops
    // the fourth, since that kind answers to holding and not to the release.
    const struct {
        int responsive, locked;
        const char* lockedMsg;
        int fires;
        bool speaks;
    } cases[] = {{0, 0, "", 1, false},
                 {0, 1, "Addicted already?", 0, true},
                 {0, 1, "", 0, false},
                 {1, 0, "", 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.responsive << c.locked << c.lockedMsg);
        // All rows share one button, so the count starts afresh for each.
        fired = 0;
        button->responsive = c.responsive;
        button->locked = c.locked;
        button->lockedMsg = c.lockedMsg;
        press();
        world.step();
        EXPECT_EQ(fired, 0);
        releaseAt(button->x, button->y);
        EXPECT_EQ(fired, c.fires);
        bool said = false;
        // A bubble counts only if it belongs to this button, carries this row's message and is not
        // on its way out. One left hiding by an earlier row is thus passed over.
        for (const ChatBubble& bubble : rt().each<ChatBubble>())
            said = said || (bubble.owner == button->id && bubble.text == c.lockedMsg && !bubble.hide);
        EXPECT_EQ(said, c.speaks);
        world.step(5);
    }
}

TEST_F(PanelButton, ALockedResponsiveButtonBuzzesAndShakesWhenHeld) {
    button->selectable = 1;
    button->locked = 1;
    press();
    world.step(2);
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(playing("snd_refuse"));
    // An unlocked button would have fired on the second of the two frames. Here the refusal comes
    // instead and the count stays at 1.
    EXPECT_EQ(button->hold, 1);
    EXPECT_GT(button->shake, 0);
}

TEST_F(PanelButton, ItFollowsItsHookAndShowsItsBubbleOnlyWithAPrice) {
    // Seen from the anchor the button starts at (50, -120). Angle 90 and distance 100 put its
    // target at (0, -100), since y grows downwards, so it has to move on both axes.
    eng::Instance* anchor = rt().create<eng::Instance>(button->x - 50, button->y + 120);
    button->hookTo = anchor->id;
    button->hookAngle = 90;
    button->hookDist = 100;
    // Both switches are on from the start, which leaves the price as the one thing that changes
    // between the two popupScale checks.
    button->popup = 1;
    button->showInfo = 1;
    world.step(12);
    EXPECT_NEAR(button->x, anchor->x, 1e-6);
    EXPECT_NEAR(button->y, anchor->y - 100, 1e-6);
    EXPECT_DOUBLE_EQ(button->popupScale, 0);  // no price: no bubble, as on a close button
    button->price = 25;
    world.step(12);
    EXPECT_NEAR(button->popupScale, 1, 1e-6);
    EXPECT_EQ(button->depth, -999);
}

TEST_F(PanelButton, AnInactiveButtonShrinksAwayWithinTenFrames) {
    EXPECT_GT(button->scale, button->scaleBase);
    button->active = 0;
    // The id is copied while the instance still exists; once it has shrunk away, button points at
    // nothing that may be read.
    const eng::InstanceId id = button->id;
    world.step(10);
    EXPECT_FALSE(rt().exists(id));
}

}  // namespace
