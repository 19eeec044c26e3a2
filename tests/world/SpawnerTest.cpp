// The wave spawner: budget and quota per floor, the kinds by biome and floor, the preset's enemy set, the
// end of a wave, and the holds.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/InfoBar.hpp"
#include "fighters/Enemy.hpp"
#include "fighters/Vehicle.hpp"
#include "world/Floors.hpp"
#include "world/LevelObjectKinds.hpp"
#include "world/RunFixture.hpp"
#include "world/Spawner.hpp"

namespace {

// Each test starts at floor index 0 with no enemies and the wave alarm off, so nothing spawns
// unless a test calls LevelControlWaveCheck itself or rearms the alarm.
class SpawnerTest : public SurvivalRun {
  protected:
    void SetUp() override {
        SurvivalRun::SetUp();
        lc().alarm[2] = -1;  // the checks run when the test says
        // Enemies left from the start of the run would count against the budget and upset the
        // exact counts from living().
        for (Enemy& e : world.rt().each<Enemy>())
            e.destroy();
        // Sets the quota and budget afresh from the current floor index, giving the quota of 2 and
        // budget of 3 that later tests start from.
        LevelControlSpawnUpdate(lc());
    }
    LevelControl& lc() { return *control(); }
    int living() { return world.rt().count<Enemy>(); }
};

TEST_F(SpawnerTest, BudgetAndQuotaGrowWithTheFloor) {
    struct Case {
        int floor;
        double budget, quota;
    };
    // The quotas fit 2 plus 1.5 per floor index: index 4 gives 2 + 6 = 8, index 20 gives 2 + 30 =
    // 32. Index 1 would give 3.5, and the next test expects 3, so the fraction is dropped.
    for (const Case& c : {Case{0, 3, 2}, Case{4, 4, 8}, Case{10, 7, 17}, Case{20, 11, 32}}) {
        lc().level = c.floor;
        LevelControlSpawnUpdate(lc());
        EXPECT_DOUBLE_EQ(lc().maxSpawned, c.budget) << "floor index " << c.floor;
        EXPECT_DOUBLE_EQ(lc().stageEnemyCount, c.quota) << "floor index " << c.floor;
    }
}

TEST_F(SpawnerTest, TheFirstEnemyOfTheNextFloorComesThirtyFramesAfterEnteringIt) {
    // Entering a floor rearms the alarm that SetUp switched off. Stepping 29 frames and then 1
    // pins the spawn to exactly the thirtieth.
    MoveToNextLevel(lc());
    EXPECT_EQ(lc().level, 1);
    EXPECT_DOUBLE_EQ(lc().stageEnemyCount, 3);
    world.step(29);
    EXPECT_EQ(living(), 0);
    world.step(1);
    EXPECT_EQ(living(), 1);
}

TEST_F(SpawnerTest, OneEnemyPerCheckUntilTheQuotaIsSpentThenTheWaveEndsWithAMarker) {
    LevelControlWaveCheck(lc());
    LevelControlWaveCheck(lc());
    EXPECT_EQ(living(), 2);
    EXPECT_DOUBLE_EQ(lc().stageEnemyCount, 0);
    // The quota is spent, but both enemies still live, so this check neither spawns nor ends the
    // wave, and spawnHold stays 0.
    LevelControlWaveCheck(lc());
    EXPECT_EQ(living(), 2);
    EXPECT_EQ(lc().spawnHold, 0);
    for (Enemy& e : world.rt().each<Enemy>()) {
        EXPECT_EQ(e.state, CharacterState::Idle);
        EXPECT_EQ(e.angry, 1);
        EXPECT_EQ(e.scaleHp, 0);
        // Only the flag is set and the instances stay in the world, so the wave's end must go by
        // dead and not by how many enemies exist.
        e.dead = 1;
    }
    LevelControlWaveCheck(lc());
    EXPECT_EQ(lc().stageClear, 1);
    EXPECT_EQ(lc().spawnHold, 1);
    const Marker* marker = world.rt().first<Marker>();
    ASSERT_NE(marker, nullptr);
    EXPECT_DOUBLE_EQ(marker->x, 1792);
    // The check rearms its alarm even when it has just ended the wave.
    EXPECT_EQ(lc().alarm[2], lc().spawnCheckSteps);
}

TEST_F(SpawnerTest, TheBudgetIsTestedBeforeTheSpawn) {
    // A quota of 10 keeps the quota from stopping a spawn, which leaves the budget as the only
    // limit under test.
    lc().stageEnemyCount = 10;
    lc().maxSpawned = 7;
    LevelControlWaveCheck(lc());
    Enemy* first = world.rt().first<Enemy>();
    ASSERT_NE(first, nullptr);
    // A living value of 6 is under the budget of 7, so a second enemy comes whatever its own value
    // adds. Once the first alone is worth 7, the budget is reached and the third check brings
    // nothing.
    first->value = 6;
    LevelControlWaveCheck(lc());
    EXPECT_EQ(living(), 2);
    first->value = 7;
    LevelControlWaveCheck(lc());
    EXPECT_EQ(living(), 2);
}

TEST_F(SpawnerTest, HeldWhilePausedOrHeld) {
    ASSERT_TRUE(GamePause());
    LevelControlWaveCheck(lc());
    EXPECT_EQ(living(), 0);
    // A paused check still rearms its alarm, otherwise spawning would not resume after the pause.
    EXPECT_EQ(lc().alarm[2], lc().spawnCheckSteps);
    ASSERT_TRUE(GamePause());
    lc().spawnHold = 1;
    LevelControlWaveCheck(lc());
    EXPECT_EQ(living(), 0);
}

TEST_F(SpawnerTest, EveryTenthFloorBringsOneBossAlone) {
    // Index 9 is the tenth floor. It holds three full groups of three floors, so 3 * 3 = 9 is
    // added to the boss's 200 hit points.
    lc().level = 9;
    LevelControlSpawnUpdate(lc());
    LevelControlWaveCheck(lc());
    // A second check shows that the one boss used up the whole quota.
    LevelControlWaveCheck(lc());
    ASSERT_EQ(living(), 1);
    const Enemy* boss = world.rt().first<Enemy>();
    EXPECT_TRUE(boss->ID.text() == "bossPumpkin" || boss->ID.text() == "bossStomper");
    EXPECT_DOUBLE_EQ(lc().stageEnemyCount, 0);
    // Three more hit points for every three floors.
    EXPECT_DOUBLE_EQ(boss->hpBase, 200 + 9);
}

// The second set, edited by hand to name its one kind twice, comes right after that kind: the kind is given
// again rather than drawn for ever in search of another.
TEST_F(SpawnerTest, APresetSetOfOneKindAlwaysGivesItAndABigKindSpendsTheQuotaToZero) {
    // Kept because each round spends the quota to zero and the next needs it whole again.
    const double quota = lc().stageEnemyCount;
    for (const auto& set :
         {std::vector<std::string>{"enemyHog"}, std::vector<std::string>{"enemyHog", "enemyHog"}}) {
        SCOPED_TRACE(set.size());
        for (Enemy& e : world.rt().each<Enemy>())
            e.destroy();
        lc().stageEnemyCount = quota;
        // lastZid is not reset between rounds, so the second set starts with enemyHog as the kind
        // just given.
        lc().enemySet = set;
        LevelControlWaveCheck(lc());
        ASSERT_EQ(living(), 1);
        EXPECT_EQ(world.rt().first<Enemy>()->ID.text(), "enemyHog");
        EXPECT_DOUBLE_EQ(lc().stageEnemyCount, 0);
        EXPECT_EQ(lc().lastZid, "enemyHog");
    }
}

TEST_F(SpawnerTest, AnEmptySetShowsItsErrorAndStopsTheChecks) {
    lc().enemySet = std::vector<std::string>{};
    LevelControlWaveCheck(lc());
    EXPECT_EQ(living(), 0);
    // Here the alarm stays off, unlike after a paused check, so the error is not raised again at
    // each interval.
    EXPECT_EQ(lc().alarm[2], -1);
    bool shown = false;
    for (const InfoBar& bar : world.rt().each<InfoBar>())
        shown = shown || bar.text == "Invalid enemy set";
    EXPECT_TRUE(shown);
}

TEST_F(SpawnerTest, ShroomiesAndBoneThrowersComeTowardTheLargerPartOfTheFloor) {
    lc().enemySet = std::vector<std::string>{"enemyShroomie"};
    hero()->x = 0;  // spot 0
    // Quota and budget are raised so that neither cuts the six checks short.
    lc().stageEnemyCount = 10;
    lc().maxSpawned = 100;
    for (int i = 0; i < 6; ++i)
        LevelControlWaveCheck(lc());
    for (const Enemy& e : world.rt().each<Enemy>())
        EXPECT_TRUE(e.xstart == 6 * 256 || e.xstart == 7 * 256) << e.xstart;
}

// With no enemy about, a wave comes from the right; a hero past the floor's middle has the larger part on
// the left, where the kinds that keep their distance come in.
TEST_F(SpawnerTest, EachKindComesInAtItsOwnDistanceAndSide) {
    struct Case {
        const char* id;
        int nearest, farthest;  // spots from the hero; negative: on the left
    };
    const Case cases[] = {{"enemyNinja", 1, 2},         {"enemyWoodie", 5, 6},
                          {"enemyHog", 6, 7},           {"enemyShroomie", -7, -6},
                          {"enemyBoneThrower", -7, -6}, {"enemySkeletonSmallr", 2, 4},
                          {"enemyZombieBomber", 5, 6}};
    // The hero stands three spots short of the floor's spot count, well past the middle, so the
    // larger part lies to the left.
    const double spot = lc().current->spawns - 3;
    lc().maxSpawned = 100;
    for (const Case& c : cases) {
        lc().enemySet = std::vector<std::string>{c.id};
        // The spot can vary within a kind's range, so each kind is tried six times.
        for (int i = 0; i < 6; ++i) {
            hero()->x = lc().current->startx + spot * lc().spawnDist;
            lc().stageEnemyCount = 10;
            LevelControlWaveCheck(lc());
            const Enemy* e = world.rt().first<Enemy>();
            ASSERT_NE(e, nullptr) << c.id;
            // Turns the start position into spots from the hero: an enemy starting two spawnDist
            // to the right gives 2, one six to the left gives -6.
            const double offset = (e->xstart - lc().current->startx) / lc().spawnDist - spot;
            EXPECT_TRUE(offset >= c.nearest && offset <= c.farthest) << c.id << " " << offset;
            // Removed so that the next check again finds no enemy about and first() returns the
            // new one.
            world.rt().first<Enemy>()->destroy();
        }
    }
}

TEST_F(SpawnerTest, WhileAPlaneFliesADrawnPilotComesAsAZombieFromBeyondTheFloor) {
    world.rt().create<Vehicle>(hero()->x, hero()->y - 200);
    lc().enemySet = std::vector<std::string>{"enemyPlanePilot"};
    LevelControlWaveCheck(lc());
    const Enemy* e = world.rt().first<Enemy>();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->ID.text(), "enemyZombie");
    // The kind remembered is the zombie that came, not the pilot that was drawn.
    EXPECT_EQ(lc().lastZid, "enemyZombie");
    EXPECT_GT(e->xstart, lc().rightBound);
}

