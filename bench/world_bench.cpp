// A survival floor with many live enemies fighting a hero whose keys are scripted, headless.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/Platform.hpp"
#include "engine/Runner.hpp"
#include "engine/Runtime.hpp"
#include "shell/Boot.hpp"
#include "shell/Rooms.hpp"
#include "world/Enemy.hpp"
#include "world/LevelControl.hpp"
#include "world/LevelData.hpp"
#include "world/Spawner.hpp"

namespace {

constexpr const char* kKinds[] = {"enemyZombie", "enemyNinja",    "enemyRig",
                                  "enemyWoodie", "enemyHedgehog", "enemyHog"};

void floorWithEnemies(benchmark::State& state) {
    eng::Runtime::Options options;
    options.dataDir = std::filesystem::temp_directory_path() / "grimsow-world-bench";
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
        for (int i = 0; i < state.range(0); ++i)
            SpawnEnemy(*floor, 1 + (i % 9), kKinds[i % std::size(kKinds)]);
    }
    std::int64_t frame = 0;
    for (auto _ : state) {
        // The hero strikes left and right in turn, as a player tapping would.
        const eng::Key key = (frame / 20) % 2 ? eng::Key::Left : eng::Key::Right;
        if (frame % 20 == 0) rt.input().keyDown(key);
        if (frame % 20 == 3) rt.input().keyUp(key);
        rt.runFrame();
        ++frame;
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["enemies"] = rt.count<Enemy>();
}

}  // namespace

BENCHMARK(floorWithEnemies)->Arg(10)->Arg(50)->Arg(200)->Arg(400)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
