#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Image.hpp"
#include "engine/NameHash.hpp"
#include "engine/Recycled.hpp"

namespace eng {

class DebugLog;

using SoundId = int;
using VoiceId = std::int64_t;
using EmitterId = int;
inline constexpr SoundId kNoSound = -1;
inline constexpr VoiceId kNoVoice = -1;
inline constexpr EmitterId kNoEmitter = -1;

struct SoundInfo {
    std::string name;
    double seconds = 0.1;  // length of one play
};

// The mixer as the game sees it. This class keeps the whole state (voices, gains, fades, emitters) and
// advances it by frames, so the headless game hears nothing but knows what plays; a real back end
// subclasses it and mirrors each change onto its device through the protected hooks.
class Audio {
  public:
    explicit Audio(DebugLog* log = nullptr) : log_(log) {}
    virtual ~Audio() = default;

    SoundId addSound(SoundInfo info);                // replaces a sound of the same name, keeping its id
    SoundId findSound(std::string_view name) const;  // kNoSound when unknown
    // Changes whenever a name may come to mean another sound, and differs between mixers, so ids looked
    // up once and kept with it stay right for as long as it is unchanged.
    std::uint64_t generation() const { return generation_; }
    const SoundInfo* soundInfo(SoundId sound) const;
    // Whether this mixer plays samples; the synthesizer makes none for one that does not.
    virtual bool wantsSamples() const { return false; }
    // Gives a sound its samples (a real back end keeps them; the length is taken from them).
    void setSoundSamples(SoundId sound, SoundBuffer buffer);

    VoiceId play(SoundId sound, int priority, bool loop, double gain = 1.0, EmitterId emitter = kNoEmitter);
    void stop(VoiceId voice);
    void stopSound(SoundId sound);
    void stopAll();
    bool isPlaying(VoiceId voice) const;
    bool isSoundPlaying(SoundId sound) const;
    int playingCount() const { return static_cast<int>(voices_.size()); }

    // Voice gain, reached over `frames` frames (0 is at once).
    void setVoiceGain(VoiceId voice, double gain, int frames = 0);
    double voiceGain(VoiceId voice) const;
    // Per-sound gain: multiplies every voice of the sound, those already playing included.
    void setSoundGain(SoundId sound, double gain, int frames = 0);
    double soundGain(SoundId sound) const;

    EmitterId createEmitter();
    void setEmitterGain(EmitterId emitter, double gain);
    double emitterGain(EmitterId emitter) const;
    bool emitterExists(EmitterId emitter) const;
    // Frees an emitter and stops what it plays; freeing one that is gone is a no-op with a debug line.
    void freeEmitter(EmitterId emitter);

    // The gain a voice is heard at now: its own, its sound's and its emitter's.
    double effectiveGain(VoiceId voice) const;
    // Advances fades and ends one-shots by frame count; called once per frame.
    void update(double fps = 60.0);

    // Voices allowed at once; a new voice of lower priority than all playing ones is dropped.
    static constexpr int kMaxVoices = 32;

  protected:
    virtual void onSamples(SoundId, const SoundBuffer&) {}
    virtual void onStart(VoiceId, SoundId, bool /*loop*/) {}
    virtual void onStop(VoiceId) {}
    virtual void onGain(VoiceId, double /*gain*/) {}

  private:
    struct Fade {
        double value = 1, target = 1, step = 0;
        void set(double gain, int frames);
        bool advance();
    };
    struct Voice {
        SoundId sound = kNoSound;
        int priority = 0;
        bool loop = false;
        Fade gain;
        EmitterId emitter = kNoEmitter;
        double framesLeft = 0;
    };
    void stopVoice(VoiceId id);
    void refreshGains(SoundId sound);
    bool makeRoom(int priority);

    static std::uint64_t nextGeneration();

    DebugLog* log_;
    std::uint64_t generation_ = nextGeneration();
    std::vector<SoundInfo> sounds_;
    NameMap<SoundId> byName_;
    std::vector<Fade> soundGains_;
    // Recycled nodes: a voice starts with most hits. The map's visiting order (and so which of equal
    // priorities gives way to a new voice) depends on the ids alone, not on where the nodes live.
    std::pmr::unordered_map<VoiceId, Voice> voices_{recycledMemory()};
    std::vector<VoiceId> finished_;  // kept for its storage: voices that ended this update
    std::unordered_map<EmitterId, double> emitters_;
    VoiceId nextVoice_ = 1;
    EmitterId nextEmitter_ = 1;
};

}  // namespace eng
