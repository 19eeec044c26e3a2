// The program itself, headless, reaches a run by mouse clicks alone: START GAME, then SURVIVAL.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "core/DrawHelpers.hpp"
#include "interface/Button.hpp"
#include "support/TestWorld.hpp"

namespace {

// Looks up the START GAME button in an in-process world, then has the real binary replay clicks at
// that pixel from a script file. The two runs share nothing but frame numbers and a window
// position, so both must lay out the menu alike. The child's JSON report then tells where the
// clicks led.
constexpr int kFirstClick = 150;
constexpr int kSecondClick = 200;
constexpr int kFrames = 320;

// Where START GAME stands at the first click; SURVIVAL takes the same place in the next menu.
std::pair<int, int> firstButtonPoint() {
    TestWorld world;
    world.step(kFirstClick);
    eng::Runtime& rt = world.rt();
    for (Button& button : rt.each<Button>()) {
        if (button.text != "START GAME") continue;
        const double k = MenuScale();
        // The menu scale turns menu units into overlay units, and the window-to-overlay ratio
        // turns those into window pixels, which the script expects. The cast drops the fraction.
        return {static_cast<int>(button.x * k * rt.windowWidth() / rt.overlayWidth()),
                static_cast<int>(button.y * k * rt.windowHeight() / rt.overlayHeight())};
    }
    // A negative point marks a missing button; the test asserts on it before launching anything.
    return {-1, -1};
}

std::string clicks(std::pair<int, int> at) {
    std::ostringstream out;
    for (int frame : {kFirstClick, kSecondClick}) {
        // The first click becomes "150 mouse down X Y" and "151 mouse up X Y", the second uses 200
        // and 201.
        out << frame << " mouse down " << at.first << " " << at.second << "\n";
        out << frame + 1 << " mouse up " << at.first << " " << at.second << "\n";
    }
    return out.str();
}

TEST(RunnerClicks, StartGameThenSurvivalReachesARun) {
    const auto at = firstButtonPoint();
    ASSERT_GE(at.first, 0);
    TempDir dir;
    const auto script = dir.path() / "clicks.txt";
    const auto report = dir.path() / "report.json";
    std::ofstream(script) << clicks(at);
    const std::string cmd = std::string(GRIMSOW_BINARY) + " --headless --frames " + std::to_string(kFrames) +
                            " --seed 1 --script " + script.string() + " --report " + report.string() +
                            " --data-dir " + (dir.path() / "data").string() + " >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    // The exit code has meaning only after a normal exit, so a child ended by a signal must fail
    // here first.
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    std::ifstream in(report);
    const auto json = nlohmann::json::parse(in);
    EXPECT_EQ(json["room"], "RoomGame");
    EXPECT_EQ(json["mode"], "modeZombieSurvival");
    EXPECT_EQ(json["state"], "gameRunning");
}

}  // namespace
