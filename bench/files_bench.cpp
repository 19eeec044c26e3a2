// A save of one statistic while the settings file holds a large progress (0 and 3 MB of other sections):
// the save should cost what it writes, not a new reading and parsing of the whole file.
#include <benchmark/benchmark.h>

#include <string>

#include "BenchFloor.hpp"
#include "core/Settings.hpp"
#include "core/Stats.hpp"
#include "engine/Files.hpp"

namespace {

// Sections the game does not know, as a hand-edited or much-played file would hold them.
std::string paddedSettings(const std::string& text, std::int64_t megabytes) {
    std::string padded = text;
    const std::size_t size = text.size() + static_cast<std::size_t>(megabytes) * 1024 * 1024;
    for (int section = 0; padded.size() < size; ++section) {
        padded += "[notes" + std::to_string(section) + "]\n";
        for (int key = 0; key < 100; ++key)
            padded += "note" + std::to_string(key) + " = \"" + std::string(40, 'x') + "\"\n";
    }
    return padded;
}

void saveWithLargeSettings(benchmark::State& state) {
    BenchFloor bench("grimsow-files-bench", 0);
    eng::FileStore& files = bench.rt().files();
    eng::writeFileAtomic(files.dataDir() / kSettingsFile,
                         paddedSettings(files.readText(kSettingsFile).value_or(""), state.range(0)));
    for (auto _ : state)
        StatTotalChange("tutorialAttempts", 1, true);
    state.counters["bytes"] = static_cast<double>(files.readText(kSettingsFile).value_or("").size());
}

}  // namespace

BENCHMARK(saveWithLargeSettings)->ArgName("MB")->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
