#pragma once

#include <gtest/gtest.h>

#include "fighters/Character.hpp"
#include "shell/Game.hpp"
#include "shell/Rooms.hpp"
#include "shell/Singletons.hpp"
#include "support/TestWorld.hpp"
#include "world/LevelControl.hpp"

// A survival run on its first floor.
class SurvivalRun : public ::testing::Test {
  protected:
    void SetUp() override {
        world.startRun("gsw_survival");
        ASSERT_EQ(world.rt().room(), RoomGame);
        ASSERT_NE(control(), nullptr);
    }
    LevelControl* control() { return world.rt().first<LevelControl>(); }
    Character* hero() { return world.rt().find<Character>(Singleton<Game>()->player[0]); }

    TestWorld world;
};
