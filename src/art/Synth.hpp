#pragma once

#include <vector>

namespace art {

enum class Wave { Square, Triangle, Sine, Noise };

// One sounding layer of an effect or one note of a tune. Pitch slides exponentially from `pitch` to
// `pitchEnd` over the layer's length; the envelope rises over `attack`, then falls exponentially with
// time constant `decay` (0 holds full level) and always fades out over the last few milliseconds, so no
// layer ends in a click.
struct Tone {
    Wave wave = Wave::Square;
    double start = 0;  // seconds
    double length = 0.1;
    double pitch = 440;   // Hz; for noise, how often a new random value is drawn
    double pitchEnd = 0;  // 0 keeps the pitch
    double duty = 0.5;    // square only
    double gain = 1;
    double attack = 0.002;
    double decay = 0;
    double vibrato = 0;  // depth in semitones, at 6 Hz
    unsigned seed = 1;   // noise only
};

// Adds a layer into `out`. With `wrap` set, a layer running past the end continues at the start: that
// keeps a looping tune seamless.
void addTone(std::vector<float>& out, const Tone& tone, bool wrap = false);

// A gentle one-pole low-pass over the whole buffer; `cutoff` in Hz.
void lowPass(std::vector<float>& out, double cutoff);

// Frequency of a MIDI note number (69 is A4 at 440 Hz).
double noteHz(int note);

}  // namespace art
