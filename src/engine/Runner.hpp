#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Keys.hpp"

namespace eng {

class Runtime;
class Platform;

// Options of the program. --frames and --script work in a window as well as headless.
struct RunnerOptions {
    bool headless = false;
    std::int64_t frames = -1;  // -1: until the game ends itself
    std::optional<std::uint64_t> seed;
    std::filesystem::path dataDir;  // empty: the default data folder
    std::filesystem::path script;
    std::filesystem::path report;
    bool mobile = false;
    bool verbose = false;
    bool help = false;
};

// An options error is a message for the user; the program then exits with status 2.
std::variant<RunnerOptions, std::string> parseOptions(const std::vector<std::string>& args);
// The paths of well-formed options checked against the disk before anything runs: the script must be a
// file, the report must not name a folder and its folder must exist, and the data folder must be a folder
// or creatable (it is created here). A message when one cannot work.
std::optional<std::string> checkOptionPaths(const RunnerOptions& options);
std::string usageText();

// One line of a script: "FRAME key down|up NAME", "FRAME mouse down|up X Y", "FRAME touch down|up|move N X
// Y", "FRAME focus lost|gained", "FRAME start PRESET_ID". Blank lines and lines starting with "#" are
// skipped.
struct ScriptCommand {
    enum class Kind { Key, Mouse, Touch, Focus, Start };
    enum class Action { Down, Up, Move, Lost, Gained };
    std::int64_t frame = 0;
    Kind kind = Kind::Key;
    Action action = Action::Down;
    Key key = Key::Unknown;
    int touch = 0;
    double x = 0, y = 0;
    std::string preset;
    int line = 0;
};
// Commands sorted by frame (stable), or a message naming the first bad line.
std::variant<std::vector<ScriptCommand>, std::string> parseScript(std::string_view text);

// What the game adds to a run: starting a mode from a script, and its keys of the report.
class RunnerHooks {
  public:
    virtual ~RunnerHooks() = default;
    virtual void start(Runtime& rt, const std::string& preset) = 0;
    // Whether a script's start line may name this preset; asked before the run begins.
    virtual bool knowsPreset(const std::string& preset) const = 0;
    virtual void fillReport(Runtime& rt, nlohmann::json& report) = 0;
};

// A message naming the first start line whose preset the game does not have.
std::optional<std::string> checkScriptPresets(const std::vector<ScriptCommand>& commands,
                                              const RunnerHooks& hooks);

// Feeds the script's commands of a frame into the input (and the hooks) before that frame runs.
class ScriptPlayer {
  public:
    explicit ScriptPlayer(std::vector<ScriptCommand> commands) : commands_(std::move(commands)) {}
    void apply(std::int64_t frame, Runtime& rt, RunnerHooks& hooks);
    bool done() const { return next_ >= commands_.size(); }

  private:
    std::vector<ScriptCommand> commands_;
    std::size_t next_ = 0;
};

// The report written at the end of a run: "frame", "room", "instances", "random" (where the random sequence
// has got to) and "debug" from the engine, the rest from the hooks.
nlohmann::json buildReport(Runtime& rt, RunnerHooks& hooks);

// Runs frames until `frames` have run (-1: no limit), the game ends, or the window is closed.
void runFrames(Runtime& rt, Platform& platform, RunnerHooks& hooks, ScriptPlayer& script,
               std::int64_t frames);

}  // namespace eng
