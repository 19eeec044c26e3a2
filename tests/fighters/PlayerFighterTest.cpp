// The hero's moves under scripted keys: strikes, the dash, the long hold, down presses, slam landings and the
// combo reward.
#include "fighters/HeroLanding.hpp"
#include "fighters/PlayerFighter.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "core/Game.hpp"
#include "core/Misc.hpp"
#include "core/Rooms.hpp"
#include "core/Singletons.hpp"
#include "core/Stats.hpp"
#include "core/Transition.hpp"
#include "core/Value.hpp"
#include "engine/Keys.hpp"
#include "fighters/Enemy.hpp"
#include "fighters/Inventory.hpp"
#include "fighters/Projectile.hpp"
#include "fighters/Weapon.hpp"
#include "items/Items.hpp"
#include "support/TestWorld.hpp"
#include "world/LevelControl.hpp"
#include "world/RunFixture.hpp"
#include "world/Spawner.hpp"

namespace {

using eng::Key;

// A survival run with the hero on its floor, armed with a sword and a pistol, past its control delay and
// with the wave spawner held so that nothing else touches it.
class HeroMoves : public ::testing::Test {
  protected:
    void SetUp() override {
        world.startRun("gsw_survival");
        ASSERT_EQ(world.rt().room(), RoomGame);
        hero = world.rt().find<PlayerFighter>(Singleton<Game>()->player[0]);
        if (!hero) hero = world.rt().create<PlayerFighter>(512, 320);
        ItemEquip(*hero, ItemGetById("weaponKatana"));
        ItemEquip(*hero, ItemGetById("weaponPistol"));
        holdSpawner();
        settle();
        misc = Singleton<Misc>();
        ASSERT_NE(misc, nullptr);
    }
    // Holds the spawner and clears what it already spawned, so the strikes meet nobody.
    void holdSpawner() {
        if (LevelControl* control = Singleton<LevelControl>()) control->spawnHold = 1;
        world.rt().with<Enemy>([](Enemy& e) { e.destroy(); });
    }
    // Until the weapon is idle and the hero runs on the ground.
    void settle() {
        for (int i = 0; i < 120; ++i) {
            world.step();
            if (hero->controlDelay == 0 && hero->onGround && hero->roll <= 0 &&
                weapon()->state == WeaponState::Idle)
                break;
        }
    }
    Weapon* weapon() { return world.rt().find<Weapon>(hero->weapon); }
    void tap(Key key, int after = 1) {
        world.tapKey(key);
        world.step(after - 1);
    }
    // Lifts the hero into the air `height` pixels above its standing line, falling from rest after a jump.
    void lift(double height) {
        hero->basey = hero->ground - hero->heightFix - height;
        hero->onGround = 0;
        hero->vSpeed = 0;
        hero->jumpCount = 1;
        world.step();
    }

