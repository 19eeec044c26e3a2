/*
 * Takes sprites and sounds in steps: definitions are added, jobs are made for them, and the
 * results are handed over in the order they were added. A job writes into its pending entry
 * through a reference, so that entry must stay in place until deliver() has waited for it and
 * cleared the list. The jobs run elsewhere and have to be started, or deliver() waits for ever.
 */
#include "art/Registry.hpp"

#include <algorithm>
#include <cmath>

namespace art {

namespace {

// Scales to the wanted peak and converts; levelling keeps every effect below the music's peaks and
// leaves no sample at the rails.
eng::SoundBuffer quantize(const std::vector<float>& samples, double peak) {
    float loudest = 0;
    for (float s : samples)
        loudest = std::max(loudest, std::fabs(s));
    // Silence gets gain 0 instead of a division by zero. With peak 0.8 and a loudest sample of 0.5
    // the gain is 1.6, so 0.25 becomes 0.4 and is stored as 13107.
    const double gain = loudest > 0 ? peak / loudest : 0;
    eng::SoundBuffer buffer;
    buffer.sampleRate = kSampleRate;
    buffer.samples.reserve(samples.size());
    for (float s : samples) {
        const double v = std::clamp(s * gain, -1.0, 1.0) * 32767.0;
        buffer.samples.push_back(static_cast<std::int16_t>(std::lround(v)));
    }
    return buffer;
}

}  // namespace

SpriteDef spriteDef(std::string name, int w, int h, double ox, double oy, int frames, Painter paint,
                    double margin) {
    return {.name = std::move(name),
            .width = w,
            .height = h,
            .xorigin = ox,
            .yorigin = oy,
            .box = {margin, margin, w - margin, h - margin},
            .frames = frames,
            .paint = std::move(paint)};
}

SpriteDef centredDef(std::string name, int w, int h, int frames, Painter paint, double margin) {
    return spriteDef(std::move(name), w, h, w / 2.0, h / 2.0, frames, std::move(paint), margin);
}

Painter still(void (*paint)(Canvas&)) {
    return [paint](Canvas& c, int) { paint(c); };
}

eng::SpriteId SpriteSink::add(const SpriteDef& def) {
    const eng::SpriteId id = table_.add({.name = def.name,
                                         .width = def.width,
                                         .height = def.height,
                                         .xorigin = def.xorigin,
                                         .yorigin = def.yorigin,
                                         .box = def.box,
                                         .frames = def.frames});
    // The sprite has its id in the table either way; without painting or a painter it just gets no
    // pixels.
    if (painting_ && def.paint) pending_.emplace_back(id, def, scaleOf(def));
    return id;
}

double SpriteSink::scaleOf(const SpriteDef& def) const {
    switch (def.shown) {
        case Shown::InFloorView:
            return showing_.floorView > 0 ? showing_.floorView : 1;
        case Shown::AcrossWindow:
            // A picture 640 wide in a 1280 window is painted at scale 2; a window width of 0 or
            // less falls back to 1.
            return showing_.windowWidth > 0 ? static_cast<double>(showing_.windowWidth) / def.width : 1;
        case Shown::AtItsSize:
            break;
    }
    return 1;
}

void SpriteSink::queueJobs(std::vector<Job>& jobs) {
    for (Pending& sprite : pending_) {
        for (int f = 0; f < static_cast<int>(sprite.frames.size()); ++f) {
            jobs.push_back([&sprite, f] {
                // Declared first so that it is destroyed last: the part counts as done after the
                // canvas is gone, and also when the painter throws.
                const PartDone done(sprite.painting);
                eng::Image& image = sprite.frames[f];
                // Rounded up so that a part pixel still has room: width 33 at scale 1.5 takes 50.
                image = eng::Image(static_cast<int>(std::ceil(sprite.width * sprite.scale)),
                                   static_cast<int>(std::ceil(sprite.height * sprite.scale)));
                // Set after the assignment, which replaces the whole image, and before painting,
                // because Canvas reads its scale from the image.
                image.scale = sprite.scale;
                Canvas canvas(image);
                sprite.paint(canvas, f);
            });
        }
    }
}

void SpriteSink::deliver(eng::Renderer& renderer) {
    const bool shown = renderer.wantsPixels();
    for (Pending& sprite : pending_) {
        // Waits even when no pixels are wanted, since clearing the list would pull the entries
        // from under running jobs.
        sprite.painting.wait();
        if (shown) renderer.setSpritePixels(sprite.id, std::move(sprite.frames));
    }
    pending_.clear();
}

int sampleCount(double seconds) {
    return std::max(1, static_cast<int>(std::lround(seconds * kSampleRate)));
}

void SoundSink::add(const SoundDef& def) {
    pending_.emplace_back(def, sampleCount(def.seconds));
}

void SoundSink::enter(eng::Audio& audio, std::vector<Job>& jobs) {
    synthesizing_ = audio.wantsSamples();
    for (Pending& sound : pending_) {
        // The length comes from the rounded sample count, so it matches the buffer delivered
        // later.
        sound.id =
            audio.addSound({.name = sound.name, .seconds = static_cast<double>(sound.samples) / kSampleRate});
        if (!synthesizing_ || !sound.make) continue;
        jobs.push_back([&sound] {
            const PartDone done(sound.making);
            std::vector<float> samples(static_cast<std::size_t>(sound.samples), 0.f);
            sound.make(samples);
            sound.buffer = quantize(samples, sound.peak);
        });
    }
}

void SoundSink::deliver(eng::Audio& audio) {
    for (Pending& sound : pending_) {
        // Must mirror the test in enter(): a sound skipped there has no job to count it down, and
        // waiting for it would never end.
        if (!synthesizing_ || !sound.make) continue;
        sound.making.wait();
        audio.setSoundSamples(sound.id, std::move(sound.buffer));
    }
    pending_.clear();
}

}  // namespace art
