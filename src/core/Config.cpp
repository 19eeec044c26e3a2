/*
 * Sets the build switches and answers other code's questions about platform, performance and
 * logging. Apart from PlatformString, which asks the runtime, the queries look up the Config
 * singleton on every call and answer false, or write nothing, while it does not exist.
 */
#include "core/Config.hpp"

#include "core/Singletons.hpp"
#include "engine/Runtime.hpp"

void Config::fitShotToPort(int width, int height) {
    if (!surface) return;
    eng::Renderer& renderer = rt().renderer();
    // kScreen marks that no picture is held yet, so only a surface made by an earlier call is
    // freed. The frame target must be set again afterwards, because it still names the freed
    // surface.
    if (shot_ != eng::kScreen) renderer.freeSurface(shot_);
    shot_ = renderer.createSurface(width, height);
    renderer.setFrameTarget(shot_);
}

void Bookmarks(Config& config) {
    config.dev = 0;
    config.debug = 0;
    config.rec = 0;
    config.fakeMobile = 1;
    config.spawn = 1;
    config.paid = 0;
    config.indie = 0;
    config.boss = eng::kNoone;
    config.forceSpawn = eng::kNoone;
    config.testRoom = eng::kNoone;
    config.bossTest = 0;
    config.bossCam = 0;
    config.zoom = 1;
    config.testScale = 1;
    config.lastUpdate = "2017.11.24";
}

void Log(std::string_view message, const eng::Instance* caller) {
    const Config* config = Singleton<Config>();
    if (!config || (!config->debug && !config->dev)) return;
    const std::string name = caller ? std::string(caller->typeName()) : "Script";
    eng::Runtime::current().debug().write(name + ": " + std::string(message));
}

// The phone stand-in of this build is an Android phone.
std::string PlatformString() {
    return eng::Runtime::current().platformInfo().mobile ? "android" : "desktop";
}

bool OnPhone() {
    const Config* config = Singleton<Config>();
    return config && config->mobile;
}

bool PerformanceMode() {
    const Config* config = Singleton<Config>();
    return config && config->performance;
}

bool Mobile() {
    const Config* config = Singleton<Config>();
    return config && (config->mobile || config->fakeMobile);
}
