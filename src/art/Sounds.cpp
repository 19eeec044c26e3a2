// The effects: short and bright, each built from a few synthesized layers. Every effect is levelled below
// the music's peak so none of them drowns the tune.
#include <vector>

#include "art/Families.hpp"
#include "art/Synth.hpp"

namespace art {

namespace {

constexpr double kEffectPeak = 0.62;

Synthesis layers(std::vector<Tone> tones, double cutoff = 0) {
    return [tones = std::move(tones), cutoff](std::vector<float>& out) {
        for (const Tone& t : tones)
            addTone(out, t);
        if (cutoff > 0) lowPass(out, cutoff);
    };
}

SoundDef hit() {
    return {
        "snd_hit", 0.16, kEffectPeak,
        layers(
            {{.wave = Wave::Noise, .length = 0.16, .pitch = 9000, .gain = 0.7, .decay = 0.03, .seed = 3},
             {.wave = Wave::Square, .length = 0.12, .pitch = 260, .pitchEnd = 70, .gain = 0.5, .decay = 0.05},
             {.wave = Wave::Triangle,
              .length = 0.16,
              .pitch = 150,
              .pitchEnd = 45,
              .gain = 0.9,
              .decay = 0.07}})};
}

SoundDef swing() {
    return {"snd_swing", 0.22, kEffectPeak * 0.8,
            layers({{.wave = Wave::Noise,
                     .length = 0.22,
                     .pitch = 1800,
                     .pitchEnd = 9000,
                     .gain = 1,
                     .attack = 0.07,
                     .decay = 0.06,
                     .seed = 7},
                    {.wave = Wave::Triangle,
                     .length = 0.18,
                     .pitch = 500,
                     .pitchEnd = 900,
                     .gain = 0.25,
                     .attack = 0.05,
                     .decay = 0.05}},
                   4500)};
}

SoundDef coin() {
    return {"snd_coin", 0.34, kEffectPeak,
            layers({{.wave = Wave::Square, .length = 0.07, .pitch = noteHz(83), .duty = 0.25, .gain = 0.6},
                    {.wave = Wave::Square,
                     .start = 0.07,
                     .length = 0.27,
                     .pitch = noteHz(88),
                     .duty = 0.25,
                     .gain = 0.6,
                     .decay = 0.09}})};
}

SoundDef click() {
    return {"snd_click", 0.05, kEffectPeak * 0.8,
            layers({{.wave = Wave::Square,
                     .length = 0.05,
                     .pitch = 1900,
                     .pitchEnd = 1100,
                     .duty = 0.3,
                     .gain = 0.6,
                     .decay = 0.012},
                    {.wave = Wave::Noise,
                     .length = 0.02,
                     .pitch = 11000,
                     .gain = 0.3,
                     .decay = 0.005,
                     .seed = 11}})};
}

SoundDef explosion() {
    return {
        "snd_explosion", 0.9, kEffectPeak,
        layers(
            {{.wave = Wave::Noise,
              .length = 0.9,
              .pitch = 4000,
              .pitchEnd = 350,
              .gain = 1,
              .decay = 0.28,
              .seed = 5},
             {.wave = Wave::Triangle, .length = 0.7, .pitch = 110, .pitchEnd = 32, .gain = 0.8, .decay = 0.2},
             {.wave = Wave::Square,
              .length = 0.08,
              .pitch = 180,
              .pitchEnd = 60,
              .gain = 0.4,
              .decay = 0.03}},
            5000)};
}

SoundDef runEnd() {
    std::vector<Tone> tones;
    const int notes[] = {67, 64, 60};
    for (int i = 0; i < 3; ++i) {
        tones.push_back({.wave = Wave::Square,
                         .start = i * 0.2,
                         .length = 0.19,
                         .pitch = noteHz(notes[i]),
                         .duty = 0.5,
                         .gain = 0.45,
                         .decay = 0.15});
    }
    tones.push_back({.wave = Wave::Square,
                     .start = 0.6,
                     .length = 0.7,
                     .pitch = noteHz(55),
                     .pitchEnd = noteHz(53),
                     .duty = 0.5,
                     .gain = 0.45,
                     .attack = 0.01,
                     .decay = 0.35,
                     .vibrato = 0.35});
    tones.push_back({.wave = Wave::Triangle,
                     .start = 0.6,
                     .length = 0.7,
                     .pitch = noteHz(43),
                     .gain = 0.6,
                     .decay = 0.4});
    return {"snd_run_end", 1.3, kEffectPeak, layers(std::move(tones))};
}

SoundDef curtainSlam() {
    return {
        "snd_curtain_slam", 0.5, kEffectPeak,
        layers(
            {{.wave = Wave::Noise, .length = 0.12, .pitch = 7000, .gain = 0.6, .decay = 0.03, .seed = 13},
             {.wave = Wave::Square, .length = 0.5, .pitch = 523, .duty = 0.4, .gain = 0.25, .decay = 0.14},
             {.wave = Wave::Square, .length = 0.45, .pitch = 1307, .duty = 0.3, .gain = 0.16, .decay = 0.1},
             {.wave = Wave::Sine, .length = 0.4, .pitch = 2093, .gain = 0.12, .decay = 0.08},
             {.wave = Wave::Triangle,
              .length = 0.3,
              .pitch = 90,
              .pitchEnd = 40,
              .gain = 0.8,
              .decay = 0.1}})};
}

SoundDef unlock() {
    std::vector<Tone> tones;
    const int notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) {
        const double start = i * 0.08;
        const double length = i == 3 ? 0.45 : 0.1;
        tones.push_back({.wave = Wave::Square,
                         .start = start,
                         .length = length,
                         .pitch = noteHz(notes[i]),
                         .duty = 0.25,
                         .gain = 0.4,
                         .decay = i == 3 ? 0.18 : 0});
        tones.push_back({.wave = Wave::Triangle,
                         .start = start + 0.03,
                         .length = length,
                         .pitch = noteHz(notes[i] + 12),
                         .gain = 0.25,
                         .decay = 0.1});
    }
    return {"snd_unlock", 0.72, kEffectPeak, layers(std::move(tones))};
}

SoundDef jump() {
    return {"snd_jump", 0.2, kEffectPeak * 0.8,
            layers({{.wave = Wave::Square,
                     .length = 0.2,
                     .pitch = 300,
                     .pitchEnd = 820,
                     .duty = 0.5,
                     .gain = 0.5,
                     .decay = 0.09}})};
}

}  // namespace

void addEffectSounds(SoundSink& sink) {
    for (const SoundDef& def :
         {hit(), swing(), coin(), click(), explosion(), runEnd(), curtainSlam(), unlock(), jump()}) {
        sink.add(def);
    }
}

}  // namespace art
