/*
 * Takes a run from command line to report. parseOptions and checkOptionPaths settle the options,
 * and parseScript turns script text into commands in frame order, whose presets checkScriptPresets
 * can test against the hooks. runFrames then drives the loop, letting ScriptPlayer hand over the
 * commands that are due before each frame, and buildReport gathers the engine's and the game's
 * results. Parsing and checking report bad input as a message in the return value, and the first
 * problem found ends the work.
 */
#include "engine/Runner.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

#include "engine/Files.hpp"
#include "engine/Platform.hpp"
#include "engine/Runtime.hpp"

namespace eng {
namespace {

// The whole text must be the number. from_chars skips no leading spaces and takes no plus sign, so
// "12x", " 5", "+5" and empty text all fail, as does a value too large for T.
template <class T>
std::optional<T> parseNumber(std::string_view text) {
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

std::optional<double> parseCoordinate(std::string_view text) {
    const auto value = parseReal(text);
    // Infinities and NaN are refused here, so a parsed script never carries them as positions.
    return value && std::isfinite(*value) ? value : std::nullopt;
}

// The words are views into the line, so the line must outlive them and stay unchanged. Runs of
// spaces and tabs count as one separator, and a blank line gives no words.
std::vector<std::string_view> splitWords(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t pos = 0;
    while (pos < line.size()) {
        while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t'))
            ++pos;
        std::size_t end = pos;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t')
            ++end;
        if (end > pos) words.push_back(line.substr(pos, end - pos));
        pos = end;
    }
    return words;
}

// Puts single spaces between the words whatever separated them in the script, so a key name typed
// with two spaces or a tab inside still matches.
std::string joinFrom(const std::vector<std::string_view>& words, std::size_t from) {
    std::string out;
    for (std::size_t i = from; i < words.size(); ++i) {
        if (!out.empty()) out += ' ';
        out += words[i];
    }
    return out;
}

using Action = ScriptCommand::Action;

// The action's word in a script line.
const char* scriptActionName(Action action) {
    switch (action) {
        case Action::Down:
            return "down";
        case Action::Up:
            return "up";
        case Action::Move:
            return "move";
        case Action::Lost:
            return "lost";
        case Action::Gained:
            return "gained";
    }
    return "";
}

// Parses one non-empty script line; an empty optional with `error` set when it is malformed.
std::optional<ScriptCommand> parseLine(const std::vector<std::string_view>& w, std::string& error) {
    ScriptCommand cmd;
    // w[0] is read unchecked: the caller must pass at least one word, which parseScript ensures by
    // skipping blank lines.
    const auto frame = parseNumber<std::int64_t>(w[0]);
    if (!frame || *frame < 0) {
        error = "the frame must be a whole number from 0";
        return std::nullopt;
    }
    cmd.frame = *frame;
    if (w.size() < 2) {
        error = "a command must follow the frame";
        return std::nullopt;
    }
    const std::string_view verb = w[1];
    // n counts every word, the frame and the verb included: "10 mouse down 5 6" has 5.
    const auto wantArgs = [&](std::size_t n, const char* form) {
        if (w.size() == n) return true;
        error = std::string("expected \"") + form + "\"";
        return false;
    };
    // The command's action from the ones it allows, set in cmd.
    const auto actionIn = [&](std::initializer_list<Action> allowed) {
        for (Action a : allowed) {
            // Reads w[2], so each verb must check its word count first. The || in the conditions
            // below keeps that order, as its right side runs only if the count was right.
            if (w[2] == scriptActionName(a)) {
                cmd.action = a;
                return true;
            }
        }
        error = "unknown action \"" + std::string(w[2]) + "\"";
        return false;
    };
    if (verb == "key") {
        // Key names may hold spaces ("Keypad 4").
        if (w.size() < 4) {
            error = "expected \"FRAME key down|up NAME\"";
            return std::nullopt;
        }
        if (!actionIn({Action::Down, Action::Up})) return std::nullopt;
        const std::string name = joinFrom(w, 3);
        const auto key = keyFromName(name);
        if (!key) {
            error = "unknown key \"" + name + "\"";
            return std::nullopt;
        }
        cmd.kind = ScriptCommand::Kind::Key;
        cmd.key = *key;
        return cmd;
    }
    if (verb == "mouse") {
        if (!wantArgs(5, "FRAME mouse down|up X Y") || !actionIn({Action::Down, Action::Up}))
            return std::nullopt;
        const auto x = parseCoordinate(w[3]);
        const auto y = parseCoordinate(w[4]);
        if (!x || !y) {
            error = "X and Y must be numbers";
            return std::nullopt;
        }
        cmd.kind = ScriptCommand::Kind::Mouse;
        cmd.x = *x;
        cmd.y = *y;
        return cmd;
    }
    if (verb == "touch") {
        if (!wantArgs(6, "FRAME touch down|up|move N X Y") ||
            !actionIn({Action::Down, Action::Up, Action::Move})) {
            return std::nullopt;
        }
        const auto n = parseNumber<int>(w[3]);
        const auto x = parseCoordinate(w[4]);
        const auto y = parseCoordinate(w[5]);
        if (!n || *n < 0 || *n >= kTouchPoints) {
            error = "the touch point must be 0 or 1";
            return std::nullopt;
        }
        if (!x || !y) {
            error = "X and Y must be numbers";
            return std::nullopt;
        }
        cmd.kind = ScriptCommand::Kind::Touch;
        cmd.touch = *n;
        cmd.x = *x;
        cmd.y = *y;
        return cmd;
    }
    if (verb == "focus") {
        if (!wantArgs(3, "FRAME focus lost|gained") || !actionIn({Action::Lost, Action::Gained}))
            return std::nullopt;
        cmd.kind = ScriptCommand::Kind::Focus;
        return cmd;
    }
    if (verb == "start") {
        if (!wantArgs(3, "FRAME start PRESET_ID")) return std::nullopt;
        cmd.kind = ScriptCommand::Kind::Start;
        // Any single word passes here; whether the game knows it is asked later by
        // checkScriptPresets.
        cmd.preset = std::string(w[2]);
        return cmd;
    }
    error = "unknown command \"" + std::string(verb) + "\"";
    return std::nullopt;
}

}  // namespace

std::string usageText() {
    return "usage: grimsow [--headless] [--frames N] [--seed S] [--data-dir DIR] [--script FILE]\n"
           "               [--report FILE] [--mobile] [--verbose]\n";
}

// Works on the words alone and does not touch the disk. When an option is repeated the last value
// wins, and --help does not stop the parsing, so a bad option after it still gives an error.
std::variant<RunnerOptions, std::string> parseOptions(const std::vector<std::string>& args) {
    RunnerOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= args.size()) return std::nullopt;
            // Moves i past the value so that the loop does not read it as an option. arg was bound
            // before this and still names the option itself.
            return args[++i];
        };
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--mobile") {
            options.mobile = true;
        } else if (arg == "--verbose") {
            options.verbose = true;
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--frames") {
            const auto v = value();
            const auto n = v ? parseNumber<std::int64_t>(*v) : std::nullopt;
            // Zero is accepted and runs no frames. The "no limit" value of -1 cannot be typed; it
            // is what remains when the option is absent.
            if (!n || *n < 0) return std::string("--frames needs a whole number from 0");
            options.frames = *n;
        } else if (arg == "--seed") {
            const auto v = value();
            const auto n = v ? parseNumber<std::uint64_t>(*v) : std::nullopt;
            if (!n) return std::string("--seed needs a whole number from 0");
            options.seed = *n;
        } else if (arg == "--data-dir" || arg == "--script" || arg == "--report") {
            const auto v = value();
            if (!v || v->empty()) return arg + " needs a path";
            if (arg == "--data-dir") options.dataDir = *v;
            if (arg == "--script") options.script = *v;
            if (arg == "--report") options.report = *v;
        } else {
            return "unknown option \"" + arg + "\"";
        }
    }
    return options;
}

