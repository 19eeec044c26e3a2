// The bosses in a boss fight started as the training menu starts one: the brain's hit points and stages,
// blows through the parts, the brain's end taking every part with it, and the Stomper's choices by distance.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "core/Boom.hpp"
#include "core/Camera.hpp"
#include "core/DrawHelpers.hpp"
#include "core/Game.hpp"
#include "core/Mods.hpp"
#include "core/Rooms.hpp"
#include "core/Singletons.hpp"
#include "core/Stats.hpp"
#include "core/Value.hpp"
#include "fighters/Boss.hpp"
#include "fighters/BossPart.hpp"
#include "fighters/BossPumpkin.hpp"
#include "fighters/BossStomper.hpp"
#include "fighters/Buffs.hpp"
#include "fighters/Damage.hpp"
#include "fighters/Projectile.hpp"
#include "fighters/Vehicle.hpp"
#include "fighters/Weapon.hpp"
#include "interface/Button.hpp"
#include "items/Items.hpp"
#include "items/Unlocks.hpp"
#include "support/TestWorld.hpp"
#include "world/LevelControl.hpp"
#include "world/LevelObjectKinds.hpp"
#include "world/RunFixture.hpp"
#include "world/Spawner.hpp"

namespace {

// Goes into the hero's freeze field in holdHero. 1 << 20 is 1048576, while the longest wait in
// these tests is a loop of 2000 frames.
constexpr int kFrozen = 1 << 20;

// Fixture for the boss fights. It starts nothing by itself: a test or a derived SetUp calls
// start() first. The lookups below search the world anew on each call, so boss() gives null once
// the brain is gone, where a pointer kept from before its end must no longer be used.
class BossFight : public ::testing::Test {
  protected:
    // Boots, starts the fight the way the training menu's button does and waits for the boss to drop in and
    // land.
    void start(const char* bossId) {
        world.step(TestWorld::kBootFrames);
        Mods mods = GameMods("gsw_custom");
        // The run's enemy set holds nothing but this boss, which is why the waits below can simply
        // look for the first Boss in the world.
        ModSetEnemySet(mods, {bossId});
        GameStart(mods);
        world.step(TestWorld::kChangeFrames);
        ASSERT_EQ(rt().room(), RoomGame);
        // Stops on the frame the boss appears, with 600 frames as the limit. The assertion that
        // follows tells an arrival from a wait that ran out, and it must pass before onGround is
        // read through the pointer.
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
        // Both the current and the wanted speed are cleared; with thSpeed left standing the hero
        // could pick up speed again.
        h->hSpeed = h->thSpeed = 0;
        h->state = CharacterState::Move;  // a hero still waiting for its first press is no one's target
        // A pause left over from an earlier order would otherwise hold back the next thought.
        boss()->delay = 0;
        // The sign is seen from the brain: a positive dx puts the hero on its right. With the hero
        // at 1000, holdHero(250) places the brain at 750 and holdHero(-420) places it at 1420. x
        // and basex are set together so that the two do not disagree about where it stands.
        boss()->x = boss()->basex = h->x - dx;
    }
    // Counts the parts of every kind in the whole world, whoever owns them, so a part left behind
    // by an earlier boss would show up here.
    int parts() { return rt().count<BossPart>(); }
    BossPart* firstPart() { return rt().first<BossPart>(); }

