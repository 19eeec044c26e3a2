#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/Audio.hpp"

struct Mix_Chunk;

namespace eng {

// Audio heard through SDL_mixer. The base class keeps every decision (voices, priorities, gains, fades);
// this only mirrors them onto mixer channels. Without a device it stays the silent base class.
class SdlAudio : public Audio {
  public:
    explicit SdlAudio(DebugLog* log);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool wantsSamples() const override { return open_; }
    bool deviceOpen() const { return open_; }

  protected:
    void onSamples(SoundId sound, const SoundBuffer& buffer) override;
    void onStart(VoiceId voice, SoundId sound, bool loop) override;
    void onStop(VoiceId voice) override;
    void onGain(VoiceId voice, double gain) override;

  private:
    // Converted samples and the chunk that plays them; the chunk borrows the bytes.
    struct Clip {
        std::vector<std::uint8_t> bytes;
        Mix_Chunk* chunk = nullptr;
    };
    struct Channel {
        VoiceId voice = kNoVoice;
        SoundId sound = kNoSound;
    };
    bool openDevice(DebugLog* log);
    void freeClip(SoundId sound);
    int channelOf(VoiceId voice) const;
    int freeChannel() const;

    bool driver_ = false;  // the audio subsystem started, with or without a device
    bool open_ = false;
    int rate_ = 0, channels_ = 0;
    std::uint16_t format_ = 0;
    std::unordered_map<SoundId, Clip> clips_;
    std::array<Channel, kMaxVoices> playing_{};
};

}  // namespace eng
