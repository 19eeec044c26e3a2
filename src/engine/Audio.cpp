/*
 * Keeps the books on sounds, voices and emitters, and leaves the output to the hooks onSamples,
 * onStart, onGain and onStop. play adds a voice, and update, called once per frame, moves the
 * fades and ends voices whose time is up. The level sent to onGain is the product of voice, sound
 * and emitter gain, so a change to one of them has to be sent on for the voices it touches. Voices
 * end through stopVoice; loops collect ids first, because erasing while walking voices_ would
 * break the iteration.
 */
#include "engine/Audio.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/Debug.hpp"

namespace eng {

void Audio::Fade::set(double gain, int frames) {
    target = std::clamp(gain, 0.0, 1.0);
    if (frames <= 0) {
        value = target;
        step = 0;
    } else {
        // A straight fade from the current value, even in mid-fade: 1 to 0 over 4 frames steps by
        // -0.25.
        step = (target - value) / frames;
    }
}

bool Audio::Fade::advance() {
    if (step == 0) return false;
    value += step;
    // Snaps to the target, so rounding can't carry the value past it. This last step still returns
    // true, which gets the final gain sent.
    if ((step > 0 && value >= target) || (step < 0 && value <= target)) {
        value = target;
        step = 0;
    }
    return true;
}

std::uint64_t Audio::nextGeneration() {
    // Shared by all Audio objects, so two of them never hold the same number from here.
    static std::atomic<std::uint64_t> next{0};
    return ++next;
}

SoundId Audio::addSound(SoundInfo info) {
    const SoundId existing = findSound(info.name);
    if (existing != kNoSound) {
        // A known name keeps its id, gain and generation; only the info is replaced.
        sounds_[existing] = std::move(info);
        return existing;
    }
    const SoundId id = static_cast<SoundId>(sounds_.size());
    // Must read the name before info is moved from below. The id is an index into both sounds_ and
    // soundGains_, so the two grow together.
    byName_.emplace(info.name, id);
    generation_ = nextGeneration();
    sounds_.push_back(std::move(info));
    soundGains_.push_back(Fade{});
    return id;
}

void Audio::setSoundSamples(SoundId sound, SoundBuffer buffer) {
    if (sound < 0 || sound >= static_cast<SoundId>(sounds_.size())) return;
    // Voices already playing keep the length they started with.
    sounds_[sound].seconds = buffer.seconds();
    onSamples(sound, buffer);
}

SoundId Audio::findSound(std::string_view name) const {
    auto found = byName_.find(name);
    return found == byName_.end() ? kNoSound : found->second;
}

const SoundInfo* Audio::soundInfo(SoundId sound) const {
    return sound >= 0 && sound < static_cast<SoundId>(sounds_.size()) ? &sounds_[sound] : nullptr;
}

bool Audio::makeRoom(int priority) {
    if (static_cast<int>(voices_.size()) < kMaxVoices) return true;
    // Picks the lowest priority and, among equals, the smallest id, which is the oldest voice. An
    // equal priority gives way: with voices 4 and 9 at priority 2, a request at 2 stops voice 4
    // and one at 1 is refused.
    auto lowest = std::min_element(voices_.begin(), voices_.end(), [](const auto& a, const auto& b) {
        return a.second.priority != b.second.priority ? a.second.priority < b.second.priority
                                                      : a.first < b.first;
    });
    if (lowest->second.priority > priority) return false;
    stopVoice(lowest->first);
    return true;
}

VoiceId Audio::play(SoundId sound, int priority, bool loop, double gain, EmitterId emitter) {
    const SoundInfo* info = soundInfo(sound);
    if (!info) return kNoVoice;
    if (emitter != kNoEmitter && !emitterExists(emitter)) return kNoVoice;
    // Comes after the other checks because it may stop a voice, which a refused call must not do.
    if (!makeRoom(priority)) return kNoVoice;
    const VoiceId id = nextVoice_++;
    Voice voice{.sound = sound, .priority = priority, .loop = loop, .emitter = emitter};
    voice.gain.set(gain, 0);
    voice.framesLeft = info->seconds * 60.0;
    voices_.emplace(id, voice);
    onStart(id, sound, loop);
    // effectiveGain looks the voice up by id, so it has to be in voices_ by now.
    onGain(id, effectiveGain(id));
    return id;
}

void Audio::stopVoice(VoiceId id) {
    if (voices_.erase(id) != 0) onStop(id);
}

void Audio::stop(VoiceId voice) {
    stopVoice(voice);
}

void Audio::stopSound(SoundId sound) {
    std::vector<VoiceId> ids;
    for (const auto& [id, voice] : voices_) {
        if (voice.sound == sound) ids.push_back(id);
    }
    for (VoiceId id : ids)
        stopVoice(id);
}

void Audio::stopAll() {
    std::vector<VoiceId> ids;
    for (const auto& entry : voices_)
        ids.push_back(entry.first);
    for (VoiceId id : ids)
        stopVoice(id);
}

bool Audio::isPlaying(VoiceId voice) const {
    return voices_.count(voice) != 0;
}

bool Audio::isSoundPlaying(SoundId sound) const {
    return std::any_of(voices_.begin(), voices_.end(),
                       [&](const auto& v) { return v.second.sound == sound; });
}

void Audio::setVoiceGain(VoiceId voice, double gain, int frames) {
    auto found = voices_.find(voice);
    if (found == voices_.end()) return;
    found->second.gain.set(gain, frames);
    // An immediate change leaves no step for update to notice, so it is sent here; a fade is sent
    // by update as it moves.
    if (frames <= 0) onGain(voice, effectiveGain(voice));
}

double Audio::voiceGain(VoiceId voice) const {
    auto found = voices_.find(voice);
    return found == voices_.end() ? 0.0 : found->second.gain.value;
}

void Audio::setSoundGain(SoundId sound, double gain, int frames) {
    if (!soundInfo(sound)) return;
    soundGains_[sound].set(gain, frames);
    if (frames <= 0) refreshGains(sound);
}

double Audio::soundGain(SoundId sound) const {
    return soundInfo(sound) ? soundGains_[sound].value : 0.0;
}

void Audio::refreshGains(SoundId sound) {
    for (const auto& [id, voice] : voices_) {
        if (voice.sound == sound) onGain(id, effectiveGain(id));
    }
}

EmitterId Audio::createEmitter() {
    const EmitterId id = nextEmitter_++;
    emitters_.emplace(id, 1.0);
    return id;
}

void Audio::setEmitterGain(EmitterId emitter, double gain) {
    auto found = emitters_.find(emitter);
    if (found == emitters_.end()) return;
    found->second = std::clamp(gain, 0.0, 1.0);
    for (const auto& [id, voice] : voices_) {
        if (voice.emitter == emitter) onGain(id, effectiveGain(id));
    }
}

double Audio::emitterGain(EmitterId emitter) const {
    auto found = emitters_.find(emitter);
    return found == emitters_.end() ? 0.0 : found->second;
}

bool Audio::emitterExists(EmitterId emitter) const {
    return emitters_.count(emitter) != 0;
}

void Audio::freeEmitter(EmitterId emitter) {
    if (emitters_.erase(emitter) == 0) {
        if (log_) log_->write("Audio: emitter " + std::to_string(emitter) + " was already freed");
        return;
    }
    std::vector<VoiceId> ids;
    for (const auto& [id, voice] : voices_) {
        if (voice.emitter == emitter) ids.push_back(id);
    }
    // The emitter is already gone, so its voices go with it rather than linger at gain 0.
    for (VoiceId id : ids)
        stopVoice(id);
}

double Audio::effectiveGain(VoiceId voice) const {
    auto found = voices_.find(voice);
    if (found == voices_.end()) return 0.0;
    const Voice& v = found->second;
    const double emitter = v.emitter == kNoEmitter ? 1.0 : emitterGain(v.emitter);
    // For example 0.5 * 0.8 * 0.5 gives 0.2. A voice without an emitter counts 1 for it.
    return v.gain.value * soundGains_[v.sound].value * emitter;
}

void Audio::update(double fps) {
    for (SoundId s = 0; s < static_cast<SoundId>(soundGains_.size()); ++s) {
        if (soundGains_[s].advance()) refreshGains(s);
    }
    finished_.clear();
    for (auto& [id, voice] : voices_) {
        if (voice.gain.advance()) onGain(id, effectiveGain(id));
        if (!voice.loop) {
            // Time is kept in sixtieths of a second whatever the frame rate: half a second is 30,
            // and at 30 fps each update takes off 2, so it lasts 15 updates. Looping voices skip
            // this and play until stopped.
            voice.framesLeft -= 60.0 / fps;
            if (voice.framesLeft <= 0) finished_.push_back(id);
        }
    }
    for (VoiceId id : finished_)
        stopVoice(id);
}

}  // namespace eng
