/*
 * Steps characters through a booted world and checks their motion frame by frame: falling,
 * jumping, slow motion, freezing, knockback and the removal of corpses. A new body sits out its
 * first frame; after that a step moves it by the speed it already has before gravity changes that
 * speed. The bodies get a fixed floor line, so expected heights can be worked out in advance.
 * Gravity adds 0.4 a frame, running eases by 0.1 and knockback friction takes 0.25, and several of
 * the frame counts below follow from these rates.
 */
#include "fighters/Character.hpp"

#include <gtest/gtest.h>

#include <tuple>

#include "core/Misc.hpp"
#include "core/Particles.hpp"
#include "core/Singletons.hpp"
#include "fighters/Rig.hpp"
#include "fighters/Weapon.hpp"
#include "support/TestWorld.hpp"

namespace {

constexpr double kGround = 368;
// The basey of a body at rest: 368 - 58 = 310. Heights grow downward, so a smaller value is higher
// up.
constexpr double kStanding = kGround - 58;

// The booted game, settled in the main room, with bodies placed on its floor line.
class CharacterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        world.step(40);
        misc = Singleton<Misc>();
        ASSERT_NE(misc, nullptr);
    }

    Character* spawn(double x, double y) {
        Character* c = world.rt().create<Character>(x, y);
        c->ground = kGround;
        return c;
    }
    // A body that has sat out its first frame and stands still on the floor line.
    Character* standing(double x = 400) {
        Character* c = spawn(x, kStanding);
        world.step(2);
        return c;
    }

    TestWorld world;
    Misc* misc = nullptr;
};

TEST_F(CharacterTest, FallsOntoItsGroundLineAfterSittingOutItsFirstFrame) {
    Character* c = spawn(400, 100);
    world.step();
    EXPECT_DOUBLE_EQ(c->basey, 100) << "a new character sits out its first frame";
    EXPECT_EQ(c->step, 0);
    world.step();
    EXPECT_NEAR(c->vSpeed, 0.4, 1e-9);
    EXPECT_NEAR(c->basey, 100, 1e-9) << "the position step comes before gravity";
    // Adding up justLanded shows that the flag is raised for one frame only. At a steady gain of
    // 0.4 a frame the drop of 210 takes about 32 frames, so 60 leave time for a second landing to
    // show up.
    int landings = 0;
    for (int i = 0; i < 60; ++i) {
        world.step();
        landings += c->justLanded;
    }
    EXPECT_EQ(landings, 1);
    EXPECT_DOUBLE_EQ(c->basey, kStanding);
    EXPECT_EQ(c->onGround, 1);
    EXPECT_DOUBLE_EQ(c->vSpeed, 0);
    EXPECT_DOUBLE_EQ(c->altitude, 0);
    EXPECT_DOUBLE_EQ(c->y, c->basey + c->bodyWiggle) << "the drawn position follows in the end step";
}

TEST_F(CharacterTest, ALaunchLeavesTheStandingLineInTheSameFrame) {
    Character* c = standing();
    // The check that holds a body on its floor line must let go as soon as the body has upward
    // speed, or the jump would be cancelled in the frame it starts.
    RigJump(*c, -6, 0);
    world.step();
    EXPECT_EQ(c->onGround, 0);
    EXPECT_LT(c->basey, kStanding - 6);
    EXPECT_EQ(c->jumpCount, 1);
}

