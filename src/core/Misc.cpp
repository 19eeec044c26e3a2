#include "core/Misc.hpp"

#include <algorithm>
#include <cmath>

#include "core/Config.hpp"
#include "core/Named.hpp"
#include "core/Settings.hpp"
#include "core/Singletons.hpp"
#include "engine/Runtime.hpp"

namespace {

constexpr int kEffectPriority = 3;
constexpr int kMusicPriority = 10;
const NamedSound kMusic{"snd_background"};
const NamedSound kHitSound{"snd_hit"};
// Fades are given in milliseconds; the mixer counts frames at 60 a second.
constexpr int kMusicFadeFrames = 4;  // 60 ms

// Levels come from a file the player can edit and callers pass gains above 1; the mixer only ever sees 0..1.
double unitGain(double gain) {
    return std::clamp(gain, 0.0, 1.0);
}

double soundLevel() {
    return Cfg("cfgSoundLevel").number();
}

double musicLevel() {
    return Cfg("cfgMusicLevel").number();
}

// Starts the loop when it is silent and fades it to the level; level 0 stops it.
void musicToLevel(double level, bool fromSilence) {
    eng::Audio& mixer = eng::Runtime::current().audio();
    const eng::SoundId music = kMusic.id();
    if (music == eng::kNoSound) return;
    if (RealEqual(unitGain(level), 0)) {
        mixer.stopSound(music);
        return;
    }
    if (!mixer.isSoundPlaying(music)) {
        mixer.play(music, kMusicPriority, true);
        if (fromSilence) mixer.setSoundGain(music, 0);
    }
    mixer.setSoundGain(music, unitGain(level), kMusicFadeFrames);
}

}  // namespace

void Misc::onCreate() {
    persistent = true;
}

void Misc::onBeginStep() {
    step += 1;
    sin01 = std::sin(step * 0.1);
}

void Misc::onRoomStart() {
    step = 0;
    sndLastPunch = 0;
}

void PlaySound(const NamedSound& sound, double gain) {
    if (RealEqual(soundLevel(), 0)) return;
    PlaySoundAtGain(sound, gain);
}

void PlaySoundAtGain(const NamedSound& sound, double gain) {
    const double level = soundLevel();
    if (RealEqual(level, 0)) return;
    eng::Audio& mixer = eng::Runtime::current().audio();
    const eng::SoundId id = sound.id();
    if (id == eng::kNoSound) return;
    mixer.play(id, kEffectPriority, false);
    mixer.setSoundGain(id, unitGain(gain * level));
}

double MiscStep() {
    const Misc* misc = Singleton<Misc>();
    return misc ? misc->step : 0;
}

double MiscSin01() {
    const Misc* misc = Singleton<Misc>();
    return misc ? misc->sin01 : 0;
}

double MiscSpd() {
    const Misc* misc = Singleton<Misc>();
    return misc ? misc->spd : 1;
}

void PlayPunchSound() {
    Misc* misc = Singleton<Misc>();
    if (!misc) return;
    if (misc->step - misc->sndLastPunch > 5) PlaySound(kHitSound);
    misc->sndLastPunch = misc->step;
}

void SoundToggle() {
    const double level = soundLevel();
    if (!RealEqual(level, 0)) {
        Cfg("cfgSoundPrevious", level);
        Cfg("cfgSoundLevel", 0.0);
    } else {
        Cfg("cfgSoundLevel", Cfg("cfgSoundPrevious"));
    }
    PlaySound(kHitSound);
    CfgSave();
    if (const auto slider = SettingsSoundShown().soundSlider) slider(soundLevel());
}

void SoundMusicToggle() {
    const double level = musicLevel();
    if (!RealEqual(level, 0)) {
        Cfg("cfgMusicPrevious", level);
        Cfg("cfgMusicLevel", 0.0);
    } else {
        Cfg("cfgMusicLevel", Cfg("cfgMusicPrevious"));
    }
    musicToLevel(musicLevel(), false);
    CfgSave();
    if (const auto slider = SettingsSoundShown().musicSlider) slider(musicLevel());
}

bool SoundOn() {
    return soundLevel() > 0;
}

bool SoundMusicOn() {
    return musicLevel() > 0;
}

void SoundChangeMusicLevel(double level) {
    Cfg("cfgMusicLevel", level);
    musicToLevel(level, true);
}

// Only a playing level is remembered, and a restore forgets it: a second silence before the restore keeps
// the player's level, and an advertisement while the music is off leaves it off.
void MusicSilence() {
    Config* config = Singleton<Config>();
    const double level = musicLevel();
    if (!config || RealEqual(level, 0)) return;
    config->musicLevelPrev = level;
    SoundChangeMusicLevel(0);
}

void MusicRestore() {
    Config* config = Singleton<Config>();
    if (!config || RealEqual(config->musicLevelPrev, 0)) return;
    SoundChangeMusicLevel(config->musicLevelPrev);
    config->musicLevelPrev = 0;
}
