// The room-change curtain: its frame timings, the refused second request, the interstitial hold and how
// the rows of swords cover the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "core/Config.hpp"
#include "core/Particles.hpp"
#include "core/Rooms.hpp"
#include "core/Settings.hpp"
#include "core/Singletons.hpp"
#include "core/Stats.hpp"
#include "core/Transition.hpp"
#include "engine/HeadlessRenderer.hpp"
#include "interface/Menu.hpp"
#include "services/Ads.hpp"
#include "support/TestWorld.hpp"

namespace {

// Both fields count from 1 and stay at -1 when the event did not come, so a missed change shows up
// as a plain wrong number.
struct Timeline {
    int change = -1;  // frames run until the room had changed
    int gone = -1;    // frames run until the curtain had gone
};

// Counts the frames of a curtain that exists now, running `frame` for each.
template <class Frame>
Timeline follow(eng::Runtime& rt, eng::RoomId to, Frame&& frame) {
    Timeline t;
    // The cap of 200 frames turns a curtain that stays for ever into a failed expectation instead
    // of a hang. With no curtain at the start the loop body does not run at all.
    for (int n = 1; n <= 200 && rt.exists<RoomTransition>(); ++n) {
        frame();
        // The test on t.change keeps the first frame seen in the new room, as later frames would
        // match too.
        if (t.change < 0 && rt.room() == to) t.change = n;
        if (!rt.exists<RoomTransition>()) t.gone = n;
    }
    return t;
}

TEST(Transition, CurtainTimingsOfTheSplashAndOfAnOrdinaryChange) {
    TestWorld world;
    eng::Runtime& rt = world.rt();
    // A freshly built world already has its curtain up, so this has to come before any other step.
    // After the room changes the curtain takes 56 frames to go, 88 - 32 here and 67 - 11 for the
    // ordinary change below.
    const Timeline splash = follow(rt, RoomMain, [&] { world.step(); });
    EXPECT_EQ(splash.change, 32);
    EXPECT_EQ(splash.gone, 88);

    world.step(TestWorld::kBootFrames);
    const eng::SoundId slam = rt.audio().findSound("snd_curtain_slam");
    ASSERT_TRUE(TransitionToRoom(RoomGame));
    int slamsHeard = 0;
    const Timeline change = follow(rt, RoomGame, [&] {
        world.step();
        if (rt.audio().isSoundPlaying(slam)) ++slamsHeard;
        // Stopping the sound after every frame makes the count one of starts: a slam still ringing
        // from the frame before would otherwise be counted again.
        rt.audio().stopSound(slam);
    });
    EXPECT_EQ(change.change, 11);
    EXPECT_EQ(change.gone, 67);
    EXPECT_EQ(slamsHeard, 1);
}

TEST(Transition, ASecondRequestIsRefusedAfterClearingTheParticles) {
    TestWorld world;
    world.step(TestWorld::kBootFrames);
    eng::Runtime& rt = world.rt();
    ASSERT_GT(rt.count<Menu>(), 0);
    ASSERT_TRUE(TransitionToRoom(RoomGame));
    for (Menu& menu : rt.each<Menu>())
        EXPECT_EQ(menu.hide, 1);

    // These particles are made after the accepted request, so the count of 0 below can only be the
    // work of the refused one.
    ParticlesCreate(ps, 10, 10, starParticle, 5);
    EXPECT_FALSE(TransitionToRoom(RoomEnd));
    EXPECT_EQ(GameParticles().count(ps), 0);
    EXPECT_EQ(rt.count<RoomTransition>(), 1);
    // 80 frames are enough for the 67 an ordinary change takes.
    world.step(80);
    EXPECT_EQ(rt.room(), RoomGame);
    EXPECT_EQ(rt.count<RoomTransition>(), 0);
}

TEST(Transition, ClosedCurtainCoversTheOverlayWithAShakingColumnEvery128Pixels) {
    TestWorld world;
    world.step(TestWorld::kBootFrames);
    eng::Runtime& rt = world.rt();
    auto* renderer = dynamic_cast<eng::HeadlessRenderer*>(&rt.renderer());
    ASSERT_NE(renderer, nullptr);
    TransitionToRoom(RoomGame);
    // Frame 11 is the one that changes the room. Only the frame after it is recorded, so the calls
    // hold a single drawing of the closed curtain.
    world.step(11);
    renderer->setRecording(true);
    renderer->clearCalls();
    world.step();
    renderer->setRecording(false);

    const eng::SpriteId tip = rt.sprites().find("sprite_trans_sword_tip");
    const double reach = rt.overlayHeight() / 2 - 96;
    int column = -1;  // the first column starts left of the screen
    for (const eng::DrawCall& call : renderer->calls()) {
        // Tips with a negative yscale are left out, so one row is counted and its columns must
        // arrive from left to right.
        if (!call.overlay || call.sprite != tip || call.yscale < 0) continue;
        EXPECT_DOUBLE_EQ(call.y, reach);
        // Column -1 is expected at x = -128, column 0 at 0 and so on; what is left over is the
        // shake, a whole number of pixels from 0 to 11.
        const double shift = call.x - column * 128.0;
        EXPECT_GE(shift, 0);
        EXPECT_LE(shift, 11);  // half of the 23 frames of shake left
        EXPECT_DOUBLE_EQ(shift, std::floor(shift));
        ++column;
    }
    // The number of columns depends on the overlay's width, so the width is pinned before the
    // count.
    ASSERT_DOUBLE_EQ(rt.overlayWidth(), 1360);
    EXPECT_EQ(column, 13);  // 14 columns: the last one starts at 12 x 128, past the right edge
}

// A game that finds a network: advertisements may show.
class OnlineWorld {
  public:
    OnlineWorld() {
        eng::Runtime::Options options;
        options.dataDir = dir_.path();
        options.platform.network = true;
        // The runtime is built in the body because its options need the path of dir_. The platform
        // is set before GameBoot so that booting already runs on it.
        rt_ = std::make_unique<eng::Runtime>(options);
        rt_->setPlatform(&platform_);
        GameBoot(*rt_);
    }
    eng::Runtime& rt() { return *rt_; }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i)
            rt_->runFrame();
    }

  private:
    // Members are destroyed in reverse order: the runtime goes first, while the platform it points
    // to and its data folder still exist.
    TempDir dir_;
    eng::HeadlessPlatform platform_;
    std::unique_ptr<eng::Runtime> rt_;
};

