// The bosses in a boss fight started as the training menu starts one: the brain's hit points and stages,
// blows through the parts, the brain's end taking every part with it, and the Stomper's choices by distance.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "fighters/Damage.hpp"
#include "fighters/Projectile.hpp"
#include "fighters/Vehicle.hpp"
#include "fighters/Weapon.hpp"
#include "items/Buffs.hpp"
#include "items/Items.hpp"
#include "shell/Boom.hpp"
#include "shell/Game.hpp"
#include "shell/Mods.hpp"
#include "shell/Rooms.hpp"
#include "shell/Singletons.hpp"
#include "shell/Stats.hpp"
#include "shell/Value.hpp"
#include "support/TestWorld.hpp"
#include "world/Boss.hpp"
#include "world/BossPart.hpp"
#include "world/BossStomper.hpp"
#include "world/LevelControl.hpp"
#include "world/Spawner.hpp"

namespace {

// 1048576, well above the number of frames any test here steps, so a freeze that counts down by
// frames cannot run out within a test.
constexpr int kFrozen = 1 << 20;

class BossFight : public ::testing::Test {
  protected:
    // Boots, starts the fight the way the training menu's button does and waits for the boss to drop in and
    // land.
    void start(const char* bossId) {
        world.step(TestWorld::kBootFrames);
        Mods mods = GameMods("gsw_custom");
        ModSetEnemySet(mods, {bossId});
        GameStart(mods);
        world.step(TestWorld::kChangeFrames);
        ASSERT_EQ(rt().room(), RoomGame);
        for (int i = 0; i < 600 && !boss(); ++i)
            world.step();
        ASSERT_NE(boss(), nullptr);
        for (int i = 0; i < 300 && !boss()->onGround; ++i)
            world.step();
    }
    eng::Runtime& rt() { return world.rt(); }
    Boss* boss() { return rt().first<Boss>(); }
    Character* hero() { return rt().find<Character>(Singleton<Game>()->player[0]); }
    // The hero stands still `dx` pixels from the brain; the brain is moved, so the hero stays in view.
    void holdHero(double dx) {
        Character* h = hero();
        h->freeze = kFrozen;
        h->hSpeed = h->thSpeed = 0;
        h->state = "move";  // a hero still waiting for its first press is no one's target
        boss()->delay = 0;
        boss()->x = boss()->basex = h->x - dx;
    }
    int parts() { return rt().count<BossPart>(); }
    BossPart* firstPart() { return rt().first<BossPart>(); }

