/*
 * Decides which part of the world is visible and at what scale. Each end step eases the zoom,
 * works out the view's unshaken corner in left and top, writes it to the runtime's view with any
 * shake added, and then lets the HUD advance. ScaleScreen derives window, overlay and view sizes
 * from the config and the camera's zoom, so it must run again whenever the zoom changes. The HUD
 * itself is reached through two hooks kept in the runtime's game data.
 */
#include "core/Camera.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/Config.hpp"
#include "core/Game.hpp"
#include "core/Named.hpp"
#include "core/Rooms.hpp"
#include "core/Settings.hpp"
#include "core/Singletons.hpp"
#include "engine/Platform.hpp"
#include "engine/Runtime.hpp"

namespace {

const NamedSprite kSpriteSteamBeta{"sprite_steam_beta"};

// Behind the floor's tiles, in front of the backdrop: the fill only shows where no tile lies.
constexpr int kCameraDepth = 999;
constexpr double kZoomEase = 0.03;
constexpr double kBoundEase = 0.04;
constexpr double kFixEase = 0.05;
constexpr double kStopMargin = 92;

// Window size in pixels, and the width in world units that it shows at zoom 1.
struct Port {
    double w, h, targetWidth;
};

Port portFor(eng::Runtime& rt, const Config& config) {
    eng::Platform* platform = rt.platform();
    if (config.mobile && platform) {
        const double w = platform->displayWidth(), h = platform->displayHeight();
        // A display taller than wide gets a fixed width of 512: at 1080 x 2160 the overlay becomes
        // 512 x 1024.
        return {w, h, h > w ? 512.0 : config.mobileWidth};
    }
    return {kDesktopWidth, kDesktopHeight, static_cast<double>(config.mobileWidth)};
}

// Only what differs is changed, so a zoom that eases over many frames does not touch the window each time.
void applyWindow(eng::Runtime& rt, const Port& port, bool fullscreen) {
    eng::Platform* platform = rt.platform();
    const int w = static_cast<int>(port.w), h = static_cast<int>(port.h);
    if (platform && platform->fullscreen() != fullscreen) platform->setFullscreen(fullscreen);
    if (platform && !fullscreen && (rt.windowWidth() != w || rt.windowHeight() != h))
        platform->setWindowSize(w, h);
    // Done last, since the comparison above needs the previous size, and done even without a
    // platform or in fullscreen.
    rt.setWindowSize(w, h);
}

}  // namespace

// ---------------------------------------------------------------- Camera

void Camera::onCreate() {
    persistent = true;
    depth = kCameraDepth;
    groundSprite = SpriteNamed("sprite_ground_forest");
}

void Camera::onBeginStep() {
    // Restored every step, so a 0 written during one step does not outlast it.
    showPause = 1;
}

void Camera::onEndStep() {
    // Comes first because it may change the view's width and height, which the follow methods use
    // for centring.
    easeZoom();
    if (rt().room() == RoomGame)
        followInGame();
    else
        followOutside();
    placeView();
    if (const auto advance = rt().gameData<CameraHudHooks>().advance) advance();
}

void Camera::easeZoom() {
    // Each step covers 3% of what remains, so the zoom would never quite arrive; the tolerance
    // ends the rescaling.
    if (std::fabs(zoom - zoomTo) <= kEpsilon) return;
    zoom += (zoomTo - zoom) * kZoomEase;
    ScaleScreen(*this);
}

void Camera::followInGame() {
    const eng::View& view = rt().view();
    if (const eng::Instance* target = rt().find(track)) {
        double to = target->x - view.w / 2;
        if (to < leftBound) to = std::max(0.0, to);
        // Applied last, so the right limit wins on a floor narrower than the view. With rightBound
        // 2400 and a view 1200 wide, left stops at 1200.
        if (to > rightBound - view.w) to = rightBound - view.w;
        left = boundlerp ? left + (to - left) * kBoundEase : to;
        top = target->y - view.h / 2;
    } else {
        // Without a target the camera's own position is the view's top left corner, not its
        // centre.
        left = x;
        top = y;
    }
    publishWalkingLimits();
}

