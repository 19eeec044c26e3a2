#pragma once

#include <string>

#include "engine/Runner.hpp"
#include "engine/Runtime.hpp"

#include "art/Art.hpp"

// Sets up everything the game needs in a fresh runtime and starts the first room.
void GameBoot(eng::Runtime& rt);
// The same with the art already begun (see art::Making): a window program starts the painting before it
// opens the window, so both go on at once.
void GameBoot(eng::Runtime& rt, art::Making& art);

// How a window shows the art, so that its large pictures are painted at the size they are shown.
art::Showing GameArtShowing();

// Gives the lower parts' hooks what the higher parts do; GameBoot does it first. A runtime that does not boot
// the game (a test of one part) still runs the game's own code with it.
void GameRegisterHooks(eng::Runtime& rt);

// How the headless runner starts modes and reads the game's state for its report.
class GameRunnerHooks : public eng::RunnerHooks {
  public:
    void start(eng::Runtime& rt, const std::string& preset) override;
    bool knowsPreset(const std::string& preset) const override;
    void fillReport(eng::Runtime& rt, nlohmann::json& report) override;
};
