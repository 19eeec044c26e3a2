// View scaling, the camera's follow within the floor, the heroes' walking limits, shaking, zoom easing and
// the focus point's framings.
#include <gtest/gtest.h>

#include <cmath>

#include "core/Camera.hpp"
#include "core/Config.hpp"
#include "core/Game.hpp"
#include "core/Rooms.hpp"
#include "core/Settings.hpp"
#include "core/Singletons.hpp"
#include "engine/Platform.hpp"
#include "fighters/Character.hpp"
#include "fighters/TrackBall.hpp"
#include "support/Figure.hpp"
#include "support/TestWorld.hpp"
#include "world/LevelControl.hpp"

namespace {

// The game room with nothing in it that moves the view but what a test puts there.
class GameRoomCamera : public ::testing::Test {
  protected:
    // A fatal failure here keeps the test body from running, so tests can rely on being in the
    // game room with the camera set. The final clear() removes the heroes and focus points that
    // the run brought along.
    void SetUp() override {
        world.startRun("gsw_survival");
        ASSERT_EQ(rt().room(), RoomGame);
        camera = Singleton<Camera>();
        clear();
    }
    eng::Runtime& rt() { return world.rt(); }
    // Also called between the cases of a test, so that figures and settings of one do not leak
    // into the next. The track is reset because its target may just have been destroyed. Zoom and
    // its goal are made equal so that no easing disturbs the numbers, and ScaleScreen applies them
    // at once: 1360 * 1.2 gives the 1632 wide view the tests count on.
    void clear() {
        rt().with<TrackBall>([](TrackBall& ball) { ball.destroy(); });
        rt().with<Character>([](Character& c) { c.destroy(); });
        camera->track = eng::kNoone;
        camera->shake = 0;
        camera->zoom = camera->zoomTo = 1.2;
        ScaleScreen(*camera);
        Singleton<Game>()->playerCount = 1;
    }
    // The base position is set along with the start, so both agree from the first step.
    Figure* figure(double x, double y = 400) {
        Figure* f = rt().create<Figure>(x, y);
        f->basex = x;
        return f;
    }
    TestWorld world;
    Camera* camera = nullptr;
};

TEST_F(GameRoomCamera, FollowsTheTrackWithinTheFloorButMayShowSpaceLeftOfIt) {
    struct Case {
        double leftBound, rightBound, x, left;
    };
    const double halfView = 1632 / 2.0;
    // With the view centred, 1500 gives 684. At 100 the centred view would start at -716 and is
    // held at 0; at 2800 it would start at 1984 and is held at 1184, where its right edge meets
    // the bound. In the third case it starts at 384 although the left bound is 1000, which is the
    // space that may show.
    for (const Case& c : {Case{0, 2816, 1500, 1500 - halfView}, Case{0, 2816, 100, 0},
                          Case{1000, 3816, 1200, 1200 - halfView}, Case{0, 2816, 2800, 2816 - 1632}}) {
        clear();
        // Without the lerp the camera reaches its target in a single step, so exact positions can
        // be expected.
        camera->boundlerp = 0;
        camera->leftBound = c.leftBound;
        camera->rightBound = c.rightBound;
        camera->track = figure(c.x)->id;
        world.step();
        EXPECT_DOUBLE_EQ(rt().view().x, c.left) << c.x;
        // The height simply centres on the track: 400 - 459 gives -59, with no limit at the top.
        EXPECT_DOUBLE_EQ(rt().view().y, 400 - 918 / 2.0) << c.x;
    }
}

TEST_F(GameRoomCamera, GlidesToTheTargetWithBoundLerp) {
    camera->boundlerp = 1;
    camera->left = 0;
    camera->track = figure(1500)->id;
    world.step();
    // One step covers 4% of the way from 0 to the target at 684, which is 27.36.
    EXPECT_DOUBLE_EQ(camera->left, (1500 - 816) * 0.04);
}

TEST_F(GameRoomCamera, WalkingLimitsKeepSeveralHeroesInView) {
    struct Case {
        int players;
        double leftStop, rightStop;
    };
    const double viewLeft = 1200 - 816;
    // The view starts at 384, so the left stop is 476 in both cases, even though the left bound is
    // 1000. One hero may walk on to 3724, near the floor's end, and pull the view along; with two,
    // the right stop is the view's own edge less the margin, 1924.
    for (const Case& c : {Case{1, viewLeft + 92, 3816 - 92}, Case{2, viewLeft + 92, viewLeft + 1632 - 92}}) {
        clear();
        Singleton<Game>()->playerCount = c.players;
        camera->boundlerp = 0;
        camera->leftBound = 1000;
        camera->rightBound = 3816;
        camera->track = figure(1200)->id;
        world.step(2);  // the limits follow the view as it was drawn
        EXPECT_DOUBLE_EQ(camera->leftStop, c.leftStop) << c.players;
        EXPECT_DOUBLE_EQ(camera->rightStop, c.rightStop) << c.players;
    }
}

TEST_F(GameRoomCamera, AStrongerShakeWinsAndEveryShakeRunsDownRightAndDownOnly) {
    Cfg("cfgScreenShake", 0);
    // With shaking switched off in the settings the call is refused and leaves no strength behind.
    EXPECT_FALSE(CameraShake(30));
    EXPECT_DOUBLE_EQ(camera->shake, 0);
    Cfg("cfgScreenShake", 1);
    EXPECT_TRUE(CameraShake(25));
    // The weaker shake is dropped whole: its factors of 3 are not taken over either, so the
    // horizontal one stays 1. The stronger one below replaces strength and factors together.
    CameraShake(20, 3, 3);
    EXPECT_DOUBLE_EQ(camera->shake, 25);
    EXPECT_DOUBLE_EQ(camera->shakeHor, 1);
    CameraShake(30, 2, 3);
    EXPECT_DOUBLE_EQ(camera->shake, 30);
    EXPECT_DOUBLE_EQ(camera->shakeHor, 2);
    EXPECT_DOUBLE_EQ(camera->shakeVert, 3);

    camera->boundlerp = 0;
    camera->track = figure(1500)->id;
    int moved = 0;
    // A shake of 30 lasts 30 steps: 29 are watched here, and the one after the loop must bring it
    // to 0 and the view back onto the camera.
    for (int frame = 1; frame < 30; ++frame) {
        world.step();
        const double dx = rt().view().x - camera->left;
        const double dy = rt().view().y - camera->top;
        // The bound shrinks with the remaining strength. With 20 left it is 10, so the view may
        // lie up to 20 to the right and 30 down.
        const double most = std::floor(camera->shake / 2);
        EXPECT_GE(dx, 0);
        EXPECT_LE(dx, most * 2);
        EXPECT_GE(dy, 0);
        EXPECT_LE(dy, most * 3);
        moved += dx > 0 || dy > 0;
    }
    // An offset of zero satisfies the bounds above, so this proves that the view shook at all.
    EXPECT_GT(moved, 0);
    world.step();
    EXPECT_DOUBLE_EQ(camera->shake, 0);
    EXPECT_DOUBLE_EQ(rt().view().x, camera->left);
    EXPECT_DOUBLE_EQ(rt().view().y, camera->top);
}

TEST_F(GameRoomCamera, FocusPointFramesTheHeroThePlayersOrTheConversation) {
    struct Case {
        const char* name;
        int type;
        int bdir;
        double hSpeed;
        double heroX;
        bool dead, boss, secondPlayer, talking;
        double px, pyOffset, zoomTo;
    };
    // A running hero is led by 256 and a standing one by 128, in the direction of bdir. At 2800
    // the lead would reach 2928 and is held at the right bound, 2816. All players means the
    // midpoint of 1000 and 1400. Both conversations frame a point 356 to the right of the hero
    // spoken to, at 1000 or, in co-op, 1400.
    const Case cases[] = {
        {"leads a running hero", 0, 1, 3, 1000, false, false, false, false, 1256, 0, 1.2},
        {"looks ahead of a standing hero", 0, -1, 0, 1000, false, false, false, false, 872, 0, 1.2},
        {"a dead hero", 0, 1, 0, 1000, true, false, false, false, 1128, -92, 1.13},
        {"a boss fight", 0, 1, 0, 1000, false, true, false, false, 1128, 0, 1.4},
        {"stays on the floor", 0, 1, 0, 2800, false, false, false, false, 2816, 0, 1.2},
        {"all players", 1, 1, 0, 1000, false, false, true, false, 1200, 0, 1.4},
        {"a conversation", 3, 1, 0, 1000, false, false, false, true, 1356, -128, 1.1},
        {"a conversation in co-op", 3, 1, 0, 1000, false, false, true, true, 1756, -128, 1.2},
    };
    LevelControl* control = rt().first<LevelControl>();
    ASSERT_NE(control, nullptr);
    // Set once for all cases, since clear() leaves these values alone. The expected height below
    // is built on this ground.
    control->ground = 368;
    control->leftBound = 0;
    control->rightBound = 2816;
    for (const Case& c : cases) {
        clear();
        Figure* hero = figure(c.heroX);
        hero->isPlayer = 1;
        hero->bdir = c.bdir;
        hero->hSpeed = c.hSpeed;
        hero->dead = c.dead ? 1 : 0;
        Figure* other = nullptr;
        if (c.secondPlayer) {
            other = figure(1400);
            other->isPlayer = 1;
            Singleton<Game>()->playerCount = 2;
        }
        if (c.boss) figure(2000)->boss = 1;
        if (c.talking) {
            Figure* npc = figure(1700);
            npc->engaged = 1;
            // In co-op the second hero is the one spoken to, which shows that the framing follows
            // the npc's target rather than the ball's own track.
            npc->target = other ? other->id : hero->id;
        }
        // The ball starts on the hero, so the single step's movement is a known share of the
        // distance to its goal.
        TrackBall* ball = rt().create<TrackBall>(c.heroX, 0);
        ball->track = hero->id;
        ball->type = c.type;
        world.step();
        EXPECT_DOUBLE_EQ(ball->px, c.px) << c.name;
        EXPECT_DOUBLE_EQ(ball->py, 368 + 10 + c.pyOffset) << c.name;
        EXPECT_DOUBLE_EQ(camera->zoomTo, c.zoomTo) << c.name;
        // For the running hero the goal is 256 away and 5% of it gives 1012.8; for all players it
        // is 200 away and 4% gives 1008.
        EXPECT_NEAR(ball->x, c.heroX + (c.px - c.heroX) * (c.type == 1 ? 0.04 : 0.05), 1e-9) << c.name;
    }
}

TEST(CameraZoom, EasesThreePercentAFrameAndRescalesOnlyTheWorldView) {
    TestWorld world;
    world.step(TestWorld::kBootFrames);
    eng::Runtime& rt = world.rt();
    Camera* camera = Singleton<Camera>();
    camera->zoom = camera->zoomTo = 1.2;
    ScaleScreen(*camera);
    EXPECT_DOUBLE_EQ(rt.view().w, 1632);
    EXPECT_DOUBLE_EQ(rt.view().h, 918);
    camera->zoomTo = 1.4;
    world.step();
    // 3% of the gap of 0.2 makes 1.206, so the view widens to 1640.16 while the overlay stays 1360
    // by 765.
    EXPECT_DOUBLE_EQ(camera->zoom, 1.2 + 0.2 * 0.03);
    EXPECT_DOUBLE_EQ(rt.view().w, 1360 * camera->zoom);
    EXPECT_DOUBLE_EQ(rt.overlayWidth(), 1360);
    EXPECT_DOUBLE_EQ(rt.overlayHeight(), 765);
}

// Reports a chosen display size and leaves the rest to the headless platform.
class Phone : public eng::HeadlessPlatform {
  public:
    Phone(int w, int h) : w_(w), h_(h) {}
    int displayWidth() const override { return w_; }
    int displayHeight() const override { return h_; }

