// The program: reads its options, then runs the game in a window or headless.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "art/Art.hpp"
#include "engine/Files.hpp"
#include "engine/Platform.hpp"
#include "engine/Runner.hpp"
#include "engine/Runtime.hpp"
#include "engine/Window.hpp"
#include "flow/Boot.hpp"

namespace {

// Returns 2 so that main can pass it straight on: a bad option, path or script ends with 2 and the
// usage text, while a window or report failure ends with 1 without it.
int fail(const std::string& message) {
    std::cerr << "grimsow: " << eng::escapeForLog(message) << "\n" << eng::usageText();
    return 2;
}

// Gives nullopt when the file cannot be opened. An empty file still gives an empty string:
// inserting no characters sets the failbit of text, but str() works regardless.
std::optional<std::string> readWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::uint64_t clockSeed() {
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
           static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

}  // namespace

int main(int argc, char** argv) {
    // Holds either an error text or the options. The options below are a reference into it, so it
    // has to stay alive and unchanged until main returns.
    const auto parsed = eng::parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (const auto* error = std::get_if<std::string>(&parsed)) return fail(*error);
    const auto& options = std::get<eng::RunnerOptions>(parsed);
    // Answered before the path check, so asking for help works whatever paths were given.
    if (options.help) {
        std::cout << eng::usageText();
        return 0;
    }

    if (const auto error = eng::checkOptionPaths(options)) return fail(*error);
    GameRunnerHooks hooks;
    std::vector<eng::ScriptCommand> commands;
    // The script is read, parsed and checked before the runtime is built, so a mistake in it ends
    // the program before any game starts.
    if (!options.script.empty()) {
        const auto text = readWhole(options.script);
        if (!text) return fail("cannot read the script " + options.script.string());
        auto script = eng::parseScript(*text);
        if (const auto* error = std::get_if<std::string>(&script)) return fail(*error);
        commands = std::move(std::get<std::vector<eng::ScriptCommand>>(script));
        if (const auto error = eng::checkScriptPresets(commands, hooks)) return fail(*error);
    }

    eng::Runtime::Options runtimeOptions;
    runtimeOptions.dataDir = options.dataDir.empty() ? eng::FileStore::defaultDataDir() : options.dataDir;
    // A given seed wins even when it is 0, since the option is empty only when no seed was given.
    runtimeOptions.seed = options.seed.value_or(clockSeed());
    runtimeOptions.platform.mobile = options.mobile;
    runtimeOptions.platform.headless = options.headless;
    // A computer is taken to be online; a fetch that finds no network simply fails.
    runtimeOptions.platform.network = true;
    runtimeOptions.verbose = options.verbose;
    eng::Runtime rt(runtimeOptions);
    if (!rt.files().writable()) {
        std::cerr << "grimsow: " << eng::escapeForLog(runtimeOptions.dataDir.string()) << " "
                  << rt.files().lockRefusal() << "; this one will save nothing\n";
    }

    // The pictures are painted while the window opens.
    art::Making art(rt.sprites(), !options.headless, 0, GameArtShowing());
    // Keeps ownership while rt gets a bare pointer, so it must outlive the frames and the report
    // below.
    std::unique_ptr<eng::Platform> platform;
    if (!options.headless) {
        std::string error;
        platform = eng::createWindowPlatform(rt, error);
        if (!platform) {
            std::cerr << "grimsow: cannot open a window: " << error << "\n";
            return 1;
        }
    } else {
        platform = std::make_unique<eng::HeadlessPlatform>();
    }
    rt.setPlatform(platform.get());

    // Without a script the list is empty and the player has no commands to give.
    eng::ScriptPlayer script(std::move(commands));
    GameBoot(rt, art);
    eng::runFrames(rt, *platform, hooks, script, options.frames);

    if (!options.report.empty()) {
        // Indents by two spaces and keeps non-ASCII text as it is; the replace handler puts U+FFFD
        // for invalid UTF-8, where the default would throw.
        const std::string text =
            eng::buildReport(rt, hooks).dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
        if (!eng::writeFileAtomic(options.report, text + "\n")) {
            std::cerr << "grimsow: cannot write the report " << options.report.string() << "\n";
            return 1;
        }
    }
    return 0;
}