    TestWorld world;
};

// ---- from the menu ----

class BossFromTheMenu : public BossFight {
  protected:
    // Runs through all the buttons without stopping at the first match, so the last one with the
    // caption wins when an older menu still holds the same text. Gives null when there is none.
    Button* buttonCaptioned(const std::string& text) {
        Button* found = nullptr;
        for (Button& b : rt().each<Button>()) {
            if (b.text == text) found = &b;
        }
        return found;
    }
    // Clicks the newest button with the caption where it is drawn, then lets what it opens settle.
    void click(const std::string& text, int settle = 40) {
        Button* b = buttonCaptioned(text);
        ASSERT_NE(b, nullptr) << text;
        // Buttons are placed in menu units, while the mouse script takes window pixels. The menu
        // scale leads to overlay pixels and the ratio of window to overlay to window pixels: x 100
        // at scale 2, with an overlay 640 wide in a window 1280 wide, gives 100 * 2 * 1280 / 640 =
        // 400.
        const double k = MenuScale();
        const int wx = static_cast<int>(b->x * k * rt().windowWidth() / rt().overlayWidth());
        const int wy = static_cast<int>(b->y * k * rt().windowHeight() / rt().overlayHeight());
        std::ostringstream script;
        // The press falls on frame 0 and the release on frame 1, so the two script frames make one
        // whole click before the settling starts.
        script << "0 mouse down " << wx << " " << wy << "\n1 mouse up " << wx << " " << wy << "\n";
        world.runScript(script.str(), 2);
        world.step(settle);
    }
    void awaitStomper() {
        for (int i = 0; i < 600 && !rt().exists<BossStomper>(); ++i)
            world.step();
        ASSERT_TRUE(rt().exists<BossStomper>());
        EXPECT_EQ(parts(), 4);
    }
};

TEST_F(BossFromTheMenu, TrainingStartsTheFightAndTheRunEndRestartsIt) {
    world.step(TestWorld::kBootFrames);
    // The total has to be in place before the unlock check runs. Only the Stomper is given a win,
    // so its button can be clicked later while the Pumpkin's is still locked.
    StatTotalSet("bossStomper", 1);
    FeatureCheckUnlocks();
    click("START GAME");
    click("TRAINING");
    Button* pumpkin = buttonCaptioned("PUMPKIN");
    ASSERT_NE(pumpkin, nullptr);
    EXPECT_EQ(pumpkin->locked, 1);
    EXPECT_EQ(pumpkin->lockedMsg, "Beat PUMPKIN to unlock");
    // This click leads to another room, so it waits the frames of a room change instead of the 40
    // that a menu needs.
    click("STOMPER", TestWorld::kChangeFrames);
    ASSERT_EQ(rt().room(), RoomGame);
    awaitStomper();
    EXPECT_FALSE(rt().exists<BossPumpkin>());

    // The run is ended directly, and the 40 frames after it give the RESTART button time to appear
    // before it is looked up.
    GameEnd(GameStateId::Over);
    world.step(40);
    click("RESTART", TestWorld::kChangeFrames);
    ASSERT_EQ(rt().room(), RoomGame);
    // enemySet is optional, so it must be known to hold a value before the next line dereferences
    // it. The restarted run has to carry the same single boss as the first one.
    ASSERT_TRUE(ModsRunning().enemySet.has_value());
    EXPECT_EQ(*ModsRunning().enemySet, std::vector<std::string>{"bossStomper"});
    awaitStomper();
}

// ---- the boss base ----

TEST_F(BossFight, TheSetUpFixesTheHitPointsFromTheCatalogue) {
    start("bossStomper");
    Boss* b = boss();
    EXPECT_DOUBLE_EQ(b->hpMax, 200);
    EXPECT_DOUBLE_EQ(b->hp, 200);
    EXPECT_DOUBLE_EQ(b->dmg, 5);
    EXPECT_EQ(b->hpStage, 0);
    EXPECT_EQ(b->boss, 1);
    EXPECT_EQ(b->ignoreStep, 1);
}

// With 200 hit points a quarter is 50, so the stage goes up as the points fall below 150, 100 and
// 50. From 151 a blow of 2 leaves 149 and stage 1, and a blow of 60 leaves 91 and stage 2.
// Crossing two quarters at once still raises hpChange to 1, as it is a flag and not a count.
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
        // The stage is worked out from the starting points, and the previous stage set equal to
        // it, so that only this blow can raise the flag. A case that starts at 51 begins in stage
        // 2, not in the stage the case before it ended in.
        b->hpStage = b->hpStagePrev = BossHpStage(*b);
        b->hpChange = 0;
        Projectile* shot = SpawnProjectile("projectileBullet", hero()->id, hero()->x, hero()->y, 100);
        shot->fixedDamage = c.fixedDamage;
        BossPartGetsHit(eng::kNoone, part, shot->id);
        EXPECT_DOUBLE_EQ(b->hp, c.hpAfter);
        EXPECT_EQ(b->hpStage, c.stage);
        EXPECT_EQ(b->hpChange, c.hpChange);
        // The part remembers the strike number of the last shot that hit it. Each case spawns a
        // new shot, so a remembered number does not stand in the way of the next blow.
        EXPECT_DOUBLE_EQ(firstPart()->lastHit, shot->strikeID);
        shot->destroy();
    }
}

