// One engine frame with many instances that move, look for their nearest target and collide.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/Runtime.hpp"

namespace {

// Has no behaviour of its own; it exists to be found by the movers' nearest search.
class Target : public eng::Object<Target> {};

class Mover : public eng::Object<Mover> {
  public:
    int hits = 0;
    double seen = 0;
    // Turning back at the edges keeps the crowd inside 4000 by 2000, so the density stays about
    // the same however long the benchmark runs. The search may find nothing, hence the null check.
    void onStep() override {
        if (x < 0 || x > 4000) setHspeed(-hspeed());
        if (y < 0 || y > 2000) setVspeed(-vspeed());
        if (const Target* t = rt().nearest<Target>(x, y)) seen += t->x;
        angle += 1;
    }
    // Only counts: nothing is pushed apart, so overlapping movers keep colliding until their paths
    // separate.
    void onCollision(eng::Instance&) override { ++hits; }
};

void frame(benchmark::State& state) {
    eng::Runtime::Options options;
    options.dataDir = std::filesystem::temp_directory_path() / "grimsow-bench";
    eng::Runtime rt(options);
    const eng::SpriteId body = rt.sprites().add(
        {.name = "body", .width = 32, .height = 48, .xorigin = 16, .yorigin = 48, .box = {4, 4, 28, 48}});
    rt.registerCollision<Mover, Mover>();
    for (int i = 0; i < 4; ++i)
        rt.create<Target>(1000.0 * i, 1000);
    // The area is the same for each count, so 10000 movers are packed ten times as densely as 1000
    // and the collision work grows faster than the count.
    for (int i = 0; i < state.range(0); ++i) {
        Mover* m = rt.create<Mover>(rt.random().real(4000), rt.random().real(2000));
        m->sprite = body;
        m->setMotion(rt.random().real(360), 1 + rt.random().real(3));
    }
    for (auto _ : state)
        rt.runFrame();
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(frame)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
