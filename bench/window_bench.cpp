// A survival floor played in a real window with a crowd of 0, 50 or 200 enemies: the CPU a frame costs the
// whole process (the game and the rasteriser's threads), the cores that makes at 60 frames a second, the
// frames a second it could run unpaced, and the draw calls and blending switches a frame sends to SDL. It
// needs a display (for one without a screen: xvfb-run -a -s "-screen 0 1280x720x24" bench/window_bench); the
// numbers are for the rasteriser that display gives.
#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>

#include "BenchDisplay.hpp"
#include "BenchFloor.hpp"
#include "art/Art.hpp"
#include "engine/SdlRenderer.hpp"
#include "engine/Window.hpp"

namespace {

double processSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The game booted in a window and a survival run started, as a player would start it.
struct WindowFloor {
    explicit WindowFloor(std::int64_t enemies) : rt(BenchFloor::optionsFor("grimsow-window-bench", false)) {
        art::Making art(rt.sprites(), true, 0, GameArtShowing());
        std::string error;
        platform = eng::createWindowPlatform(rt, error);
        if (!platform) return;
        rt.setPlatform(platform.get());
        GameBoot(rt, art);
        const eng::Runtime::Scope entered(rt);
        BenchFloor::startSurvival(rt, *platform, hooks);
        BenchFloor::fillFloor(rt, enemies);
    }
    // A frame as the window runs it, without waiting for the next one to be due; the hero strikes left
    // and right in turn.
    void frame(std::int64_t n) {
        BenchFloor::tapKeys(rt, n);
        platform->pumpEvents(rt.input());
        rt.runFrame();
        platform->present();
    }
    eng::Runtime rt;
    std::unique_ptr<eng::Platform> platform;
    GameRunnerHooks hooks;
};

void windowFrame(benchmark::State& state) {
    if (!hasDisplay()) {
        state.SkipWithError("no display");
        return;
    }
    WindowFloor floor(state.range(0));
    if (!floor.platform) {
        state.SkipWithError("no window");
        return;
    }
    const eng::Runtime::Scope entered(floor.rt);
    const auto* renderer = dynamic_cast<const eng::SdlRenderer*>(&floor.rt.renderer());
    const auto countsStart = renderer ? renderer->drawCounts() : eng::SdlRenderer::DrawCounts{};
    std::int64_t n = 0;
    const double cpuStart = processSeconds();
    for (auto _ : state)
        floor.frame(n++);
    const double cpuPerFrame = (processSeconds() - cpuStart) / static_cast<double>(n);
    const auto counts = renderer ? renderer->drawCounts() : countsStart;
    const auto perFrame = [n](std::int64_t count) {
        return static_cast<double>(count) / static_cast<double>(n);
    };
    state.counters["draw_calls"] = perFrame(counts.calls - countsStart.calls);
    state.counters["blend_switches"] = perFrame(counts.blendSwitches - countsStart.blendSwitches);
    state.counters["cpu_ms"] = cpuPerFrame * 1000;
    state.counters["cores_at_60"] = cpuPerFrame * 60;
    state.counters["fps"] = benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(windowFrame)
    ->ArgName("enemies")
    ->Arg(0)
    ->Arg(50)
    ->Arg(200)
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_MAIN();
