// The hired chicken: the change from a camp character, what may hurt it, whom it fights and follows, its
// catch-up bonus and its contract of three floor changes.
#include <gtest/gtest.h>

#include <string>

#include "core/Game.hpp"
#include "core/Rooms.hpp"
#include "core/Singletons.hpp"
#include "core/Stats.hpp"
#include "fighters/ChatBubble.hpp"
#include "fighters/Enemy.hpp"
#include "fighters/Follower.hpp"
#include "fighters/Npc.hpp"
#include "fighters/PlayerFighter.hpp"
#include "fighters/Projectile.hpp"
#include "fighters/Weapon.hpp"
#include "items/Unlocks.hpp"
#include "support/TestWorld.hpp"
#include "world/Floors.hpp"
#include "world/LevelControl.hpp"
#include "world/RunFixture.hpp"
#include "world/Spawner.hpp"

namespace {

// Turns a camp character into a follower the way a hire does, then checks its weapon, wounds,
// choice of target, speed and length of service. Each test starts on a floor emptied of camp and
// enemies, so the chicken reacts only to what the test adds. The follower is a new object that
// takes the camp character's place, and it later leaves the world by itself, so ids are used
// wherever an object may be gone.
class FollowerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Recorded before the unlock check so that the check already counts it, and both come
        // before the run starts.
        StatTotalChange("tutorialAttempts", 1, true);
        FeatureCheckUnlocks();
        world.startRun("gsw_survival");
        ASSERT_EQ(world.rt().room(), RoomGame);
        quiet();
    }
    // Called again after each floor change, since a new floor may bring a camp and enemies of its
    // own. Setting the alarm to -1 switches it off.
    void quiet() {
        DismissCamp(world);
        control()->alarm[2] = -1;
        for (Enemy& e : world.rt().each<Enemy>())
            e.destroy();
    }
    LevelControl* control() { return world.rt().first<LevelControl>(); }
    PlayerFighter* hero() { return world.rt().find<PlayerFighter>(Singleton<Game>()->player[0]); }

    // The seller's chicken as a camp would stand it, holding its head, then hired as the hire button does.
    Follower* hire() {
        Npc* npc = SpawnObjectAtLevel<Npc>(*LevelDataCurrent(), 3);
        npc->x = npc->basex = hero()->x + 100;
        WeaponEquip(*npc, "weaponChickenHead");
        // Lets the equipped head become a real weapon of the seller's before the change, so that
        // the replacement has something to replace.
        world.step(2);
        // Has to be read before the next call, which removes the camp character.
        npcWeapon = npc->weapon;
        Follower* f = FollowerFromNpc(*npc);
        LevelDataInject(*f, *LevelDataCurrent());
        world.step(2);
        return f;
    }
    // Starts 70 px to the left and flies right at 10 px a frame, so 12 frames carry it 120 px,
    // well past the chicken. Hit points aren't restored between calls, so a shot that should hurt
    // has to come last.
    double chickenHpAfter(const std::string& kind, eng::InstanceId shooter, Follower& f) {
        Projectile* shot = SpawnProjectile(kind, shooter, f.x - 70, f.y, 512);
        shot->ignoreAll = 0;
        shot->setMotion(0, 10);
        world.step(12);
        return f.hp;
    }
    // Needs the exact text and speaker, and finds only bubbles that still exist, so ask soon after
    // the line is spoken.
    bool says(eng::InstanceId speaker, const std::string& text) {
        for (const ChatBubble& b : world.rt().each<ChatBubble>())
            if (b.owner == speaker && b.text == text) return true;
        return false;
    }

    TestWorld world;
    eng::InstanceId npcWeapon = eng::kNoone;
};

TEST_F(FollowerTest, TheChangeFromACampCharacterKeepsItsIdAndLeavesNothingBehind) {
    Follower* f = hire();
    EXPECT_EQ(world.rt().count<Npc>(), 0);
    EXPECT_FALSE(world.rt().exists(npcWeapon)) << "the seller's weapon is replaced, not left lying";
    int weapons = 0;
    for (const Weapon& w : world.rt().each<Weapon>())
        weapons += w.owner == f->id ? 1 : 0;
    EXPECT_EQ(weapons, 1);
    const Weapon* head = world.rt().find<Weapon>(f->weapon);
    ASSERT_NE(head, nullptr);
    ASSERT_NE(head->data, nullptr);
    EXPECT_EQ(head->data->itemId, "weaponChickenHead");
    EXPECT_DOUBLE_EQ(f->buffLvl, 0);
    EXPECT_DOUBLE_EQ(f->hp, 60);
    EXPECT_DOUBLE_EQ(f->dmg, 3);
    EXPECT_EQ(f->levelDuration, 3);
    EXPECT_EQ(f->isFriend, 1);
    EXPECT_EQ(f->isEnemy, 0);
    // The id must not be worked out from the instance id; drawing it from the shared counter keeps
    // it apart from other strikes.
    EXPECT_NE(f->strikeID, 10.0 * f->id);
    EXPECT_GT(StrikeIdNext(), f->strikeID) << "its strike id comes from the one counter";
    EXPECT_GE(f->hSpeedMax, 6);
    EXPECT_LE(f->hSpeedMax, 6.5);
}

