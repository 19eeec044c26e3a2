/*
 * Drives the audio engine by hand, one update() per frame, and checks when voices end and how
 * gains combine. The fixture gives each test a fresh log and engine with a short and a long sound.
 * A voice's effective gain is tested as the product of its own gain, its sound's gain and its
 * emitter's gain.
 */
#include <gtest/gtest.h>

#include "engine/Audio.hpp"
#include "engine/Debug.hpp"

namespace {

class AudioTest : public ::testing::Test {
  protected:
    // The log is declared before the engine, which is given its address, so it is destroyed after
    // it.
    eng::DebugLog log;
    eng::Audio audio{&log};
    eng::SoundId hit = audio.addSound({.name = "snd_hit", .seconds = 0.5});
    eng::SoundId music = audio.addSound({.name = "snd_music", .seconds = 20});
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            audio.update();
    }
};

TEST_F(AudioTest, OneShotsEndAfterTheirLengthAndLoopsGoOn) {
    const eng::VoiceId once = audio.play(hit, 1, false);
    const eng::VoiceId loop = audio.play(music, 1, true);
    // Half a second is 30 frames at 60 a second, so the voice still plays after 29 updates and has
    // ended after the next.
    frames(29);
    EXPECT_TRUE(audio.isPlaying(once));
    frames(1);
    EXPECT_FALSE(audio.isPlaying(once));
    frames(2000);
    EXPECT_TRUE(audio.isPlaying(loop));
    EXPECT_EQ(audio.findSound("snd_music"), music);
    EXPECT_EQ(audio.play(eng::kNoSound, 1, false), eng::kNoVoice);
}

TEST_F(AudioTest, GainsFadeWithinZeroAndOneAndReachPlayingCopies) {
    const eng::VoiceId a = audio.play(music, 1, true, 0.5);
    audio.setSoundGain(music, 3.0);  // above 1 is held at 1
    EXPECT_DOUBLE_EQ(audio.soundGain(music), 1.0);
    // The fade takes 10 frames from 1 to 0. After 5 the sound gain is 0.5, and the voice's own 0.5
    // makes 0.25.
    audio.setSoundGain(music, 0.0, 10);
    frames(5);
    EXPECT_NEAR(audio.effectiveGain(a), 0.25, 1e-9);
    frames(50);
    EXPECT_DOUBLE_EQ(audio.soundGain(music), 0.0);  // never below 0 however long the fade runs
    audio.setVoiceGain(a, -2);
    EXPECT_DOUBLE_EQ(audio.voiceGain(a), 0.0);
    const eng::VoiceId b = audio.play(music, 1, true);
    audio.setSoundGain(music, 0.8);
    EXPECT_NEAR(audio.effectiveGain(b), 0.8, 1e-9);
}

TEST_F(AudioTest, EmittersScaleTheirVoicesAndAreFreedOnce) {
    const eng::EmitterId e = audio.createEmitter();
    const eng::VoiceId v = audio.play(music, 1, true, 1.0, e);
    audio.setEmitterGain(e, 0.3);
    EXPECT_NEAR(audio.effectiveGain(v), 0.3, 1e-9);
    audio.freeEmitter(e);
    EXPECT_FALSE(audio.isPlaying(v));
    EXPECT_TRUE(log.lines().empty());
    // The second free of the same emitter has no effect but one log line.
    audio.freeEmitter(e);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(audio.play(music, 1, true, 1.0, e), eng::kNoVoice);
}

TEST_F(AudioTest, ANewVoiceOfLowerPriorityThanAllPlayingIsDropped) {
    // With every voice taken at priority 5, a newcomer at 1 is refused, while one at 9 replaces a
    // playing voice and leaves the count unchanged.
    for (int i = 0; i < eng::Audio::kMaxVoices; ++i)
        audio.play(music, 5, true);
    EXPECT_EQ(audio.play(hit, 1, false), eng::kNoVoice);
    EXPECT_NE(audio.play(hit, 9, false), eng::kNoVoice);
    EXPECT_EQ(audio.playingCount(), eng::Audio::kMaxVoices);
}

}  // namespace
