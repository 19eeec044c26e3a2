// Shadows under bodies and shots, the blood decal pool, the off-screen enemy markers and the explosion's
// generations of bursts.
#include <gtest/gtest.h>

#include <vector>

#include "core/Boom.hpp"
#include "core/Camera.hpp"
#include "core/Config.hpp"
#include "core/Game.hpp"
#include "core/Settings.hpp"
#include "core/Singletons.hpp"
#include "engine/HeadlessRenderer.hpp"
#include "fighters/Character.hpp"
#include "fighters/Projectile.hpp"
#include "fighters/Shadows.hpp"
#include "support/Figure.hpp"
#include "support/TestWorld.hpp"

namespace {

// Works on a booted world: SetUp runs the boot frames and then fetches the Shadows instance and
// the headless renderer, with which drawsOf() records a single frame. That frame is a real step,
// so a test that calls drawsOf() has also moved the world on by one.
class ShadowsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        world.step(TestWorld::kBootFrames);
        shadows = Singleton<Shadows>();
        renderer = dynamic_cast<eng::HeadlessRenderer*>(&world.rt().renderer());
        ASSERT_NE(renderer, nullptr);
    }
    eng::Runtime& rt() { return world.rt(); }
    // The world-layer draws of a sprite in the next frame; with `atX`, only those at that x.
    std::vector<eng::DrawCall> drawsOf(const char* sprite, double atX = -1) {
        renderer->clearCalls();
        renderer->setRecording(true);
        world.step();
        renderer->setRecording(false);
        std::vector<eng::DrawCall> out;
        const eng::SpriteId id = rt().sprites().find(sprite);
        for (const eng::DrawCall& call : renderer->calls()) {
            // A negative atX means no filter. Otherwise x is matched exactly, which keeps the
            // shadows of bodies elsewhere in the room out of the count.
            if (!call.overlay && call.sprite == id && (atX < 0 || call.x == atX)) out.push_back(call);
        }
        return out;
    }
    Figure* figure(double x, double ground) {
        Figure* f = rt().create<Figure>(x, ground);
        f->ground = ground;
        return f;
    }
    TestWorld world;
    Shadows* shadows = nullptr;
    eng::HeadlessRenderer* renderer = nullptr;
};

TEST_F(ShadowsTest, ShadowsShrinkWithHeightAndOnlyAirborneShotsCastOne) {
    struct Case {
        double altitude, size;
        bool projectile;
        int shadows;
        double scale;
    };
    // At height 40 the factor is 0.8: size 2 gives 1.6, and a shot takes 0.7 of it, 0.56. At 500
    // the shadow stays at 0.3 instead of vanishing. A shot at height 0 casts none.
    for (const Case& c : {Case{0, 1, false, 1, 1}, Case{40, 2, false, 1, 1.6}, Case{500, 1, false, 1, 0.3},
                          Case{40, 1, true, 1, 0.8 * 0.7}, Case{0, 1, true, 0, 0}}) {
        // The cases share x 300, so a body or shot left from the case before could add its shadow
        // to the count.
        rt().with<Figure>([](Figure& f) { f.destroy(); });
        rt().with<Projectile>([](Projectile& p) { p.destroy(); });
        if (c.projectile) {
            Projectile* shot = rt().create<Projectile>(300, 200);
            shot->ground = 368;
            shot->altitude = c.altitude;
        } else {
            Figure* body = figure(300, 368);
            body->inView = 1;
            body->altitude = c.altitude;
            body->size = c.size;
        }
        const auto calls = drawsOf("sprite_char_shadow", 300);
        ASSERT_EQ(static_cast<int>(calls.size()), c.shadows) << c.altitude;
        if (c.shadows == 0) continue;
        EXPECT_DOUBLE_EQ(calls[0].x, 300);
        EXPECT_DOUBLE_EQ(calls[0].y, 368);
        EXPECT_NEAR(calls[0].xscale, c.scale, 1e-9) << c.altitude;
    }
    Singleton<Config>()->showShadows = 0;
    EXPECT_TRUE(drawsOf("sprite_char_shadow", 300).empty());
}

