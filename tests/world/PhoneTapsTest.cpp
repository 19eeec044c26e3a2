// On a phone a finger does what the mouse does on a computer: a tap fires the camp sign, the door of a
// cleared floor and a camp character's prompt; a tap that engages a character is used up by it.
#include <gtest/gtest.h>

#include <functional>

#include "core/Game.hpp"
#include "core/LevelData.hpp"
#include "core/Rooms.hpp"
#include "core/Singletons.hpp"
#include "core/Stats.hpp"
#include "fighters/Character.hpp"
#include "fighters/Npc.hpp"
#include "items/Unlocks.hpp"
#include "support/TestWorld.hpp"
#include "world/CampFixture.hpp"
#include "world/LevelControl.hpp"
#include "world/LevelObjectKinds.hpp"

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
         d->value = Biome::Dungeon;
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

// A phone on the first floor's camp.
class PhoneCamp {
  public:
    PhoneCamp() {
        StatTotalChange("tutorialAttempts", 1, true);
        FeatureCheckUnlocks();
        world.startRun("gsw_survival");
    }
    Character* hero() { return world.rt().find<Character>(Singleton<Game>()->player[0]); }
    void tapAt(eng::Vec2 at) {
        const eng::Vec2 w = CampWindowAt(world, at.x, at.y);
        world.input().touchDown(0, w.x, w.y);
        world.step();
        world.input().touchUp(0, w.x, w.y);
        world.step();
    }

    TestWorld world{TestWorld::Options{.mobile = true}};
};

class PhoneTap : public ::testing::TestWithParam<TapCase> {};

TEST_P(PhoneTap, AFingerLiftedOnItFiresIt) {
    PhoneCamp camp;
    ASSERT_EQ(camp.world.rt().room(), RoomGame);
    ASSERT_NE(camp.hero(), nullptr);
    const eng::Vec2 at = GetParam().ready(camp.world, *camp.hero());
    ASSERT_FALSE(GetParam().fired(camp.world));
    camp.tapAt(at);
    EXPECT_TRUE(GetParam().fired(camp.world));
}

INSTANTIATE_TEST_SUITE_P(SignDoorPrompt, PhoneTap, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<TapCase>& c) {
                             return std::string(c.param.name);
                         });

// The pilot stands in the sign's tap box: the lift that engages it is its own, and the sign does not see it.
TEST(PhoneTapOnACharacter, EngagesItAndLeavesTheSignBehindIt) {
    PhoneCamp camp;
    Sign* s = sign(camp.world);
    Npc* pilot = CampNpcOfKind(camp.world, kNpcPilot);
    ASSERT_NE(s, nullptr);
    ASSERT_NE(pilot, nullptr);
    pilot->x = pilot->basex = s->x - 60;
    camp.hero()->x = camp.hero()->basex = pilot->x - 150;
    camp.world.step(3);
    ASSERT_EQ(s->showIcon, 1);
    camp.tapAt({pilot->x, pilot->y});
    EXPECT_EQ(pilot->engaged, 1);
    EXPECT_EQ(s->active, 1) << "the camp stays";
    EXPECT_EQ(pilot->active, 1);
}

}  // namespace