TEST_F(BossFight, ExactlyZeroHitPointsKillsAndTakesEveryPartInTheSameFrame) {
    start("bossStomper");
    // The counters are read before the blow and compared as differences, so whatever the run had
    // counted by then does not matter.
    const double kills = StatRun("bossKills").number();
    const double stompers = StatRun("bossStomper").number();
    const double xp = StatRun("propxp").number();
    Boss* b = boss();
    b->hp = 7;
    Projectile* shot = SpawnProjectile("projectileBullet", hero()->id, hero()->x, hero()->y, 100);
    // Seven points against seven leave exactly 0, which has to count as dead. No frame is stepped
    // between the blow and the checks, so the brain, its parts and the counters must all be
    // settled inside the call.
    shot->fixedDamage = 7;
    BossPartGetsHit(hero()->id, firstPart()->id, shot->id);
    EXPECT_EQ(boss(), nullptr);
    EXPECT_EQ(parts(), 0);
    EXPECT_DOUBLE_EQ(StatRun("bossKills").number() - kills, 1);
    EXPECT_DOUBLE_EQ(StatRun("bossStomper").number() - stompers, 1);
    EXPECT_GT(StatRun("propxp").number(), xp);
    EXPECT_TRUE(rt().exists<Boom>());
    // Runs two frames with the brain gone, so that whatever still updates has to cope without it.
    world.step(2);
}

// The fight won the way a player wins it: the hero strikes toward the Stomper with its keys until the brain
// falls to blows on its parts, and the run counts the kill.
TEST_F(BossFight, TheHerosStrikesWinTheFight) {
    start("bossStomper");
    const double kills = StatRun("bossKills").number();
    const double stompers = StatRun("bossStomper").number();
    Character* h = hero();
    h->canGetHurt = 0;  // so that it outlasts the Stomper's blows
    Boss* b = boss();
    // Lowered from 200 so that the fight can be won within the 300 taps below.
    b->hp = 40;
    const eng::InstanceId brain = b->id;
    for (int tap = 0; tap < 300 && rt().exists(brain); ++tap) {
        // The brain is looked up by its id on every tap, as it may have died during the frames
        // before; the loop condition has just made sure that it exists. Pressing toward its
        // current side keeps the hero striking at it after it has passed over.
        world.tapKey(rt().find<Boss>(brain)->x < h->x ? eng::Key::Left : eng::Key::Right);
        world.step(11);
    }
    EXPECT_FALSE(rt().exists(brain));
    EXPECT_DOUBLE_EQ(StatRun("bossKills").number() - kills, 1);
    EXPECT_DOUBLE_EQ(StatRun("bossStomper").number() - stompers, 1);
}

// However the brain goes, its parts go with it.
TEST_F(BossFight, TheBrainsEndByAnyPathLeavesNoPartStanding) {
    struct Case {
        const char* name;
        void (*end)(Boss&);
    };
    const Case cases[] = {
        {"destroyed", [](Boss& b) { b.destroy(); }},
        {"killed as an ordinary enemy", [](Boss& b) { EnemyDestroy(b, eng::kNoone, 1); }},
    };
    // Started once for both cases. The wait at the end of the loop brings in the next Stomper, and
    // the first assertion of the following case fails if none came.
    start("bossStomper");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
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
        // The two parts stand 10 pixels apart at four times their size, so they overlap and a
        // single swing touches both. The owner is what leads a blow on them to this brain.
        BossPart* part = rt().create<BossPart>(h->x + dx, h->y);
        part->owner = b->id;
        part->sprite = rt().sprites().find("sprite_char");
        part->xscale = part->yscale = 4;
    }
    h->bdir = 1;
    const Weapon* w = rt().find<Weapon>(h->weapon);
    ASSERT_NE(w, nullptr);
    const double hp = b->hp;
    WeaponDoStrike(*h, StrikeRow::Downswing);
    world.step(30);
    // The swing may cost the brain one hit only: the weapon's value plus the bonus, rounded up. If
    // these were 4.2 and 1, one hit would take 6, and counting both parts would take 12.
    EXPECT_DOUBLE_EQ(hp - b->hp, std::ceil(ItemProp(w->data, 0) + BuffValue("dmgBonus")));
}

