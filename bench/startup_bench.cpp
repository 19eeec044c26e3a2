// From launch to the first frame on the screen. launchToExit starts the program itself with --frames 1 and
// times it until it has exited: loading, the window, the art, one frame and the way out. bootToFirstFrame
// times the same steps inside this process, without the loading and the way out: the runtime, the
// platform with the art painted meanwhile, the boot and one frame. Each runs headless and in a window;
// the window needs a display (for one without a screen: xvfb-run -a bench/startup_bench).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BenchDisplay.hpp"
#include "art/Art.hpp"
#include "engine/Platform.hpp"
#include "engine/Runner.hpp"
#include "engine/Runtime.hpp"
#include "engine/Window.hpp"
#include "flow/Boot.hpp"

extern char** environ;

namespace {

std::filesystem::path freshFolder(const char* name) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// Runs the program to its end with its output dropped; false when it could not start or failed.
bool runProgram(std::vector<std::string> args) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) return false;
    int status = 0;
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void launchToExit(benchmark::State& state) {
    const bool window = state.range(0) != 0;
    if (window && !hasDisplay()) {
        state.SkipWithError("no display");
        return;
    }
    const std::filesystem::path folder = freshFolder("grimsow_startup_bench");
    std::vector<std::string> args = {GRIMSOW_BINARY, "--frames", "1", "--seed", "7", "--data-dir", folder};
    if (!window) args.push_back("--headless");
    for (auto _ : state) {
        if (!runProgram(args)) {
            state.SkipWithError("the program did not run");
            return;
        }
    }
}

void bootToFirstFrame(benchmark::State& state) {
    const bool window = state.range(0) != 0;
    if (window && !hasDisplay()) {
        state.SkipWithError("no display");
        return;
    }
    const std::filesystem::path folder = freshFolder("grimsow_startup_bench_boot");
    for (auto _ : state) {
        eng::Runtime::Options options;
        options.dataDir = folder;
        options.seed = 7;
        options.platform.headless = !window;
        auto rt = std::make_unique<eng::Runtime>(options);
        art::Making art(rt->sprites(), window, 0, GameArtShowing());
        std::unique_ptr<eng::Platform> platform;
        if (window) {
            std::string error;
            platform = eng::createWindowPlatform(*rt, error);
            if (!platform) {
                state.SkipWithError(("no window: " + error).c_str());
                return;
            }
        } else {
            platform = std::make_unique<eng::HeadlessPlatform>();
        }
        rt->setPlatform(platform.get());
        GameBoot(*rt, art);
        GameRunnerHooks hooks;
        eng::ScriptPlayer script({});
        eng::runFrames(*rt, *platform, hooks, script, 1);
        state.PauseTiming();
        rt.reset();
        platform.reset();
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(launchToExit)->ArgName("window")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(bootToFirstFrame)->ArgName("window")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
