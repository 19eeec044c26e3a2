// The frame clock and the sound scripts: effects at the player's level, the hit-sound limiter, the switches
// and levels that never leave 0..1.
#include <gtest/gtest.h>

#include <cmath>

#include "core/Misc.hpp"
#include "core/Named.hpp"
#include "core/Settings.hpp"
#include "core/Singletons.hpp"
#include "support/TestWorld.hpp"

namespace {

const NamedSound kHit{"snd_hit"};

class MiscTest : public ::testing::Test {
  protected:
    // The tests below look up Misc and play sounds, so the game is first run through its start-up
    // frames.
    void SetUp() override { world.step(TestWorld::kBootFrames); }
    eng::Audio& audio() { return world.rt().audio(); }
    eng::SoundId sound(const char* name) { return audio().findSound(name); }
    // Whether the call started the sound: copies left from earlier plays are stopped first.
    template <class F>
    bool starts(const char* name, F&& call) {
        // Without this stop, a copy left from an earlier call would make a silent call look as if
        // it had played.
        audio().stopSound(sound(name));
        call();
        return audio().isSoundPlaying(sound(name));
    }
    TestWorld world;
};

TEST_F(MiscTest, ClockCountsTheFramesOfTheRoomAndDrivesTheOscillator) {
    Misc* misc = Singleton<Misc>();
    ASSERT_NE(misc, nullptr);
    const double before = misc->step;
    world.step(7);
    EXPECT_DOUBLE_EQ(misc->step, before + 7);
    // The oscillator is worked out from the step of the same frame, after it was counted up.
    EXPECT_DOUBLE_EQ(misc->sin01, std::sin(misc->step * 0.1));
    EXPECT_DOUBLE_EQ(misc->spd, 1);

    // Any value other than 0 would do: it shows that the restart clears the field. The restart
    // happens at the end of the next frame, so the first step leaves zeros and the second one
    // counts 1. The Misc object itself lives on through it.
    misc->sndLastPunch = 40;
    world.rt().restartRoom();
    world.step();
    EXPECT_DOUBLE_EQ(misc->sndLastPunch, 0);
    world.step();
    EXPECT_DOUBLE_EQ(misc->step, 1);
}

TEST_F(MiscTest, EffectsPlayAtTheSoundLevelWithinZeroAndOne) {
    struct Case {
        double level, gain;
        bool plays;
        double soundGain;
    };
    // Level times gain is held within 0 and 1: 0.5 * 0.8 gives 0.4, 1 * 3 gives 1 and 0.7 * -2
    // gives 0. That last sound still starts, silently, whereas a level of 0 starts none.
    const eng::SoundId hit = sound("snd_hit");
    for (const Case& c :
         {Case{0, 1, false, 0}, Case{0.5, 0.8, true, 0.4}, Case{1, 3, true, 1}, Case{0.7, -2, true, 0}}) {
        Cfg("cfgSoundLevel", c.level);
        EXPECT_EQ(starts("snd_hit", [&] { PlaySound(kHit, c.gain); }), c.plays) << c.level << " " << c.gain;
        if (c.plays) {
            EXPECT_DOUBLE_EQ(audio().soundGain(hit), c.soundGain) << c.level << " " << c.gain;
        }
    }
}

TEST_F(MiscTest, ANewLevelReachesPlayingCopiesOnlyWithTheNextPlay) {
    const eng::SoundId hit = sound("snd_hit");
    Cfg("cfgSoundLevel", 0.6);
    PlaySound(kHit);
    Cfg("cfgSoundLevel", 0.2);
    // Changing the setting does not touch a sound already started; its gain is set when it is
    // played.
    EXPECT_DOUBLE_EQ(audio().soundGain(hit), 0.6);
    PlaySound(kHit);
    EXPECT_DOUBLE_EQ(audio().soundGain(hit), 0.2);
}

// A hit needs more than five frames since the one before. The hits fall on steps 1, 7, 12, 18 and
// 19, so the gaps of 6 are heard and those of 5 and 1 are not. The first is silent because a new
// room counts its last hit from step 0.
TEST_F(MiscTest, HitsWithinFiveFramesMakeOneSoundAndARoomStartsQuiet) {
    world.rt().restartRoom();
    world.step(2);  // the room starts after the frame that asked, then its first frame counts 1
    Misc* misc = Singleton<Misc>();
    ASSERT_DOUBLE_EQ(misc->step, 1);
    struct Hit {
        int framesBefore;
        bool heard;
    };
    // Every hit counts as the last one, heard or not.
    for (const Hit& h : {Hit{0, false}, Hit{6, true}, Hit{5, false}, Hit{6, true}, Hit{1, false}}) {
        world.step(h.framesBefore);
        EXPECT_EQ(starts("snd_hit", PlayPunchSound), h.heard) << misc->step;
    }
}

TEST_F(MiscTest, TheSoundSwitchPlaysTheHitOnlyWhenSwitchingOn) {
    // Sound is on at the start, so the first call switches it off.
    EXPECT_FALSE(starts("snd_hit", SoundToggle));
    EXPECT_FALSE(SoundOn());
    EXPECT_TRUE(starts("snd_hit", SoundToggle));
    EXPECT_TRUE(SoundOn());
    EXPECT_DOUBLE_EQ(audio().soundGain(sound("snd_hit")), 0.7);
}

TEST_F(MiscTest, MusicLevelsOutsideZeroToOneStayInside) {
    const eng::SoundId music = sound("snd_background");
    SoundChangeMusicLevel(3);
    world.step(10);
    EXPECT_TRUE(audio().isSoundPlaying(music));
    EXPECT_DOUBLE_EQ(audio().soundGain(music), 1);
    SoundChangeMusicLevel(-1);
    // Stopping is checked with no frame in between, while a start is given ten frames before its
    // gain is read.
    EXPECT_FALSE(audio().isSoundPlaying(music));
    SoundChangeMusicLevel(0.3);
    world.step(10);
    EXPECT_DOUBLE_EQ(audio().soundGain(music), 0.3);
}

}  // namespace