TEST(SpawnerPools, KindsByBiomeAndFloor) {
    struct Case {
        Biome biome;
        int floor;
        std::size_t size;
        long zombies;
    };
    constexpr Biome kForest = Biome::Forest;
    constexpr Biome kDungeon = Biome::Dungeon;
    // Repeats count towards the size: the forest pool at index 0 has 3 entries, 2 of them
    // enemyZombie. Indices 12 and 40 expect the same figures, so the pool has stopped growing by
    // then.
    const Case cases[] = {{kForest, 0, 3, 2},   {kForest, 1, 3, 2},   {kForest, 5, 7, 2},
                          {kForest, 12, 13, 3}, {kForest, 40, 13, 3}, {kDungeon, 9, 3, 0},
                          {kDungeon, 10, 5, 0}};
    for (const Case& c : cases) {
        const auto& pool = SpawnerPool(c.biome, c.floor);
        EXPECT_EQ(pool.size(), c.size) << BiomeName(c.biome) << " " << c.floor;
        EXPECT_EQ(std::count(pool.begin(), pool.end(), "enemyZombie"), c.zombies)
            << BiomeName(c.biome) << " " << c.floor;
    }
    // begin() and end() come from separate calls, so SpawnerPool must return a reference to one
    // lasting container and not a fresh copy.
    EXPECT_EQ(std::count(SpawnerPool(kForest, 12).begin(), SpawnerPool(kForest, 12).end(), "enemyBazooka"),
              2);
}

}  // namespace