// A corpse blinks out over its last second; once it is invisible its shadow goes with it.
TEST_F(ShadowsTest, ABlinkedOutCorpseCastsNoShadow) {
    Character* corpse = rt().create<Character>(300, 368);
    corpse->basex = corpse->x;
    corpse->basey = corpse->y;
    corpse->ground = 368;
    world.step(2);
    corpse->dead = 1;
    corpse->deadTime = 299;
    const eng::InstanceId id = corpse->id;
    bool shadowWhileInvisible = false;
    for (int frame = 0; frame < 70 && rt().exists(id); ++frame) {
        // Set again before each frame, so that a missing shadow is not down to the corpse being
        // out of view.
        corpse->inView = 1;
        const bool shadow = !drawsOf("sprite_char_shadow", corpse->x).empty();
        // drawsOf() has stepped the world and the corpse may have gone in that very frame, so its
        // id is checked before the pointer is read again.
        if (rt().exists(id) && !corpse->visible && shadow) shadowWhileInvisible = true;
    }
    EXPECT_FALSE(rt().exists(id));
    EXPECT_FALSE(shadowWhileInvisible);
}

TEST_F(ShadowsTest, SplatsNeedTheBloodSettingAndNoPerformanceMode) {
    struct Case {
        int showBlood, performance;
        bool added;
    };
    // The pool starts with one slot. The accepted case comes last, so the refused ones meet a slot
    // not yet in use, and the accepted splat fills it without growing the pool.
    for (const Case& c : {Case{1, 1, false}, Case{0, 0, false}, Case{1, 0, true}}) {
        Cfg("cfgShowBlood", c.showBlood);
        Cfg("cfgPerformance", c.performance);
        const double before = shadows->blooda[0];
        EXPECT_EQ(BloodSplat(10, 20), c.added) << c.showBlood << c.performance;
        EXPECT_EQ(shadows->blooda.size(), 1u);
        EXPECT_DOUBLE_EQ(shadows->blooda[0], c.added ? 1 : before);
    }
}

TEST_F(ShadowsTest, AFullPoolGrowsAndShortHoldsWhileFreedSlotsAreReusedLowestFirst) {
    for (int i = 0; i < 7; ++i)
        ASSERT_TRUE(BloodSplat(i * 10, 368));
    ASSERT_EQ(shadows->blooda.size(), 7u);
    // The slot that was there from the start holds for 360 to 410 frames in steps of 5, while
    // those the pool had to grow for hold for 120.
    EXPECT_GE(shadows->bloodd[0], 360);
    EXPECT_LE(shadows->bloodd[0], 410);
    EXPECT_EQ(shadows->bloodd[0] % 5, 0);
    for (std::size_t slot = 1; slot < 7; ++slot)
        EXPECT_EQ(shadows->bloodd[slot], 120) << slot;
    for (int frame : shadows->bloodi) {
        EXPECT_GE(frame, 0);
        EXPECT_LE(frame, 5);
    }

    world.step(6);
    EXPECT_NEAR(shadows->bloods[1], 1.9, 1e-9);
    EXPECT_EQ(shadows->bloodd[1], 120);
    // Six frames in, the hold is still untouched at 120. Those 120 frames and 9 of the 10 fading
    // ones leave slot 1 faintly visible; one more empties it. Slot 0 is still within its longer
    // hold.
    world.step(120 + 9);
    EXPECT_GT(shadows->blooda[1], 0);
    world.step();
    EXPECT_DOUBLE_EQ(shadows->blooda[1], 0);  // faded in 10 frames
    EXPECT_DOUBLE_EQ(shadows->blooda[0], 1);

    // Slots 1 to 6 were filled and held alike, so the lowest free one is 1. Reused rather than
    // newly grown, it gets the long hold this time.
    ASSERT_TRUE(BloodSplat(5, 368));
    EXPECT_EQ(shadows->blooda.size(), 7u);
    EXPECT_DOUBLE_EQ(shadows->bloodx[1], 5);
    EXPECT_GE(shadows->bloodd[1], 360);

    // A restart empties the slots but keeps the pool's size.
    rt().restartRoom();
    world.step();
    for (double a : shadows->blooda)
        EXPECT_DOUBLE_EQ(a, 0);
    EXPECT_EQ(shadows->blooda.size(), 7u);
}

