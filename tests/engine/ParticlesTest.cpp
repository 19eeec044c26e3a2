/*
 * Exercises the particle world: emitting into systems, ageing and moving particles by updates, and
 * drawing them by depth. Particle types hold the settings, systems hold the live particles, and a
 * seeded Random supplies the variation. Drawing goes to a headless renderer that records its
 * calls, so a test turns recording on before it draws and then reads back sprite, alpha, angle or
 * scale. Most expected numbers depend on how many updates ran before the check.
 */
#include "engine/Particles.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/HeadlessRenderer.hpp"

namespace {

// The two systems sit at depths 100 and -10, and the fixed seed makes runs repeatable. The metrics
// are given a pointer to fonts, so fonts is declared before the renderer and outlives it.
class ParticlesTest : public ::testing::Test {
  protected:
    eng::ParticleWorld world;
    eng::Random random{7};
    eng::ParticleSystemId back = world.createSystem(100);
    eng::ParticleSystemId front = world.createSystem(-10);
    eng::ParticleTypeId type = world.createType();
    std::vector<eng::FontInfo> fonts{eng::FontInfo{}};
    eng::HeadlessRenderer renderer{std::make_shared<eng::SimpleMetrics>(&fonts)};

    void updates(int n) {
        for (int i = 0; i < n; ++i)
            world.update();
    }
    // For a system holding exactly one particle. The count check is not fatal, and front() needs a
    // non-empty list, so emit first and stay within the particle's life.
    const eng::Particle& only(eng::ParticleSystemId s) {
        EXPECT_EQ(world.count(s), 1);
        return world.particles(s).front();
    }
};

// A life of 3 means three updates with the particle still present; removal happens in the fourth.
TEST_F(ParticlesTest, ParticleIsMovedByItsLifeInUpdatesAndRemovedByTheNext) {
    world.type(type).setLife(3, 3);
    world.emit(back, type, 0, 0, 2, random);
    updates(3);
    EXPECT_EQ(world.count(back), 2);
    world.update();
    EXPECT_EQ(world.count(back), 0);
}

TEST_F(ParticlesTest, LivesVaryWithinTheRange) {
    world.type(type).setLife(2, 6);
    world.emit(back, type, 0, 0, 200, random);
    int lastAlive = 0;
    // Runs one update past the longest life: a particle with life 6 is present after update 6 and
    // gone after update 7. The life field keeps the total that was drawn and does not count down,
    // so the range check holds at any age.
    for (int u = 1; u <= 7; ++u) {
        world.update();
        for (const eng::Particle& p : world.particles(back)) {
            EXPECT_GE(p.life, 2);
            EXPECT_LE(p.life, 6);
        }
        if (world.count(back) > 0) lastAlive = u;
    }
    EXPECT_EQ(lastAlive, 6);
}

TEST_F(ParticlesTest, StagesInterpolateOverTheLife) {
    eng::ParticleType& t = world.type(type);
    t.setAlpha(1, 0.5, 0);
    EXPECT_DOUBLE_EQ(eng::particleAlphaAt(t, 0), 1);
    EXPECT_DOUBLE_EQ(eng::particleAlphaAt(t, 0.25), 0.75);
    EXPECT_DOUBLE_EQ(eng::particleAlphaAt(t, 0.5), 0.5);
    EXPECT_DOUBLE_EQ(eng::particleAlphaAt(t, 1), 0);
    t.setAlpha(0.7, 0.1);
    EXPECT_DOUBLE_EQ(eng::particleAlphaAt(t, 0.5), 0.4);
    t.setColor(eng::makeColor(0, 0, 0), eng::makeColor(200, 100, 50));
    EXPECT_EQ(eng::particleColorAt(t, 0.5, 0), eng::makeColor(100, 50, 25));
    t.setColorMix(eng::makeColor(0, 0, 0), eng::makeColor(200, 0, 0));
    EXPECT_EQ(eng::particleColorAt(t, 0.9, 0.25), eng::makeColor(50, 0, 0));
}

TEST_F(ParticlesTest, DrawnAlphaFollowsTheStagesAndReachesTheLastOnTheFinalFrame) {
    eng::ParticleType& t = world.type(type);
    t.setLife(4, 4);
    t.setAlpha(1, 0);
    world.emit(back, type, 0, 0, 1, random);
    renderer.setRecording(true);
    // The update comes before the draw, so the frames show ages 1/4 to 4/4 and alphas 0.75, 0.5,
    // 0.25 and 0. Full alpha does not appear in the recording.
    for (int i = 0; i < 4; ++i) {
        world.update();
        world.drawAll(renderer);
    }
    ASSERT_EQ(renderer.calls().size(), 3u);  // the last frame draws at alpha 0, which shows nothing
    EXPECT_DOUBLE_EQ(renderer.calls()[0].alpha, 0.75);
    EXPECT_DOUBLE_EQ(renderer.calls()[2].alpha, 0.25);
}

TEST_F(ParticlesTest, GravityAcceleratesAlongItsDirection) {
    eng::ParticleType& t = world.type(type);
    t.setGravity(0.5, 270);
    world.emit(back, type, 10, 20, 1, random);
    updates(3);
    const eng::Particle& p = only(back);
    EXPECT_NEAR(p.x, 10, 1e-9);
    // Gravity is added to the velocity before the move, so the steps are 0.5, 1 and 1.5 and y ends
    // at 23. Direction 270 points down the screen, where y grows.
    EXPECT_NEAR(p.y, 20 + 0.5 + 1 + 1.5, 1e-9);
    EXPECT_NEAR(p.vy, 1.5, 1e-9);
}

// The increment applies before the move, so the speeds are 3, 1, then 0. Without the stop at zero
// the third step would be -1 and carry the particle back.
TEST_F(ParticlesTest, SpeedIncrementSlowsToAStopWithoutReversing) {
    eng::ParticleType& t = world.type(type);
    t.setSpeed(5, 5, -2);
    t.setDirection(0, 0);
    world.emit(back, type, 0, 0, 1, random);
    updates(5);
    const eng::Particle& p = only(back);
    EXPECT_NEAR(p.x, 3 + 1, 1e-9);  // moved 3, then 1, then stood still
    EXPECT_NEAR(p.y, 0, 1e-9);
}

TEST_F(ParticlesTest, RelativeOrientationTurnsWithTheFall) {
    eng::ParticleType& t = world.type(type);
    t.setSprite(0, 1);
    t.setSpeed(1, 1);
    t.setDirection(0, 0);
    // The final true makes the angle follow the direction of motion. After one update the velocity
    // is 1 right and 1 down, which is -45 degrees because angles run counter-clockwise.
    t.setOrientation(0, 0, 0, 0, true);
    t.setGravity(1, 270);
    world.emit(back, type, 0, 0, 1, random);
    world.update();
    renderer.setRecording(true);
    world.draw(renderer, 100);
    ASSERT_EQ(renderer.calls().size(), 1u);
    EXPECT_NEAR(renderer.calls()[0].angle, -45, 1e-5);
}

TEST_F(ParticlesTest, SizeShrinksToNothingAndThenDrawsNothing) {
    eng::ParticleType& t = world.type(type);
    t.setSprite(0, 1);
    t.setSize(0.2, 0.2, -0.1);
    world.emit(back, type, 0, 0, 1, random);
    renderer.setRecording(true);
    world.update();
    world.drawAll(renderer);
    ASSERT_EQ(renderer.calls().size(), 1u);
    EXPECT_NEAR(renderer.calls()[0].xscale, 0.1, 1e-9);
    // The size would now be 0.2 - 3 * 0.1, below zero. The particle is not drawn but still counts,
    // since life and not size decides removal.
    updates(2);
    renderer.clearCalls();
    world.drawAll(renderer);
    EXPECT_TRUE(renderer.calls().empty());
    EXPECT_EQ(world.count(back), 1);
}

TEST_F(ParticlesTest, ClearEmptiesOneSystemAndCountsFollow) {
    world.emit(back, type, 0, 0, 5, random);
    world.emit(front, type, 0, 0, 3, random);
    EXPECT_EQ(world.count(back), 5);
    EXPECT_EQ(world.count(front), 3);
    EXPECT_EQ(world.count(), 8);
    world.clear(back);
    EXPECT_EQ(world.count(back), 0);
    EXPECT_EQ(world.count(), 3);
    world.clearAll();
    EXPECT_EQ(world.count(), 0);
}

// An unknown system, an unknown type and a negative count must each add nothing, and asking for
// the count of an unknown system gives 0.
TEST_F(ParticlesTest, BadIdsAndCountsDoNothing) {
    world.emit(7, type, 0, 0, 5, random);
    world.emit(back, 42, 0, 0, 5, random);
    world.emit(back, type, 0, 0, -3, random);
    world.clear(-1);
    EXPECT_EQ(world.count(), 0);
    EXPECT_EQ(world.count(7), 0);
    world.type(42).setLife(1, 1);  // a scratch type: harmless
}

// The particle is emitted before its type is changed, so the new sprite and colour can reach the
// recording only if drawing reads the type at that moment instead of a copy made at emission.
TEST_F(ParticlesTest, TypeChangesShowOnLiveParticles) {
    world.emit(back, type, 0, 0, 1, random);
    world.type(type).setSprite(3, 1);
    world.type(type).setColor(eng::makeColor(1, 2, 3));
    renderer.setRecording(true);
    world.drawAll(renderer);
    ASSERT_EQ(renderer.calls().size(), 1u);
    EXPECT_EQ(renderer.calls()[0].sprite, 3);
    EXPECT_EQ(renderer.calls()[0].color, eng::makeColor(1, 2, 3));
}

// The front system is filled first, so the recorded order must come from depth and not from
// emission. Larger depths are drawn first and end up underneath. Drawing with a depth argument is
// limited to the systems at that depth.
TEST_F(ParticlesTest, SystemsDrawByDepthLargerFirst) {
    world.type(type).setSprite(1, 1);
    const eng::ParticleTypeId other = world.createType();
    world.type(other).setSprite(2, 1);
    world.emit(front, type, 0, 0, 1, random);
    world.emit(back, other, 0, 0, 1, random);
    EXPECT_EQ(world.depths(), (std::vector<int>{100, -10}));
    renderer.setRecording(true);
    world.drawAll(renderer);
    ASSERT_EQ(renderer.calls().size(), 2u);
    EXPECT_EQ(renderer.calls()[0].sprite, 2);
    EXPECT_EQ(renderer.calls()[1].sprite, 1);
    renderer.clearCalls();
    world.draw(renderer, -10);
    ASSERT_EQ(renderer.calls().size(), 1u);
    EXPECT_EQ(renderer.calls()[0].sprite, 1);
}

// No sprite is set on the type, so the renderer receives a circle for the disk shape.
TEST_F(ParticlesTest, ShapeFallbackDrawsADisk) {
    world.type(type).setShape(eng::ParticleShape::Disk);
    world.type(type).setSize(0.5, 0.5);
    world.emit(back, type, 3, 4, 1, random);
    renderer.setRecording(true);
    world.drawAll(renderer);
    ASSERT_EQ(renderer.calls().size(), 1u);
    EXPECT_EQ(renderer.calls()[0].kind, eng::DrawCall::Kind::Circle);
    EXPECT_DOUBLE_EQ(renderer.calls()[0].x, 3);
}

TEST_F(ParticlesTest, RegionEmissionStaysInsideTheRegion) {
    const eng::ParticleRegion rect{.x1 = 10, .y1 = 20, .x2 = 30, .y2 = 60};
    const eng::ParticleRegion oval{
        .x1 = 10, .y1 = 20, .x2 = 30, .y2 = 60, .shape = eng::ParticleRegion::Shape::Ellipse};
    world.emitRegion(back, type, rect, 100, random);
    world.emitRegion(front, type, oval, 100, random);
    for (const eng::Particle& p : world.particles(back)) {
        EXPECT_TRUE(p.x >= 10 && p.x <= 30 && p.y >= 20 && p.y <= 60) << p.x << "," << p.y;
    }
    for (const eng::Particle& p : world.particles(front)) {
        // Scales the ellipse to a unit circle: its centre is (20, 40) and its half-axes are 10 and
        // 20. The corner (10, 20) would give 1 + 1 = 2, so points spread over the whole rectangle
        // would fail here.
        const double u = (p.x - 20) / 10, v = (p.y - 40) / 20;
        EXPECT_LE(u * u + v * v, 1 + 1e-9);
    }
    EXPECT_EQ(world.count(), 200);
}

// Each run builds its own world and generator, so nothing carries over and the seed is the sole
// difference. The variation arguments are set to make the updates matter as well as the emission.
TEST_F(ParticlesTest, SameSeedGivesTheSameParticles) {
    auto run = [](std::uint64_t seed) {
        eng::ParticleWorld w;
        eng::Random r(seed);
        const auto s = w.createSystem(0);
        const auto t = w.createType();
        w.type(t).setSpeed(1, 5, -0.1, 0.5);
        w.type(t).setDirection(0, 360, 1, 10);
        w.type(t).setSize(0.5, 1, 0, 0.1);
        w.type(t).setLife(5, 30);
        w.emit(s, t, 0, 0, 50, r);
        for (int i = 0; i < 10; ++i)
            w.update();
        std::vector<double> xs;
        for (const eng::Particle& p : w.particles(s))
            xs.push_back(p.x + 1000 * p.y);
        return xs;
    };
    EXPECT_EQ(run(3), run(3));
    EXPECT_NE(run(3), run(4));
}

}  // namespace
