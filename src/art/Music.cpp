// The background tune: a bouncy chiptune in C major at 150 beats a minute, 16 bars (25.6 s) that loop
// without a seam. A square lead over a quiet arpeggio, a triangle bass and noise drums.
#include <array>
#include <vector>

#include "art/Families.hpp"
#include "art/Synth.hpp"

namespace art {

namespace {

// Four sixteenths make a beat of 0.4 s, and sixteen a bar of 1.6 s. The other times in the tune
// derive from this, apart from the drums' own short lengths.
constexpr double kSixteenth = 0.1;
constexpr int kBars = 16;
constexpr double kBar = 16 * kSixteenth;
constexpr double kLength = kBars * kBar;

// Pitches count in semitones, twelve to the octave, with 60 as a C.
struct Note {
    int pitch;
    int at;      // sixteenths into the bar
    int length;  // sixteenths
};

// Chord of each bar: root for the bass, four tones for the arpeggio.
struct Chord {
    int root;
    std::array<int, 4> tones;
};
constexpr Chord kC{36, {60, 64, 67, 72}};
constexpr Chord kG{43, {55, 59, 62, 67}};
constexpr Chord kAm{45, {57, 60, 64, 69}};
constexpr Chord kF{41, {53, 57, 60, 65}};
constexpr Chord kEm{40, {52, 55, 59, 64}};
// One chord for each bar of the melody, in the same order; moving a bar in one table means moving
// it in the other.
constexpr std::array<Chord, kBars> kChords{kC, kG, kAm, kF, kC, kG, kF, kG, kF, kG, kEm, kAm, kF, kG, kC, kC};

// One inner list per bar. There must be kBars of them, since addLead indexes by bar number. Within
// a bar a note starts no earlier than the previous one ends; the last bar leaves a short rest at
// sixteenths 6 and 7. The table is built on the first call and shared after that.
const std::vector<std::vector<Note>>& melody() {
    static const std::vector<std::vector<Note>> bars = {
        {{76, 0, 2}, {79, 2, 2}, {84, 4, 4}, {79, 8, 2}, {76, 10, 2}, {79, 12, 4}},
        {{74, 0, 2}, {79, 2, 2}, {83, 4, 4}, {81, 8, 2}, {79, 10, 2}, {74, 12, 4}},
        {{72, 0, 2}, {76, 2, 2}, {81, 4, 4}, {79, 8, 2}, {76, 10, 2}, {81, 12, 4}},
        {{81, 0, 3}, {79, 3, 1}, {77, 4, 2}, {76, 6, 2}, {77, 8, 2}, {81, 10, 2}, {84, 12, 4}},
        {{76, 0, 2}, {79, 2, 2}, {84, 4, 4}, {86, 8, 2}, {84, 10, 2}, {79, 12, 4}},
        {{83, 0, 2}, {81, 2, 2}, {79, 4, 4}, {74, 8, 2}, {79, 10, 2}, {83, 12, 4}},
        {{84, 0, 4}, {81, 4, 2}, {77, 6, 2}, {81, 8, 4}, {79, 12, 4}},
        {{79, 0, 2}, {77, 2, 2}, {76, 4, 2}, {74, 6, 2}, {71, 8, 4}, {74, 12, 4}},
        {{81, 0, 6}, {84, 6, 2}, {81, 8, 2}, {79, 10, 2}, {77, 12, 4}},
        {{79, 0, 6}, {83, 6, 2}, {79, 8, 2}, {77, 10, 2}, {74, 12, 4}},
        {{76, 0, 2}, {79, 2, 2}, {83, 4, 4}, {79, 8, 2}, {83, 10, 2}, {88, 12, 4}},
        {{84, 0, 4}, {83, 4, 2}, {81, 6, 2}, {76, 8, 4}, {81, 12, 4}},
        {{77, 0, 2}, {81, 2, 2}, {84, 4, 2}, {81, 6, 2}, {89, 8, 4}, {88, 12, 2}, {86, 14, 2}},
        {{86, 0, 2}, {83, 2, 2}, {79, 4, 2}, {83, 6, 2}, {86, 8, 4}, {79, 12, 4}},
        {{88, 0, 4}, {86, 4, 2}, {84, 6, 2}, {79, 8, 2}, {76, 10, 2}, {79, 12, 4}},
        {{84, 0, 6}, {79, 8, 2}, {81, 10, 2}, {83, 12, 2}, {86, 14, 2}},
    };
    return bars;
}

// Start time in seconds, with both numbers counted from zero: bar 2, sixteenth 4 is 3.2 + 0.4 =
// 3.6 s.
double at(int bar, int sixteenth) {
    return bar * kBar + sixteenth * kSixteenth;
}

void addLead(std::vector<float>& out) {
    for (int bar = 0; bar < kBars; ++bar) {
        for (const Note& n : melody()[bar]) {
            addTone(out,
                    {.wave = Wave::Square,
                     .start = at(bar, n.at),
                     .length = n.length * kSixteenth * 0.92,
                     .pitch = noteHz(n.pitch),
                     .duty = 0.5,
                     .gain = 0.3,
                     .attack = 0.004,
                     .decay = 0.35,
                     .vibrato = n.length >= 4 ? 0.12 : 0},
                    true);
        }
    }
}

// Lays down two parts from the same chord table: the arpeggio on each sixteenth and the bass on
// each eighth.
void addHarmony(std::vector<float>& out) {
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& c = kChords[bar];
        for (int s = 0; s < 16; ++s) {
            addTone(out,
                    {.wave = Wave::Square,
                     .start = at(bar, s),
                     .length = kSixteenth * 0.8,
                     .pitch = noteHz(c.tones[s % 4]),
                     .duty = 0.125,
                     .gain = 0.09,
                     .decay = 0.05},
                    true);
        }
        for (int e = 0; e < 8; ++e) {
            // Even eighths take the root and odd ones the octave above it: in a C bar the bass
            // goes 36, 48, 36, 48.
            const int pitch = c.root + (e % 2 == 0 ? 0 : 12);
            addTone(out,
                    {.wave = Wave::Triangle,
                     .start = at(bar, e * 2),
                     .length = 2 * kSixteenth * 0.9,
                     .pitch = noteHz(pitch),
                     .gain = 0.4,
                     .decay = 0.25},
                    true);
        }
    }
}

void addDrums(std::vector<float>& out) {
    for (int bar = 0; bar < kBars; ++bar) {
        for (int beat = 0; beat < 4; ++beat) {
            const double t = at(bar, beat * 4);
            // Beats 0 and 2 get a kick, a tone that drops fast from 150 to 40 Hz. Beats 1 and 3
            // get a snare.
            if (beat % 2 == 0) {
                addTone(out, {.wave = Wave::Triangle,
                              .start = t,
                              .length = 0.14,
                              .pitch = 150,
                              .pitchEnd = 40,
                              .gain = 0.55,
                              .decay = 0.06});
            } else {
                // The snare is a noise burst with a short falling tone under it for body. The seed
                // differs for each hit, so the bursts need not sound alike.
                addTone(out, {.wave = Wave::Noise,
                              .start = t,
                              .length = 0.14,
                              .pitch = 6000,
                              .gain = 0.22,
                              .decay = 0.045,
                              .seed = static_cast<unsigned>(bar * 4 + beat + 1)});
                addTone(out, {.wave = Wave::Triangle,
                              .start = t,
                              .length = 0.08,
                              .pitch = 200,
                              .pitchEnd = 120,
                              .gain = 0.2,
                              .decay = 0.03});
            }
            // A hi-hat halfway between beats, 0.2 s after each. Its seeds start at 99, above the
            // snare's highest, 15 * 4 + 3 + 1 = 64, so the two never share one. The last hat ends
            // at 25.44 s, before the loop point.
            addTone(out, {.wave = Wave::Noise,
                          .start = t + 2 * kSixteenth,
                          .length = 0.04,
                          .pitch = 11000,
                          .gain = 0.1,
                          .decay = 0.012,
                          .seed = static_cast<unsigned>(bar * 8 + beat + 99)});
        }
    }
}

}  // namespace

void addMusic(SoundSink& sink) {
    // All three parts go into the same buffer. They depend on fixed tables alone, not on each
    // other.
    sink.add({"snd_background", kLength, 0.85, [](std::vector<float>& out) {
                  addHarmony(out);
                  addLead(out);
                  addDrums(out);
              }});
}

}  // namespace art
