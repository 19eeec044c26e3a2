// A picture of the game in a real window, for looking at the screens by eye. It runs only when asked, and
// writes the window as a binary PPM picture:
//   GRIMSOW_SHOT=/tmp/shot.ppm [GRIMSOW_SHOT_FRAMES=200] [GRIMSOW_SHOT_SCRIPT="..."] [GRIMSOW_SHOT_MOBILE=1]
//   [GRIMSOW_SHOT_DATA=FOLDER] xvfb-run -a grimsow_tests_interface --gtest_filter=WindowShot.*
// GRIMSOW_SHOT_DATA's files are put in the data folder before the game boots, and the game is online, so a
// screen that needs saved progress or a server on this machine (the promotion panel) can be looked at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/Image.hpp"
#include "engine/Runner.hpp"
#include "engine/Runtime.hpp"
#include "engine/SdlRenderer.hpp"
#include "engine/Window.hpp"
#include "flow/Boot.hpp"
#include "support/TestWorld.hpp"

namespace {

const char* env(const char* name) {
    return std::getenv(name);
}

// Drawn last of all, it reads back what the window shows.
class ShotTaker : public eng::Object<ShotTaker> {
  public:
    eng::Image picture;
    // -(1 << 30) is -1073741824, which still fits an int; lower depths draw later, so this lands
    // after whatever uses ordinary depths.
    void onCreate() override { depth = -(1 << 30); }
    void onDrawOverlay() override {
        // With a renderer other than the SDL one nothing is read and the picture stays empty,
        // which the width check at the end of the test reports.
        if (auto* sdl = dynamic_cast<eng::SdlRenderer*>(&rt().renderer()))
            sdl->readPixels(eng::kScreen, 0, 0, rt().windowWidth(), rt().windowHeight(), picture);
    }
};

// Binary PPM is a short text header followed by raw rows, three bytes a pixel, so just the first
// three bytes of each pixel are written.
bool writePpm(const eng::Image& image, const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << image.width << " " << image.height << "\n255\n";
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x)
            out.write(reinterpret_cast<const char*>(image.pixel(x, y)), 3);
    }
    // A stream that failed to open or to write stays failed, so one look at the end is enough.
    return static_cast<bool>(out);
}

TEST(WindowShot, SavesTheWindowAfterItsFrames) {
    const char* target = env("GRIMSOW_SHOT");
    if (!target) GTEST_SKIP() << "set GRIMSOW_SHOT to the picture's path";
    const int frames = env("GRIMSOW_SHOT_FRAMES") ? std::atoi(env("GRIMSOW_SHOT_FRAMES")) : 200;
    TempDir dir;
    eng::Runtime::Options options;
    options.dataDir = dir.path();
    options.platform.headless = false;
    options.platform.mobile = env("GRIMSOW_SHOT_MOBILE") != nullptr;
    if (const char* data = env("GRIMSOW_SHOT_DATA")) {
        std::filesystem::copy(data, dir.path(), std::filesystem::copy_options::recursive);
        options.platform.network = true;
    }
    eng::Runtime rt(options);
    std::string error;
    std::unique_ptr<eng::Platform> platform = eng::createWindowPlatform(rt, error);
    ASSERT_TRUE(platform) << error;
    rt.setPlatform(platform.get());
    GameRunnerHooks hooks;
    std::vector<eng::ScriptCommand> commands;
    if (const char* script = env("GRIMSOW_SHOT_SCRIPT")) {
        auto parsed = eng::parseScript(script);
        ASSERT_TRUE(std::holds_alternative<std::vector<eng::ScriptCommand>>(parsed));
        commands = std::get<std::vector<eng::ScriptCommand>>(parsed);
    }
    eng::ScriptPlayer player(std::move(commands));
    GameBoot(rt);
    eng::runFrames(rt, *platform, hooks, player, frames);
    ShotTaker* taker = rt.create<ShotTaker>(0, 0);
    eng::runFrames(rt, *platform, hooks, player, frames + 1);
    ASSERT_GT(taker->picture.width, 0);
    EXPECT_TRUE(writePpm(taker->picture, target));
}

}  // namespace