TEST_F(CharacterTest, SlowMotionScalesMotionAndGravityButNotEasingOrFriction) {
    // Spawned before the runner, whose own set-up runs two frames. With the step that follows, the
    // faller has a speed of 0.8 when slow motion begins; at zero speed the check on its scaled
    // movement would prove nothing.
    Character* faller = spawn(400, 100);
    Character* runner = standing(800);
    world.step();
    misc->spd = 0.2;
    runner->thSpeed = 3;
    const double y0 = faller->basey, v0 = faller->vSpeed, x0 = runner->basex;
    world.step();
    // Gravity shrinks to 0.4 * 0.2 = 0.08, and the movement below to 0.8 * 0.2 = 0.16.
    EXPECT_NEAR(faller->vSpeed - v0, 0.08, 1e-9);
    EXPECT_NEAR(faller->basey - y0, v0 * 0.2, 1e-9);
    EXPECT_NEAR(runner->hSpeed, 0.1, 1e-9) << "easing runs at the full accel";
    EXPECT_NEAR(runner->basex - x0, 0.1 * 0.2, 1e-9) << "the eased speed moves a fifth as far";
    world.step();
    EXPECT_NEAR(runner->hSpeed, 0.2, 1e-9);
    EXPECT_NEAR(runner->basex - x0, (0.1 + 0.2) * 0.2, 1e-9);

    KnockBackHard(*runner, 1, 0, 3);
    const double th = runner->thSpeed;
    world.step();
    EXPECT_NEAR(runner->thSpeed, th - 0.25, 1e-9) << "friction is not slowed";
}

TEST_F(CharacterTest, FreezeHoldsTheBodyAndItsCountersStillRun) {
    Character* c = spawn(400, 100);
    // Three frames put the body in mid-fall with some speed, so a position that holds still
    // afterwards is the work of the freeze.
    world.step(3);
    c->freeze = 4;
    c->god = 10;
    const double y0 = c->basey;
    const int steps = c->step;
    world.step(4);
    EXPECT_DOUBLE_EQ(c->basey, y0);
    EXPECT_EQ(c->step, steps);
    EXPECT_EQ(c->god, 6) << "end-step counters keep counting";
    EXPECT_EQ(c->freeze, 0);
    world.step();
    EXPECT_EQ(c->step, steps + 1);
    EXPECT_GT(c->basey, y0);
}

TEST_F(CharacterTest, KnockbackSlidesWithFrictionThenEnds) {
    Character* c = standing();
    const double x0 = c->basex;
    KnockBackHard(*c, 1, 0, 4);
    EXPECT_EQ(c->kb, 1);
    EXPECT_EQ(c->kbCooldown, 10);
    EXPECT_DOUBLE_EQ(c->hSpeed, 4);
    // The knockback call itself shifts the body by 8, before any step has run.
    EXPECT_DOUBLE_EQ(c->basex, x0 + 8);
    EXPECT_DOUBLE_EQ(c->roll, 0) << "a push below 6 on the ground does not flip";
    // Friction takes 0.25 a frame, so a push of 4 reaches zero in frame 16. The kb flag is still
    // set in that frame and clears in the next one.
    for (int frame = 1; frame <= 16; ++frame) {
        world.step();
        EXPECT_NEAR(c->thSpeed, 4 - 0.25 * frame, 1e-9) << frame;
        EXPECT_EQ(c->kb, 1) << frame;
    }
    world.step();
    EXPECT_EQ(c->kb, 0);
    EXPECT_DOUBLE_EQ(c->thSpeed, 0);
    EXPECT_EQ(c->kbCooldown, 0);
}

TEST_F(CharacterTest, AKnockedCorpseSlidesThenLosesItsSpeedByAccel) {
    Character* c = standing();
    c->dead = 1;
    // A push of 1 lasts 1 / 0.25 = 4 frames and the flag clears in the fifth. Some hSpeed is left
    // by then, and it runs down by 0.1 a frame.
    KnockBackHard(*c, 1, 0, 1);
    world.step(4);
    EXPECT_EQ(c->kb, 1);
    world.step();
    EXPECT_EQ(c->kb, 0);
    const double h = c->hSpeed;
    ASSERT_GT(h, 0.3);
    world.step();
    EXPECT_NEAR(c->hSpeed, h - 0.1, 1e-9);
    c->hSpeed = -2;
    world.step();
    EXPECT_DOUBLE_EQ(c->hSpeed, 0) << "a negative speed stops at once";
}

