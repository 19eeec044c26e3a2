/*
 * Checks the floor plan, camp cast and marker text as plain functions, then the move from floor to
 * floor on a booted survival run, and last the save file across launches. The tests on SurvivalRun
 * begin at level index 0 with the camp gone, while the SavedRun tests boot worlds of their own on
 * a directory the fixture owns. Two numberings meet here: FloorSchedule and the reported floor
 * count from 1, but LevelControl::level and the saved currentLevel count from 0, so a saved 1 is
 * floor 2.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "core/Game.hpp"
#include "core/Rooms.hpp"
#include "core/Stats.hpp"
#include "engine/Files.hpp"
#include "engine/Keys.hpp"
#include "fighters/Enemy.hpp"
#include "world/Floors.hpp"
#include "world/LevelObjectKinds.hpp"
#include "world/RunFixture.hpp"

TEST(FloorScheduleTest, CampsDoorsAndBossesByFloorNumber) {
    struct Row {
        int number;
        FloorContent content;
        bool boss;
    };
    // Content and boss are separate answers: 5 and 15 are doors without a boss, 10 and 20 doors
    // with one, and 11 is a camp again right after a boss floor.
    const Row rows[] = {{1, FloorContent::Camp, false},  {2, FloorContent::Waves, false},
                        {3, FloorContent::Camp, false},  {5, FloorContent::Door, false},
                        {7, FloorContent::Camp, false},  {9, FloorContent::Waves, false},
                        {10, FloorContent::Door, true},  {11, FloorContent::Camp, false},
                        {15, FloorContent::Door, false}, {20, FloorContent::Door, true}};
    for (const Row& row : rows) {
        const FloorPlan plan = FloorSchedule(row.number);
        EXPECT_EQ(plan.content, row.content) << "floor " << row.number;
        EXPECT_EQ(plan.boss, row.boss) << "floor " << row.number;
    }
}

TEST(FloorScheduleTest, CampCastByFloorAndPreset) {
    // Flattens each place to a pair of kind and spot so that whole casts compare with ==, order
    // included. The chicken becomes -1 whatever its kind field holds.
    auto spots = [](const std::vector<CampPlace>& cast) {
        std::vector<std::pair<int, double>> out;
        for (const CampPlace& p : cast)
            out.emplace_back(p.chicken ? -1 : p.kind, p.spot);
        return out;
    };
    using Cast = std::vector<std::pair<int, double>>;
    EXPECT_EQ(spots(CampCast(1, true, true, true)), (Cast{{1, 2}, {2, 4}, {0, 6}}));
    EXPECT_EQ(spots(CampCast(1, false, true, true)), (Cast{{1, 2}, {2, 4}}));
    EXPECT_EQ(spots(CampCast(3, true, true, true)), (Cast{{1, 2}, {2, 4}, {3, 6}, {-1, 8}}));
    // Places are handed out two spots apart from spot 2, so a member left out closes the gap:
    // without kind 3 the chicken stands at 6, not at 8.
    EXPECT_EQ(spots(CampCast(3, true, false, false)), (Cast{{1, 2}, {2, 4}, {-1, 6}}));
    EXPECT_EQ(spots(CampCast(11, true, true, true)), (Cast{{1, 2}, {2, 4}, {3, 6}, {-1, 8}}));
}

TEST(LevelMarkerTextTest, TwoDigitsAtLeast) {
    // The argument is the index from 0 and the text is index plus one: 0 gives 1, padded to 01,
    // and 998 gives 999.
    EXPECT_EQ(LevelMarkerText(0), "01");
    EXPECT_EQ(LevelMarkerText(9), "10");
    EXPECT_EQ(LevelMarkerText(998), "999");
}

using FloorsTest = SurvivalRun;

TEST_F(FloorsTest, TheMarkerMovesToTheNextFloorWithExperienceAndASave) {
    // Read before the move, because the checks below are on what it adds.
    const double xpBefore = StatRun("propxp").number();
    const double doneBefore = StatRun("levelsCompleted").number();
    MarkerReached();
    EXPECT_EQ(control()->level, 1);
    EXPECT_EQ(StatRun("levelsCompleted").number(), doneBefore + 1);
    EXPECT_DOUBLE_EQ(StatRun("propxp").number() - xpBefore, 5);
    EXPECT_EQ(StatRun("currentLevel").integer(), 1);
    EXPECT_EQ(world.rt().count<LevelMarker>(), 1);
}

TEST_F(FloorsTest, ExperienceGrowsEveryFiveFloors) {
    // Set directly, with no floors played in between. The move from index 5 brings 8 experience,
    // against 5 for the move from index 0.
    control()->level = 5;
    const double xpBefore = StatRun("propxp").number();
    MoveToNextLevel(*control());
    EXPECT_DOUBLE_EQ(StatRun("propxp").number() - xpBefore, 8);
}

TEST_F(FloorsTest, TheLastFloorCompletesTheRun) {
    // Puts the limit one floor ahead: from index 0 the limit is 1, so the very next move reaches
    // it.
    control()->maxLevels = control()->level + 1;
    MoveToNextLevel(*control());
    EXPECT_EQ(GameState(), GameStateId::Completed);
}

TEST_F(FloorsTest, TheDoorSavesTheOtherBiomeAndTheRoomResumesThere) {
    LevelTransitionToBiome(Biome::Dungeon, 9);
    world.step(TestWorld::kChangeFrames * 2);
    ASSERT_EQ(world.rt().room(), RoomGame);
    ASSERT_NE(control(), nullptr);
    EXPECT_EQ(control()->level, 9);
    EXPECT_EQ(control()->biome, Biome::Dungeon);
    // Index 9 is floor 10, a door floor in the schedule. The run is now in the dungeon, so its
    // door leads to the forest.
    const Door* door = world.rt().first<Door>();
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->value, Biome::Forest);
    EXPECT_EQ(door->ID, 1);
}

namespace {

// A player past the lesson with a survival run saved on floor 2 (index 1), on files that outlive
// each launch.
class SavedRun : public ::testing::Test {
  protected:
    void SetUp() override {
        // Each stream is a temporary that closes at the end of its statement, so both files are
        // complete before a launch reads them.
        std::ofstream(files.path() / "mud.ini") << "[stats]\ntutorialAttempts = 1\n";
        std::ofstream(files.path() / "save_gsw_survival.ini") << "[saved]\ncurrentLevel = 1\n";
    }
    // A launch on the files, started as the menu's button starts survival, with the hero set going by a
    // press; the floor number the player sees.
    int launchAndStart(std::unique_ptr<TestWorld>& world) {
        // The new world is built before the assignment destroys the one held, so a second launch
        // on the same files needs a reset of `world` first.
        world = std::make_unique<TestWorld>(TestWorld::Options{.dataDir = files.path()});
        world->startRun("gsw_survival");
        world->runScript("0 key down Right\n2 key up Right", 3);
        return world->report()["floor"].get<int>();
    }
    eng::Ini saveFile(TestWorld& world) { return eng::Ini(world.rt().files(), "save_gsw_survival.ini"); }

    // Destroyed after the test body's local world, so the directory is there for as long as a
    // launch uses it.
    TempDir files;
};

}  // namespace

// The zombies of floor 2 kill a hero that only runs; the end removes the saved run, so the next start,
// after the back key has left the run, begins on floor 1.
TEST_F(SavedRun, ARunThatEndsRemovesItsSaveAndTheNextStartBeginsOnFloorOne) {
    std::unique_ptr<TestWorld> world;
    ASSERT_EQ(launchAndStart(world), 2);
    // The 6000 steps only bound the wait; the assertion after the loop tells a hero that died from
    // a run that is still going.
    for (int i = 0; i < 6000 && GameRunning(); ++i)
        world->step();
    ASSERT_TRUE(GameState(GameStateId::Over));
    EXPECT_FALSE(saveFile(*world).hasSection("saved"));
    world->tapKey(eng::Key::Escape);
    world->step(TestWorld::kChangeFrames);
    ASSERT_EQ(world->rt().room(), RoomMain);
    world->runScript("0 start gsw_survival", TestWorld::kChangeFrames);
    EXPECT_EQ(world->report()["floor"], 1);
}

// With the wave of floor 2 over, the hero runs past the marker at the floor's end: the run is saved at
// floor 3, and the next launch resumes there.
TEST_F(SavedRun, PassingTheMarkerSavesTheRunAtTheNewFloorAndTheNextLaunchResumesThere) {
    std::unique_ptr<TestWorld> world;
    ASSERT_EQ(launchAndStart(world), 2);
    LevelControl* control = world->rt().first<LevelControl>();
    control->stageEnemyCount = 0;
    // Enemies left alive could kill the running hero before the marker, as the test above shows.
    world->rt().with<Enemy>([](Enemy& enemy) { enemy.destroy(); });
    for (int i = 0; i < 1200 && control->level == 1; ++i)
        world->step();
    ASSERT_EQ(control->level, 2) << "the hero passed the marker";
    EXPECT_EQ(saveFile(*world).readReal("saved", "currentLevel", -1, -1, 999), 2);
    // Ends the first launch before the second opens the same files, so floor 3 can only come from
    // what was saved.
    world.reset();
    EXPECT_EQ(launchAndStart(world), 3);
}
