#pragma once

#include <gtest/gtest.h>

#include "core/Game.hpp"
#include "core/Rooms.hpp"
#include "core/Singletons.hpp"
#include "core/Stats.hpp"
#include "fighters/Character.hpp"
#include "fighters/Enemy.hpp"
#include "fighters/Npc.hpp"
#include "items/Unlocks.hpp"
#include "support/TestWorld.hpp"
#include "world/LevelControl.hpp"

// The first floor's camp characters go at once, as if the camp had been sent away and had left: they
// would hold the waves and slow time while a hero stands near them.
inline void DismissCamp(TestWorld& world) {
    world.rt().with<Npc>([](Npc& npc) { npc.destroy(); });
}

// Holds the floor's waves and clears the enemies already on it (its bosses too, unless `keepBosses`), so
// only what a test puts there fights: the floor's control, null when no run is on.
inline LevelControl* HoldTheFloor(TestWorld& world, bool keepBosses = false) {
    LevelControl* control = Singleton<LevelControl>();
    if (control) control->spawnHold = 1;
    world.rt().with<Enemy>([keepBosses](Enemy& enemy) {
        if (!keepBosses || !enemy.boss) enemy.destroy();
    });
    return control;
}

// Taps `key`, a hero's strike toward `target`, until a blow lands on it: the hit points the target lost, 0
// when `taps` taps landed nothing or the target went.
inline double StrikeUntilHit(TestWorld& world, eng::Key key, eng::InstanceId target, int taps = 30) {
    for (int tap = 0; tap < taps; ++tap) {
        const Character* aim = world.rt().find<Character>(target);
        if (!aim) return 0;
        const double hp = aim->hp;
        world.tapKey(key);
        for (int frame = 0; frame < 15; ++frame) {
            aim = world.rt().find<Character>(target);
            if (!aim || aim->hp < hp) return aim ? hp - aim->hp : 0;
            world.step();
        }
    }
    return 0;
}

// A survival run on its first floor, of a player who has been through the tutorial once, with the camp
// gone, so the floor brings its waves.
class SurvivalRun : public ::testing::Test {
  protected:
    void SetUp() override {
        StatTotalChange("tutorialAttempts", 1, true);
        FeatureCheckUnlocks();
        world.startRun("gsw_survival");
        ASSERT_EQ(world.rt().room(), RoomGame);
        ASSERT_NE(control(), nullptr);
        DismissCamp(world);
    }
    LevelControl* control() { return world.rt().first<LevelControl>(); }
    Character* hero() { return world.rt().find<Character>(Singleton<Game>()->player[0]); }

    TestWorld world;
};