TEST_F(FollowerTest, OnlyEnemyShotsThatMayHitOthersHurtTheChicken) {
    Follower* f = hire();
    Enemy* zombie = SpawnEnemy(*LevelDataCurrent(), 9, "enemyZombie");
    world.step(2);
    // Without this, full hit points would not show that it was the kind of shot that spared the
    // chicken.
    f->god = 0;
    EXPECT_DOUBLE_EQ(chickenHpAfter("projectileBullet", hero()->id, *f), 60) << "a hero's bullet";
    EXPECT_DOUBLE_EQ(chickenHpAfter("projectileRocket", hero()->id, *f), 60) << "a hero's rocket";
    EXPECT_DOUBLE_EQ(chickenHpAfter("projectileStrike", zombie->id, *f), 60) << "a zombie's blow";
    EXPECT_LT(chickenHpAfter("projectileRocket", zombie->id, *f), 60) << "an enemy's rocket";
}

TEST_F(FollowerTest, ItFightsTheNearestEnemyAndFollowsTheHeroWhenNoneIsLeft) {
    Follower* f = hire();
    world.step(20);
    EXPECT_EQ(f->target, hero()->id);
    EXPECT_EQ(f->intent, CharacterState::Track);
    Enemy* zombie = SpawnEnemy(*LevelDataCurrent(), 4, "enemyZombie");
    // Both positions are set together, as in hire(), and put the zombie 300 px from the hero, who
    // until now was the target.
    zombie->x = zombie->basex = hero()->x + 300;
    world.step(5);
    EXPECT_EQ(f->target, zombie->id) << "even a single enemy wins it over from the hero";
    EXPECT_EQ(f->intent, CharacterState::Fight);
    zombie->destroy();
    world.step(5);
    EXPECT_EQ(f->target, hero()->id);
}

TEST_F(FollowerTest, OnceOutOfViewItIsFasterForGood) {
    Follower* f = hire();
    EXPECT_DOUBLE_EQ(f->hSpeedBonus, 0);
    const double home = f->basex;
    // Far outside the view, which brings the bonus on. After the return it must still be exactly
    // 1.3, neither withdrawn nor added a second time.
    f->basex = home + 5000;
    world.step(3);
    EXPECT_DOUBLE_EQ(f->hSpeedBonus, 1.3);
    f->basex = home;
    world.step(3);
    EXPECT_EQ(f->inView, 1);
    EXPECT_DOUBLE_EQ(f->hSpeedBonus, 1.3);
}

TEST_F(FollowerTest, HiredOnAFloorItRunsOffOnArrivingThreeFloorsLater) {
    Follower* f = hire();
    const eng::InstanceId id = f->id;
    // The first two changes use up two of the three in levelDuration; the third, after the loop,
    // ends the contract.
    for (int floor = 1; floor <= 2; ++floor) {
        MoveToNextLevel(*control());
        quiet();
        world.step(5);
        EXPECT_EQ(f->expired, 0) << "floor " << floor;
    }
    MoveToNextLevel(*control());
    quiet();
    EXPECT_EQ(f->expired, 1);
    EXPECT_TRUE(says(id, "Bawk!"));
    // Either line will do, as the hero says one of the two.
    EXPECT_TRUE(says(hero()->id, "Chicken escaped!") || says(hero()->id, "No more chicken.."));
    world.step(1);
    EXPECT_EQ(f->state, CharacterState::Escape);
    bool gone = false;
    // The limit makes a chicken that never gets away fail the test instead of hanging it. Only the
    // id is used here, since the follower disappears during the loop.
    for (int i = 0; i < 900 && !gone; ++i) {
        world.step(1);
        gone = !world.rt().exists(id);
    }
    EXPECT_TRUE(gone) << "it is removed once out of view";
}

}  // namespace
