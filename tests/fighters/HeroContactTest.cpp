// The hero touching enemies and boss parts: dodging through them, bombers blowing up, body blows of boss
// parts once per strike, and a blow taken closing the hero's chain.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/Mods.hpp"
#include "core/Stats.hpp"
#include "engine/Sprites.hpp"
#include "fighters/BossPart.hpp"
#include "fighters/Effects.hpp"
#include "fighters/Enemy.hpp"
#include "fighters/HeroLanding.hpp"
#include "fighters/PlayerFighter.hpp"
#include "world/RunFixture.hpp"
#include "world/Spawner.hpp"

namespace {

class HeroContact : public SurvivalRun {
  protected:
    void SetUp() override {
        SurvivalRun::SetUp();
        control()->alarm[2] = -1;
        for (Enemy& e : world.rt().each<Enemy>())
            e.destroy();
        me = dynamic_cast<PlayerFighter*>(hero());
        ASSERT_NE(me, nullptr);
        standStill();
    }
    // On the ground, not rolling, not thrown, with a full pool.
    void standStill() {
        me->roll = 0;
        me->kb = 0;
        me->kbCooldown = 0;
        me->hSpeed = me->thSpeed = me->vSpeed = 0;
        me->onGround = 1;
        me->altitude = 0;
        me->god = 0;
        StatRunSet("hp", 100);
    }
    Enemy* enemyBeside(const char* id, int side = 1) {
        Enemy* e = SpawnEnemy(*control()->current, 4, id);
        e->onAlarm(0);  // the kind's own set-up, due a frame after creation
        e->hp = e->hpBase > 0 ? e->hpBase : 10;
        e->dmg = e->dmgBase;
        e->x = e->basex = me->x + 20 * side;
        e->y = me->y;
        e->onGround = 1;
        e->kbCooldown = 0;
        return e;
    }
    BossPart* bladeAtHero() {
        BossPart* part = world.rt().create<BossPart>(me->x + 20, me->y);
        part->doesBodyDamage = 1;
        part->damage = 5;
        part->kbPower = 1;
        part->strikeID = 70;
        return part;
    }
    double hpLost() const { return 100 - StatRun("hp").number(); }
    static double enemyDmgMod() { return Mod("mEnemyDmgMod").number(); }
    bool poisoned() const {
        return me->effects &&
               std::any_of(me->effects->begin(), me->effects->end(),
                           [](const EffectRecord& e) { return e.effectKind == kEffectPoison; });
    }

