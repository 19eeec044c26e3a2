// Enemies set up from the catalogue and the preset, and the step that runs their brain.
#include <gtest/gtest.h>

#include "fighters/Enemy.hpp"
#include "world/Floors.hpp"
#include "world/RunFixture.hpp"
#include "world/Spawner.hpp"

namespace {

using EnemyTest = SurvivalRun;

TEST_F(EnemyTest, TheCatalogueRowGivesIdentityHitPointsAndDamageAFrameLater) {
    LevelData& floor = *control()->current;
    Enemy* e = SpawnEnemy(floor, 5, "enemyNinja");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->ID.text(), "enemyNinja");
    EXPECT_EQ(e->type, EnemyType::Fighter);
    EXPECT_EQ(e->name, "Ninja");
    EXPECT_DOUBLE_EQ(e->hpBase, 35);
    EXPECT_DOUBLE_EQ(e->dmgBase, 7);
    EXPECT_DOUBLE_EQ(e->hp, 1);
    EXPECT_EQ(e->state, CharacterState::Hold);  // zombie kinds start held until they have risen or dropped in
    EXPECT_EQ(e->bdir, -1);
    EXPECT_DOUBLE_EQ(e->ground, 368);
    EXPECT_DOUBLE_EQ(e->y, 320);
    EXPECT_EQ(e->map, &floor);
    EXPECT_DOUBLE_EQ(e->ceiling, 64);
    EXPECT_GT(e->strikeID, 0);
    e->hpBase += 6;  // what the spawner adds on floor index 7
    world.step(1);
    EXPECT_DOUBLE_EQ(e->hp, 41);
    EXPECT_DOUBLE_EQ(e->dmg, 7);
    EXPECT_LT(e->basey, e->ground - e->heightFix);  // the ninja drops in from above its standing line
}

TEST_F(EnemyTest, AnIdTheCatalogueLacksSpawnsNothing) {
    EXPECT_EQ(SpawnEnemy(*control()->current, 3, "enemyDragon"), nullptr);
    EXPECT_TRUE(world.rt().debug().contains("No enemy in the catalogue: enemyDragon"));
}

// A dodge starts its roll on its first frame, so whether it started shows whether the state step ran.
TEST_F(EnemyTest, NoStateRunsWhilePausedOrDeadButTargetingDoes) {
    Enemy* e = SpawnEnemy(*control()->current, 4, "enemyZombie");
    ASSERT_NE(e, nullptr);
    world.step(1);
    e->state = CharacterState::Dodge;
    ASSERT_TRUE(GamePause());
    world.step(3);
    EXPECT_EQ(e->usedDodge, 0);
    EXPECT_EQ(e->target, hero()->id);
    e->dead = 1;
    ASSERT_TRUE(GamePause());
    world.step(3);
    EXPECT_EQ(e->usedDodge, 0);
    e->dead = 0;
    e->state = CharacterState::Dodge;
    hero()->state = CharacterState::Move;  // a hero that has not moved yet keeps enemies idle
    world.step(1);
    EXPECT_EQ(e->usedDodge, 1);
}

TEST_F(EnemyTest, TheEndOfABlowTurnsTheEnemyToItsTarget) {
    Enemy* e = SpawnEnemy(*control()->current, 4, "enemyZombie");
    e->bdir = 1;
    e->dirToTarget = -1;
    e->eventUser(0);
    EXPECT_EQ(e->bdir, -1);
}

// A hero that pressed once and then stood still at the end of floor 2, where it cannot give way: a zombie
// beside it (just behind it, or nearly on top of it), at any of its walking speeds, lands its blows as it
// does from its striking distance, about one every 130 frames (the hero is knocked off and runs back
// between).
TEST_F(EnemyTest, AZombieBesideAStillHeroAtTheFloorsEndLandsItsBlows) {
    LevelTransitionToLevel(1);
    world.step(2 * TestWorld::kChangeFrames);
    control()->spawnHold = 1;
    world.rt().with<Enemy>([](Enemy& e) { e.destroy(); });
    world.tapKey(eng::Key::Right);
    Character* pig = hero();
    ASSERT_NE(pig, nullptr);
    for (const double beside : {-30.0, -10.0}) {
        for (const double speed : {2.0, 3.0, 4.0}) {
            world.step(500);
            ASSERT_DOUBLE_EQ(pig->hSpeed, 0) << "the hero stands at the floor's end";
            Enemy* zombie = SpawnEnemy(*control()->current, 8, "enemyZombie");
            ASSERT_NE(zombie, nullptr);
            world.step(2);
            zombie->x = zombie->basex = zombie->xprevious = pig->x + beside;
            zombie->hSpeedMax = speed;
            int blows = 0;
            for (int i = 0; i < 600; ++i) {
                const double hp = StatRun("hp").number();
                world.step();
                blows += StatRun("hp").number() < hp ? 1 : 0;
            }
            EXPECT_GE(blows, 3) << "a zombie " << beside << " px from the hero at " << speed << " px a frame";
            zombie->destroy();
            StatRunSet("hp", 100);
        }
    }
}

}  // namespace
