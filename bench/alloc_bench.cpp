// Heap allocations per frame on a settled survival floor with 50 enemies, headless. The count is the
// figure; the time is only what the counting costs.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "BenchFloor.hpp"

namespace {

std::atomic<std::int64_t> gAllocations{0};

void allocationsPerFrame(benchmark::State& state) {
    BenchFloor bench("grimsow-alloc-bench", 50);
    // Let the crowd settle: the first frames of new enemies fill their tables.
    for (int i = 0; i < 120; ++i)
        bench.rt().runFrame();
    constexpr int kFrames = 1000;
    std::int64_t total = 0, runs = 0;
    for (auto _ : state) {
        const std::int64_t before = gAllocations.load();
        for (int i = 0; i < kFrames; ++i)
            bench.tappingFrame(i);
        total += gAllocations.load() - before;
        ++runs;
    }
    state.counters["allocsPerFrame"] = static_cast<double>(total) / static_cast<double>(runs * kFrames);
}

}  // namespace

// The replacements hand malloc's blocks to free, which the compiler cannot see through.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

BENCHMARK(allocationsPerFrame)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
