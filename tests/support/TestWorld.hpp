#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Platform.hpp"
#include "engine/Runner.hpp"
#include "engine/Runtime.hpp"
#include "flow/Boot.hpp"

// A fresh temporary folder, removed when the test ends.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// The game booted headless in a temporary data folder: feed input, step frames, look at state and files.
class TestWorld {
  public:
    struct Options {
        bool boot = true;
        bool mobile = false;
        std::uint64_t seed = 1;
        // Another launch on the same files: a data folder that outlives the world ("" for its own).
        std::filesystem::path dataDir;
        bool network = false;  // a network connection exists (advertisements need one)
    };
    TestWorld();
    explicit TestWorld(Options options);

    eng::Runtime& rt() { return *rt_; }
    eng::Input& input() { return rt_->input(); }
    const std::filesystem::path& dataDir() const { return dir_.path(); }

    // Runs n frames; a script's commands (frames counted from the world's current frame) are fed as they
    // come.
    void step(int n = 1);
    void runScript(const std::string& text, int frames);
    void tapKey(eng::Key key);  // down for one frame, then up
    // From a fresh boot: past the splash to the main screen, then the preset started as its menu button
    // would, through the curtain into the game room.
    void startRun(const std::string& preset);
    // Enough frames for the splash curtain and the main screen's set-up.
    static constexpr int kBootFrames = 120;
    // A room change through the curtain until the curtain has opened again (67 frames), with room to spare.
    static constexpr int kChangeFrames = 80;
    nlohmann::json report();

  private:
    TempDir dir_;
    std::unique_ptr<eng::Runtime> rt_;
    eng::HeadlessPlatform platform_;
    GameRunnerHooks hooks_;
};