    PlayerFighter* me = nullptr;
};

TEST_F(HeroContact, ARollingHeroPassesThroughDodgeableEnemiesOnly) {
    struct Case {
        double roll;
        int canBeDodged;
        bool touched;
    };
    for (const Case& c : {Case{90, 1, false}, Case{90, 0, true}, Case{0, 1, true}}) {
        standStill();
        Enemy* e = enemyBeside("enemyZombie");
        e->canBeDodged = c.canBeDodged;
        e->angry = 0;
        me->roll = c.roll;
        me->onCollision(*e);
        EXPECT_EQ(e->angry == 1, c.touched) << c.roll << " " << c.canBeDodged;
        EXPECT_EQ(me->kb == 1 || e->kbCooldown == 1, c.touched) << c.roll << " " << c.canBeDodged;
        e->destroy();
    }
}

TEST_F(HeroContact, ATouchedBomberExplodesAndThrowsTheHeroUpAndSideways) {
    // Behind the hero and still facing on: the throw follows the bomber's facing, not the side it is on.
    Enemy* bomber = enemyBeside("enemyZombieBomber", -1);
    bomber->dirToTarget = -1;
    me->jumpCount = 2;
    me->onCollision(*bomber);
    EXPECT_TRUE(bomber->dead || !bomber->alive());
    EXPECT_DOUBLE_EQ(me->vSpeed, -11);
    EXPECT_DOUBLE_EQ(me->hSpeed, -6);
    EXPECT_EQ(me->kb, 1);
    EXPECT_EQ(me->jumpCount, 0);
    EXPECT_DOUBLE_EQ(hpLost(), 10 * enemyDmgMod());
}

// A shroomie on its feet bursts on the hero, poisoning it and hurting it by its own damage; one that is
// being thrown about passes without bursting.
TEST_F(HeroContact, AStandingShroomieBurstsOnTheHeroAndPoisonsIt) {
    for (const int knocked : {0, 1}) {
        standStill();
        EffectsClear(*me);
        Enemy* shroomie = enemyBeside("enemyShroomie");
        shroomie->kb = knocked;
        const eng::InstanceId id = shroomie->id;
        const double damage = shroomie->dmg;
        me->onCollision(*shroomie);
        EXPECT_EQ(world.rt().exists(id), knocked == 1) << knocked;
        EXPECT_EQ(poisoned(), knocked == 0) << knocked;
        if (knocked) {
            EXPECT_DOUBLE_EQ(hpLost(), 0);
            shroomie->destroy();
        } else {
            EXPECT_DOUBLE_EQ(hpLost(), damage * enemyDmgMod());
            EXPECT_DOUBLE_EQ(me->vSpeed, -3);
            EXPECT_DOUBLE_EQ(me->hSpeed, -1.5);  // away from the shroomie, which stood on the right
        }
    }
}

// The poison a shroomie leaves on the hero it bursts on goes on hurting it by itself, a second at a time.
TEST_F(HeroContact, AShroomieBurstingOnTheHeroPoisonsItForTheSecondsAfter) {
    enemyBeside("enemyShroomie");
    for (int frame = 0; frame < 10 && !poisoned(); ++frame)
        world.step();
    ASSERT_TRUE(poisoned()) << "the shroomie never touched the hero";
    const double afterBurst = StatRun("hp").number();
    world.step(61);
    EXPECT_LT(StatRun("hp").number(), afterBurst) << "the poison took nothing";
}

TEST_F(HeroContact, ABossPartHurtsOncePerStrikeLocksInputAndHoldsOffItsPush) {
    BossPart* part = bladeAtHero();
    me->onCollision(*part);
    EXPECT_DOUBLE_EQ(hpLost(), 5 * enemyDmgMod());
    EXPECT_EQ(me->noControl, 30);
    EXPECT_DOUBLE_EQ(me->lastHit, 70);
    EXPECT_EQ(me->kbCooldown, 60);
    EXPECT_DOUBLE_EQ(me->hSpeed, -2);

    // The same strike again: no damage, and no push until the cooldown is down to 10.
    standStill();
    me->kbCooldown = 11;
    me->onCollision(*part);
    EXPECT_DOUBLE_EQ(hpLost(), 0);
    EXPECT_DOUBLE_EQ(me->hSpeed, 0);
    me->kbCooldown = 10;
    me->onCollision(*part);
    EXPECT_DOUBLE_EQ(me->hSpeed, -2);
    EXPECT_DOUBLE_EQ(hpLost(), 0);

    // The part's next strike hurts again.
    standStill();
    part->strikeID += 1;
    me->onCollision(*part);
    EXPECT_DOUBLE_EQ(hpLost(), 5 * enemyDmgMod());
}

TEST_F(HeroContact, PartsWithoutHitboxOrDodgedByARollAreNotTouched) {
    BossPart* part = bladeAtHero();
    part->hasHitbox = 0;
    me->onCollision(*part);
    part->hasHitbox = 1;
    me->roll = 11;
    me->onCollision(*part);
    EXPECT_DOUBLE_EQ(hpLost(), 0);
    EXPECT_EQ(me->kb, 0);
    // Ten degrees or less left of a somersault no longer dodges.
    me->roll = 10;
    me->onCollision(*part);
    EXPECT_DOUBLE_EQ(hpLost(), 5 * enemyDmgMod());
    EXPECT_DOUBLE_EQ(me->roll, 0);
}

TEST_F(HeroContact, TheCollisionEventReachesTheHeroInTheWorld) {
    BossPart* part = bladeAtHero();
    part->sprite = world.rt().sprites().find("sprite_zombie_bomber_mask");
    ASSERT_TRUE(world.rt().sprites().valid(part->sprite));
    for (int i = 0; i < 3 && hpLost() == 0; ++i) {
        part->x = me->x;
        part->y = me->y;
        world.step();
    }
    EXPECT_DOUBLE_EQ(me->lastHit, 70);
    EXPECT_GT(hpLost(), 0);
}

TEST_F(HeroContact, AHitInTheMiddleOfAChainClosesIt) {
    const double best = StatRun("combo").number();
    for (int i = 0; i < 7; ++i)
        PlayerAddComboHit(me->id);
    me->onCollision(*bladeAtHero());
    EXPECT_EQ(me->combo, 0);
    EXPECT_DOUBLE_EQ(StatRun("combo").number(), std::max(best, 7.0));
    PlayerAddComboHit(me->id);
    EXPECT_EQ(me->combo, 1);
}

}  // namespace
