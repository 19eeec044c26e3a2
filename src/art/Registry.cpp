/*
 * Registers sprites and sounds at once and makes their pixels and samples later, on a pool of
 * threads. Adding gives an id straight away and, if the back end wants data and the definition has
 * a callback, appends a pending entry. makeQueued turns the entries of both sinks into jobs, then
 * delivers each finished result from the calling thread. Jobs point into the pending entries, so
 * nothing may clear a queue between queueJobs and the end of its jobs; deliver waits on each
 * entry's countdown before it moves the result out.
 */
#include "art/Registry.hpp"

#include <algorithm>
#include <cmath>

namespace art {

namespace {

// Scales to the wanted peak and converts; levelling keeps every effect below the music's peaks and
// leaves no sample at the rails.
eng::SoundBuffer quantize(const std::vector<float>& samples, double peak) {
    // Peak 0.5 with a loudest sample of 2 gives gain 0.25, so that sample becomes 0.5 and is
    // stored as 16384.
    float loudest = 0;
    for (float s : samples)
        loudest = std::max(loudest, std::fabs(s));
    // An empty or silent buffer would divide by zero here; gain 0 leaves it silent.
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
    if (renderer_.wantsPixels() && def.paint) pending_.emplace_back(id, def);
    return id;
}

void SpriteSink::queueJobs(std::vector<Job>& jobs) {
    for (Pending& sprite : pending_) {
        for (int f = 0; f < static_cast<int>(sprite.frames.size()); ++f) {
            jobs.push_back([&sprite, f] {
                // Declared first so that it is destroyed last, once the frame is painted and the
                // canvas is gone.
                const PartDone done(sprite.painting);
                eng::Image& image = sprite.frames[f];
                image = eng::Image(sprite.width, sprite.height);
                Canvas canvas(image);
                sprite.paint(canvas, f);
            });
        }
    }
}

void SpriteSink::deliver() {
    for (Pending& sprite : pending_) {
        sprite.painting.wait();
        renderer_.setSpritePixels(sprite.id, std::move(sprite.frames));
    }
    pending_.clear();
}

int sampleCount(double seconds) {
    return std::max(1, static_cast<int>(std::lround(seconds * kSampleRate)));
}

eng::SoundId SoundSink::add(const SoundDef& def) {
    const int count = sampleCount(def.seconds);
    // The length is worked back from the rounded count: 0.0101 s gives 223 samples, registered as
    // 223 / 22050 s.
    const eng::SoundId id =
        audio_.addSound({.name = def.name, .seconds = static_cast<double>(count) / kSampleRate});
    if (audio_.wantsSamples() && def.make) pending_.emplace_back(id, def, count);
    return id;
}

void SoundSink::queueJobs(std::vector<Job>& jobs) {
    for (Pending& sound : pending_) {
        jobs.push_back([&sound] {
            const PartDone done(sound.making);
            std::vector<float> samples(static_cast<std::size_t>(sound.samples), 0.f);
            sound.make(samples);
            sound.buffer = quantize(samples, sound.peak);
        });
    }
}

void SoundSink::deliver() {
    for (Pending& sound : pending_) {
        sound.making.wait();
        audio_.setSoundSamples(sound.id, std::move(sound.buffer));
    }
    pending_.clear();
}

void makeQueued(SpriteSink& sprites, SoundSink& sounds, unsigned threads) {
    std::vector<Job> jobs;
    sounds.queueJobs(jobs);
    sprites.queueJobs(jobs);
    // Back ends that want neither pixels nor samples queue nothing, so no pool is created.
    if (jobs.empty()) return;
    JobPool pool(
        jobs.size(), [&jobs](std::size_t i) { jobs[i](); }, threads);
    // Sprites are delivered first, so finished pictures need not wait for a long sound.
    sprites.deliver();
    sounds.deliver();
    // The workers call into `jobs` by reference, so they must be finished before it goes out of
    // scope.
    pool.join();
}

}  // namespace art
