/*
 * Sets up a headless game for a test in a temporary folder and drives it by frames. Both step()
 * and runScript() turn their relative counts into absolute frame numbers for runFrames().
 */
#include "support/TestWorld.hpp"

#include <unistd.h>
#include <atomic>
#include <stdexcept>

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    // The process id separates parallel test programs, the counter the folders within one.
    path_ = std::filesystem::temp_directory_path() /
            ("grimsow-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // Clears anything left by an earlier process with the same id.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

TestWorld::TestWorld() : TestWorld(Options{}) {}

TestWorld::TestWorld(Options options) {
    eng::Runtime::Options runtime;
    runtime.dataDir = options.dataDir.empty() ? dir_.path() / "data" : options.dataDir;
    runtime.seed = options.seed;
    runtime.platform.mobile = options.mobile;
    runtime.platform.network = options.network;
    runtime.platform.headless = true;
    rt_ = std::make_unique<eng::Runtime>(runtime);
    rt_->setPlatform(&platform_);
    if (options.boot)
        GameBoot(*rt_);
    else
        GameRegisterHooks(*rt_);
}

void TestWorld::step(int n) {
    eng::ScriptPlayer none({});
    eng::runFrames(*rt_, platform_, hooks_, none, rt_->frame() + n);
}

void TestWorld::runScript(const std::string& text, int frames) {
    auto parsed = eng::parseScript(text);
    if (auto* error = std::get_if<std::string>(&parsed)) throw std::runtime_error(*error);
    auto commands = std::get<std::vector<eng::ScriptCommand>>(parsed);
    for (auto& cmd : commands)
        cmd.frame += rt_->frame();
    eng::ScriptPlayer player(std::move(commands));
    eng::runFrames(*rt_, platform_, hooks_, player, rt_->frame() + frames);
}

void TestWorld::tapKey(eng::Key key) {
    input().keyDown(key);
    step();
    // The release is fed after the frame; no further frame is run here.
    input().keyUp(key);
}

nlohmann::json TestWorld::report() {
    return eng::buildReport(*rt_, hooks_);
}

void TestWorld::startRun(const std::string& preset) {
    step(kBootFrames);
    runScript("0 start " + preset, kChangeFrames);
}
