/*
 * Mirrors the base class's voice events onto SDL_mixer channels, with one `playing_` slot per
 * channel recording which voice and sound it carries. Samples are converted to the device's format
 * when they arrive and kept in `clips_`, so starting a voice only looks up a ready chunk. If the
 * device does not open, `open_` stays false and no clip is ever stored.
 */
#include "engine/SdlAudio.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/Debug.hpp"
#include "engine/SdlDisplay.hpp"

namespace eng {
namespace {

// Maps gain 0..1 to the mixer's 0..128, so 0.5 gives 64; NaN and infinities become silence.
int toVolume(double gain) {
    const double g = std::isfinite(gain) ? std::clamp(gain, 0.0, 1.0) : 0.0;
    return static_cast<int>(std::lround(g * MIX_MAX_VOLUME));
}

}  // namespace

SdlAudio::SdlAudio(DebugLog* log) : Audio(log) {
    open_ = openDevice(log);
}

SdlAudio::~SdlAudio() {
    if (open_) {
        // Channels stop before their chunks go, since the mixer reads the clip bytes while
        // playing.
        Mix_HaltChannel(-1);
        for (auto& entry : clips_)
            Mix_FreeChunk(entry.second.chunk);
        clips_.clear();
        Mix_CloseAudio();
    }
    if (!driver_) return;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    quitSdlWhenUnused();
}

bool SdlAudio::openDevice(DebugLog* log) {
    const auto fail = [&](const std::string& what) {
        if (log) log->write("Audio: " + what + " (" + SDL_GetError() + "); the game runs without sound");
        return false;
    };
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail("no audio driver starts");
    // Without a device the driver stays up until the game closes: quitting it joins its device watcher,
    // which sleeps 100 ms at a time, and would hold up the first frame by as much.
    driver_ = true;
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) return fail("no audio device opens");
    int rate = 0, channels = 0;
    Uint16 format = 0;
    // The device may differ from what was requested, and raw chunks are played unconverted, so
    // onSamples converts to the values read here.
    Mix_QuerySpec(&rate, &format, &channels);
    rate_ = rate;
    channels_ = channels;
    format_ = format;
    Mix_AllocateChannels(kMaxVoices);
    return true;
}

void SdlAudio::freeClip(SoundId sound) {
    auto found = clips_.find(sound);
    if (found == clips_.end()) return;
    for (int ch = 0; ch < kMaxVoices; ++ch) {
        if (playing_[ch].sound == sound) Mix_HaltChannel(ch);
    }
    Mix_FreeChunk(found->second.chunk);
    clips_.erase(found);
}

void SdlAudio::onSamples(SoundId sound, const SoundBuffer& buffer) {
    if (!open_) return;
    // The old clip goes first, so an empty buffer simply removes the sound and later starts of it
    // are ignored.
    freeClip(sound);
    if (buffer.samples.empty() || buffer.sampleRate <= 0) return;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, buffer.sampleRate, format_, static_cast<Uint8>(channels_),
                          rate_) < 0) {
        return;
    }
    const auto bytes = static_cast<int>(buffer.samples.size() * sizeof(std::int16_t));
    Clip clip;
    // Conversion happens in place, so the buffer needs room for the largest intermediate stage,
    // not just the input.
    clip.bytes.resize(static_cast<std::size_t>(bytes) * std::max(1, cvt.len_mult));
    std::memcpy(clip.bytes.data(), buffer.samples.data(), static_cast<std::size_t>(bytes));
    cvt.buf = clip.bytes.data();
    cvt.len = bytes;
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return;
    clip.bytes.resize(static_cast<std::size_t>(cvt.needed ? cvt.len_cvt : bytes));
    clip.chunk = Mix_QuickLoad_RAW(clip.bytes.data(), static_cast<Uint32>(clip.bytes.size()));
    // Moving the vector keeps its heap block, so the chunk's borrowed pointer stays valid inside
    // the map.
    if (clip.chunk) clips_.emplace(sound, std::move(clip));
}

int SdlAudio::channelOf(VoiceId voice) const {
    for (int ch = 0; ch < kMaxVoices; ++ch) {
        if (playing_[ch].voice == voice) return ch;
    }
    return -1;
}

int SdlAudio::freeChannel() const {
    // Idle slots hold kNoVoice, so looking that up finds the first free channel, or -1.
    return channelOf(kNoVoice);
}

void SdlAudio::onStart(VoiceId voice, SoundId sound, bool loop) {
    auto found = clips_.find(sound);
    if (!open_ || found == clips_.end()) return;
    const int ch = freeChannel();
    if (ch < 0) return;
    // The volume goes first so the first mixed block is already at the voice's gain.
    Mix_Volume(ch, toVolume(effectiveGain(voice)));
    if (Mix_PlayChannel(ch, found->second.chunk, loop ? -1 : 0) < 0) return;
    // Recorded only once playback has begun, so a failed start leaves the slot free.
    playing_[ch] = Channel{voice, sound};
}

void SdlAudio::onStop(VoiceId voice) {
    const int ch = channelOf(voice);
    if (ch < 0) return;
    Mix_HaltChannel(ch);
    // Slots are released only here; a sound that runs out by itself keeps its channel until its
    // voice is stopped.
    playing_[ch] = Channel{};
}

void SdlAudio::onGain(VoiceId voice, double gain) {
    const int ch = channelOf(voice);
    if (ch >= 0) Mix_Volume(ch, toVolume(gain));
}

}  // namespace eng