    TestWorld world;
};

// ---- the boss base ----

TEST_F(BossFight, TheSetUpFixesTheHitPointsFromTheCatalogue) {
    start("bossStomper");
    Boss* b = boss();
    // The other tests count on these 200 hit points: the four stages are quarters of 50, with
    // edges at 150, 100 and 50.
    EXPECT_DOUBLE_EQ(b->hpMax, 200);
    EXPECT_DOUBLE_EQ(b->hp, 200);
    EXPECT_DOUBLE_EQ(b->dmg, 5);
    EXPECT_EQ(b->hpStage, 0);
    EXPECT_EQ(b->boss, 1);
    EXPECT_EQ(b->ignoreStep, 1);
}

// The blow is handed to a part and the loss is read from the brain. Stage changes are a flag and
// not a count: 151 less 60 is 91, which passes both 150 and 100, so the stage goes from 0 to 2
// while hpChange is still 1.
TEST_F(BossFight, HitsTakeThePartsDamageFromTheBrainAndStageChangesAreFlaggedOnce) {
    start("bossStomper");
    Boss* b = boss();
    const eng::InstanceId part = firstPart()->id;
    struct Case {
        const char* name;
        double hpBefore;
        double fixedDamage;
        double hpAfter;
        int stage;
        int hpChange;
    };
    // A shot nobody owns any more deals its fixed damage as it is.
    const Case cases[] = {
        {"nothing", 200, 0, 200, 0, 0},
        {"within the first quarter", 200, 10, 190, 0, 0},
        {"into the second quarter", 151, 2, 149, 1, 1},
        {"across two quarters", 151, 60, 91, 2, 1},
        {"into the last quarter", 51, 2, 49, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        b->hp = c.hpBefore;
        // Current and previous stage both start at the one that fits hpBefore, so only the hit
        // itself can raise the flag. 51 starts in stage 2, and 2 damage takes it to 49 and stage
        // 3.
        b->hpStage = b->hpStagePrev = BossHpStage(*b);
        b->hpChange = 0;
        // Each case uses a shot of its own, and the part must afterwards hold that shot's strikeID
        // in lastHit.
        Projectile* shot = SpawnProjectile("projectileBullet", hero()->id, hero()->x, hero()->y, 100);
        shot->fixedDamage = c.fixedDamage;
        BossPartGetsHit(eng::kNoone, part, shot->id);
        EXPECT_DOUBLE_EQ(b->hp, c.hpAfter);
        EXPECT_EQ(b->hpStage, c.stage);
        EXPECT_EQ(b->hpChange, c.hpChange);
        EXPECT_DOUBLE_EQ(firstPart()->lastHit, shot->strikeID);
        shot->destroy();
    }
}

TEST_F(BossFight, ExactlyZeroHitPointsKillsAndTakesEveryPartInTheSameFrame) {
    start("bossStomper");
    // Taken before the blow, because the checks below compare differences and so do not depend on
    // what the run has counted already.
    const double kills = StatRun("bossKills").number();
    const double stompers = StatRun("bossStomper").number();
    const double xp = StatRun("propxp").number();
    Boss* b = boss();
    // 7 hit points against 7 damage leave exactly 0, the edge between a boss barely alive and a
    // dead one.
    b->hp = 7;
    Projectile* shot = SpawnProjectile("projectileBullet", hero()->id, hero()->x, hero()->y, 100);
    shot->fixedDamage = 7;
    BossPartGetsHit(hero()->id, firstPart()->id, shot->id);
    // No frame is stepped between the blow and these checks, so brain and parts must go inside the
    // BossPartGetsHit call. From here on b points at a destroyed boss and must not be used.
    EXPECT_EQ(boss(), nullptr);
    EXPECT_EQ(parts(), 0);
    EXPECT_DOUBLE_EQ(StatRun("bossKills").number() - kills, 1);
    EXPECT_DOUBLE_EQ(StatRun("bossStomper").number() - stompers, 1);
    EXPECT_GT(StatRun("propxp").number(), xp);
    EXPECT_TRUE(rt().exists<Boom>());
    // Two more frames let the game run on with the boss gone and the explosion still there.
    world.step(2);
}

// However the brain goes, its parts go with it.
TEST_F(BossFight, TheBrainsEndByAnyPathLeavesNoPartStanding) {
    // The lambdas capture nothing, so they convert to plain function pointers.
    struct Case {
        const char* name;
        void (*end)(Boss&);
    };
    const Case cases[] = {
        {"destroyed", [](Boss& b) { b.destroy(); }},
        {"killed as an ordinary enemy", [](Boss& b) { EnemyDestroy(b, eng::kNoone, 1); }},
    };
    start("bossStomper");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // In the second case this is the replacement that the wait at the end of the first one
        // brought in, so the boss is fetched afresh and never kept across cases.
        ASSERT_NE(boss(), nullptr);
        ASSERT_EQ(parts(), 4);
        c.end(*boss());
        world.step();
        EXPECT_EQ(boss(), nullptr);
        EXPECT_EQ(parts(), 0);
        // The training fight loops: the next Stomper arrives.
        for (int i = 0; i < 300 && !boss(); ++i)
            world.step();
    }
}

TEST_F(BossFight, OneStrikeTouchingSeveralPartsCountsOnce) {
    start("bossStomper");
    Boss* b = boss();
    Character* h = hero();
    // Two wide parts of this boss on the hero's right, both in the way of every swing.
    for (const double dx : {70.0, 80.0}) {
        BossPart* part = rt().create<BossPart>(h->x + dx, h->y);
        part->owner = b->id;
        part->sprite = rt().sprites().find("sprite_char");
        part->xscale = part->yscale = 4;
    }
    h->bdir = 1;
    const Weapon* w = rt().find<Weapon>(h->weapon);
    ASSERT_NE(w, nullptr);
    const double hp = b->hp;
    WeaponDoStrike(*h, 0);
    world.step(30);
    EXPECT_DOUBLE_EQ(hp - b->hp, std::ceil(ItemProp(w->data, 0) + BuffValue("dmgBonus")));
}

TEST_F(BossFight, HeroesRidingAPlaneAreThrownOffWhenABossArrives) {
    start("bossStomper");
    Character* h = hero();
    Vehicle* plane = rt().create<Vehicle>(h->x, h->y - 200);
    // The ride is linked from both sides, the plane's owner and the hero's hook and target, and
    // all three links must be cut.
    plane->owner = h->id;
    h->hookedTo = plane->id;
    h->target = plane->id;
    // A second boss is spawned while the first still stands. The links are checked without
    // stepping a frame, so the spawning itself has to cut them.
    Enemy* next = SpawnEnemy(*rt().first<LevelControl>()->current, 8, "bossStomper");
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(h->hookedTo, eng::kNoone);
    EXPECT_EQ(h->target, eng::kNoone);
    EXPECT_EQ(plane->owner, eng::kNoone);
}

TEST_F(BossFight, APausedBossStandsFrozen) {
    start("bossStomper");
    auto* stomper = dynamic_cast<BossStomper*>(boss());
    holdHero(-600);
    BossThink(*stomper);
    world.step(20);
    // The boss must be on the move before the pause, or standing still afterwards would prove
    // nothing.
    ASSERT_EQ(stomper->order, BossOrder::Track);
    ASSERT_TRUE(GamePause());
    // The reference values are read one frame into the pause, so whatever that first frame still
    // does is not counted as movement.
    world.step();
    const double x = stomper->x;
    const int timer = stomper->orderTimer;
    const auto* leg = rt().find<BossStomperLeg>(stomper->leftLeg);
    const double lift = leg->legLift;
    world.step(30);
    EXPECT_DOUBLE_EQ(stomper->x, x);
    EXPECT_EQ(stomper->orderTimer, timer);
    EXPECT_DOUBLE_EQ(leg->legLift, lift);
}

// ---- the Stomper ----

class StomperFight : public BossFight {
  protected:
    // A fatal failure in SetUp keeps the test body from running, so the tests may use stomper
    // without checking it.
    void SetUp() override {
        start("bossStomper");
        stomper = dynamic_cast<BossStomper*>(boss());
        ASSERT_NE(stomper, nullptr);
    }
    BossStomperLeg* leg(eng::InstanceId id) { return rt().find<BossStomperLeg>(id); }
    BossBlade* blade() { return rt().find<BossBlade>(stomper->blade); }
    BossStomper* stomper = nullptr;
};

TEST_F(StomperFight, ItIsBuiltOfACabinTwoLegsAndABlade) {
    ASSERT_NE(rt().find<BossStomperBody>(stomper->body), nullptr);
    EXPECT_EQ(leg(stomper->leftLeg)->dir, -1);
    EXPECT_EQ(leg(stomper->rightLeg)->dir, 1);
    EXPECT_EQ(blade()->hookTo, stomper->body);
    // The brain has no hitbox of its own; blows reach it through its parts.
    EXPECT_EQ(stomper->hasHitbox, 0);
    world.step(60);
    // The legs stand half the brain's width to either side, the cabin between them.
    EXPECT_DOUBLE_EQ(leg(stomper->leftLeg)->x, stomper->x - 128);
    EXPECT_DOUBLE_EQ(leg(stomper->rightLeg)->x, stomper->x + 128);
    const auto* cabin = rt().find<BossStomperBody>(stomper->body);
    // The cabin's height must lie between the leg's topy and boty, y growing downward. The 1e-9
    // allows for rounding at either end.
    EXPECT_LT(cabin->y, leg(stomper->leftLeg)->boty + 1e-9);
    EXPECT_GT(cabin->y, leg(stomper->leftLeg)->topy - 1e-9);
}

TEST_F(StomperFight, ItChoosesByTheHerosDistance) {
    struct Case {
        double dx;
        BossOrder brain;
        BossOrder left, right, blade;
    };
    // At 420 the brain tracks and the right leg steps first, whichever side the hero is on. At 250
    // it attacks with the leg on the hero's side. At 120 the blade is sent out and the brain
    // itself goes idle.
    const Case cases[] = {
        {-420, BossOrder::Track, BossOrder::Idle, BossOrder::Step, BossOrder::Idle},
        {420, BossOrder::Track, BossOrder::Idle, BossOrder::Step, BossOrder::Idle},
        {-250, BossOrder::Attack, BossOrder::Lift, BossOrder::Idle, BossOrder::Idle},
        {250, BossOrder::Attack, BossOrder::Idle, BossOrder::Lift, BossOrder::Idle},
        {120, BossOrder::Idle, BossOrder::Idle, BossOrder::Idle, BossOrder::Attack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dx);
        // Legs and blade are put back to rest by hand, so a row starts from the same state and not
        // from orders the row before left running.
        for (const eng::InstanceId id : {stomper->leftLeg, stomper->rightLeg}) {
            leg(id)->order = BossOrder::Idle;
            leg(id)->delay = 0;
        }
        blade()->order = BossOrder::Idle;
        blade()->rad = 0;
        stomper->delay = 0;
        holdHero(c.dx);
        // The thought gives the orders, and the frame after it lets brain and parts take them up
        // before they are compared.
        BossThink(*stomper);
        world.step();
        EXPECT_EQ(stomper->order, c.brain);
        EXPECT_EQ(stomper->bdir, c.dx < 0 ? -1 : 1);
        EXPECT_EQ(leg(stomper->leftLeg)->order, c.left);
        EXPECT_EQ(leg(stomper->rightLeg)->order, c.right);
        EXPECT_EQ(blade()->order, c.blade);
    }
    // Close by with the blade still out, it waits in thought.
    BossThink(*stomper);
    world.step();
    EXPECT_EQ(stomper->order, BossOrder::Think);
}

TEST_F(StomperFight, AStompEndsWithARocketAimedWhereTheHeroStood) {
    // 250 puts the hero on the right at stomping distance, so the right leg is the one that lifts.
    holdHero(250);
    BossThink(*stomper);
    world.step();
    BossStomperLeg* right = leg(stomper->rightLeg);
    ASSERT_EQ(right->order, BossOrder::Lift);
    // Noted while the leg is still up. The hero stays frozen, so this is also where he stands when
    // the rocket is launched.
    const double heroX = hero()->x;
    for (int i = 0; i < 200 && right->order != BossOrder::Idle; ++i)
        world.step();
    ASSERT_EQ(right->order, BossOrder::Idle);
    Projectile* rocket = nullptr;
    for (Projectile& p : rt().each<Projectile>()) {
        // The owner check leaves out rockets that are not this boss's.
        if (p.ID == "projectileRocket" && p.owner == stomper->id) rocket = &p;
    }
    ASSERT_NE(rocket, nullptr);
    EXPECT_EQ(rocket->homeToPos, 1);
    // The aim is a fixed point, one pixel right of the hero and at the height of the leg's ground,
    // and the rocket sets off upward with a negative vspeed.
    EXPECT_DOUBLE_EQ(rocket->homeToX, heroX + 1);
    EXPECT_DOUBLE_EQ(rocket->homeToY, right->ground);
    EXPECT_LT(rocket->vspeed(), 0);
    // Its stomp done, the brain thinks again.
    world.step();
    // Only the attack is ruled out, since the next order depends on the thought.
    EXPECT_NE(stomper->order, BossOrder::Attack);
}

TEST_F(StomperFight, TheBladeHurtsOnlyAtFullLengthAndOncePerSweep) {
    holdHero(120);
    BossThink(*stomper);
    world.step();
    BossBlade* saw = blade();
    ASSERT_EQ(saw->order, BossOrder::Attack);
    // Read once the attack is ordered but before the blade is at full length. One new strikeID
    // over the whole sweep is what lets the blade hurt the same target just once.
    const double strike = saw->strikeID;
    int hurtingFrames = 0;
    for (int i = 0; i < 400 && saw->order != BossOrder::Idle; ++i) {
        world.step();
        if (saw->doesBodyDamage) {
            ++hurtingFrames;
            EXPECT_DOUBLE_EQ(saw->rad, saw->radMax);
        }
        // The hitbox goes on and off together with the damage, so a blade still growing or already
        // shrinking has neither.
        EXPECT_EQ(saw->hasHitbox, saw->doesBodyDamage);
    }
    EXPECT_EQ(saw->order, BossOrder::Idle);
    EXPECT_EQ(hurtingFrames, 60);  // a full circle at 6 degrees a frame
    EXPECT_DOUBLE_EQ(saw->strikeID, strike + 1);
}

// While the game runs, a dead target only holds the brain back; once the run is over it stands down.
TEST_F(StomperFight, WithoutALivingTargetItStandsIdleWithBothLegsDown) {
    holdHero(-420);
    BossThink(*stomper);
    world.step(10);
    ASSERT_EQ(stomper->order, BossOrder::Track);
    hero()->dead = 1;
    GameSetState(kGameOver);
    world.step(60);
    EXPECT_NE(stomper->order, BossOrder::Track);
    EXPECT_EQ(leg(stomper->leftLeg)->order, BossOrder::Idle);
    EXPECT_EQ(leg(stomper->rightLeg)->order, BossOrder::Idle);
    EXPECT_DOUBLE_EQ(leg(stomper->leftLeg)->legLift, 0);
}

// A hero strong enough to finish it in a blow or two, turning and striking both ways as a player would,
// brings the Stomper down.
TEST_F(StomperFight, AStrongHeroStrikingBothWaysKillsIt) {
    Character* h = hero();
    // The hero fights on for all 1200 frames without being hurt, so the result rests on his
    // strikes alone.
    h->canGetHurt = 0;
    boss()->hp = 6;
    const double kills = StatRun("bossKills").number();
    std::string script;
    // Fifty taps, 24 frames apart and held for two frames each, starting with Right. The second
    // goes down at frame 24 and up at 26 with Left, as 24 / 24 is odd.
    for (int f = 0; f < 1200; f += 24) {
        const char* key = (f / 24) % 2 ? "Left" : "Right";
        script +=
            std::to_string(f) + " key down " + key + "\n" + std::to_string(f + 2) + " key up " + key + "\n";
    }
    world.runScript(script, 1200);
    // At least one, because the fight loops and a further boss may fall within the same 1200
    // frames.
    EXPECT_GE(StatRun("bossKills").number() - kills, 1);
}

}  // namespace
