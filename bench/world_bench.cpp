// A survival floor with many live enemies fighting a hero whose keys are scripted, headless.
#include <benchmark/benchmark.h>

#include "BenchFloor.hpp"
#include "world/Enemy.hpp"

namespace {

void floorWithEnemies(benchmark::State& state) {
    BenchFloor bench("grimsow-world-bench", state.range(0));
    std::int64_t frame = 0;
    for (auto _ : state)
        bench.tappingFrame(frame++);
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["enemies"] = bench.rt().count<Enemy>();
}

}  // namespace

BENCHMARK(floorWithEnemies)->Arg(10)->Arg(50)->Arg(200)->Arg(400)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
