#include "shell/Camera.hpp"

#include "engine/Platform.hpp"
#include "engine/Runtime.hpp"
#include "shell/Config.hpp"
#include "shell/Settings.hpp"
#include "shell/Singletons.hpp"

namespace {

struct Port {
    double w, h, targetWidth;
};

Port portFor(eng::Runtime& rt, const Config& config) {
    eng::Platform* platform = rt.platform();
    if (config.mobile && platform) {
        const double w = platform->displayWidth(), h = platform->displayHeight();
        return {w, h, h > w ? 512.0 : config.mobileWidth};
    }
    return {1280, 720, static_cast<double>(config.mobileWidth)};
}

}  // namespace

void Camera::onCreate() {
    persistent = true;
}

void ScaleScreen(eng::Instance& caller) {
    eng::Runtime& rt = eng::Runtime::current();
    Config* config = Singleton<Config>();
    if (!config) return;
    const Port port = portFor(rt, *config);
    const double f = port.targetWidth / port.w;
    rt.setWindowSize(static_cast<int>(port.w), static_cast<int>(port.h));
    rt.setOverlaySize(port.w * f, port.h * f);
    rt.view().w = port.w * config->zoom * f;
    rt.view().h = port.h * config->zoom * f;
    if (eng::Platform* platform = rt.platform()) {
        const bool fullscreen = config->mobile || Cfg("cfgFullscreen").truthy();
        platform->setFullscreen(fullscreen);
        if (!fullscreen) platform->setWindowSize(static_cast<int>(port.w), static_cast<int>(port.h));
    }
    caller.alarm[0] = 1;
}
