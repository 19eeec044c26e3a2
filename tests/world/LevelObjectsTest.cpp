// The props of a floor: the camp sign that opens the rest of the floor, the door's one warning, the
// end-of-floor marker and the floor plate that hops when a body lands hard.
#include <gtest/gtest.h>

#include "core/Camera.hpp"
#include "core/LevelData.hpp"
#include "fighters/ChatBubble.hpp"
#include "fighters/Effects.hpp"
#include "fighters/Enemy.hpp"
#include "world/LevelObjectKinds.hpp"
#include "world/RunFixture.hpp"

namespace {

// Adds an empty floor to the survival run: the base removes the camp, and this removes the enemies
// and stops new waves, so nothing else acts on the hero or the props.
class LevelObjectsTest : public SurvivalRun {
  protected:
    void SetUp() override {
        SurvivalRun::SetUp();
        control()->alarm[2] = -1;  // no waves: the floor stays as the test makes it
        for (Enemy& e : world.rt().each<Enemy>())
            e.destroy();
    }
    int bubblesOf(const eng::Instance& speaker) {
        // Counts by the owner's id, so bubbles of other speakers do not disturb the result.
        int n = 0;
        for (const ChatBubble& b : world.rt().each<ChatBubble>())
            n += b.owner == speaker.id ? 1 : 0;
        return n;
    }
};

TEST_F(LevelObjectsTest, TheFloorPlateHopsWhenABodyLandsHard) {
    world.step(60);
    LevelMarker* plate = world.rt().first<LevelMarker>();
    ASSERT_NE(plate, nullptr);
    // The 60 steps let the plate settle first; its resting height is what the last check compares
    // with.
    ASSERT_EQ(plate->onGround, 1);
    const double resting = plate->y;
    Character* h = hero();
    // Lifts the hero 120 above its ground line with a downward speed, so that it comes down hard.
    h->basey -= 120;
    h->vSpeed = 9;
    h->onGround = 0;
    // Stops on the very step of the landing, because the hop is checked before the plate falls
    // back.
    for (int f = 0; f < 30 && !h->justLanded; ++f)
        world.step(1);
    ASSERT_EQ(h->justLanded, 1);
    EXPECT_EQ(plate->onGround, 0);
    EXPECT_LT(plate->y, resting);
    world.step(30);
    EXPECT_EQ(plate->onGround, 1);
    EXPECT_DOUBLE_EQ(plate->y, resting);
}

TEST_F(LevelObjectsTest, TheSignFiredByTheHeroOpensTheRestOfTheFloor) {
    LevelData& floor = *control()->current;
    Sign* sign = SpawnObjectAtLevel<Sign>(floor, 3);
    sign->x = hero()->x + 100;
    world.step(2);
    ASSERT_EQ(sign->showIcon, 1);
    // Copied before the tap: `floor` refers to the live record, which the sign changes.
    const double start = floor.startx, dist = floor.dist, push = control()->push;
    const double right = control()->rightBound, left = control()->leftBound;
    const Camera* camera = world.rt().first<Camera>();
    const double camRight = camera->rightBound, camLeft = camera->leftBound;
    world.tapKey(eng::Key::Right);
    world.step(1);
    EXPECT_EQ(sign->active, 0);
    EXPECT_GT(sign->rotate, 0);
    EXPECT_DOUBLE_EQ(floor.startx, start + 1024);
    EXPECT_DOUBLE_EQ(floor.dist, dist + 1024);
    EXPECT_DOUBLE_EQ(control()->push, push + 1024);
    EXPECT_DOUBLE_EQ(control()->rightBound, right + 1024);
    // The left bounds move by 512, half of what the right bounds and the floor's start gain.
    EXPECT_DOUBLE_EQ(control()->leftBound, left + 512);
    EXPECT_DOUBLE_EQ(camera->rightBound, camRight + 1024);
    EXPECT_DOUBLE_EQ(camera->leftBound, camLeft + 512);
    world.tapKey(eng::Key::Right);
    world.step(1);
    EXPECT_DOUBLE_EQ(floor.dist, dist + 1024);  // fired once only
}

TEST_F(LevelObjectsTest, TheDoorWarnsOnceWhileTheFloorIsNotClear) {
    Door* door = SpawnObjectAtLevel<Door>(*control()->current, 3);
    door->ID = 0;
    door->value = Biome::Dungeon;
    control()->stageClear = 0;
    const double near = hero()->x + 100;
    door->x = near;
    world.step(2);
    EXPECT_EQ(door->errorShown, 1);
    // The warning appears on the approach, while the prompt icon stays off because the floor is
    // not clear.
    EXPECT_EQ(bubblesOf(*door), 1);
    EXPECT_EQ(door->showIcon, 0);
    // Each round takes the door out of reach for 200 steps, long enough for the first bubble to
    // end, and brings it back. The count of 0 afterwards shows that the return raised no second
    // warning.
    for (int visit = 0; visit < 2; ++visit) {
        door->x = hero()->x + 1000;
        world.step(200);
        door->x = hero()->x + 100;
        world.step(2);
    }
    EXPECT_EQ(bubblesOf(*door), 0);
    control()->stageClear = 1;
    // The door is still near the hero, so clearing the floor is enough to bring up the prompt on
    // the next step.
    world.step(1);
    EXPECT_EQ(door->showIcon, 1);
    EXPECT_EQ(door->canBeTriggered, 1);
}

TEST_F(LevelObjectsTest, TheMarkerMovesTheRunOnWhenTheHeroCrossesIt) {
    Marker* marker = SpawnObjectAtLevel<Marker>(*control()->current, 4);
    // Kept because the marker is destroyed by the end, when its pointer can no longer be used.
    const eng::InstanceId id = marker->id;
    marker->x = hero()->x + 40;
    world.step(1);
    // The hero is still 40 short of the marker: being near it does not move the run on.
    EXPECT_EQ(control()->level, 0);
    hero()->x = hero()->basex = marker->x + 10;
    world.step(1);
    EXPECT_EQ(control()->level, 1);
    EXPECT_EQ(marker->hide, 1);
    // The marker hides first and goes some steps later, so `hide` can still be read just after the
    // crossing.
    world.step(40);
    EXPECT_FALSE(world.rt().exists(id));
}

}  // namespace