TEST_F(ShadowsTest, OneMarkerPerSideForTheFirstLiveEnemyOutOfView) {
    const eng::View& view = rt().view();
    auto enemy = [&](double x, double ground) {
        Figure* f = figure(x, ground);
        f->isEnemy = 1;
        return f;
    };
    enemy(view.x + 100, 300);            // in view
    enemy(view.x - 500, 390)->dead = 1;  // dead ones are not pointed at
    enemy(view.x - 400, 300);            // the first live one on the left
    enemy(view.x - 800, 200);            // a second on the left: no second arrow
    figure(view.x + view.w + 50, 250);   // not an enemy
    auto calls = drawsOf("sprite_object_markers");
    ASSERT_EQ(calls.size(), 1u);
    // The y tells which enemy is marked: 300 + 64 is 364, where the dead one would give 454 and
    // the farther one 264.
    EXPECT_DOUBLE_EQ(calls[0].y, 300 + 64);
    EXPECT_DOUBLE_EQ(calls[0].xscale, -1);
    EXPECT_DOUBLE_EQ(calls[0].frame, 1);

    enemy(view.x + view.w + 60, 280);
    calls = drawsOf("sprite_object_markers");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_DOUBLE_EQ(calls[1].x, rt().view().x + rt().view().w);
    EXPECT_DOUBLE_EQ(calls[1].y, 280 + 64);
    EXPECT_DOUBLE_EQ(calls[1].xscale, 1);

    Singleton<Config>()->screenshot = 1;
    EXPECT_TRUE(drawsOf("sprite_object_markers").empty());
}

TEST_F(ShadowsTest, ExplosionsSpawnTheirGenerations) {
    struct Case {
        int generations, children, performance;
        int bursts;
    };
    // The first generation has as many bursts as children says, and from then on each burst makes
    // two: 3 + 6 + 12 + 24 + 48 is 93, and 5 + 10 is 15. The starting burst adds one. In
    // performance mode or with no children it stays alone.
    for (const Case& c : {Case{1, 3, 0, 4}, Case{5, 3, 0, 1 + 93}, Case{1, 0, 0, 1}, Case{2, 3, 1, 1},
                          Case{2, 5, 0, 1 + 5 + 10}}) {
        rt().with<Boom>([](Boom& b) { b.destroy(); });
        world.step();
        Singleton<Config>()->performance = c.performance;
        MakeBoom(500, 300, c.generations, c.children);
        world.step(c.generations + 1);
        EXPECT_EQ(rt().count<Boom>(), c.bursts) << c.generations << " " << c.children << " " << c.performance;
    }
}

TEST_F(ShadowsTest, ABurstShowsGrowsHoldsSmokesAndGoes) {
    Singleton<Camera>()->shake = 0;
    MakeBoom(500, 300, 0, 0);
    EXPECT_DOUBLE_EQ(Singleton<Camera>()->shake, 30);
    EXPECT_TRUE(rt().audio().isSoundPlaying(rt().audio().findSound("snd_explosion")));
    Boom* burst = rt().first<Boom>();
    ASSERT_NE(burst, nullptr);
    EXPECT_FALSE(burst->visible);
    world.step();
    EXPECT_TRUE(burst->visible);
    EXPECT_DOUBLE_EQ(burst->xscale, 0.5);

    GamePause();
    const double scale = burst->xscale, frame = burst->frame;
    world.step(30);
    EXPECT_DOUBLE_EQ(burst->xscale, scale);
    EXPECT_DOUBLE_EQ(burst->frame, frame);
    // The second call lifts the pause; the 30 frames in between must not have aged the burst.
    GamePause();

    // Twelve frames at 0.1 take the scale from 0.5 to 1.7, and by then remove is set.
    world.step(12);
    EXPECT_NEAR(burst->xscale, 1.7, 1e-9);
    EXPECT_EQ(burst->remove, 1);
    EXPECT_LE(burst->frame, 2.6 + 0.2);
    world.step(19);
    EXPECT_EQ(burst->smokeIt, 0);
    world.step();
    EXPECT_EQ(burst->smokeIt, 1);
    // Read once the smoke has begun, because from here the burst drifts up by 1 a frame.
    const double y = burst->y;
    world.step(3);
    EXPECT_DOUBLE_EQ(burst->y, y - 3);
    EXPECT_TRUE(burst->alive());
    world.step(10);
    EXPECT_EQ(rt().count<Boom>(), 0);
}

}  // namespace
