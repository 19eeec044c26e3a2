// The effects: short and bright, each built from a few synthesized layers. Every effect is levelled below
// the music's peak so none of them drowns the tune.
#include <vector>

#include "art/Families.hpp"
#include "art/Synth.hpp"

namespace art {

namespace {

// Share of full scale that the loudest sample reaches after levelling. The factors below scale it
// per sound: 0.8 gives 0.496, and 0.5 gives 0.31.
constexpr double kEffectPeak = 0.62;

// Builds the callback for a sound made of several tones. It keeps its own copy of the list because
// the synthesis runs long after the definition is made. A cutoff of 0 means no filtering.
Synthesis layers(std::vector<Tone> tones, double cutoff = 0) {
    return [tones = std::move(tones), cutoff](std::vector<float>& out) {
        for (const Tone& t : tones)
            addTone(out, t);
        // Filters the finished mix once, so it affects all layers alike. Levelling comes after
        // this, so the filter changes the tone colour but not the final peak.
        if (cutoff > 0) lowPass(out, cutoff);
    };
}

// All three layers start together. The noise has the shortest decay and gives the smack, while the
// falling triangle has the highest gain and the longest decay and carries the thump.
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

// The noise takes 0.07 s to build up, so the sound swells like moving air instead of starting with
// a knock. Its upward sweep and the faint triangle under it are then softened by the low-pass.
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

// Three swings that differ in sweep and air, so a string of blows does not sound like one sample looped.
SoundDef swingVariant(const char* name, double from, double to, unsigned seed) {
    // The triangle's range is derived from the noise's: 1500 to 7000 gives about 429 to 778 Hz,
    // and 2400 to 10000 gives about 686 to 1111 Hz. The different divisors make the tone climb
    // less steeply than the noise. The seed gives each variant its own noise.
    return {name, 0.2, kEffectPeak * 0.8,
            layers({{.wave = Wave::Noise,
                     .length = 0.2,
                     .pitch = from,
                     .pitchEnd = to,
                     .gain = 1,
                     .attack = 0.06,
                     .decay = 0.05,
                     .seed = seed},
                    {.wave = Wave::Triangle,
                     .length = 0.16,
                     .pitch = from / 3.5,
                     .pitchEnd = to / 9,
                     .gain = 0.2,
                     .attack = 0.04,
                     .decay = 0.05}},
                   5000)};
}

// The three pitches are not whole multiples of one another (1863 / 1245 is about 1.5, 2637 / 1245
// about 2.12), so they ring like struck metal and not like one note. No cutoff is passed, which
// keeps the ring bright.
SoundDef block() {
    return {
        "snd_block", 0.3, kEffectPeak * 0.9,
        layers(
            {{.wave = Wave::Square, .length = 0.3, .pitch = 1245, .duty = 0.3, .gain = 0.3, .decay = 0.07},
             {.wave = Wave::Square, .length = 0.25, .pitch = 1863, .duty = 0.4, .gain = 0.2, .decay = 0.05},
             {.wave = Wave::Sine, .length = 0.3, .pitch = 2637, .gain = 0.15, .decay = 0.09},
             {.wave = Wave::Noise, .length = 0.04, .pitch = 12000, .gain = 0.5, .decay = 0.01, .seed = 17}})};
}

// A wavering creak, then the door falling shut. The thud and its noise both start at 0.28 s, just
// before the creak ends at 0.3 s, so there is no gap; 0.28 + 0.17 gives the total of 0.45 s.
// Moving the thud means moving both layers and the length.
SoundDef door() {
    return {"snd_door", 0.45, kEffectPeak * 0.9,
            layers({{.wave = Wave::Square,
                     .length = 0.3,
                     .pitch = 180,
                     .pitchEnd = 260,
                     .duty = 0.15,
                     .gain = 0.25,
                     .attack = 0.03,
                     .decay = 0.12,
                     .vibrato = 0.8},
                    {.wave = Wave::Triangle,
                     .start = 0.28,
                     .length = 0.17,
                     .pitch = 110,
                     .pitchEnd = 50,
                     .gain = 0.9,
                     .decay = 0.05},
                    {.wave = Wave::Noise,
                     .start = 0.28,
                     .length = 0.08,
                     .pitch = 2500,
                     .gain = 0.4,
                     .decay = 0.02,
                     .seed = 19}},
                   3000)};
}

// Two wooden knocks, the second higher and a little longer. The first ends at 0.08 s and the next
// starts at 0.1 s, so they stay separate. The noise click belongs to the first knock only.
SoundDef sign() {
    return {
        "snd_sign", 0.22, kEffectPeak * 0.8,
        layers(
            {{.wave = Wave::Triangle,
              .length = 0.08,
              .pitch = 420,
              .pitchEnd = 300,
              .gain = 0.8,
              .decay = 0.02},
             {.wave = Wave::Triangle,
              .start = 0.1,
              .length = 0.12,
              .pitch = 520,
              .pitchEnd = 380,
              .gain = 0.8,
              .decay = 0.03},
             {.wave = Wave::Noise, .length = 0.03, .pitch = 5000, .gain = 0.3, .decay = 0.008, .seed = 23}},
            4000)};
}

// Two mechanical clicks, each a noise burst paired with a short square tone. The first tone falls
// and the second rises, and the silence from 0.04 to 0.16 s keeps them apart. Different seeds stop
// the second burst from repeating the first.
SoundDef reload() {
    return {
        "snd_reload", 0.26, kEffectPeak * 0.8,
        layers({{.wave = Wave::Noise, .length = 0.04, .pitch = 9000, .gain = 0.6, .decay = 0.01, .seed = 29},
                {.wave = Wave::Square,
                 .length = 0.04,
                 .pitch = 1500,
                 .pitchEnd = 900,
                 .duty = 0.3,
                 .gain = 0.4,
                 .decay = 0.01},
                {.wave = Wave::Noise,
                 .start = 0.16,
                 .length = 0.06,
                 .pitch = 7000,
                 .gain = 0.7,
                 .decay = 0.015,
                 .seed = 31},
                {.wave = Wave::Square,
                 .start = 0.16,
                 .length = 0.07,
                 .pitch = 1100,
                 .pitchEnd = 1700,
                 .duty = 0.3,
                 .gain = 0.45,
                 .decay = 0.02}})};
}

// A rising run of five notes, each made of a triangle and a quieter square, collected in a list
// because the last note is shaped differently.
SoundDef revive() {
    std::vector<Tone> tones;
    const int notes[] = {60, 64, 67, 72, 76};
    for (int i = 0; i < 5; ++i) {
        // Notes start 0.07 s apart and last 0.1 s, so neighbours overlap by 0.03 s. The last
        // starts at 0.28 s and is held for 0.4 s with vibrato, ending at 0.68 s, inside the 0.7 s
        // declared below.
        tones.push_back({.wave = Wave::Triangle,
                         .start = i * 0.07,
                         .length = i == 4 ? 0.4 : 0.1,
                         .pitch = noteHz(notes[i]),
                         .gain = 0.6,
                         .decay = i == 4 ? 0.16 : 0.05,
                         .vibrato = i == 4 ? 0.25 : 0});
        // Doubles the note twelve steps higher at a third of the gain, which brightens its start;
        // it is equally short for the held note.
        tones.push_back({.wave = Wave::Square,
                         .start = i * 0.07,
                         .length = 0.08,
                         .pitch = noteHz(notes[i] + 12),
                         .duty = 0.25,
                         .gain = 0.2,
                         .decay = 0.03});
    }
    return {"snd_revive", 0.7, kEffectPeak, layers(std::move(tones))};
}

// A zombie's last groan: a buzzing voice sliding down, shorter and higher for the small ones.
SoundDef groan(const char* name, double seconds, double from, double to, double gain) {
    // The decay is half the length, so a 0.7 s groan fades over 0.35 s and a 0.35 s one over 0.175
    // s, with the same outline. The triangle runs at half the square's pitch, an octave below.
    // `gain` scales only the final peak; the balance of the layers stays fixed.
    return {name, seconds, kEffectPeak * gain,
            layers({{.wave = Wave::Square,
                     .length = seconds,
                     .pitch = from,
                     .pitchEnd = to,
                     .duty = 0.2,
                     .gain = 0.45,
                     .attack = 0.02,
                     .decay = seconds * 0.5,
                     .vibrato = 1.2},
                    {.wave = Wave::Triangle,
                     .length = seconds,
                     .pitch = from / 2,
                     .pitchEnd = to / 2,
                     .gain = 0.6,
                     .attack = 0.02,
                     .decay = seconds * 0.5}},
                   2500)};
}

// A quick upward chirp over a longer tail of noise: the tone stops at 0.1 s and the noise goes on
// to the end at 0.18 s.
SoundDef kill() {
    return {
        "snd_kill", 0.18, kEffectPeak * 0.8,
        layers(
            {{.wave = Wave::Square,
              .length = 0.1,
              .pitch = noteHz(79),
              .pitchEnd = noteHz(91),
              .duty = 0.25,
              .gain = 0.45,
              .decay = 0.04},
             {.wave = Wave::Noise, .length = 0.18, .pitch = 6000, .gain = 0.35, .decay = 0.05, .seed = 37}})};
}

// The plane's propeller: a buzzing drone whose length holds whole cycles, so its loop has no seam.
SoundDef planeEngine() {
    // In 0.5 s the square makes 96 * 0.5 = 48 cycles and the triangle 24. A new length or pitch
    // must keep both products whole. With attack 0 there is no fade-in to be heard at each repeat.
    return {
        "snd_plane_engine", 0.5, kEffectPeak * 0.5,
        layers({{.wave = Wave::Square, .length = 0.5, .pitch = 96, .duty = 0.35, .gain = 0.5, .attack = 0},
                {.wave = Wave::Triangle, .length = 0.5, .pitch = 48, .gain = 0.6, .attack = 0}},
               1800)};
}

// A falling thump for the weight, with a brief knock and a noise click at its start. The longest
// layer ends at 0.2 s, leaving 0.05 s of the length free.
SoundDef planeBoard() {
    return {
        "snd_plane_board", 0.25, kEffectPeak * 0.9,
        layers(
            {{.wave = Wave::Triangle,
              .length = 0.2,
              .pitch = 160,
              .pitchEnd = 70,
              .gain = 0.9,
              .decay = 0.06},
             {.wave = Wave::Square,
              .length = 0.08,
              .pitch = 700,
              .pitchEnd = 500,
              .duty = 0.3,
              .gain = 0.3,
              .decay = 0.02},
             {.wave = Wave::Noise, .length = 0.05, .pitch = 6000, .gain = 0.4, .decay = 0.012, .seed = 47}})};
}

// Noise and tone both sweep upwards, the reverse of boarding. The tone triples from 300 to 900 Hz
// and stops at 0.2 s, while the rush of air lasts the full 0.35 s.
SoundDef planeEject() {
    return {"snd_plane_eject", 0.35, kEffectPeak * 0.9,
            layers({{.wave = Wave::Noise,
                     .length = 0.35,
                     .pitch = 2000,
                     .pitchEnd = 9000,
                     .gain = 0.8,
                     .attack = 0.02,
                     .decay = 0.1,
                     .seed = 53},
                    {.wave = Wave::Square,
                     .length = 0.2,
                     .pitch = 300,
                     .pitchEnd = 900,
                     .duty = 0.4,
                     .gain = 0.35,
                     .decay = 0.07}},
                   6000)};
}

// Two notes end to end: the second starts at 0.07 s, just as the first stops, and its longer decay
// lets it ring out to 0.34 s.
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

// Very short decays, 0.012 s and 0.005 s, make this a tick and not a note; the noise covers just
// the first 0.02 s.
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

// The noise sweeps down over the whole 0.9 s and turns from a blast into a rumble. The triangle
// sinks to 32 Hz beneath it, and the square adds a punch in the first 0.08 s only.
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

// Three falling notes, then a long low one that sags: the run is over.
SoundDef runEnd() {
    std::vector<Tone> tones;
    const int notes[] = {67, 64, 60};
    for (int i = 0; i < 3; ++i) {
        // Each note is 0.19 s long in a slot of 0.2 s, and the 0.01 s gap keeps them distinct. The
        // third slot ends at 0.6 s, where the two closing layers start.
        tones.push_back({.wave = Wave::Square,
                         .start = i * 0.2,
                         .length = 0.19,
                         .pitch = noteHz(notes[i]),
                         .duty = 0.5,
                         .gain = 0.45,
                         .decay = 0.15});
    }
    // Slides down from note 55 to 53 with vibrato. It starts at 0.6 s and lasts 0.7 s, which sets
    // the 1.3 s length given at the end.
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
    // A steady bass under the sliding note, with the same start and length so that both finish
    // together.
    tones.push_back({.wave = Wave::Triangle,
                     .start = 0.6,
                     .length = 0.7,
                     .pitch = noteHz(43),
                     .gain = 0.6,
                     .decay = 0.4});
    return {"snd_run_end", 1.3, kEffectPeak, layers(std::move(tones))};
}

// A metal clang over a low thud. The higher a ringing layer is, the quieter and shorter it is: the
// decays are 0.14, 0.1 and 0.08 s at 523, 1307 and 2093 Hz, so the clang darkens as it fades.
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

// Four rising notes, each followed by a softer, higher echo.
SoundDef unlock() {
    std::vector<Tone> tones;
    const int notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) {
        const double start = i * 0.08;
        // The last note is held. It starts at 0.24 s, so it ends at 0.69 s.
        const double length = i == 3 ? 0.45 : 0.1;
        tones.push_back({.wave = Wave::Square,
                         .start = start,
                         .length = length,
                         .pitch = noteHz(notes[i]),
                         .duty = 0.25,
                         .gain = 0.4,
                         .decay = i == 3 ? 0.18 : 0});
        // The echo comes 0.03 s late and twelve steps higher. For the last note it ends at 0.27 +
        // 0.45 = 0.72 s, so the echo, not the note, decides the sound's length.
        tones.push_back({.wave = Wave::Triangle,
                         .start = start + 0.03,
                         .length = length,
                         .pitch = noteHz(notes[i] + 12),
                         .gain = 0.25,
                         .decay = 0.1});
    }
    return {"snd_unlock", 0.72, kEffectPeak, layers(std::move(tones))};
}

// A single square tone that sweeps up from 300 to 820 Hz, with no noise and no filter.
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

// Registers the effects in list order. Ids follow that order, so inserting or moving an entry
// shifts the ids of those after it.
void addEffectSounds(SoundSink& sink) {
    // The definitions are temporaries that live until the loop ends. A sink that plays samples
    // copies the callback it needs, so nothing refers back to this list when the synthesis runs.
    for (const SoundDef& def : {hit(),
                                swing(),
                                swingVariant("snd_swing2", 1500, 7000, 41),
                                swingVariant("snd_swing3", 2400, 10000, 43),
                                block(),
                                door(),
                                sign(),
                                reload(),
                                revive(),
                                groan("snd_enemy_die", 0.35, 240, 120, 0.8),
                                groan("snd_enemy_die2", 0.4, 200, 90, 0.8),
                                groan("snd_enemy_die_big", 0.7, 150, 55, 1),
                                kill(),
                                planeEngine(),
                                planeBoard(),
                                planeEject(),
                                coin(),
                                click(),
                                explosion(),
                                runEnd(),
                                curtainSlam(),
                                unlock(),
                                jump()}) {
        sink.add(def);
    }
}

}  // namespace art