  private:
    int w_, h_;
};

TEST(ScaleScreen, APhoneHeldUprightGetsTheNarrowOverlay) {
    struct Case {
        int w, h;
        double overlayW;
    };
    TestWorld world({.mobile = true});
    world.step(TestWorld::kBootFrames);
    eng::Runtime& rt = world.rt();
    Config* config = Singleton<Config>();
    // The overlay's width is fixed by orientation and its height follows the display's shape: 1920
    // * 512 / 1080 gives about 910 upright, and 1080 * 1360 / 1920 gives 765 on its side.
    for (const Case& c : {Case{1080, 1920, 512}, Case{1920, 1080, 1360}}) {
        Phone phone(c.w, c.h);
        rt.setPlatform(&phone);
        ScaleScreen(*config);
        EXPECT_DOUBLE_EQ(rt.overlayWidth(), c.overlayW) << c.w;
        EXPECT_DOUBLE_EQ(rt.overlayHeight(), c.h * c.overlayW / c.w) << c.w;
        EXPECT_DOUBLE_EQ(rt.view().w, c.overlayW * Singleton<Camera>()->zoom) << c.w;
        EXPECT_TRUE(phone.fullscreen());
        EXPECT_EQ(config->alarm[0], 1);
        // The phone lives only for this pass of the loop, so the runtime must let go of it before
        // it is destroyed.
        rt.setPlatform(nullptr);
    }
}

}  // namespace