std::optional<std::string> checkOptionPaths(const RunnerOptions& options) {
    namespace fs = std::filesystem;
    // With an error code passed in, the filesystem calls report failure through it instead of
    // throwing.
    std::error_code ec;
    if (!options.script.empty() && fs::is_directory(options.script, ec)) {
        return "--script names a folder, not a file: " + options.script.string();
    }
    if (!options.report.empty()) {
        if (fs::is_directory(options.report, ec))
            return "--report names a folder, not a file: " + options.report.string();
        const fs::path folder = options.report.parent_path();
        // A bare file name has no parent path and is meant for the current folder, so there is
        // nothing to check.
        if (!folder.empty() && !fs::is_directory(folder, ec)) {
            return "the report folder " + folder.string() + " does not exist";
        }
    }
    // Comes last because it changes the disk: a bad script or report path returns before any
    // folder is made.
    if (!options.dataDir.empty()) {
        if (fs::exists(options.dataDir, ec) && !fs::is_directory(options.dataDir, ec)) {
            return "--data-dir names a file, not a folder: " + options.dataDir.string();
        }
        fs::create_directories(options.dataDir, ec);
        // The return value of create_directories is no test, as it is false when the folder
        // already exists; the error code and a second look decide.
        if (ec || !fs::is_directory(options.dataDir)) {
            return "--data-dir " + options.dataDir.string() + " cannot be created" +
                   (ec ? ": " + ec.message() : std::string());
        }
    }
    return std::nullopt;
}

std::optional<std::string> checkScriptPresets(const std::vector<ScriptCommand>& commands,
                                              const RunnerHooks& hooks) {
    for (const ScriptCommand& cmd : commands) {
        if (cmd.kind == ScriptCommand::Kind::Start && !hooks.knowsPreset(cmd.preset)) {
            return "script line " + std::to_string(cmd.line) + ": unknown preset \"" + cmd.preset + "\"";
        }
    }
    return std::nullopt;
}

