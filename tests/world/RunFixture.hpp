#pragma once

#include <gtest/gtest.h>

#include "fighters/Character.hpp"
#include "items/Unlocks.hpp"
#include "shell/Game.hpp"
#include "shell/Rooms.hpp"
#include "shell/Singletons.hpp"
#include "shell/Stats.hpp"
#include "support/TestWorld.hpp"
#include "world/LevelControl.hpp"

// A survival run on its first floor, of a player who has been through the tutorial once, so the floor
// brings its waves.
class SurvivalRun : public ::testing::Test {
  protected:
    void SetUp() override {
        StatTotalChange("tutorialAttempts", 1, true);
        FeatureCheckUnlocks();
        world.startRun("gsw_survival");
        ASSERT_EQ(world.rt().room(), RoomGame);
        ASSERT_NE(control(), nullptr);
    }
    LevelControl* control() { return world.rt().first<LevelControl>(); }
    Character* hero() { return world.rt().find<Character>(Singleton<Game>()->player[0]); }

    TestWorld world;
};
