/*
 * Fires the particle helpers in an unbooted world and reads the results back from GameParticles():
 * depths, headings, counts, positions and pictures. The fixture creates the systems and types
 * first, and the tests then use ids such as psFront and blood without making them. Types are
 * shared between systems and keep state, so a burst in one system can steer a later one in
 * another.
 */
#include "core/Particles.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "support/TestWorld.hpp"

namespace {

class GameParticlesTest : public ::testing::Test {
  protected:
    // A fresh runtime each test: performance mode is off and the world empty until the systems are made.
    void SetUp() override { CreateParticleSystem(); }

    // Each particle's direction of travel, in emission order.
    static std::vector<double> directions(eng::ParticleSystemId system) {
        std::vector<double> out;
        for (const eng::Particle& p : GameParticles().particles(system))
            out.push_back(p.heading);
        return out;
    }
    static void expectDirections(eng::ParticleSystemId system, const std::vector<double>& expected) {
        const std::vector<double> got = directions(system);
        // A wrong count leaves the helper before the loop can index past the end. gtest's ASSERT
        // returns from this helper alone, so the calling test goes on.
        ASSERT_EQ(got.size(), expected.size());
        for (std::size_t i = 0; i < got.size(); ++i)
            EXPECT_NEAR(got[i], expected[i], 1e-9) << i;
    }