TEST(Transition, AnInterstitialHoldsTheClosedCurtainWithoutDelayingItsOpening) {
    struct Case {
        const char* name;
        int firstRun;
        double plays;
        int allowed;
        bool shown;
    };
    // The first case meets all the conditions and each other case changes one value of it, so a
    // wrong result names the condition. The number of plays needed lies above 2 and at most at 3.
    for (const Case& c : {Case{"due", 0, 3, 1, true}, Case{"first check of the launch", 1, 3, 1, false},
                          Case{"too few plays", 0, 2, 1, false}, Case{"not allowed", 0, 3, 0, false}}) {
        OnlineWorld world;
        world.step(TestWorld::kBootFrames);
        eng::Runtime& rt = world.rt();
        auto ads = std::make_shared<svc::ScriptedAds>(rt.async());
        ads->unityVideoReady = true;
        // The test keeps its own share of the scripted service so that it can read the recorded
        // calls afterwards.
        Singleton<Config>()->sdks.ads = ads;
        Cfg("cfgFirstRun", c.firstRun);
        Cfg("cfgLastAdTime", 0);
        StatTotalSet("statPlays", c.plays);

        ASSERT_TRUE(TransitionToRoom(RoomGame, c.allowed));
        RoomTransition* curtain = rt.first<RoomTransition>();
        int heldClosed = 0;
        const Timeline t = follow(rt, RoomGame, [&] {
            world.step();
            // The curtain is destroyed during the last frame followed, so its existence is checked
            // before the pointer is used.
            if (rt.exists<RoomTransition>() && curtain->wait > 0) ++heldClosed;
        });
        const bool shown = std::count(ads->calls.begin(), ads->calls.end(), "unityShow video") == 1;
        EXPECT_EQ(shown, c.shown) << c.name;
        // The 20 held frames fall inside the usual 56 after the change, which is why the two
        // timings below equal those of an ordinary change.
        EXPECT_EQ(heldClosed, c.shown ? 20 : 0) << c.name;
        EXPECT_EQ(t.change, 11) << c.name;
        EXPECT_EQ(t.gone, 67) << c.name;
        EXPECT_DOUBLE_EQ(Cfg("cfgMusicLevel").number(), c.shown ? 0 : 0.3) << c.name;
        // The flag ends up cleared in all four cases, including the one that starts with it set
        // and shows nothing.
        EXPECT_FALSE(Cfg("cfgFirstRun").truthy()) << c.name;
    }
}

}  // namespace
