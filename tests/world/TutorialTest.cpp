/*
 * Drives the movement lesson in a headless world and checks its progress, errors, hints, greeting
 * and end. Many tests pass move codes straight to TutorialSendInput and read index and fails from
 * the live Tutorial, while others use mouse, key or touch input so that the hero's controls report
 * the moves. Under gsw_survival the lesson ends, is counted and releases the waves; under
 * gsw_tutorial it starts over. Drawing is judged from the calls recorded during one frame, so each
 * such look also moves the world on by a frame.
 */
#include "world/Tutorial.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/Game.hpp"
#include "core/Settings.hpp"
#include "core/Stats.hpp"
#include "engine/Files.hpp"
#include "engine/HeadlessRenderer.hpp"
#include "fighters/ChatBubble.hpp"
#include "fighters/Enemy.hpp"
#include "items/Unlocks.hpp"
#include "support/TestWorld.hpp"
#include "world/LevelControl.hpp"

namespace {

using Move = TutorialInputCode;

// The moves of one pass, in order.
const std::vector<Move> kPassMoves = {
    Move::TapRight, Move::TapRight,  Move::TapLeft,  Move::TapLeft,    Move::TapLeft,
    Move::Up,       Move::SwipeLeft, Move::Down,     Move::SwipeRight, Move::HopLeft,
    Move::HopRight, Move::TapRight,  Move::TapRight, Move::Up,         Move::Up,
};
// Frames after a pass is built in which the lesson draws nothing.
constexpr int kPassDelay = 30;

class TutorialRun : public ::testing::Test {
  protected:
    void start(const std::string& preset) {
        world.startRun(preset);
        ASSERT_NE(tutorial(), nullptr);
    }
    // Looked up afresh on each call, because the instance goes away when the lesson ends; null
    // then means that it is over.
    Tutorial* tutorial() { return world.rt().first<Tutorial>(); }
    LevelControl* control() { return world.rt().first<LevelControl>(); }
    // The cast is to a reference, so a renderer of another type throws std::bad_cast instead of
    // giving null.
    eng::HeadlessRenderer& recorder() { return dynamic_cast<eng::HeadlessRenderer&>(world.rt().renderer()); }
    bool soundPlaying(const char* sound) {
        return world.rt().audio().isSoundPlaying(world.rt().audio().findSound(sound));
    }
    // Every move of a pass as the controls report it, the ignored one after each hop included.
    void playPass() {
        for (Move move : kPassMoves) {
            TutorialSendInput(world.rt(), move);
            // The lesson ignores one input after a correct hop. None fills that place; without it
            // the HopRight after HopLeft would be swallowed and the pass would fall out of step.
            if (move == Move::HopLeft || move == Move::HopRight) TutorialSendInput(world.rt(), Move::None);
        }
    }
    // How many hint circles the next frame draws.
    int hintCirclesNextFrame() {
        // Clearing first and recording around a single step keeps the calls of other frames out of
        // the count.
        recorder().clearCalls();
        recorder().setRecording(true);
        world.step();
        recorder().setRecording(false);
        const eng::SpriteId circle = world.rt().sprites().find("sprite_tut_circle");
        int n = 0;
        for (const eng::DrawCall& call : recorder().calls())
            if (call.sprite == circle) ++n;
        return n;
    }
    // Goes by the divider line alone: a frame that draws other sprites but not the divider counts
    // as empty.
    bool anythingDrawnNextFrame() {
        recorder().clearCalls();
        recorder().setRecording(true);
        world.step();
        recorder().setRecording(false);
        const eng::SpriteId divider = world.rt().sprites().find("sprite_tut_mid_line");
        for (const eng::DrawCall& call : recorder().calls())
            if (call.sprite == divider) return true;
        return false;
    }