// From the view as it was last drawn: one hero may walk back past the view's left edge up to the floor's
// start; several heroes are kept inside the view.
void Camera::publishWalkingLimits() {
    const eng::View& view = rt().view();
    if (GamePlayerCount() > 1) {
        // A view at 300, 1200 wide, gives stops at 392 and 1408 when the floor ends at 2400.
        leftStop = view.x + kStopMargin;
        rightStop = std::min(view.x + view.w, rightBound) - kStopMargin;
    } else {
        leftStop = std::min(view.x, leftBound) + kStopMargin;
        rightStop = rightBound - kStopMargin;
    }
}

void Camera::followOutside() {
    const eng::Instance* target = rt().find(track);
    if (!target) return;
    // A target without the CameraFix mixin yields null, and the offset then eases back to 0
    // instead of jumping.
    const auto* fix = dynamic_cast<const CameraFix*>(target);
    fixX += ((fix ? fix->cameraFixX : 0) - fixX) * kFixEase;
    fixY += ((fix ? fix->cameraFixY : 0) - fixY) * kFixEase;
    const eng::View& view = rt().view();
    left = target->x - view.w / 2 + fixX;
    top = target->y - view.h / 2 + fixY;
}

// A shake only pushes the view right and down, by up to half of what is left of it.
void Camera::placeView() {
    eng::View& view = rt().view();
    if (shake > 0) --shake;
    // Written afresh from left and top each step, so shake offsets never add up.
    view.x = left;
    view.y = top;
    view.angle = 0;
    if (RealEqual(shake, 0)) return;
    const auto half = static_cast<std::int64_t>(std::floor(shake / 2));
    view.x += static_cast<double>(rt().random().range(0, half)) * shakeHor;
    view.y += static_cast<double>(rt().random().range(0, half)) * shakeVert;
}

void Camera::onDraw() {
    const eng::RoomId room = rt().room();
    if (room != RoomMain && room != RoomGame) return;
    const eng::View& view = rt().view();
    const double bottom = view.y + view.h + 4;
    // The strip reaches slightly past the view's sides and bottom, and is skipped while the ground
    // line lies below the view.
    if (bottom > ground)
        rt().renderer().drawSpriteStretched(groundSprite, 0, view.x - 2, ground, view.w + 4, bottom - ground,
                                            eng::kWhite, 1);
    const Config* config = Singleton<Config>(rt());
    if (config && config->steam)
        rt().renderer().drawSprite(kSpriteSteamBeta.id(), 0, view.x + 32, view.y + view.h - 48, 1, 1, 0,
                                   eng::kWhite, 1);
}

void Camera::onDrawOverlay() {
    eng::Draw& draw = rt().draw();
    // The hook starts from known alignment and colour, whatever was drawn before it.
    draw.setHalign(eng::HAlign::Left);
    draw.setValign(eng::VAlign::Top);
    draw.setColor(eng::kWhite);
    if (const auto drawOver = rt().gameData<CameraHudHooks>().drawOver) drawOver(*this);
}

// ---------------------------------------------------------------- scripts

void ScaleScreen(eng::Instance& caller) {
    eng::Runtime& rt = caller.rt();
    Config* config = Singleton<Config>(rt);
    if (!config) return;
    const Camera* camera = Singleton<Camera>(rt);
    const double zoom = camera ? camera->zoom : 1;
    const Port port = portFor(rt, *config);
    // World units per window pixel. A target width of 1024 in a 1280 x 720 window gives 0.8: the
    // overlay is 1024 x 576, and at zoom 1.2 the view is 1228.8 x 691.2.
    const double f = port.targetWidth / port.w;
    applyWindow(rt, port, config->mobile || Cfg("cfgFullscreen").truthy());
    rt.setOverlaySize(port.w * f, port.h * f);
    rt.view().w = port.w * zoom * f;
    rt.view().h = port.h * zoom * f;
    config->fitShotToPort(static_cast<int>(port.w), static_cast<int>(port.h));
    caller.alarm[0] = 1;
}

bool CameraShake(double amount, double horizontal, double vertical) {
    Camera* camera = Singleton<Camera>();
    if (!camera || !Cfg("cfgScreenShake").truthy()) return false;
    // Compares with what is left of the running shake: 20 replaces a shake of 30 that has worn
    // down to 15. A request that is too weak still returns true.
    if (camera->shake < amount) {
        camera->shake = amount;
        camera->shakeHor = horizontal;
        camera->shakeVert = vertical;
    }
    return true;
}

void CameraRegisterHud(eng::Runtime& rt, const CameraHudHooks& hooks) {
    rt.gameData<CameraHudHooks>() = hooks;
}