    // Built before SetUp runs, so the runtime exists when CreateParticleSystem needs it.
    TestWorld world{TestWorld::Options{.boot = false}};
};

TEST_F(GameParticlesTest, SystemsSitAtTheirDepths) {
    EXPECT_EQ(GameParticles().depth(ps), -999);
    EXPECT_EQ(GameParticles().depth(psFront), -999999);
    EXPECT_EQ(GameParticles().depth(psMid), -11);
    EXPECT_EQ(psMid, psPlayerFront);
    EXPECT_EQ(GameParticles().depth(psBack), 100);
}

TEST_F(GameParticlesTest, RingEmittersFireOnePerDirection) {
    // Half a circle in four slices of 45 degrees, with each heading in the middle of its slice:
    // 22.5, then 45 more each time.
    PartCircleTop(psFront, 0, 0, starParticle, 4);
    expectDirections(psFront, {22.5, 67.5, 112.5, 157.5});
    // A range whose end is below its start runs through 360: 350 to 370 in two slices of 10 gives
    // 355 and 365, and the heading stays above 360.
    PartCircleInRange(psBack, 0, 0, starParticle, 2, 350, 10);
    expectDirections(psBack, {355, 365});
    GameParticles().clearAll();
    // One particle takes the middle of the 65 degree span: -20 + 32.5 = 12.5.
    PartCircleInRange(psBack, 0, 0, starParticle, 1, -20, 45);
    expectDirections(psBack, {12.5});
    PartCircle(psMid, 0, 0, starParticle, 0);
    EXPECT_EQ(GameParticles().count(psMid), 0);
}

TEST_F(GameParticlesTest, FullCircleStartsOnAWholeAngleAndSpacesEvenly) {
    PartCircle(psFront, 5, 6, cloudParticle, 3);
    const std::vector<double> got = directions(psFront);
    ASSERT_EQ(got.size(), 3u);
    // The first heading is a whole number the test doesn't predict, so the others are measured
    // from it at 360 / 3 = 120 degrees apart.
    EXPECT_DOUBLE_EQ(got[0], std::round(got[0]));
    EXPECT_NEAR(got[1] - got[0], 120, 1e-9);
    EXPECT_NEAR(got[2] - got[0], 240, 1e-9);
    // A type keeps the last direction an emitter gave it.
    ParticlesCreate(psBack, 0, 0, cloudParticle, 1);
    expectDirections(psBack, {got[2]});
}

TEST_F(GameParticlesTest, PerformanceModeStopsDustButNotHitEffects) {
    // The dust helpers take any type that has the fields they use, so a plain struct can stand in
    // for a character.
    struct Walker {
        double x = 100, ground = 500, bdir = -1;
    } self;
    CharLandParticles(self);
    EXPECT_EQ(GameParticles().count(psMid), 6);
    GameParticles().clearAll();
    SetParticlePerformance(true);
    CharLandParticles(self);
    CharJumpParticles(self);
    ZombieSpawnParticles(self);
    EXPECT_EQ(GameParticles().count(), 0);
    PartCircle(psFront, 0, 0, starParticle, 5);
    PartCircle(psBack, 0, 0, cloudParticle, 5);
    EXPECT_EQ(GameParticles().count(), 10);
}

TEST_F(GameParticlesTest, DustBurstsLandWhereTheCharacterStands) {
    struct Walker {
        double x = 100, ground = 500, bdir = -1;
    } self;
    CharJumpParticles(self);
    ZombieSpawnParticles(self);
    const auto& dust = GameParticles().particles(psMid);
    ASSERT_EQ(dust.size(), 4u + 3u + 30u);
    // The jump's two puffs come first, four particles and then three: 24 right and 8 below the
    // ground point, then 32 right and 16 above.
    EXPECT_DOUBLE_EQ(dust[0].x, 124);
    EXPECT_DOUBLE_EQ(dust[0].y, 508);
    EXPECT_DOUBLE_EQ(dust[4].x, 132);
    EXPECT_DOUBLE_EQ(dust[4].y, 484);
    EXPECT_DOUBLE_EQ(dust[7].y, 484);        // the spawn's full circle
    EXPECT_DOUBLE_EQ(dust[19].x, 100 - 32);  // facing left puts the first side burst on the left
    EXPECT_DOUBLE_EQ(dust[25].x, 100 + 32);
}

TEST_F(GameParticlesTest, BloodSettingSwapsThePicture) {
    const eng::SpriteId star =
        world.rt().sprites().add({.name = "sprite_part_star", .width = 40, .height = 40});
    // The star was added after the types were made, so this call has to look the picture up again.
    ParticleBloodShow(false);
    EXPECT_EQ(GameParticles().type(blood).sprite, star);
    EXPECT_DOUBLE_EQ(GameParticles().type(blood).size.min, 0.8);
    ParticleBloodShow(true);
    EXPECT_DOUBLE_EQ(GameParticles().type(blood).size.max, 0.8);
}

TEST_F(GameParticlesTest, MissingPicturesFallBackToDisks) {
    EXPECT_EQ(GameParticles().type(cloudParticle).sprite, eng::kNoSprite);
    EXPECT_TRUE(world.rt().debug().contains("sprite_part_smoke"));
}

TEST_F(GameParticlesTest, CircleGrowsWaitsAndFades) {
    eng::Runtime& rt = world.rt();
    ParticleCircle* circle = rt.create<ParticleCircle>(0, 0);
    // Calling onStep directly makes the frame numbers exact: full size at step 29, still opaque at
    // 34, faded out at 44, and held at 0 after that.
    auto run = [&](int steps) {
        for (int i = 0; i < steps; ++i)
            circle->onStep();
    };
    run(28);
    EXPECT_NE(std::lround(circle->rad), 64);
    EXPECT_EQ(circle->hide, 0);
    run(1);
    EXPECT_EQ(std::lround(circle->rad), 64);
    EXPECT_EQ(circle->hide, 1);
    run(5);
    EXPECT_DOUBLE_EQ(circle->alpha, 1);
    run(9);
    EXPECT_GT(circle->alpha, 0);
    run(1);
    EXPECT_DOUBLE_EQ(circle->alpha, 0);
    run(20);
    EXPECT_DOUBLE_EQ(circle->alpha, 0);
    EXPECT_TRUE(circle->alive());
}

TEST_F(GameParticlesTest, CircleTakesItsCountOneFrameLater) {
    eng::Runtime& rt = world.rt();
    ParticleCircle* circle = rt.create<ParticleCircle>(50, 60);
    // Set after creation, yet still used for the spacing: 360 / 4 = 90.
    circle->count = 4;
    world.step(2);
    EXPECT_DOUBLE_EQ(circle->angleStep, 90);
}

}  // namespace