TEST_F(CharacterTest, ACorpseBlinksOutAtFrame300AndIsRemoved60FramesLater) {
    Character* c = standing();
    c->depth = 5;
    c->dead = 1;
    // Kept because the removal has to be checked by id: the pointer must not be read once the body
    // is gone.
    const eng::InstanceId id = c->id;
    world.step(299);
    EXPECT_EQ(c->deadTime, 299);
    EXPECT_EQ(c->selfDestruct, 0);
    EXPECT_TRUE(c->visible);
    world.step();
    // The countdown already reads 59 in frame 300. The 58 steps below leave one, and the step
    // after them removes the body.
    EXPECT_EQ(c->selfDestruct, 59);
    EXPECT_FALSE(c->visible) << "the first blink shows at once";
    // Cleared so that the 7 particles counted at the end come from the removal and not from
    // earlier effects.
    GameParticles().clearAll();
    int shownFrames = 0;
    for (int i = 0; i < 58; ++i) {
        world.step();
        shownFrames += c->visible ? 1 : 0;
    }
    EXPECT_GT(shownFrames, 0) << "it blinks";
    EXPECT_FALSE(c->visible) << "the last blink leaves it hidden";
    EXPECT_TRUE(world.rt().exists(id));
    world.step();
    EXPECT_FALSE(world.rt().exists(id));
    EXPECT_EQ(GameParticles().count(psBack), 7);
}

TEST_F(CharacterTest, CorpseRemovalSparesHeroesAndWaitsForTheRunningGame) {
    Character* hero = standing(300);
    Character* flat = standing(500);
    hero->isPlayer = 1;
    hero->dead = flat->dead = 1;
    world.step(300);
    EXPECT_EQ(hero->selfDestruct, 0);
    EXPECT_EQ(flat->selfDestruct, 59);
    GameParticles().clearAll();
    world.step(59);
    EXPECT_TRUE(world.rt().exists(hero->id));
    EXPECT_EQ(GameParticles().count(psBack) + GameParticles().count(psMid), 0)
        << "a corpse at depth 0 vanishes without a cloud";
}

TEST_F(CharacterTest, ActionTimerIsDueOnTheMaxthExpiryAndEveryLaterOne) {
    // The first due frame is delay times max, 90 * 3 = 270, and after that every expiry is due. A
    // max of 0 acts like 1, and a delay of 0 switches the timer off.
    struct Case {
        int delay, max, firstDue, period;
    };
    for (const Case k : {Case{90, 3, 270, 90}, Case{60, 0, 60, 60}, Case{30, 1, 30, 30}}) {
        Character* c = standing();
        ActionTimerSet(*c, k.delay, k.max);
        std::vector<int> due;
        for (int frame = 1; frame <= k.firstDue + 2 * k.period; ++frame) {
            // The timer advances once per call, not per world step, so no frames run in this loop.
            if (ActionTimer(*c)) due.push_back(frame);
        }
        EXPECT_EQ(due, (std::vector<int>{k.firstDue, k.firstDue + k.period, k.firstDue + 2 * k.period}))
            << k.delay << "/" << k.max;
    }
    Character* never = standing();
    ActionTimerSet(*never, 0, 0);
    for (int frame = 0; frame < 100; ++frame)
        EXPECT_FALSE(ActionTimer(*never));
}

TEST_F(CharacterTest, DestroyReleasesItsHuntersAndItsWeapon) {
    Character* prey = standing(300);
    Character* hunter = standing(600);
    Weapon* weapon = world.rt().create<Weapon>(300, 300);
    prey->weapon = weapon->id;
    hunter->target = prey->id;
    hunter->state = CharacterState::Fight;
    // No step follows, because prey and weapon are still read below. The hunter has to drop its
    // target here, or it would go on holding the id of a removed body.
    prey->destroy();
    EXPECT_EQ(hunter->target, eng::kNoone);
    EXPECT_EQ(hunter->state, CharacterState::Idle);
    EXPECT_EQ(hunter->delay, 10);
    EXPECT_FALSE(weapon->alive());
    EXPECT_FALSE(prey->effects.has_value());
}

}  // namespace