    TestWorld world;
    PlayerFighter* hero = nullptr;
    Misc* misc = nullptr;
};

TEST_F(HeroMoves, BasicStrikesAlternateBetweenTheFirstTwoMoves) {
    for (StrikeRow expected :
         {StrikeRow::Downswing, StrikeRow::Upswing, StrikeRow::Downswing, StrikeRow::Upswing}) {
        tap(Key::Right);
        EXPECT_EQ(weapon()->lastStrike, expected);
        EXPECT_EQ(hero->state, CharacterState::Move);
        // Each strike must finish before the next press. The alternation has to outlast that idle
        // spell, since the third press is expected to start again at the downswing.
        settle();
    }
}

TEST_F(HeroMoves, ADoubleTapDashesOnlyWithinElevenFrames) {
    struct Case {
        int gap;
        bool dashes;
    };
    for (const Case c : {Case{11, true}, Case{12, false}}) {
        settle();
        // These 60 frames exceed the 55-frame wait between dashes, so the dash of the first case
        // cannot be what stops the second one.
        world.step(60);
        const double before = hero->lastDashTime;
        // The gap counts from press to press: with 11 the key goes down at frames 0 and 11 and up
        // at 1 and 12, and 13 frames are run, just enough to take in the last release.
        world.runScript("0 key down Right\n1 key up Right\n" + std::to_string(c.gap) + " key down Right\n" +
                            std::to_string(c.gap + 1) + " key up Right",
                        c.gap + 2);
        EXPECT_EQ(hero->lastDashTime != before, c.dashes) << "gap " << c.gap;
        if (c.dashes) {
            EXPECT_EQ(weapon()->strikeType, StrikeType::Frontflip);
            EXPECT_GT(hero->roll, 0);
        }
    }
}

// Each round lasts 7 + 23 = 30 frames and its second press lies at frame 5, so the later attempts
// fall 30 and 60 frames after the first dash, on either side of the limit. The refused attempt
// must not restart the wait, or the third would come only 30 frames after it and fail too.
TEST_F(HeroMoves, ASecondDashWaitsMoreThanFiftyFiveFrames) {
    const std::string doubleTap = "0 key down Right\n1 key up Right\n5 key down Right\n6 key up Right";
    world.step(60);
    world.runScript(doubleTap, 7);
    const double first = hero->lastDashTime;
    ASSERT_GT(first, 0);
    world.step(23);
    world.runScript(doubleTap, 7);
    EXPECT_EQ(hero->lastDashTime, first) << "30 frames after the dash";
    world.step(23);
    world.runScript(doubleTap, 7);
    EXPECT_GT(hero->lastDashTime, first) << "60 frames after the dash";
}

// The key stays down until the last line, so the return to normal speed is checked while the hold
// still lasts. The steps add up to frames 15, 16, 25 and 26 of the hold, one on each side of both
// thresholds.
TEST_F(HeroMoves, HoldingADirectionSlowsTimeThenFiresTheBurstAndHopsBack) {
    world.input().keyDown(Key::Right);
    world.step(15);
    EXPECT_DOUBLE_EQ(misc->spd, 1) << "15 frames of hold are not long";
    world.step();
    EXPECT_NEAR(misc->spd, 0.9, 1e-9) << "slow motion from the 16th frame";
    world.step(9);
    EXPECT_NE(weapon()->strikeType, StrikeType::Ranged) << "no shot before the 26th frame";
    world.step();
    EXPECT_EQ(weapon()->strikeType, StrikeType::Ranged);
    EXPECT_EQ(hero->inputAct, TutorialInputCode::HopRight)
        << "one shot per burst: the long-touch hop facing right";
    EXPECT_EQ(hero->longTouchUsed, 1);
    EXPECT_EQ(misc->spdStay, 20);
    const double slowest = misc->spd;
    EXPECT_NEAR(slowest, 0.3, 1e-9);
    world.step(20);
    EXPECT_NEAR(misc->spd, slowest, 1e-9) << "the slow motion holds 20 frames after the hop";
    // The 21st frame after the hop is the first to give speed back, in steps of 0.05: from 0.3 to
    // 0.35.
    world.step();
    EXPECT_NEAR(misc->spd, slowest + 0.05, 1e-9);
    world.input().keyUp(Key::Right);
}

TEST_F(HeroMoves, DownPressRollsOnTheGroundSlamsLowAndSlamsHardHigh) {
    tap(Key::Down);
    EXPECT_GT(hero->roll, 0);
    EXPECT_DOUBLE_EQ(hero->hSpeed, 10 * hero->bdir) << "a roll runs at the rolling speed";
    settle();
    struct Case {
        double height;
        StrikeType strike;
    };
    // The same key gives a different strike by altitude alone; the two heights lie on either side
    // of the point where the slam turns hard.
    for (const Case c : {Case{100, StrikeType::DownSlam}, Case{200, StrikeType::DownSlamHard}}) {
        lift(c.height);
        // Read after the lift's own frame, so the later check measures what the press added rather
        // than the fall before it.
        const double v = hero->vSpeed;
        tap(Key::Down);
        EXPECT_EQ(weapon()->strikeType, c.strike) << c.height;
        EXPECT_GT(hero->vSpeed, v + 14) << "a slam drives the hero down";
        settle();
    }
}

TEST_F(HeroMoves, ASlamLandingFreezesTheHeroByHowHardItHits) {
    struct Case {
        double height;
        int frozenFrames;
    };
    for (const Case c : {Case{200, 5}, Case{100, 2}}) {
        lift(c.height);
        tap(Key::Down);
        // Stopping on the very frame of the landing matters because freeze counts down every
        // frame: a hard slam's 5 already reads 4 here, and a low slam's 2 reads 1. The limit of 60
        // keeps a hero that never lands from hanging the test.
        for (int i = 0; i < 60 && !hero->justLanded; ++i)
            world.step();
        ASSERT_TRUE(hero->justLanded) << c.height;
        // The landing frame's own end step has counted one of them.
        EXPECT_EQ(hero->freeze + 1, c.frozenFrames) << c.height;
        EXPECT_DOUBLE_EQ(hero->hSpeed, 10 * hero->bdir) << "it rolls on at the rolling speed";
        settle();
    }
}

TEST_F(HeroMoves, AChainLapsesAfter130IdleFramesAndPaysItsExperience) {
    // Kept as a baseline so that only the chain's own payment is measured: 25 hits pay 2 points,
    // the remaining 5 hits paying nothing.
    const double xp = StatRun("propxp").number();
    for (int i = 0; i < 25; ++i)
        PlayerAddComboHit(hero->id);
    EXPECT_EQ(hero->comboStr, "25");
    world.step(129);
    EXPECT_EQ(hero->combo, 25);
    world.step();
    EXPECT_EQ(hero->combo, 0);
    EXPECT_EQ(StatRun("combo").number(), 25);
    EXPECT_GE(StatTotal("combo").number(), 25);
    EXPECT_EQ(StatRun("propxp").number(), xp + 2) << "one point per ten hits";
}

// A blow struck by key on a zombie starts the chain; once no blow lands for its span the chain ends and the
// run keeps it as its best.
TEST_F(HeroMoves, ABlowOnAZombieStartsTheChainThatLapsesIntoTheRunsBest) {
    Enemy* zombie = SpawnEnemy(*Singleton<LevelControl>()->current, 0, "enemyZombie");
    world.step(70);  // set up and risen
    zombie->hp = 1000;
    zombie->x = zombie->basex = hero->x + 90 * hero->bdir;
    ASSERT_GT(StrikeUntilHit(world, hero->bdir > 0 ? Key::Right : Key::Left, zombie->id), 0);
    EXPECT_EQ(hero->combo, 1);
    EXPECT_EQ(hero->comboStr, "1");
    zombie->destroy();
    world.step(hero->comboSpan - 10);
    EXPECT_EQ(hero->combo, 1) << "the chain holds through its span";
    world.step(20);
    EXPECT_EQ(hero->combo, 0);
    EXPECT_DOUBLE_EQ(StatRun("combo").number(), 1);
}

// No frame runs between the two hits, so the scale must show a single bump of 0.2 while both calls
// still count as hits.
TEST_F(HeroMoves, TwoHitsInOneFrameBumpTheComboNumberOnce) {
    PlayerAddComboHit(hero->id);
    PlayerAddComboHit(hero->id);
    EXPECT_NEAR(hero->comboScaleBump, 0.2, 1e-9);
}

// The strike ids of the zombies' hands and of the shots they threw (a skeleton's bone): a bomber's blast is
// none of them.
std::set<double> zombieStrikes(eng::Runtime& rt) {
    std::set<double> ids;
    for (const Enemy& enemy : rt.each<Enemy>()) {
        const Weapon* hand = rt.find<Weapon>(enemy.weapon);
        if (enemy.type == EnemyType::Zombie && hand) ids.insert(hand->strikeID);
    }
    for (const Projectile& shot : rt.each<Projectile>()) {
        const Enemy* thrower = rt.find<Enemy>(shot.owner);
        if (thrower && thrower->type == EnemyType::Zombie) ids.insert(shot.strikeID);
    }
    return ids;
}

// Steps until a zombie's blow or bone costs the hero hit points, for at most `frames` frames.
bool zombieStrikesWithin(TestWorld& world, const Character& hero, int frames) {
    for (int frame = 0; frame < frames && GameRunning(); ++frame) {
        const double hp = StatRun("hp").number();
        std::set<double> ids = zombieStrikes(world.rt());
        world.step();
        ids.merge(zombieStrikes(world.rt()));
        if (StatRun("hp").number() < hp && ids.contains(hero.lastHit)) return true;
    }
    return false;
}

// A run resumed on floor 2 by a player past the lesson, started from a script: the one press comes at frame
// 100, while the curtain into the game room still runs, and the hero then runs on its own.
TEST(HeroHold, APressDuringTheCurtainEndsTheHoldSoZombiesStrikeTheHero) {
    for (const char* key : {"Right", "Down"}) {
        for (std::uint64_t seed = 1; seed <= 6; ++seed) {
            SCOPED_TRACE(std::string(key) + " seed " + std::to_string(seed));
            TempDir dir;
            std::ofstream(dir.path() / "mud.ini") << "[stats]\ntutorialAttempts = 1\n";
            std::ofstream(dir.path() / "save_gsw_survival.ini") << "[saved]\ncurrentLevel = 1\n";
            TestWorld world({.seed = seed, .dataDir = dir.path()});
            world.runScript("10 start gsw_survival", 100);
            ASSERT_TRUE(TransitionRunning()) << "the press comes during the curtain";
            world.runScript("0 key down " + std::string(key) + "\n2 key up " + key, 3);
            const Character* hero = GameFirstHero(world.rt());
            ASSERT_NE(hero, nullptr);
            ASSERT_EQ(world.report()["floor"], 2);
            EXPECT_TRUE(zombieStrikesWithin(world, *hero, 3600)) << "a zombie lands a blow within a minute";
        }
    }
}

}  // namespace