TEST_F(BossFight, HeroesRidingAPlaneAreThrownOffWhenABossArrives) {
    start("bossStomper");
    Character* h = hero();
    Vehicle* plane = rt().create<Vehicle>(h->x, h->y - 200);
    plane->owner = h->id;
    // The ride is made of three links: the hero's hook, the hero's target and the plane's owner.
    // All of them have to be undone, or one side would still believe in the ride.
    h->hookedTo = plane->id;
    h->target = plane->id;
    // No frame is stepped after this, so the hero must be thrown off during the spawn itself.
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
    // Twenty frames bring the Stomper into its walk, so that its place, its timer and its leg
    // would all be changing if the pause did not hold them.
    world.step(20);
    ASSERT_EQ(stomper->order, BossOrder::Track);
    ASSERT_TRUE(GamePause());
    // The values are read one frame after the pause began, and the 30 frames that follow are
    // measured against them.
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
    void SetUp() override {
        start("bossStomper");
        // The cast gives null if the boss is of another type or none came, so the assertion covers
        // both.
        stomper = dynamic_cast<BossStomper*>(boss());
        ASSERT_NE(stomper, nullptr);
    }
    BossStomperLeg* leg(eng::InstanceId id) { return rt().find<BossStomperLeg>(id); }
    BossBlade* blade() { return rt().find<BossBlade>(stomper->blade); }
    // Not owned: it points into the world and holds only as long as this brain lives.
    BossStomper* stomper = nullptr;
};

TEST_F(StomperFight, ItIsBuiltOfACabinTwoLegsAndABlade) {
    ASSERT_NE(rt().find<BossStomperBody>(stomper->body), nullptr);
    EXPECT_EQ(leg(stomper->leftLeg)->dir, -1);
    EXPECT_EQ(leg(stomper->rightLeg)->dir, 1);
    EXPECT_EQ(blade()->hookTo, stomper->body);
    // The brain cannot be touched itself; blows reach it through its parts.
    EXPECT_EQ(stomper->hasHitbox, 0);
    world.step(60);
    // The legs stand half the brain's width to either side, the cabin between them.
    EXPECT_DOUBLE_EQ(leg(stomper->leftLeg)->x, stomper->x - 128);
    EXPECT_DOUBLE_EQ(leg(stomper->rightLeg)->x, stomper->x + 128);
    const auto* cabin = rt().find<BossStomperBody>(stomper->body);
    // y grows downward, so the cabin lies between the leg's topy, the smaller value, and its boty.
    // The tiny margin lets it rest exactly on either end.
    EXPECT_LT(cabin->y, leg(stomper->leftLeg)->boty + 1e-9);
    EXPECT_GT(cabin->y, leg(stomper->leftLeg)->topy - 1e-9);
}

