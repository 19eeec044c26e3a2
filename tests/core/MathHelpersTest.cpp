/*
 * Pins down the small helpers for angles, stepping towards a target, formatting and lists by
 * worked examples, with the stress on ties, wrap-around and odd input. Tables hold the result next
 * to the expected value, so a failure prints the name or input of its row. The angle, stepping and
 * text helpers are called on plain values or a bare object, while the random picks run inside a
 * test world.
 */
#include "core/MathHelpers.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "support/TestWorld.hpp"

namespace {

// The result lies from 0 up to but not including 360, also for negative input and whole turns.
TEST(MathHelpersTest, NormalizedAngleWrapsIntoOneTurn) {
    EXPECT_DOUBLE_EQ(NormalizedAngle(-30), 330);
    EXPECT_DOUBLE_EQ(NormalizedAngle(720), 0);
    EXPECT_DOUBLE_EQ(NormalizedAngle(-360), 0);
    EXPECT_DOUBLE_EQ(NormalizedAngle(359.5), 359.5);
    EXPECT_DOUBLE_EQ(NormalizedAngle(-1e-20), 0);  // would round to 360 otherwise
}

TEST(MathHelpersTest, BounceAndCloser) {
    struct Case {
        const char* name;
        double got, expected;
    };
    // Both bounce rows fit twice the wall's angle minus the incoming angle minus 180: 180 - 300 -
    // 180 is -300, left unwrapped. AngleCloser compares plain numbers, so 350 goes down towards 10
    // the long way round, and it lands on the target once the gap is no larger than the step.
    const std::vector<Case> cases = {
        {"bounce off the ground is not wrapped", BounceOffAngle(300, 90), -300},
        {"bounce off a wall", BounceOffAngle(0, 180), 180},
        {"closer has no wrap-around", AngleCloser(350, 10, 5), 345},
        {"closer steps up", AngleCloser(0, 10, 4), 4},
        {"closer at exactly one step", AngleCloser(6, 10, 4), 10},
        {"closer snaps within a step", AngleCloser(8, 10, 4), 10},
        {"closer snaps from above", AngleCloser(12, 10, 4), 10},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(c.got, c.expected) << c.name;
}

TEST(MathHelpersTest, Facings) {
    struct Case {
        const char* name;
        int got, expected;
    };
    // 1 means right or a growing angle, -1 left or a shrinking one. Ties differ: straight up and
    // down count as right, but an equal x counts as left. AngleDirection takes the shorter way, so
    // 10 to 350 is 20 degrees down, and exactly half a turn or no turn gives 1.
    const std::vector<Case> cases = {
        {"up points right", DirFromAngle(90), 1},
        {"down points right", DirFromAngle(270), 1},
        {"just past up points left", DirFromAngle(91), -1},
        {"back round to the left", DirFromAngle(-180), -1},
        {"wrapped right", DirFromAngle(720), 1},
        {"target to the right", DirFromDistance(1, 5), 1},
        {"target to the left", DirFromDistance(5, 1), -1},
        {"same x counts as left", DirFromDistance(5, 5), -1},
        {"short turn down through zero", AngleDirection(10, 350), -1},
        {"short turn up through zero", AngleDirection(350, 10), 1},
        {"half a turn", AngleDirection(0, 180), 1},
        {"half a turn back", AngleDirection(180, 0), 1},
        {"equal", AngleDirection(42, 42), 1},
        {"plain up", AngleDirection(10, 20), 1},
        {"plain down", AngleDirection(20, 10), -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.expected) << c.name;
}

TEST(MathHelpersTest, ImageAngleFollowsTheMirroring) {
    eng::Instance self;
    EXPECT_DOUBLE_EQ(ImageAngleFromDirection(self, 30), 30);
    self.xscale = -1;
    // A mirrored sprite already points the other way, so the angle is turned back by half a
    // circle: 30 - 180 = -150.
    EXPECT_DOUBLE_EQ(ImageAngleFromDirection(self, 30), -150);
}

// Unlike the language's own conversion, 2 and 0.5 are false here. A tiny rounding error around 1
// is tolerated.
TEST(MathHelpersTest, BoolFromRealIsTrueOnlyForOne) {
    EXPECT_TRUE(BoolFromReal(1));
    EXPECT_TRUE(BoolFromReal(1.000001));
    EXPECT_FALSE(BoolFromReal(0));
    EXPECT_FALSE(BoolFromReal(2));
    EXPECT_FALSE(BoolFromReal(0.5));
}

TEST(MathHelpersTest, ReachStepsWithoutPassingAndRemembersTheTarget) {
    struct Case {
        double value, target, step, expected;
    };
    const std::vector<Case> cases = {
        {10, 10, 2, 10}, {9, 10, 2, 10}, {12, 10, 0.5, 11.5}, {0, 10, 3, 3}, {10.2, 10, 1, 10},
    };
    for (const Case& c : cases) {
        ReachTarget self;
        // No row has -1 as its target, so the check below proves that the target was stored, even
        // in the row where the value is already there.
        self.REACH_TARGET = -1;
        EXPECT_DOUBLE_EQ(reach(self, c.value, c.target, c.step), c.expected) << c.value << " to " << c.target;
        EXPECT_DOUBLE_EQ(self.REACH_TARGET, c.target);
    }
}

// The third argument divides the gap: 100 / 4 moves 25. A divisor below 1 would overshoot, 100 /
// 0.5 being 200, so the move stops at the target, and a divisor of 0 goes straight there.
TEST(MathHelpersTest, ReachTweenMovesAShareButNeverPasses) {
    EXPECT_DOUBLE_EQ(reach_tween(0, 100, 4), 25);
    EXPECT_DOUBLE_EQ(reach_tween(0, 100, 0.5), 100);
    EXPECT_DOUBLE_EQ(reach_tween(100, 0, 4), 75);
    EXPECT_DOUBLE_EQ(reach_tween(0, 100, 1), 100);
    EXPECT_DOUBLE_EQ(reach_tween(0, 100, 0), 100);
    EXPECT_DOUBLE_EQ(reach_tween(5, 5, 3), 5);
}

TEST(MathHelpersTest, TimeFormat) {
    struct Case {
        double seconds;
        const char* expected;
    };
    // Hours are not wrapped at 24 and may take three digits: 360000 / 3600 is 100. Fractions of a
    // second are dropped, and negative or not-a-number input reads as zero.
    const std::vector<Case> cases = {
        {0, "00:00:00"},    {3725, "01:02:05"},  {3605, "01:00:05"}, {360000, "100:00:00"},
        {59.9, "00:00:59"}, {86399, "23:59:59"}, {-5, "00:00:00"},   {std::nan(""), "00:00:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TimeFormat(c.seconds), c.expected) << c.seconds;
}

// The count is a minimum width, so 1234 is not cut to three digits. A negative number is written
// as zero.
TEST(MathHelpersTest, LeadingZeroesPadToTheDigitCount) {
    EXPECT_EQ(StringLeadingZeroes(0, 3), "000");
    EXPECT_EQ(StringLeadingZeroes(7, 3), "007");
    EXPECT_EQ(StringLeadingZeroes(42, 2), "42");
    EXPECT_EQ(StringLeadingZeroes(1234, 3), "1234");
    EXPECT_EQ(StringLeadingZeroes(-3, 2), "00");
}

TEST(MathHelpersTest, ListFromArgsKeepsOrder) {
    EXPECT_EQ(ListFromArgs(3, 1, 2), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(ListFromArgs<std::string>("a", "b"), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(ListFromArgs<int>().empty());
}

class RandFromListTest : public ::testing::Test {
  protected:
    TestWorld world{TestWorld::Options{.boot = false}};
};

TEST_F(RandFromListTest, PicksEveryElementAndNeverTheExcludedOne) {
    // The 2 stands here twice, so leaving it out has to go by value and not by position.
    const std::vector<int> list{1, 2, 3, 2};
    std::set<int> seen;
    std::set<int> seenExcluding;
    // With even picks the chance that one of the values never turns up in 400 draws is negligible.
    for (int i = 0; i < 400; ++i) {
        seen.insert(RandFromList(list));
        seenExcluding.insert(RandFromList(list, 2));
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(seenExcluding, (std::set<int>{1, 3}));
}

TEST_F(RandFromListTest, ReturnsTheExcludedValueWhenNothingElseIsThere) {
    EXPECT_EQ(RandFromList(std::vector<int>{5}, 5), 5);
    // Every entry equal to the excluded one must not spin for ever.
    EXPECT_EQ(RandFromList(std::vector<int>{5, 5, 5}, 5), 5);
    // An empty list gives the type's zero value, not the excluded one.
    EXPECT_EQ(RandFromList(std::vector<int>{}, 5), 0);
}

}  // namespace
