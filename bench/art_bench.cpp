// Start-up cost of the art library: every sprite painted and every sound synthesized, as a window build
// does it, and the table-only pass of a headless build.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "art/Art.hpp"
#include "engine/HeadlessRenderer.hpp"

namespace {

class PixelSink : public eng::HeadlessRenderer {
  public:
    PixelSink(const std::vector<eng::FontInfo>* fonts, bool showing)
        : eng::HeadlessRenderer(std::make_shared<eng::SimpleMetrics>(fonts)), showing_(showing) {}
    bool wantsPixels() const override { return showing_; }
    void setSpritePixels(eng::SpriteId, std::vector<eng::Image> frames) override {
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
    const bool live = state.range(0) != 0;
    for (auto _ : state) {
        std::vector<eng::FontInfo> fonts;
        eng::SpriteTable sprites;
        PixelSink renderer(&fonts, live);
        SampleSink audio(live);
        art::buildAll(sprites, renderer, audio, fonts);
        benchmark::DoNotOptimize(sprites.size());
    }
}

}  // namespace

BENCHMARK(buildEverything)->ArgName("pixels")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
