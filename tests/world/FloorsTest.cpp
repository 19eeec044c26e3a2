#include <gtest/gtest.h>

#include "shell/Game.hpp"
#include "shell/Rooms.hpp"
#include "shell/Stats.hpp"
#include "world/Floors.hpp"
#include "world/LevelObjectKinds.hpp"
#include "world/RunFixture.hpp"

TEST(FloorScheduleTest, CampsDoorsAndBossesByFloorNumber) {
    struct Row {
        int number;
        FloorContent content;
        bool boss;
    };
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
    EXPECT_EQ(spots(CampCast(3, true, false, false)), (Cast{{1, 2}, {2, 4}, {-1, 6}}));
    EXPECT_EQ(spots(CampCast(11, true, true, true)), (Cast{{1, 2}, {2, 4}, {3, 6}, {-1, 8}}));
}

TEST(LevelMarkerTextTest, TwoDigitsAtLeast) {
    EXPECT_EQ(LevelMarkerText(0), "01");
    EXPECT_EQ(LevelMarkerText(9), "10");
    EXPECT_EQ(LevelMarkerText(998), "999");
}

using FloorsTest = SurvivalRun;

TEST_F(FloorsTest, TheMarkerMovesToTheNextFloorWithExperienceAndASave) {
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
    control()->level = 5;
    const double xpBefore = StatRun("propxp").number();
    MoveToNextLevel(*control());
    EXPECT_DOUBLE_EQ(StatRun("propxp").number() - xpBefore, 8);
}

TEST_F(FloorsTest, TheLastFloorCompletesTheRun) {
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
    const Door* door = world.rt().first<Door>();
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->value, Biome::Forest);
    EXPECT_EQ(door->ID, 1);
}
