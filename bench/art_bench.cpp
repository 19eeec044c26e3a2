// Start-up cost of the art library: every sprite painted and every sound synthesized, as a window build
// does it, and the table-only pass of a headless build. artHashes prints a digest of every pixel and
// sample, so a change to how the art is built can be shown to leave the pictures and sounds as they were.
#include <benchmark/benchmark.h>

#include <cinttypes>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "art/Art.hpp"
#include "engine/HeadlessRenderer.hpp"
#include "flow/Boot.hpp"

namespace {

// Takes the painted frames and drops them, so the bench pays for the painting but not for an
// upload. The showing flag becomes the answer of wantsPixels, which buildAll passes on to decide
// whether pixels are made.
class PixelSink : public eng::HeadlessRenderer {
  public:
    // The font list is still empty at this point; buildAll fills it later, so the caller declares
    // it before the renderer and keeps it alive as long.
    PixelSink(const std::vector<eng::FontInfo>* fonts, bool showing)
        : eng::HeadlessRenderer(std::make_shared<eng::SimpleMetrics>(fonts)), showing_(showing) {}
    bool wantsPixels() const override { return showing_; }
    void setSpritePixels(eng::SpriteId, std::vector<eng::Image> frames) override {
        // Makes the compiler treat the pixels as used, so it cannot drop the work that made them.
        benchmark::DoNotOptimize(frames.data());
    }

  private:
    bool showing_;
};

class SampleSink : public eng::Audio {
  public:
    explicit SampleSink(bool playing) : playing_(playing) {}
    bool wantsSamples() const override { return playing_; }

  private:
    bool playing_;
};

void buildEverything(benchmark::State& state) {
    // The argument 1 asks for pixels and samples, 0 for neither.
    const bool live = state.range(0) != 0;
    for (auto _ : state) {
        // Fresh tables for each iteration, as buildAll adds to what it is given; making and
        // freeing them is part of the measured time.
        std::vector<eng::FontInfo> fonts;
        eng::SpriteTable sprites;
        PixelSink renderer(&fonts, live);
        SampleSink audio(live);
        art::buildAll(sprites, renderer, audio, fonts, 0, GameArtShowing());
        benchmark::DoNotOptimize(sprites.size());
    }
}

// FNV-1a over bytes, folded into a running digest.
struct Digest {
    std::uint64_t value = 1469598103934665603ull;
    // Each byte is mixed in before the multiplication, so the order of the bytes counts. The
    // unsigned product wraps modulo 2^64.
    void add(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i)
            value = (value ^ bytes[i]) * 1099511628211ull;
    }
    // Takes the int as it lies in memory, so digests compare only between machines with the same
    // byte order and int size.
    void add(int number) { add(&number, sizeof number); }
};

class HashingRenderer : public eng::HeadlessRenderer {
  public:
    explicit HashingRenderer(const std::vector<eng::FontInfo>* fonts)
        : eng::HeadlessRenderer(std::make_shared<eng::SimpleMetrics>(fonts)) {}
    bool wantsPixels() const override { return true; }
    void setSpritePixels(eng::SpriteId sprite, std::vector<eng::Image> frames) override {
        Digest digest;
        for (const eng::Image& image : frames) {
            // The size goes in before the pixels: a 2 by 8 and a 4 by 4 picture both have 16
            // pixels and could otherwise share a digest.
            digest.add(image.width);
            digest.add(image.height);
            digest.add(image.rgba.data(), image.rgba.size());
        }
        // Kept by id, so the order in which sprites arrive does not matter.
        digests[sprite] = digest.value;
    }
    std::map<eng::SpriteId, std::uint64_t> digests;
};

class HashingAudio : public eng::Audio {
  public:
    bool wantsSamples() const override { return true; }
    std::map<eng::SoundId, std::uint64_t> digests;

  protected:
    void onSamples(eng::SoundId sound, const eng::SoundBuffer& buffer) override {
        Digest digest;
        digest.add(buffer.sampleRate);
        digest.add(buffer.samples.data(), buffer.samples.size() * sizeof(std::int16_t));
        digests[sound] = digest.value;
    }
};

// One digest per table: each entry's id, name and content in id order.
template <typename Names>
std::uint64_t tableDigest(const std::map<int, std::uint64_t>& digests, Names nameOf) {
    Digest digest;
    // The map runs through its ids in ascending order, which makes the result independent of the
    // order of delivery.
    for (const auto& [id, value] : digests) {
        digest.add(id);
        const std::string name = nameOf(id);
        digest.add(name.data(), name.size());
        digest.add(&value, sizeof value);
    }
    return digest.value;
}

// The tables live outside the loop because the digests are read after it. That suits the single
// iteration registered below; a second one would build into tables already filled.
void artHashes(benchmark::State& state) {
    std::vector<eng::FontInfo> fonts;
    eng::SpriteTable sprites;
    HashingRenderer renderer(&fonts);
    HashingAudio audio;
    for (auto _ : state)
        art::buildAll(sprites, renderer, audio, fonts, 0, GameArtShowing());
    const std::uint64_t pictures =
        tableDigest(renderer.digests, [&](int id) { return sprites.info(id).name; });
    const std::uint64_t sounds =
        tableDigest(audio.digests, [&](int id) { return audio.soundInfo(id)->name; });
    char label[160];
    // Digests are padded to 16 hex digits so that labels compare as text. The longest label has 33
    // fixed characters, two counts of up to 20 digits and two digests: 105, well within the
    // buffer.
    std::snprintf(label, sizeof label, "sprites %zu pixels %016" PRIx64 " sounds %zu samples %016" PRIx64,
                  renderer.digests.size(), pictures, audio.digests.size(), sounds);
    state.SetLabel(label);
}

}  // namespace

// Wall time is measured because the painting and synthesis run on pool threads, whose work the
// calling thread's CPU time would leave out.
BENCHMARK(buildEverything)->ArgName("pixels")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(artHashes)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
