// The hero as a whole: death and the one revival, maximum hit points, the shared pool, the camera focus, and
// the extra players of a co-operative start.
#include "fighters/Player.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <vector>

#include "core/Camera.hpp"
#include "core/Game.hpp"
#include "core/Mods.hpp"
#include "core/Rooms.hpp"
#include "core/Settings.hpp"
#include "core/Singletons.hpp"
#include "core/Stats.hpp"
#include "fighters/Controls.hpp"
#include "fighters/Enemy.hpp"
#include "fighters/Follower.hpp"
#include "fighters/Inventory.hpp"
#include "fighters/PlayerFighter.hpp"
#include "fighters/TrackBall.hpp"
#include "items/Items.hpp"
#include "support/TestWorld.hpp"
#include "world/Floors.hpp"
#include "world/LevelControl.hpp"
#include "world/RunFixture.hpp"
#include "world/Spawner.hpp"

namespace {

// A booted world taken into a survival run whose first hero has settled; the wave spawner is held.
PlayerFighter* startSurvival(TestWorld& world) {
    world.runScript("0 start gsw_survival", TestWorld::kChangeFrames);
    if (world.rt().room() != RoomGame) return nullptr;
    Game* game = Singleton<Game>();
    auto* hero = world.rt().find<PlayerFighter>(game->player[0]);
    if (!hero) {
        hero = world.rt().create<PlayerFighter>(512, 320);
        game->player[0] = hero->id;
    }
    if (LevelControl* control = Singleton<LevelControl>()) control->spawnHold = 1;
    world.step(40);
    return hero;
}

class PlayerScripts : public ::testing::Test {
  protected:
    void SetUp() override { world.step(TestWorld::kBootFrames); }
    void startSurvival() {
        // The leading colons are needed: inside the class the plain name would find this member,
        // which takes no arguments.
        hero = ::startSurvival(world);
        ASSERT_NE(hero, nullptr);
        game = Singleton<Game>();
    }
    TestWorld world;
    Game* game = nullptr;
    PlayerFighter* hero = nullptr;
};

// No frame is stepped anywhere in this test, so death and revival must take full effect within
// their calls. The second death finds the revival spent although the hero is dead just as before.
TEST_F(PlayerScripts, AHeroIsRevivedOncePerRun) {
    startSurvival();
    EXPECT_FALSE(PlayerCanBeRevived(hero->id)) << "a living hero";
    PlayerDie(*hero);
    EXPECT_EQ(GameState(), GameStateId::Over);
    EXPECT_EQ(hero->hang, 30);
    ASSERT_TRUE(PlayerCanBeRevived(hero->id));
    // Lowered by hand so that the refill at the revival can be seen.
    hero->ammo = 3;
    PlayerRevive(hero->id);
    EXPECT_EQ(hero->dead, 0);
    EXPECT_EQ(GameState(), GameStateId::Running);
    EXPECT_EQ(hero->ammo, Default("defaultMaxAmmo").number());
    EXPECT_EQ(StatRun("hp").number(), 100);
    PlayerDie(*hero);
    EXPECT_FALSE(PlayerCanBeRevived(hero->id)) << "the second revival is refused";
    EXPECT_FALSE(PlayerCanBeRevived(eng::kNoone));
}

// A revival calms the enemies: they stand idle a second, without rage; a follower on the enemy side is no
// enemy and keeps the hold the run's end gave it.
TEST_F(PlayerScripts, ARevivalCalmsTheEnemies) {
    startSurvival();
    Enemy* e = SpawnEnemy(*Singleton<LevelControl>()->current, 5, "enemyZombie");
    ASSERT_NE(e, nullptr);
    e->state = CharacterState::Fight;
    e->rage = 120;
    auto* side = world.rt().create<FollowerBase>(hero->x + 200, hero->y);
    PlayerDie(*hero);
    PlayerRevive(hero->id);
    EXPECT_EQ(e->state, CharacterState::Idle);
    EXPECT_EQ(e->delay, 60);
    EXPECT_DOUBLE_EQ(e->rage, 0);
    EXPECT_EQ(e->angry, 1);
    EXPECT_EQ(side->state, CharacterState::Hold);
}

TEST_F(PlayerScripts, ARevivedHeroWithALowMaximumRestartsAtItsMaximum) {
    startSurvival();
    // A maximum below the usual 100 shows that the revival respects it: the pool restarts at 60,
    // and the HUD text must follow at once.
    hero->hpMax = 60;
    PlayerDie(*hero);
    PlayerRevive(hero->id);
    EXPECT_EQ(StatRun("hp").number(), 60);
    EXPECT_EQ(StatHudHpStr(), "60");
}

// The camera does not follow the hero directly: it tracks the ball, and the ball tracks the hero.
// Exactly one ball may exist, or the camera could be left on one that follows somebody else.
TEST_F(PlayerScripts, TheFirstHeroInTheGameRoomBringsTheCameraFocus) {
    startSurvival();
    TrackBall* ball = world.rt().first<TrackBall>();
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->track, hero->id);
    EXPECT_EQ(Singleton<Camera>()->track, ball->id);
    EXPECT_EQ(world.rt().count<TrackBall>(), 1);
}