std::variant<std::vector<ScriptCommand>, std::string> parseScript(std::string_view text) {
    std::vector<ScriptCommand> commands;
    std::istringstream in{std::string(text)};
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines are counted too, so the number in a message matches the file.
        ++number;
        // getline splits at "\n" only. With Windows line ends the "\r" would stay on the last
        // word, and "lost\r" would be an unknown action.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto words = splitWords(line);
        // The empty test must come first, since words[0] exists only after it. The "#" is looked
        // for in the first word, so a comment may be indented.
        if (words.empty() || words[0].front() == '#') continue;
        std::string error;
        auto cmd = parseLine(words, error);
        if (!cmd) return "script line " + std::to_string(number) + ": " + error + ": " + line;
        // Kept with the command because the sort below can break the file's order, and later
        // messages still need the line.
        cmd->line = number;
        commands.push_back(std::move(*cmd));
    }
    // ScriptPlayer stops at the first command that is not yet due, so it relies on this order.
    // Being stable, the sort leaves a "down" and an "up" of the same frame as they were written.
    std::stable_sort(commands.begin(), commands.end(),
                     [](const ScriptCommand& a, const ScriptCommand& b) { return a.frame < b.frame; });
    return commands;
}

void ScriptPlayer::apply(std::int64_t frame, Runtime& rt, RunnerHooks& hooks) {
    Input& input = rt.input();
    // next_ persists between calls, so each command is handed over once. The <= also delivers
    // commands for frames that were passed over, instead of blocking those behind them.
    while (next_ < commands_.size() && commands_[next_].frame <= frame) {
        const ScriptCommand& cmd = commands_[next_++];
        // False for Move, Lost and Gained as well, so touch tests Move before it, and focus does
        // not use it.
        const bool down = cmd.action == Action::Down;
        switch (cmd.kind) {
            case ScriptCommand::Kind::Key:
                down ? input.keyDown(cmd.key) : input.keyUp(cmd.key);
                break;
            case ScriptCommand::Kind::Mouse:
                down ? input.mouseDown(MouseButton::Left, cmd.x, cmd.y)
                     : input.mouseUp(MouseButton::Left, cmd.x, cmd.y);
                break;
            case ScriptCommand::Kind::Touch:
                if (cmd.action == Action::Move)
                    input.touchMove(cmd.touch, cmd.x, cmd.y);
                else if (down)
                    input.touchDown(cmd.touch, cmd.x, cmd.y);
                else
                    input.touchUp(cmd.touch, cmd.x, cmd.y);
                break;
            case ScriptCommand::Kind::Focus:
                input.setFocus(cmd.action == Action::Gained);
                break;
            case ScriptCommand::Kind::Start:
                hooks.start(rt, cmd.preset);
                break;
        }
    }
}

nlohmann::json buildReport(Runtime& rt, RunnerHooks& hooks) {
    // Held until the function returns, so the game's fillReport also runs inside it.
    const Runtime::Scope entered(rt);
    nlohmann::json report = nlohmann::json::object();
    report["frame"] = rt.frame();
    report["room"] = rt.roomName();
    // Keys the game fills; they hold their empty value until it does.
    report["state"] = "";
    report["mode"] = "";
    report["floor"] = 0;
    report["heroHp"] = 0;
    report["run"] = nlohmann::json::object();
    report["total"] = nlohmann::json::object();
    report["best"] = nlohmann::json::object();
    report["items"] = 0;
    report["enemies"] = 0;
    nlohmann::json instances = nlohmann::json::object();
    for (const auto& [name, count] : rt.instanceCounts())
        instances[name] = count;
    report["instances"] = instances;
    // As text: a reader of JSON numbers may keep only 53 bits.
    report["random"] = std::to_string(rt.random().position());
    // Runs after the defaults so the game can overwrite them, and a key it leaves alone still
    // appears in the report. "debug" is written afterwards and replaces anything set under that
    // name.
    hooks.fillReport(rt, report);
    report["debug"] = rt.debug().lines();
    return report;
}

// The limit is compared with the runtime's own frame number, not with a count of turns through
// this loop, so a runtime already at frame 100 runs nothing more for a limit of 100.
void runFrames(Runtime& rt, Platform& platform, RunnerHooks& hooks, ScriptPlayer& script,
               std::int64_t frames) {
    const Runtime::Scope entered(rt);
    while ((frames < 0 || rt.frame() < frames) && !rt.ended()) {
        platform.pumpEvents(rt.input());
        // Tested straight after the events are pumped, so closing the window runs no further
        // script commands or frame.
        if (platform.quitRequested()) break;
        // Comes after the window's events and before the frame, so scripted input is in place when
        // the frame with that number runs.
        script.apply(rt.frame(), rt, hooks);
        rt.runFrame();
        platform.present();
        platform.waitForNextFrame();
    }
}

}  // namespace eng