TEST_F(StomperFight, ItChoosesByTheHerosDistance) {
    struct Case {
        double dx;
        BossOrder brain;
        BossOrder left, right, blade;
    };
    // Far away, at 420, it walks, and the right leg takes the first step whichever side the hero
    // is on. At 250 it stomps with the leg on the hero's side. At 120 the blade goes out and the
    // brain itself idles.
    const Case cases[] = {
        {-420, BossOrder::Track, BossOrder::Idle, BossOrder::Step, BossOrder::Idle},
        {420, BossOrder::Track, BossOrder::Idle, BossOrder::Step, BossOrder::Idle},
        {-250, BossOrder::Attack, BossOrder::Lift, BossOrder::Idle, BossOrder::Idle},
        {250, BossOrder::Attack, BossOrder::Idle, BossOrder::Lift, BossOrder::Idle},
        {120, BossOrder::Idle, BossOrder::Idle, BossOrder::Idle, BossOrder::Attack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dx);
        // Legs, blade and brain are put back to rest before each case. A leg still lifted or a
        // blade still out from the case before would change what the brain chooses.
        for (const eng::InstanceId id : {stomper->leftLeg, stomper->rightLeg}) {
            leg(id)->order = BossOrder::Idle;
            leg(id)->delay = 0;
        }
        blade()->order = BossOrder::Idle;
        blade()->rad = 0;
        stomper->delay = 0;
        holdHero(c.dx);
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
    // The last case left the blade attacking and the hero at 120, so the same distance that sent
    // the blade out now makes the brain wait for it.
    world.step();
    EXPECT_EQ(stomper->order, BossOrder::Think);
}

// A brain that waited in thought for its blade has counted its pause out already: the idle it takes when
// the blade goes out again lasts one frame, where a fresh idle lasts about thirty.
TEST_F(StomperFight, AfterWaitingOnItsBladeItsIdleIsShort) {
    holdHero(120);
    stomper->delay = 0;
    // The blade is marked as out before the brain thinks, so that its first answer is to wait.
    blade()->order = BossOrder::Attack;
    BossThink(*stomper);
    int thinking = 0;
    for (; thinking < 400 && stomper->order == BossOrder::Think; ++thinking)
        world.step();
    // The wait has to outlast an ordinary idle of about thirty frames; otherwise the pause would
    // not be used up yet and the short idle below would prove nothing.
    ASSERT_GT(thinking, 30);
    ASSERT_EQ(stomper->order, BossOrder::Idle);
    EXPECT_EQ(blade()->order, BossOrder::Attack);
    world.step();
    EXPECT_NE(stomper->order, BossOrder::Idle);
}

TEST_F(StomperFight, AStompEndsWithARocketAimedWhereTheHeroStood) {
    holdHero(250);
    BossThink(*stomper);
    world.step();
    BossStomperLeg* right = leg(stomper->rightLeg);
    ASSERT_EQ(right->order, BossOrder::Lift);
    // Read while the leg is still rising, because the rocket at the end of the stomp must aim at
    // this spot.
    const double heroX = hero()->x;
    for (int i = 0; i < 200 && right->order != BossOrder::Idle; ++i)
        world.step();
    ASSERT_EQ(right->order, BossOrder::Idle);
    Projectile* rocket = nullptr;
    for (Projectile& p : rt().each<Projectile>()) {
        if (p.ID == "projectileRocket" && p.owner == stomper->id) rocket = &p;
    }
    ASSERT_NE(rocket, nullptr);
    EXPECT_EQ(rocket->homeToPos, 1);
    EXPECT_DOUBLE_EQ(rocket->homeToX, heroX + 1);
    EXPECT_DOUBLE_EQ(rocket->homeToY, right->ground);
    // Up is negative, so the rocket climbs first although its goal is on the ground.
    EXPECT_LT(rocket->vspeed(), 0);
    // Its stomp done, the brain thinks again.
    world.step();
    EXPECT_NE(stomper->order, BossOrder::Attack);
}

TEST_F(StomperFight, TheBladeHurtsOnlyAtFullLengthAndOncePerSweep) {
    holdHero(120);
    BossThink(*stomper);
    world.step();
    BossBlade* saw = blade();
    ASSERT_EQ(saw->order, BossOrder::Attack);
    // Taken at the start of the attack. The number has gone up by exactly one when the sweep is
    // over, so a whole sweep counts as a single strike.
    const double strike = saw->strikeID;
    int hurtingFrames = 0;
    for (int i = 0; i < 400 && saw->order != BossOrder::Idle; ++i) {
        world.step();
        if (saw->doesBodyDamage) {
            ++hurtingFrames;
            EXPECT_DOUBLE_EQ(saw->rad, saw->radMax);
        }
        // The hitbox is there only in the frames that hurt, so a blade sliding out or in cannot
        // touch anyone.
        EXPECT_EQ(saw->hasHitbox, saw->doesBodyDamage);
    }
    EXPECT_EQ(saw->order, BossOrder::Idle);
    EXPECT_EQ(hurtingFrames, 60);  // a full circle at 6 degrees a frame
    EXPECT_DOUBLE_EQ(saw->strikeID, strike + 1);
}

TEST_F(StomperFight, ASweepMeetsAHeroCloseByOnce) {
    holdHero(110);
    world.step(60);  // the cabin settles high between the legs
    // Held a second time, because the brain may have moved or begun a new pause during the 60
    // frames.
    holdHero(110);
    StatRunSet("hp", 100);
    BossThink(*stomper);
    world.step();
    BossBlade* saw = blade();
    ASSERT_EQ(saw->order, BossOrder::Attack);
    int hurts = 0;
    double hp = StatRun("hp").number();
    for (int i = 0; i < 400 && saw->order != BossOrder::Idle; ++i) {
        // Puts the hero back at 110 before every frame. Without it the first hit could knock the
        // hero out of reach, and a second hit by the same sweep would go unnoticed.
        hero()->x = hero()->basex = stomper->x + 110;
        world.step();
        if (StatRun("hp").number() < hp) ++hurts;
        hp = StatRun("hp").number();
    }
    EXPECT_EQ(hurts, 1);
}

// While the game runs, a dead target only holds the brain back; once the run is over it stands down.
TEST_F(StomperFight, WithoutALivingTargetItStandsIdleWithBothLegsDown) {
    holdHero(-420);
    BossThink(*stomper);
    world.step(10);
    ASSERT_EQ(stomper->order, BossOrder::Track);
    hero()->dead = 1;
    GameSetState(GameStateId::Over);
    // Long enough for a leg caught in mid-step to come down again, as the checks want both legs
    // idle and the left one at lift 0.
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
    h->canGetHurt = 0;
    boss()->hp = 6;
    const double kills = StatRun("bossKills").number();
    std::string script;
    // Fifty presses, 24 frames apart, each held for two frames: Right goes down at 0 and up at 2,
    // Left goes down at 24 and up at 26, and so on in turn.
    for (int f = 0; f < 1200; f += 24) {
        const char* key = (f / 24) % 2 ? "Left" : "Right";
        script +=
            std::to_string(f) + " key down " + key + "\n" + std::to_string(f + 2) + " key up " + key + "\n";
    }
    world.runScript(script, 1200);
    // At least one and not exactly one, because the training fight sends in another Stomper while
    // the script still runs.
    EXPECT_GE(StatRun("bossKills").number() - kills, 1);
}

// ---- the Pumpkin ----

class PumpkinFight : public BossFight {
  protected:
    void SetUp() override {
        start("bossPumpkin");
        pumpkin = dynamic_cast<BossPumpkin*>(boss());
        ASSERT_NE(pumpkin, nullptr);
    }
    BossPumpkinEye* eye(eng::InstanceId id) { return rt().find<BossPumpkinEye>(id); }
    BossPumpkinBody* body() { return rt().find<BossPumpkinBody>(pumpkin->body); }
    int pumpkinsInFlight() {
        int n = 0;
        for (const Projectile& p : rt().each<Projectile>())
            n += p.ID == "projectilePumpkin" ? 1 : 0;
        return n;
    }
    // Frames until the brain leaves `order`; -1 when it does not within `limit`.
    int framesIn(BossOrder order, int limit) {
        // Steps before it looks, so the result is the number of frames stepped, and the smallest
        // is 1. The limit keeps a brain that never changes its order from hanging the test.
        for (int f = 1; f <= limit; ++f) {
            world.step();
            if (pumpkin->order != order) return f;
        }
        return -1;
    }
    BossPumpkin* pumpkin = nullptr;
};

TEST_F(PumpkinFight, ItIsBuiltOfABodyAWheelAndTwoEyesThatSitOnTheBody) {
    EXPECT_EQ(parts(), 4);
    ASSERT_NE(body(), nullptr);
    EXPECT_DOUBLE_EQ(body()->partAngle, 90);
    EXPECT_EQ(rt().find<BossPumpkinWheel>(pumpkin->wheel)->hookTo, pumpkin->body);
    EXPECT_EQ(eye(pumpkin->leftEye)->dir, -1);
    EXPECT_DOUBLE_EQ(eye(pumpkin->leftEye)->angleFix, 180);
    EXPECT_EQ(eye(pumpkin->leftEye)->depth, body()->depth - 1);
    world.step();
    for (const eng::InstanceId id : {pumpkin->leftEye, pumpkin->rightEye}) {
        const BossPumpkinEye* e = eye(id);
        // The eyes sit 140 from the middle of the body and follow its squashing: at a yscale of
        // 1.1 the distance is 140 - 3 = 137.
        const double squash = 30 * (body()->yscale - 1);
        EXPECT_NEAR(std::hypot(e->x - body()->x, e->y - body()->y), 140 - squash, 1e-6);
        EXPECT_LT(e->y, body()->y);
        // Multiplying by dir checks both eyes with one line: the left one at -50 with dir -1 gives
        // 50, so a positive product means that each is on its own side.
        EXPECT_GT((e->x - body()->x) * e->dir, 0);
    }
}

// From its creation: idle for a little over 60 frames, then its first thought.
TEST_F(PumpkinFight, ItThinksFirstAfterALittleOverSixtyFramesAndLurksOrRisesByTheDistance) {
    struct Case {
        double dx;
        BossOrder next;
        int stage;
    };
    LevelControl* control = rt().first<LevelControl>();
    control->alarm[2] = -1;
    for (const Case& c : {Case{400, BossOrder::Lurk, 0}, Case{900, BossOrder::Transform, 1}}) {
        SCOPED_TRACE(c.dx);
        pumpkin->destroy();
        world.step();
        // A new Pumpkin is needed for each case, because the idle measured here runs from its
        // creation. The member has to be pointed at it, as the old one is destroyed.
        pumpkin = dynamic_cast<BossPumpkin*>(SpawnEnemy(*control->current, 5, "bossPumpkin"));
        ASSERT_NE(pumpkin, nullptr);
        holdHero(c.dx * hero()->bdir);
        const int idle = framesIn(BossOrder::Idle, 200);
        EXPECT_GE(idle, 61);
        EXPECT_LE(idle, 64);
        EXPECT_EQ(pumpkin->order, BossOrder::Think);
        world.step();
        EXPECT_EQ(pumpkin->order, c.next);
        EXPECT_EQ(pumpkin->stage, c.stage);
    }
}

TEST_F(PumpkinFight, RisenItRollsAtTheHeroAndComesDownWhenNear) {
    holdHero(900);
    // The stage is set before the order, as it decides which way the change goes: with stage 1 the
    // body ends at a lift of 192, with stage 0 it comes back down to 0.
    pumpkin->stage = 1;
    BossSendOrder(*pumpkin, pumpkin->id, BossOrder::Transform);
    EXPECT_GT(framesIn(BossOrder::Transform, 200), 0);
    EXPECT_DOUBLE_EQ(body()->lift, 192);
    ASSERT_EQ(pumpkin->order, BossOrder::Track);
    world.step(40);
    EXPECT_NEAR(pumpkin->thSpeed, 8, 1e-9);
    // The hero steps close: at its next thought it comes down.
    holdHero(300);
    BossThink(*pumpkin);
    world.step();
    EXPECT_EQ(pumpkin->order, BossOrder::Transform);
    EXPECT_EQ(pumpkin->stage, 0);
    EXPECT_GT(framesIn(BossOrder::Transform, 200), 0);
    EXPECT_DOUBLE_EQ(body()->lift, 0);
}

// Rolling at a camera stop it rethinks at once; in the last stage it first turns back once.
TEST_F(PumpkinFight, AtACameraStopItRethinksOrInTheLastStageTurnsOnce) {
    struct Case {
        double hp;
        BossOrder after;
        int facing;
    };
    const Camera* camera = Singleton<Camera>();
    ASSERT_NE(camera, nullptr);
    // Out of 200 points, 200 is stage 0 and 30 is below the last quarter's 50, so stage 3. Only
    // the second case turns back.
    for (const Case& c : {Case{200, BossOrder::Think, 1}, Case{30, BossOrder::Track, -1}}) {
        SCOPED_TRACE(c.hp);
        holdHero(0);
        pumpkin->hp = c.hp;
        pumpkin->hpStage = pumpkin->hpStagePrev = BossHpStage(*pumpkin);
        pumpkin->stage = 1;
        body()->lift = 192;
        // This replaces the place holdHero gave it. It stands 300 short of the right stop and
        // faces it, with the hero more than 512 behind, so one frame is enough to meet the stop.
        pumpkin->x = pumpkin->basex = camera->rightStop - 300;
        ASSERT_GT(pumpkin->x - hero()->x, 512);
        pumpkin->bdir = 1;
        BossSendOrder(*pumpkin, pumpkin->id, BossOrder::Track);
        pumpkin->orderTimer = 0;  // only the stop may count: the hero left behind waits 60 frames
        const double strike = rt().find<BossPart>(pumpkin->wheel)->strikeID;
        world.step();
        EXPECT_EQ(pumpkin->order, c.after);
        EXPECT_EQ(pumpkin->bdir, c.facing);
        // Turning back begins a new strike of the wheel, so its number goes up by one; rethinking
        // leaves it as it was.
        EXPECT_DOUBLE_EQ(rt().find<BossPart>(pumpkin->wheel)->strikeID, strike + (c.facing < 0 ? 1 : 0));
    }
}

TEST_F(PumpkinFight, AStageChangeOnTheGroundJumpsASeriesByStageOrRises) {
    struct Case {
        const char* name;
        double dx;
        double hpAfter;  // of 200
        BossOrder reply;
        int jumps;
    };
    const Case cases[] = {
        {"stage 1, near: one jump", 200, 140, BossOrder::Jump, 1},
        {"stage 3, near: three jumps", 200, 40, BossOrder::Jump, 3},
        {"stage 2: up on the chain", 200, 90, BossOrder::Transform, 0},
        {"stage 1, far: up on the chain", 360, 140, BossOrder::Transform, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pumpkin->stage = 0;
        body()->lift = 0;
        pumpkin->hp = 200;
        pumpkin->hpStage = pumpkin->hpStagePrev = 0;
        holdHero(c.dx * hero()->bdir);  // ahead of the hero, where the view reaches
        BossSendOrder(*pumpkin, pumpkin->id, BossOrder::Lurk);
        world.step();
        Projectile* shot = SpawnProjectile("projectileBullet", hero()->id, hero()->x, hero()->y, 100);
        // The blow is worked out from the points that should remain: for 140 it is 200 - 140 = 60,
        // which leads into stage 1. The length of the jump series equals the stage.
        shot->fixedDamage = 200 - c.hpAfter;
        BossPartGetsHit(eng::kNoone, pumpkin->body, shot->id);
        shot->destroy();
        ASSERT_EQ(pumpkin->hpChange, 1);
        world.step(2);
        EXPECT_EQ(pumpkin->order, c.reply);
        int jumps = 0;
        bool grounded = true;
        for (int f = 0; f < 2000 && pumpkin->order == BossOrder::Jump; ++f) {
            world.step();
            // Counts the frames on which it leaves the ground, not the frames spent in the air, so
            // a long jump still counts once.
            if (grounded && !pumpkin->onGround) ++jumps;
            grounded = pumpkin->onGround != 0;
        }
        EXPECT_EQ(jumps, c.jumps);
        // The flag must be used up by the reply, or the same stage change would be answered again.
        EXPECT_EQ(pumpkin->hpChange, 0);
    }
}

TEST_F(PumpkinFight, LurkingEyesLobPumpkinsThatGoWithTheBrain) {
    holdHero(400);
    pumpkin->hp = 80;  // stage 2: both eyes shoot
    pumpkin->hpStage = pumpkin->hpStagePrev = BossHpStage(*pumpkin);
    ASSERT_EQ(pumpkin->hpStage, 2);
    BossSendOrder(*pumpkin, pumpkin->id, BossOrder::Lurk);
    for (int f = 0; f < 200 && pumpkinsInFlight() < 2; ++f)
        world.step();
    ASSERT_EQ(pumpkinsInFlight(), 2);
    // One flies toward the hero and one away.
    int toward = 0;
    for (const Projectile& p : rt().each<Projectile>()) {
        if (p.ID == "projectilePumpkin") toward += p.hspeed() < 0 ? 1 : 0;
    }
    EXPECT_EQ(toward, 1);
    // No frame is stepped after this: the pumpkins in flight and the parts have to go within the
    // destroy itself.
    pumpkin->destroy();
    EXPECT_EQ(pumpkinsInFlight(), 0);
    EXPECT_EQ(parts(), 0);
}

// ---- a survival run's boss floor ----

// The tenth floor's boss is the whole wave: once it falls through its parts, the way on opens.
TEST_F(SurvivalRun, TheTenthFloorsBossEndsItsWaveWhenItFalls) {
    LevelControl* lc = control();
    lc->alarm[2] = -1;
    for (Enemy& e : world.rt().each<Enemy>())
        e.destroy();
    // Levels count from 0, so 9 is the tenth floor. The spawn update comes before the wave check
    // so that the check works with this level's settings.
    lc->level = 9;
    LevelControlSpawnUpdate(*lc);
    LevelControlWaveCheck(*lc);
    Boss* b = world.rt().first<Boss>();
    ASSERT_NE(b, nullptr);
    world.step(2);
    EXPECT_EQ(world.rt().count<BossPart>(), 4);
    const BossPart* part = world.rt().first<BossPart>();
    Projectile* shot = SpawnProjectile("projectileBullet", hero()->id, hero()->x, hero()->y, 100);
    // Damage equal to all its hit points brings the brain to exactly 0 in a single blow on one
    // part.
    shot->fixedDamage = b->hp;
    BossPartGetsHit(eng::kNoone, part->id, shot->id);
    EXPECT_FALSE(world.rt().exists<Boss>());
    EXPECT_EQ(world.rt().count<BossPart>(), 0);
    // Checking the finished wave again and again must not bring the boss back. A marker or a door
    // will do as the way on.
    for (int i = 0; i < 5; ++i)
        LevelControlWaveCheck(*lc);
    EXPECT_FALSE(world.rt().exists<Boss>());
    EXPECT_TRUE(world.rt().exists<Marker>() || world.rt().exists<Door>());
}

}  // namespace