TEST_F(PlayerScripts, AHeroOutsideTheGameRoomBringsNoFocus) {
    // Only the boot frames of SetUp have run, so the world is still in the main room; this makes
    // sure of it before the hero is created.
    ASSERT_EQ(world.rt().room(), RoomMain);
    world.rt().create<PlayerFighter>(400, 300);
    EXPECT_EQ(world.rt().count<TrackBall>(), 0);
}

TEST_F(PlayerScripts, DamageToAnyHeroLowersTheSharedPool) {
    startSurvival();
    PlayerFighter* second = world.rt().create<PlayerFighter>(800, 320);
    world.step();
    // The hit goes to the second hero, yet the run's hp drops from 100 to 70: the points belong to
    // the run and not to one fighter.
    StatHpChange(*second, -30);
    EXPECT_EQ(StatRun("hp").number(), 70);
    EXPECT_EQ(StatHudHp(), 70) << "the first hero's HUD shows the pool";
}

// Ammunition is kept both in the hero and in the run's record. Both are lowered first, so a reload
// that filled only one of them would fail.
TEST_F(PlayerScripts, ReloadFillsTheHeroAndTheRun) {
    startSurvival();
    hero->ammo = 1;
    StatRunSet("propAmmo", 1);
    PlayerReloadAmmo(*hero);
    EXPECT_EQ(hero->ammo, 100);
    EXPECT_EQ(StatRun("propAmmo").number(), 100);
}

// Co-op: the extra players stand one spot apart after the first hero, each on its own scheme.
TEST(CoopSetup, PlacesTheExtraPlayersOnTheirSchemesWithRunesOfTheirOwn) {
    struct Case {
        int players;
        std::vector<int> schemes;
    };
    for (const Case& c : {Case{2, {kSchemeWasd}}, Case{3, {kSchemeWasd, kSchemeNumpad}}}) {
        // Each case boots a world of its own, so the players and runes of the two-player start
        // cannot leak into the three-player one.
        TestWorld world;
        world.step(TestWorld::kBootFrames);
        ASSERT_NE(startSurvival(world), nullptr);
        Game* game = Singleton<Game>();
        LevelData* floor = LevelDataCurrent();
        ASSERT_NE(floor, nullptr);
        game->runeBag["runeDamage"] = 30;
        // The second argument is the first hero's spot, and player i stands at spot 2 + i: player
        // 1 at spot 3, player 2 at spot 4. Schemes are listed for the extra players only, hence
        // the i - 1 below.
        CoopSetup(c.players, 2);
        for (int i = 1; i < c.players; ++i) {
            const auto* extra = world.rt().find<PlayerFighter>(game->player[static_cast<std::size_t>(i)]);
            ASSERT_NE(extra, nullptr) << i;
            EXPECT_EQ(extra->index, i);
            EXPECT_EQ(extra->controls, c.schemes[static_cast<std::size_t>(i - 1)]);
            EXPECT_DOUBLE_EQ(extra->x, LevelSpotPosition(*floor, 2 + i).x);
        }
        EXPECT_EQ(world.rt().first<TrackBall>()->type, 1) << "the focus frames every player";
        // This covers the first hero as well: the bag's 30 uses are given to each player in full,
        // not divided, and the bag is empty afterwards.
        for (Player& player : world.rt().each<Player>()) {
            ASSERT_TRUE(player.runes.contains("runeDamage"));
            EXPECT_EQ(player.runes.at("runeDamage").itemUses, 30) << "a record of its own";
            EXPECT_EQ(player.buffs.at("damage"), 50);
        }
        EXPECT_TRUE(game->runeBag.empty());
    }
}

