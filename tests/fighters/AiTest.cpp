// The fighting brain: frame counters, targets, decisions and the fight step of each fighter type.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Stats.hpp"
#include "fighters/Ai.hpp"
#include "fighters/Enemy.hpp"
#include "fighters/Player.hpp"
#include "fighters/Projectile.hpp"
#include "fighters/Weapon.hpp"
#include "world/RunFixture.hpp"
#include "world/Spawner.hpp"

namespace {

class AiTest : public SurvivalRun {
  protected:
    void SetUp() override {
        SurvivalRun::SetUp();
        control()->alarm[2] = -1;
        for (Enemy& e : world.rt().each<Enemy>())
            e.destroy();
    }
    Enemy& enemyAt(double x, const char* type) {
        Enemy* e = SpawnEnemy(*control()->current, 0, "enemyZombie");
        e->x = e->basex = x;
        e->type = EnemyTypeNamed(type);
        e->onGround = 1;
        e->target = hero()->id;
        return *e;
    }
};

TEST(AiCounters, DelayAndLockCountFramesThenAllow) {
    Character ch;
    ch.delay = 2;
    EXPECT_FALSE(Delay(ch));
    EXPECT_FALSE(Delay(ch));
    EXPECT_TRUE(Delay(ch));
    Lock(ch, 1);
    EXPECT_FALSE(Lock(ch));
    EXPECT_TRUE(Lock(ch));
}

TEST(AiKnockback, WhoCanBeKnockedBack) {
    struct Case {
        int isStatic, dead, knockable;
        FightState fightState;
        int kbDuringAttack;
        bool expected;
    };
    const Case cases[] = {{0, 0, 1, FightState::Idle, 0, true},    {1, 0, 1, FightState::Idle, 1, false},
                          {0, 1, 1, FightState::Idle, 1, false},   {0, 0, 0, FightState::Idle, 1, false},
                          {0, 0, 1, FightState::Strike, 0, false}, {0, 0, 1, FightState::Windup, 0, false},
                          {0, 0, 1, FightState::Strike, 1, true}};
    for (const Case& c : cases) {
        Character ch;
        ch.static_ = c.isStatic;
        ch.dead = c.dead;
        ch.canBeKnocked = c.knockable;
        ch.fightState = c.fightState;
        ch.kbDuringAttack = c.kbDuringAttack;
        EXPECT_EQ(CanBeKnockbacked(ch), c.expected)
            << static_cast<int>(c.fightState) << c.isStatic << c.dead << c.knockable;
    }
}

TEST_F(AiTest, TargetingTakesTheNearestHeroAndMeasuresIt) {
    Enemy& e = enemyAt(hero()->x + 300, "enemyFighter");
    e.target = eng::kNoone;
    RigTrackObject(e, TargetKind::Player);
    EXPECT_EQ(e.target, hero()->id);
    EXPECT_EQ(e.intent, CharacterState::Fight);
    EXPECT_EQ(e.dirToTarget, -1);
    EXPECT_DOUBLE_EQ(e.distToTarget, 300);
    EXPECT_EQ(e.trackTimer, 1);
}

TEST_F(AiTest, WithTwoHeroesTheNearerIsRepickedEveryThirtyFrames) {
    Enemy& e = enemyAt(hero()->x + 300, "enemyFighter");
    const Player* second = world.rt().create<Player>(e.x + 100, hero()->y);
    e.trackTimer = 1;
    RigTrackObject(e, TargetKind::Player);
    EXPECT_EQ(e.target, hero()->id);
    e.trackTimer = 30;
    RigTrackObject(e, TargetKind::Player);
    EXPECT_EQ(e.target, second->id);
}

TEST_F(AiTest, AHeroThatHasNotMovedKeepsTheEnemyIdle) {
    Enemy& e = enemyAt(hero()->x + 300, "enemyFighter");
    e.state = CharacterState::Fight;
    hero()->state = CharacterState::Hold;
    RigTrackObject(e, TargetKind::Player);
    EXPECT_EQ(e.state, CharacterState::Idle);
    EXPECT_EQ(e.delay, 10);
}

TEST_F(AiTest, DecisionsOfAnIdleFighter) {
    Enemy& e = enemyAt(hero()->x + 300, "enemyFighter");
    e.intent = CharacterState::Fight;
    CharStateChoose(e);
    EXPECT_EQ(e.state, CharacterState::Fight);
    EXPECT_EQ(e.delay, 30);
    EXPECT_EQ(e.statePrev, CharacterState::Hold);
    e.intent = CharacterState::Track;
    CharStateChoose(e);
    EXPECT_EQ(e.state, CharacterState::Track);
    EXPECT_EQ(e.delay, 0);
    e.target = eng::kNoone;
    e.state = CharacterState::Idle;
    CharStateChoose(e);
    EXPECT_EQ(e.state, CharacterState::Idle);
    EXPECT_EQ(e.delay, 10);
}

TEST_F(AiTest, FightStepsByType) {
    struct Case {
        const char* type;
        double dist;
        double thSpeed;  // times the facing, with hSpeedMax 3 and no bonus
        FightState fightState;
    };
    const Case cases[] = {
        {"kamikaze", 500, 3, FightState::Strike},
        {"kamikaze", 300, 0, FightState::Strike},
        {"enemyTypeZombie", 500, 3, FightState::Windup},
        {"enemyTypeZombie", 384, 0, FightState::Idle},  // exactly the attack distance: unchanged
        {"enemyFighter", 500, 3, FightState::Idle},
        {"enemyFighter", 100, 0, FightState::Idle},
        {"somethingElse", 500, 0, FightState::Idle}};
    for (const Case& c : cases) {
        Enemy& e = enemyAt(hero()->x + c.dist, c.type);
        e.hSpeedMax = 3;
        e.thSpeed = 0;
        e.bdir = -1;
        e.dirToTarget = -1;
        e.distToTarget = c.dist;
        e.fightState = FightState::Idle;
        EXPECT_EQ(EnemyFightingStep(e), 1) << c.type;
        EXPECT_DOUBLE_EQ(e.thSpeed, -c.thSpeed) << c.type << " " << c.dist;
        EXPECT_EQ(e.fightState, c.fightState) << c.type << " " << c.dist;
    }
}

TEST_F(AiTest, AStunnedOrGhostFighterDoesNothing) {
    Enemy& e = enemyAt(hero()->x + 500, "kamikaze");
    e.lock = 2;
    EXPECT_EQ(EnemyFightingStep(e), 0);
    EXPECT_EQ(e.fightState, FightState::Idle);
    e.lock = 0;
    e.ghost = 1;
    EXPECT_EQ(EnemyFightingStep(e), 0);
}

// One zombie swing as the game plays it: when it began, whether the zombie was already off the ground on
// its first frame, when its blow (the invisible strike) left, and the hero's hit points as it began.
struct Swing {
    int start = -1;
    bool hopped = false;
    int blow = -1;
    double heroHp = 0;
};

// A hero that has made its first move and then takes no input, a zombie in its way: the zombie hops at once
// on every swing, its hand waits five updates before the blow leaves, every blow lands, and the swings come
// at the zombie's rhythm (at most one every 60 frames; after a blow that landed it rests 45 frames and
// waits 30 more before it swings again).
TEST_F(AiTest, AZombieBesideAnIdleHeroHopsAndLandsItsBlowsInRhythm) {
    world.tapKey(eng::Key::Right);
    Enemy* z = SpawnEnemy(*control()->current, 0, "enemyZombie");
    z->x = z->basex = hero()->x + 600;
    std::vector<Swing> swings;
    WeaponState before = WeaponState::Idle;
    for (int f = 0; f < 900; ++f) {
        world.step(1);
        const Weapon* w = world.rt().find<Weapon>(z->weapon);
        ASSERT_NE(w, nullptr);
        if (w->state == WeaponState::Strike && before != WeaponState::Strike)
            swings.push_back({f, z->vSpeed < 0, -1, StatRun("hp").number()});
        before = w->state;
        for (const Projectile& p : world.rt().each<Projectile>()) {
            if (p.ID == "projectileStrike" && p.owner == z->id && p.step == 0 && !swings.empty())
                swings.back().blow = f;
        }
    }
    ASSERT_GE(swings.size(), 5u);
    constexpr int kBlowAfter = 12;  // 5 held updates, then the hand's swing
    for (std::size_t i = 0; i < swings.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(swings[i].hopped);
        EXPECT_EQ(swings[i].blow - swings[i].start, kBlowAfter);
        if (i == 0) continue;
        EXPECT_DOUBLE_EQ(swings[i].heroHp, swings[i - 1].heroHp - 5);
        EXPECT_GE(swings[i].start - swings[i - 1].start, kBlowAfter + 45 + 30);
    }
}

TEST_F(AiTest, AnIdleFighterStillSlidingWaitsBeforeItsDelayCounts) {
    Enemy& e = enemyAt(hero()->x + 300, "enemyFighter");
    e.state = CharacterState::Idle;
    e.delay = 5;
    e.hSpeed = 2;
    CharStateStep(e);
    EXPECT_EQ(e.delay, 5);
    e.hSpeed = 0;
    CharStateStep(e);
    EXPECT_EQ(e.delay, 4);
}

}  // namespace
