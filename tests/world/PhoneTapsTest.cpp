// On a phone a finger does what the mouse does on a computer: a tap fires the camp sign, the door of a
// cleared floor and a camp character's prompt.
#include <gtest/gtest.h>

#include <functional>

#include "fighters/Character.hpp"
#include "items/Unlocks.hpp"
#include "shell/Game.hpp"
#include "shell/Rooms.hpp"
#include "shell/Singletons.hpp"
#include "shell/Stats.hpp"
#include "support/TestWorld.hpp"
#include "world/CampFixture.hpp"
#include "world/LevelControl.hpp"
#include "world/LevelData.hpp"
#include "world/LevelObjectKinds.hpp"
#include "world/Npc.hpp"

namespace {

// What is tapped: made ready beside the hero on the first floor's camp, the room point the finger lifts
// at, and whether it fired.
struct TapCase {
    const char* name;
    std::function<eng::Vec2(TestWorld&, Character&)> ready;
    std::function<bool(TestWorld&)> fired;
};

Sign* sign(TestWorld& world) {
    return world.rt().first<Sign>();
}

Door* door(TestWorld& world) {
    return world.rt().first<Door>();
}

Npc* seller(TestWorld& world) {
    return CampNpcOfKind(world, kNpcWeaponSeller);
}

const TapCase kCases[] = {
    {"Sign",
     [](TestWorld& world, Character& hero) {
         hero.x = hero.basex = sign(world)->x - 100;
         world.step(3);
         return eng::Vec2{sign(world)->x, sign(world)->y - 64};
     },
     [](TestWorld& world) { return sign(world)->active == 0; }},
    {"Door",
     [](TestWorld& world, Character& hero) {
         LevelControl* control = world.rt().first<LevelControl>();
         Door* d = SpawnObjectAtLevel<Door>(*control->current, 3);
         d->ID = 0;
         d->value = "dungeon";
         d->x = hero.x + 100;
         control->alarm[2] = -1;  // no wave check: the floor stays clear as set
         control->stageClear = 1;
         world.step(3);
         return eng::Vec2{d->x, d->y - 64};
     },
     [](TestWorld& world) { return door(world)->active == 0; }},
    {"Prompt",
     [](TestWorld& world, Character& hero) {
         hero.x = hero.basex = seller(world)->x + 150;
         world.step(3);
         return eng::Vec2{seller(world)->x, seller(world)->icony};
     },
     [](TestWorld& world) { return seller(world)->engaged == 1; }},
};

class PhoneTap : public ::testing::TestWithParam<TapCase> {};

TEST_P(PhoneTap, AFingerLiftedOnItFiresIt) {
    TestWorld world({.mobile = true});
    StatTotalChange("tutorialAttempts", 1, true);
    FeatureCheckUnlocks();
    world.startRun("gsw_survival");
    ASSERT_EQ(world.rt().room(), RoomGame);
    Character* hero = world.rt().find<Character>(Singleton<Game>()->player[0]);
    ASSERT_NE(hero, nullptr);
    const eng::Vec2 at = GetParam().ready(world, *hero);
    ASSERT_FALSE(GetParam().fired(world));
    const eng::Vec2 w = CampWindowAt(world, at.x, at.y);
    world.input().touchDown(0, w.x, w.y);
    world.step();
    world.input().touchUp(0, w.x, w.y);
    world.step();
    EXPECT_TRUE(GetParam().fired(world));
}

INSTANTIATE_TEST_SUITE_P(SignDoorPrompt, PhoneTap, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<TapCase>& c) {
                             return std::string(c.param.name);
                         });

}  // namespace
