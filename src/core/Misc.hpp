#pragma once

#include "core/Named.hpp"
#include "engine/Instance.hpp"

// The frame clock: frames of the current room, a shared oscillator and the global time scale of slow motion.
class Misc : public eng::Object<Misc> {
  public:
    double step = 0;
    double sin01 = 0;
    double spd = 1;
    double spdMin = 0.2;
    double spdChange = 0.05;
    int spdStay = 0;
    double sndLastPunch = 0;

    void onCreate() override;
    void onBeginStep() override;
    void onRoomStart() override;
};

// The clock's values for code that also runs before the clock exists (start-up, a bare test runtime): frame
// 0, a still oscillator and full speed until then.
double MiscStep();
double MiscSin01();
double MiscSpd();

// Sound effects at the player's sound level; nothing at level 0.
void PlaySound(const NamedSound& sound, double gain = 1);
void PlaySoundAtGain(const NamedSound& sound, double gain);
void PlayPunchSound();

// The N and M switches: off remembers the level, on brings it back.
void SoundToggle();
void SoundMusicToggle();
bool SoundOn();
bool SoundMusicOn();
// The music level in memory, without saving; level 0 stops the music.
void SoundChangeMusicLevel(double level);
// Around an advertisement: mute the music, then bring the player's level back.
void MusicSilence();
void MusicRestore();