    TestWorld world;
};

TEST_F(TutorialRun, ANewPlayersFirstSurvivalRunStartsWithTheTutorialAndNoEnemies) {
    start("gsw_survival");
    EXPECT_EQ(control()->spawnHold, 1);
    EXPECT_EQ(tutorial()->sequenceSize, 15);
    // Long enough for many wave checks, so the lack of enemies comes from the hold and not from a
    // short wait.
    world.step(900);
    EXPECT_EQ(world.rt().count<Enemy>(), 0);
    ASSERT_NE(tutorial(), nullptr);

    // A click on the right half is the tap the first two steps ask for, as the hero's controls report it.
    const double right = world.rt().windowWidth() * 0.75;
    // Press and release fall in separate frames so that the controls see both, and the 20 frames
    // after each release keep the two clicks apart.
    for (int i = 0; i < 2; ++i) {
        world.input().mouseDown(eng::MouseButton::Left, right, 300);
        world.step();
        world.input().mouseUp(eng::MouseButton::Left, right, 300);
        world.step(20);
    }
    EXPECT_EQ(tutorial()->index, 2);
    EXPECT_EQ(tutorial()->fails, 0);
}

TEST_F(TutorialRun, AWrongFirstMoveCountsSilentlyAndALaterOneIsScolded) {
    start("gsw_survival");
    world.step(kPassDelay + 1);
    TutorialSendInput(world.rt(), Move::Up);
    // The pass opens with TapRight, so Up is wrong. It is counted, but before any correct move no
    // error sound plays.
    EXPECT_EQ(tutorial()->fails, 1);
    EXPECT_FALSE(soundPlaying("snd_error"));
    TutorialSendInput(world.rt(), Move::TapRight);
    EXPECT_EQ(tutorial()->index, 1);
    EXPECT_TRUE(soundPlaying("snd_hit"));
    TutorialSendInput(world.rt(), Move::Up);
    // The correct tap moved index on without clearing fails, so the second error makes 2.
    EXPECT_EQ(tutorial()->fails, 2);
    EXPECT_TRUE(soundPlaying("snd_error"));
}

// A newcomer's first survival run and the tutorial preset, each from the menu's start through the curtain:
// the hero greets the lesson with one of its lines, in a bubble that shows.
TEST(TutorialStart, TheHeroSaysTheLessonsFirstLineAsTheLessonStarts) {
    const std::set<std::string> greetings = {"Time to learn the moves!", "Basic brizoing!",
                                             "This gonna be easy!"};
    for (const char* preset : {"gsw_survival", "gsw_tutorial"}) {
        SCOPED_TRACE(preset);
        TestWorld world;
        // Lets the game boot to the menu first, because the script starts the run from there.
        world.step(TestWorld::kBootFrames);
        world.runScript(std::string("0 start ") + preset, 1);
        // A set, because the same bubble is seen on many frames; a size of 1 then means that just
        // one line was said, however long it showed.
        std::set<std::string> shown;
        for (int i = 0; i < TestWorld::kChangeFrames + 60; ++i) {
            world.step();
            // Asked for on every frame, since the change from menu to run happens inside this
            // loop.
            const eng::InstanceId hero = GameFirstHeroId(world.rt());
            for (const ChatBubble& bubble : world.rt().each<ChatBubble>())
                if (bubble.owner == hero && bubble.visible && !bubble.hide) shown.insert(bubble.text);
        }
        ASSERT_TRUE(world.rt().exists<Tutorial>());
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_TRUE(greetings.contains(*shown.begin())) << *shown.begin();
    }
}

TEST_F(TutorialRun, QuickWrongMovesShowOneBubbleAtATime) {
    start("gsw_survival");
    world.step(kPassDelay + 10);
    // Right is the correct first tap; Up at frame 20 and Down at frame 30 are both wrong where a
    // second TapRight is due. The scoldings come only 10 frames apart, so the second must take the
    // first one's place.
    world.runScript(
        "0 key down Right\n1 key up Right\n20 key down Up\n21 key up Up\n30 key down Down\n31 key up Down",
        31);
    ASSERT_EQ(tutorial()->fails, 2);
    for (int i = 0; i < 20; ++i) {
        world.step();
        ASSERT_EQ(world.rt().count<ChatBubble>(), 1) << "frame " << i << " after the second scolding";
    }
}

TEST_F(TutorialRun, TheMoveRightAfterACorrectHopIsIgnored) {
    start("gsw_survival");
    // The first nine moves run up to SwipeRight, which leaves index at 9, where HopLeft is due.
    for (int i = 0; i < 9; ++i)
        TutorialSendInput(world.rt(), kPassMoves[i]);
    ASSERT_EQ(tutorial()->index, 9);
    TutorialSendInput(world.rt(), Move::HopLeft);
    EXPECT_EQ(tutorial()->index, 10);
    TutorialSendInput(world.rt(), Move::TapLeft);  // the tap a hop's release also reports
    EXPECT_EQ(tutorial()->fails, 0);
    // Only one input is skipped: this hop, the second after HopLeft, counts again.
    TutorialSendInput(world.rt(), Move::HopRight);
    EXPECT_EQ(tutorial()->index, 11);
}

TEST_F(TutorialRun, HintsComeAfterHesitationOrSixErrorsButNotRightAfterACorrectMove) {
    start("gsw_survival");
    // Stops at 179 so that the next two frames fall on either side of the limit: 180 draws no hint
    // yet, 181 does.
    while (tutorial()->timer < 179)
        world.step();
    EXPECT_EQ(hintCirclesNextFrame(), 0);
    EXPECT_EQ(hintCirclesNextFrame(), 1) << "more than 180 frames without a correct move";

    // A correct move starts the wait again, so the circles expected below cannot come from the
    // long hesitation above.
    TutorialSendInput(world.rt(), Move::TapRight);
    for (int i = 0; i < 6; ++i)
        TutorialSendInput(world.rt(), Move::Up);
    // Each call steps one frame, so 59 frames stay empty and the hint comes on the sixtieth, far
    // short of 180.
    for (int i = 0; i < 59; ++i)
        ASSERT_EQ(hintCirclesNextFrame(), 0) << "frame " << i << " after a correct move";
    EXPECT_EQ(hintCirclesNextFrame(), 1) << "six errors bring the hint once the pause is over";

    // A correct move takes the hint away at once, although the errors made so far have not been
    // undone.
    TutorialSendInput(world.rt(), Move::TapRight);
    EXPECT_EQ(hintCirclesNextFrame(), 0);
}

TEST_F(TutorialRun, NothingIsDrawnForThirtyFramesAfterAPassIsBuilt) {
    start("gsw_tutorial");
    world.step();
    ASSERT_TRUE(anythingDrawnNextFrame());
    // With this preset a finished pass is followed at once by a new one, whose 30 empty frames are
    // counted next.
    playPass();
    for (int i = 0; i < kPassDelay; ++i)
        ASSERT_FALSE(anythingDrawnNextFrame()) << "frame " << i;
    EXPECT_TRUE(anythingDrawnNextFrame());
}

// Finishing the pass and failing it sixteen times end it the same way.
class TutorialEnd : public TutorialRun, public ::testing::WithParamInterface<bool> {};

TEST_P(TutorialEnd, ReleasesTheWavesAndCountsTheAttempt) {
    start("gsw_survival");
    // Checked beforehand so that the unlocking seen below is known to come from this attempt.
    ASSERT_TRUE(FeatureIsLocked("featTutorial"));
    if (GetParam()) {
        // Down is never the first move due, so index stays at 0 and all sixteen count as errors.
        for (int i = 0; i < 16; ++i)
            TutorialSendInput(world.rt(), Move::Down);
    } else {
        playPass();
    }
    world.step();
    EXPECT_EQ(tutorial(), nullptr);
    EXPECT_EQ(control()->spawnHold, 0);
    EXPECT_EQ(StatTotal("tutorialAttempts").number(), 1);
    EXPECT_FALSE(FeatureIsLocked("featTutorial"));
    // Reads the count back from the settings file, so it must have been written and not only held
    // in memory. The default of -1 would show up a missing entry.
    EXPECT_DOUBLE_EQ(eng::Ini(world.rt().files(), kSettingsFile).readReal("stats", "tutorialAttempts", -1),
                     1);
    // Beyond the cleared flag, this shows that enemies do come once the hold is gone.
    world.step(600);
    EXPECT_GT(world.rt().count<Enemy>(), 0);
}

// Bool() runs the test for false, the finished pass, and for true, the failed one.
INSTANTIATE_TEST_SUITE_P(FinishedOrFailed, TutorialEnd, ::testing::Bool());

TEST_F(TutorialRun, TheTutorialPresetStartsOverAndNeverCountsOrReleasesTheWaves) {
    start("gsw_tutorial");
    // Each round finishes a pass and then makes the sixteen errors that end a survival lesson, so
    // both ways of ending must lead to a new pass, three times over.
    for (int pass = 0; pass < 3; ++pass) {
        playPass();
        for (int i = 0; i < 16; ++i)
            TutorialSendInput(world.rt(), Move::Down);
    }
    ASSERT_NE(tutorial(), nullptr);
    EXPECT_EQ(tutorial()->index, 0);
    EXPECT_EQ(tutorial()->sequence.size(), 15u);
    EXPECT_EQ(control()->spawnHold, 1);
    EXPECT_EQ(StatTotal("tutorialAttempts").number(), 0);
    world.step(900);
    EXPECT_EQ(world.rt().count<Enemy>(), 0);
}

// A newcomer makes each move of the pass once, by hand: on the keys (a press for a tap, a double press for a
// swipe, a held key for the hop) or by touch on a phone. Every move counts and none is taken for wrong.
struct HandMove {
    // Each script line starts with its frame number, counted from the start of that move.
    const char* keys;
    // The last two numbers of a touch line are x and y, with y growing downwards: moving from 400
    // to 300 is a swipe up.
    const char* touch;
};
// Row i must match move i of kPassMoves, since the test expects index i + 1 after it. Holding for
// 40 frames makes a hop, where a tap lasts 1 or 2. The sideways swipes start on the side opposite
// to their direction, so the movement has to decide and not the place touched.
const HandMove kByHand[] = {
    {"0 key down Right\n1 key up Right", "0 touch down 0 1000 400\n2 touch up 0 1000 400"},
    {"0 key down Right\n1 key up Right", "0 touch down 0 1000 400\n2 touch up 0 1000 400"},
    {"0 key down Left\n1 key up Left", "0 touch down 0 200 400\n2 touch up 0 200 400"},
    {"0 key down Left\n1 key up Left", "0 touch down 0 200 400\n2 touch up 0 200 400"},
    {"0 key down Left\n1 key up Left", "0 touch down 0 200 400\n2 touch up 0 200 400"},
    {"0 key down Up\n1 key up Up", "0 touch down 0 1000 400\n1 touch move 0 1000 300\n2 touch up 0 1000 300"},
    {"0 key down Left\n1 key up Left\n5 key down Left\n6 key up Left",
     "0 touch down 0 1000 400\n1 touch move 0 900 400\n2 touch up 0 900 400"},
    {"0 key down Down\n1 key up Down",
     "0 touch down 0 200 300\n1 touch move 0 200 400\n2 touch up 0 200 400"},
    {"0 key down Right\n1 key up Right\n5 key down Right\n6 key up Right",
     "0 touch down 0 200 400\n1 touch move 0 300 400\n2 touch up 0 300 400"},
    {"0 key down Left\n40 key up Left", "0 touch down 0 200 400\n40 touch up 0 200 400"},
    {"0 key down Right\n40 key up Right", "0 touch down 0 1000 400\n40 touch up 0 1000 400"},
    {"0 key down Right\n1 key up Right", "0 touch down 0 1000 400\n2 touch up 0 1000 400"},
    {"0 key down Right\n1 key up Right", "0 touch down 0 1000 400\n2 touch up 0 1000 400"},
    {"0 key down Up\n1 key up Up", "0 touch down 0 1000 400\n1 touch move 0 1000 300\n2 touch up 0 1000 300"},
    {"0 key down Up\n1 key up Up", "0 touch down 0 1000 400\n1 touch move 0 1000 300\n2 touch up 0 1000 300"},
};

class LessonByHand : public ::testing::TestWithParam<bool> {
  protected:
    bool onKeys() const { return GetParam(); }
    // GetParam() can be used in a member initialiser because gtest sets the parameter before it
    // builds the fixture.
    TestWorld world{TestWorld::Options{.mobile = !GetParam()}};
};

TEST_P(LessonByHand, OneTryOfEachMoveFinishesTheLesson) {
    world.startRun("gsw_survival");
    world.step(kPassDelay + 10);
    for (std::size_t i = 0; i < std::size(kByHand); ++i) {
        const Tutorial* tutorial = world.rt().first<Tutorial>();
        ASSERT_NE(tutorial, nullptr) << "before move " << i + 1;
        // The latest event in a script is at frame 40, so 70 frames leave at least 30 quiet ones
        // before the next move. Without the gap, two equal taps in a row could pass for the double
        // press of a swipe.
        world.runScript(onKeys() ? kByHand[i].keys : kByHand[i].touch, 70);
        // The last move ends the lesson and removes the instance, so the pointer must not be read
        // after it.
        if (i + 1 == std::size(kByHand)) break;
        ASSERT_EQ(tutorial->index, static_cast<int>(i) + 1) << "move " << i + 1;
        ASSERT_EQ(tutorial->fails, 0) << "move " << i + 1;
    }
    EXPECT_EQ(world.rt().first<Tutorial>(), nullptr);
    EXPECT_EQ(StatTotal("tutorialAttempts").number(), 1);
}

// Names the two runs Keys and Touch in place of gtest's default numbering.
INSTANTIATE_TEST_SUITE_P(KeysOrTouch, LessonByHand, ::testing::Bool(),
                         [](const auto& param) { return param.param ? "Keys" : "Touch"; });

}  // namespace