// A co-op run on saved outfits: the first hero wears its Axe at the run's level 0 (7 % more damage), the
// second its own at level 1 (9 %). Every blow reads the later hero's buffs, so each hero's blow, struck by
// its own keys, carries 9 %.
TEST(CoopOutfits, TheSecondHeroWearsItsSavedItemsAtLevelOneAndEachBlowCarriesThem) {
    TempDir files;
    {
        std::ofstream(files.path() / kSettingsFile)
            << "[stats]\ntutorialAttempts = 1\n[inventory]\nslotWeapon = weaponAxe\n"
               "[inventory-1]\nslotWeapon = weaponAxe\n";
    }
    TestWorld world(TestWorld::Options{.dataDir = files.path()});
    world.startRun("gsw_survival_coop");
    ASSERT_EQ(world.rt().room(), RoomGame);
    DismissCamp(world);
    LevelControl* control = HoldTheFloor(world);
    ASSERT_NE(control, nullptr);
    const Game* game = Singleton<Game>();
    const struct {
        std::size_t player;
        eng::Key strike;
        double damageBuff;
    } heroes[] = {{0, eng::Key::Right, 7}, {1, eng::Key::D, 9}};
    std::vector<Enemy*> targets;
    for (const auto& h : heroes) {
        const auto* hero = world.rt().find<PlayerFighter>(game->player[h.player]);
        ASSERT_NE(hero, nullptr) << h.player;
        ASSERT_EQ(ItemIdInSlotOfChar(*hero, kSlotWeapon), "weaponAxe");
        EXPECT_DOUBLE_EQ(hero->buffs.at("damage"), h.damageBuff) << h.player;
        targets.push_back(SpawnEnemy(*control->current, 9, "enemyZombie"));
    }
    world.step(90);  // risen from the ground
    const double blow = ItemProp(ItemGetById("weaponAxe"), 0) * 1.09 * Mod("mPlayerDmgMod").number();
    for (std::size_t i = 0; i < std::size(heroes); ++i) {
        SCOPED_TRACE(heroes[i].player);
        const auto* hero = world.rt().find<PlayerFighter>(game->player[heroes[i].player]);
        Enemy* target = targets[i];
        target->hp = 1000;
        target->x = target->basex = hero->x + 90;
        const double lost = StrikeUntilHit(world, heroes[i].strike, target->id);
        EXPECT_TRUE(std::abs(lost - blow) < 1e-6 || std::abs(lost - 1.5 * blow) < 1e-6)
            << lost << " is neither " << blow << " nor its critical";
    }
}

// Every hero keeps its own copies of the shared pool, refreshed only when its own hit points change: after a
// zombie's blow the struck hero's copies show the pool, the other hero's still the full pool it last saw.
TEST(CoopHitPoints, OnlyTheStruckHerosCopiesFollowTheSharedPool) {
    TestWorld world;
    StatTotalChange("tutorialAttempts", 1, true);
    world.startRun("gsw_survival_coop");
    ASSERT_EQ(world.rt().room(), RoomGame);
    DismissCamp(world);
    LevelControl* control = HoldTheFloor(world);
    ASSERT_NE(control, nullptr);
    const Game* game = Singleton<Game>();
    const auto* first = world.rt().find<PlayerFighter>(game->player[0]);
    const auto* second = world.rt().find<PlayerFighter>(game->player[1]);
    ASSERT_TRUE(first && second);
    world.tapKey(eng::Key::W);
    Enemy* zombie = SpawnEnemy(*control->current, 0, "enemyZombie");
    zombie->x = zombie->basex = second->x + 150;
    for (int frame = 0; frame < 900 && StatRun("hp").number() >= 100; ++frame)
        world.step();
    const double pool = StatRun("hp").number();
    ASSERT_LT(pool, 100) << "the zombie never struck";
    const auto showsPool = [&](const PlayerFighter& hero) {
        return RealEqual(hero.hp, pool) && hero.hpStr == Value(pool).text() &&
               RealEqual(hero.hpPercent, std::floor(pool / hero.hpMax * 100));
    };
    const auto showsFull = [](const PlayerFighter& hero) {
        return RealEqual(hero.hp, 100) && hero.hpStr == "100" && RealEqual(hero.hpPercent, 100);
    };
    EXPECT_TRUE((showsPool(*first) && showsFull(*second)) || (showsPool(*second) && showsFull(*first)))
        << first->hpStr << " " << second->hpStr << " " << pool;
}

}  // namespace
