/*
 * Renders layered tones by adding samples into a caller's float buffer whose size is already
 * fixed. addTone walks one layer sample by sample, carrying phase, pitch and decay level along,
 * picks the waveform from the phase and multiplies in gain and envelope. Layers sum without any
 * limiting here, so overlapping ones can pass 1. lowPass rewrites the whole mix in place, so it
 * belongs after the last layer it should affect.
 */
#include "art/Synth.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "art/Registry.hpp"

namespace art {

namespace {

constexpr double kFadeOut = 0.004;

// Band-limits the jumps of a square wave so high notes and sweeps stay clean at our low sample rate.
double blep(double t, double dt) {
    if (t < dt) {
        // Just after the jump the correction climbs from -1 to 0 across one sample step: with dt
        // 0.1, t 0.05 becomes 0.5 and yields -0.25.
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

double square(double phase, double dt, double duty) {
    double v = phase < duty ? 1 : -1;
    v += blep(phase, dt);
    // Phase measured from the falling edge: with duty 0.3, phase 0.35 gives 1.05, which wraps to
    // 0.05.
    double falling = phase + 1 - duty;
    if (falling >= 1) falling -= 1;
    v -= blep(falling, dt);
    return v;
}

double triangle(double phase) {
    return phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase;
}

// The envelope's shape apart from its exponential fall, which the caller carries from sample to sample.
double attackAndFade(const Tone& t, double time) {
    double e = t.attack > 0 && time < t.attack ? time / t.attack : 1;
    const double left = t.length - time;
    if (left < kFadeOut) e *= std::max(0.0, left / kFadeOut);
    return e;
}

class NoiseSource {
  public:
    // Setting the low bit keeps the state from being zero, where xorshift would stick; seeds 2 and
    // 3 therefore sound alike.
    explicit NoiseSource(unsigned seed) : state_(seed | 1u) {}
    double next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<double>(state_ % 65536u) / 32768.0 - 1;
    }

  private:
    unsigned state_;
};

}  // namespace

double noteHz(int note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

void addTone(std::vector<float>& out, const Tone& t, bool wrap) {
    if (out.empty()) return;
    const std::size_t n = out.size();
    const auto first = static_cast<std::size_t>(std::lround(t.start * kSampleRate));
    const auto count = static_cast<std::size_t>(std::lround(t.length * kSampleRate));
    const double end = t.pitchEnd > 0 ? t.pitchEnd : t.pitch;
    // Needs a positive pitch, since the slide is the logarithm of a ratio.
    const double ratio = std::log(end / t.pitch);
    // Pitch and decay change by a constant factor per sample, so both are carried along by multiplying.
    const double glide = std::exp(ratio / std::max<double>(1, static_cast<double>(count)));
    const double fall = t.decay > 0 ? std::exp(-1.0 / (t.decay * kSampleRate)) : 1;
    const auto attackSamples = static_cast<std::size_t>(t.attack * kSampleRate);
    NoiseSource noise(t.seed);
    double phase = 0;
    double held = noise.next();
    double base = t.pitch;
    double level = 1;
    for (std::size_t i = 0; i < count; ++i, base *= glide) {
        std::size_t at = first + i;
        if (at >= n) {
            if (!wrap) break;
            at %= n;
        }
        // Decay waits for the attack to end, so the fall starts from full level.
        if (i >= attackSamples) level *= fall;
        const double time = static_cast<double>(i) / kSampleRate;
        double hz = base;
        if (t.vibrato > 0) hz *= std::exp2(t.vibrato / 12 * std::sin(2 * std::numbers::pi * 6 * time));
        // Capping at half a cycle per sample lets the single subtraction below keep the phase
        // under 1.
        const double dt = std::min(0.5, hz / kSampleRate);
        double v = 0;
        switch (t.wave) {
            case Wave::Square:
                v = square(phase, dt, t.duty);
                break;
            case Wave::Triangle:
                v = triangle(phase);
                break;
            case Wave::Sine:
                v = std::sin(2 * std::numbers::pi * phase);
                break;
            case Wave::Noise:
                v = held;
                break;
        }
        phase += dt;
        if (phase >= 1) {
            phase -= 1;
            if (t.wave == Wave::Noise) held = noise.next();
        }
        out[at] += static_cast<float>(v * t.gain * level * attackAndFade(t, time));
    }
}

void lowPass(std::vector<float>& out, double cutoff) {
    const double k = 1 - std::exp(-2 * std::numbers::pi * cutoff / kSampleRate);
    double y = 0;
    for (float& s : out) {
        y += k * (s - y);
        s = static_cast<float>(y);
    }
}

}  // namespace art
