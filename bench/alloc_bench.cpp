// Heap allocations per frame on a settled survival floor with 50 enemies, headless. The count is the
// figure; the time is only what the counting costs.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "engine/Platform.hpp"
#include "engine/Runner.hpp"
#include "engine/Runtime.hpp"
#include "shell/Boot.hpp"
#include "world/LevelControl.hpp"
#include "world/LevelData.hpp"
#include "world/Spawner.hpp"

namespace {

std::atomic<std::int64_t> gAllocations{0};

constexpr const char* kKinds[] = {"enemyZombie", "enemyNinja",    "enemyRig",
                                  "enemyWoodie", "enemyHedgehog", "enemyHog"};

void allocationsPerFrame(benchmark::State& state) {
    eng::Runtime::Options options;
    options.dataDir = std::filesystem::temp_directory_path() / "grimsow-alloc-bench";
    std::filesystem::remove_all(options.dataDir);
    options.seed = 7;
    eng::Runtime rt(options);
    eng::HeadlessPlatform platform;
    rt.setPlatform(&platform);
    GameRunnerHooks hooks;
    GameBoot(rt);
    eng::ScriptPlayer start(
        {{.frame = 120, .kind = eng::ScriptCommand::Kind::Start, .preset = "gsw_survival"}});
    eng::runFrames(rt, platform, hooks, start, 240);
    if (LevelData* floor = LevelDataCurrent()) {
        for (int i = 0; i < 50; ++i)
            SpawnEnemy(*floor, 1 + (i % 9), kKinds[i % std::size(kKinds)]);
    }
    // Let the crowd settle: the first frames of new enemies fill their tables.
    for (int i = 0; i < 120; ++i)
        rt.runFrame();
    constexpr int kFrames = 1000;
    std::int64_t total = 0, runs = 0;
    for (auto _ : state) {
        const std::int64_t before = gAllocations.load();
        for (int i = 0; i < kFrames; ++i) {
            const eng::Key key = (i / 20) % 2 ? eng::Key::Left : eng::Key::Right;
            if (i % 20 == 0) rt.input().keyDown(key);
            if (i % 20 == 3) rt.input().keyUp(key);
            rt.runFrame();
        }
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
