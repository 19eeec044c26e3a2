// A survival floor with live enemies fighting a hero whose keys are scripted, headless: the empty camp floor,
// a light floor and crowds, each a fixed run of frames so that every size measures the same kind of frame;
// and the frame in which the hero dies and the run ends, on its own.
#include <benchmark/benchmark.h>

#include "BenchFloor.hpp"
#include "core/Game.hpp"
#include "core/Singletons.hpp"
#include "fighters/Damage.hpp"
#include "fighters/Enemy.hpp"

namespace {

constexpr int kFloorFrames = 1500;

void floorWithEnemies(benchmark::State& state) {
    BenchFloor bench("grimsow-world-bench", state.range(0));
    std::int64_t frame = 0;
    for (auto _ : state)
        bench.tappingFrame(frame++);
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["enemies"] = bench.rt().count<Enemy>();
}

void gameOverFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto bench = std::make_unique<BenchFloor>("grimsow-world-bench-over", 50);
        for (int frame = 0; frame < 60; ++frame)
            bench->tappingFrame(frame);
        bench->makeHeroMortal();
        const eng::InstanceId hero = Singleton<Game>()->player[0];
        state.ResumeTiming();
        PlayerReceivesDamage(hero, 1e9);
        bench->rt().runFrame();
        state.PauseTiming();
        bench.reset();
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(floorWithEnemies)
    ->ArgName("enemies")
    ->Arg(0)
    ->Arg(3)
    ->Arg(10)
    ->Arg(50)
    ->Arg(200)
    ->Arg(400)
    ->Arg(1000)
    ->Iterations(kFloorFrames)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(gameOverFrame)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
