/*
 * Runs the world view frame by frame. At the end of a step TrackBall eases a focus point towards
 * the heroes and writes the zoom it wants into Camera::zoomTo; Camera eases its own zoom to that,
 * follows the instance in its track field, adds the shake and writes the result into the runtime's
 * view, which the drawing then reads. ScaleScreen turns window size and zoom into view and overlay
 * sizes, so a new zoom takes effect only through it. CameraShake leaves its request in the Camera
 * singleton for the next placeView.
 */
#include "shell/Camera.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Platform.hpp"
#include "engine/Runtime.hpp"
#include "fighters/Character.hpp"
#include "interface/Hud.hpp"
#include "shell/Config.hpp"
#include "shell/Game.hpp"
#include "shell/Named.hpp"
#include "shell/Rooms.hpp"
#include "shell/Settings.hpp"
#include "shell/Singletons.hpp"
#include "world/LevelControl.hpp"

namespace {

const NamedSprite kSpriteSteamBeta{"sprite_steam_beta"};

// Behind the floor's tiles, in front of the backdrop: the fill only shows where no tile lies.
constexpr int kCameraDepth = 999;
constexpr double kZoomEase = 0.03;
constexpr double kBoundEase = 0.04;
constexpr double kFixEase = 0.05;
constexpr double kStopMargin = 92;
constexpr double kFpsRight = 24;
constexpr double kFpsScale = 0.7;
constexpr double kFpsGap = 6;

// The window in pixels, and how many room pixels span its width at zoom 1.
struct Port {
    double w, h, targetWidth;
};

// A portrait display gets 512 room pixels across, a landscape one the configured width. Mobile
// without a platform object falls through to the desktop size.
Port portFor(eng::Runtime& rt, const Config& config) {
    eng::Platform* platform = rt.platform();
    if (config.mobile && platform) {
        const double w = platform->displayWidth(), h = platform->displayHeight();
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
    // Comes after the comparison above, which needs the old size; it also runs in fullscreen,
    // where the platform's window size is left alone.
    rt.setWindowSize(w, h);
}

Character* character(eng::Runtime& rt, eng::InstanceId id) {
    return rt.find<Character>(id);
}

// Players at 400 and 800 give 600; dead ones count too, as only isPlayer is checked. With no
// player the fallback avoids a division by zero.
double meanPlayerX(eng::Runtime& rt, double fallback) {
    double sum = 0;
    int n = 0;
    for (Character& c : rt.each<Character>()) {
        if (!c.isPlayer) continue;
        sum += c.x;
        ++n;
    }
    return n > 0 ? sum / n : fallback;
}

bool bossExists(eng::Runtime& rt) {
    for (Character& c : rt.each<Character>()) {
        if (c.boss) return true;
    }
    return false;
}

bool playerExists(eng::Runtime& rt) {
    for (Character& c : rt.each<Character>()) {
        if (c.isPlayer) return true;
    }
    return false;
}

// The hero the first engaged non-player character talks to.
const Character* conversationHero(eng::Runtime& rt) {
    for (Character& c : rt.each<Character>()) {
        if (c.engaged && !c.isPlayer) return character(rt, c.target);
    }
    return nullptr;
}

double sign(double v) {
    return (v > 0) - (v < 0);
}

}  // namespace

// ---------------------------------------------------------------- Camera

void Camera::onCreate() {
    persistent = true;
    depth = kCameraDepth;
    groundSprite = SpriteNamed("sprite_ground_forest");
}

// Set afresh each step, so code that wants the frame rate hidden has to clear showPause again in
// every step.
void Camera::onBeginStep() {
    showPause = 1;
}

// The order matters: the zoom sets the view's size, which the follow step needs to centre its
// target, and placeView then writes out left and top.
void Camera::onEndStep() {
    easeZoom();
    if (rt().room() == RoomGame)
        followInGame();
    else
        followOutside();
    placeView();
    HudAdvance();
}

// Covers 3% of the gap per step: from 1.2 towards 1.4 the first step gives 1.206. Within kEpsilon
// it stops, and the resizing stops with it.
void Camera::easeZoom() {
    if (std::fabs(zoom - zoomTo) <= kEpsilon) return;
    zoom += (zoomTo - zoom) * kZoomEase;
    ScaleScreen(*this);
}

void Camera::followInGame() {
    const eng::View& view = rt().view();
    if (const eng::Instance* target = rt().find(track)) {
        double to = target->x - view.w / 2;
        if (to < leftBound) to = std::max(0.0, to);
        // Checked last, so the right edge wins on a floor narrower than the view. A rightBound of
        // 2400 and a view 768 wide cap the goal at 1632.
        if (to > rightBound - view.w) to = rightBound - view.w;
        left = boundlerp ? left + (to - left) * kBoundEase : to;
        top = target->y - view.h / 2;
    } else {
        left = x;
        top = y;
    }
    publishWalkingLimits();
}

// From the view as it was last drawn: one hero may walk back past the view's left edge up to the floor's
// start; several heroes are kept inside the view.
void Camera::publishWalkingLimits() {
    // With one hero, a view at 500 and a leftBound of 300 give a leftStop of 392; with two heroes
    // the same view gives 592.
    const eng::View& view = rt().view();
    if (GamePlayerCount() > 1) {
        leftStop = view.x + kStopMargin;
        rightStop = std::min(view.x + view.w, rightBound) - kStopMargin;
    } else {
        leftStop = std::min(view.x, leftBound) + kStopMargin;
        rightStop = rightBound - kStopMargin;
    }
}

// When the tracked instance is gone, left and top keep their last values. A target that is no
// Character lets the fix offsets fade back to 0.
void Camera::followOutside() {
    const eng::Instance* target = rt().find(track);
    if (!target) return;
    const Character* body = rt().as<Character>(target);
    fixX += ((body ? body->cameraFixX : 0) - fixX) * kFixEase;
    fixY += ((body ? body->cameraFixY : 0) - fixY) * kFixEase;
    const eng::View& view = rt().view();
    left = target->x - view.w / 2 + fixX;
    top = target->y - view.h / 2 + fixY;
}

// A shake only pushes the view right and down, by up to half of what is left of it.
void Camera::placeView() {
    eng::View& view = rt().view();
    // A shake set to 25 counts down to 24 here, so this frame moves by up to 12 pixels, times the
    // horizontal and vertical factors.
    if (shake > 0) --shake;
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
    draw.setHalign(eng::HAlign::Left);
    draw.setValign(eng::VAlign::Top);
    draw.setColor(eng::kWhite);
    const Config* config = Singleton<Config>(rt());
    if (!config || !config->screenshot) DrawGUI(1);
    if (rt().room() == RoomGame && playerExists(rt()) && GameRunning() && showPause == 1) drawFrameRate();
}

void Camera::drawFrameRate() {
    if (!rt().renderer().drawsAnything()) return;
    // Just under the coin block (and the pause icon where there is one), so the two never touch.
    const Config* config = Singleton<Config>(rt());
    const double top = HudTopRightBottom(config && config->touch) + kFpsGap;
    const eng::Draw& draw = rt().draw();
    const eng::TextStyle style{.halign = eng::HAlign::Right,
                               .valign = eng::VAlign::Top,
                               .xscale = kFpsScale,
                               .yscale = kFpsScale,
                               .color = draw.color(),
                               .alpha = draw.alpha()};
    rt().renderer().drawText(draw.font(), rt().overlayWidth() - kFpsRight, top,
                             std::to_string(std::lround(rt().fps())) + " FPS", style);
}

// ---------------------------------------------------------------- TrackBall

void TrackBall::onCreate() {
    vertOffset = Cfg("cfgCameraVertOffset").number();
}

void TrackBall::onEndStep() {
    const Character* hero = character(rt(), track);
    Camera* camera = Singleton<Camera>(rt());
    if (!hero || !camera) return;
    // Cleared every step because the framing methods set it only in some cases; otherwise the
    // offset of a dead hero or a conversation would stay on.
    moreOffset = 0;
    double smoothing = 0.05;
    switch (type) {
        case 1:
            camera->zoomTo = 1.4;
            px = meanPlayerX(rt(), hero->x);
            smoothing = 0.04;
            break;
        case 3:
            px = frameConversation(*hero, *camera);
            break;
        default:
            px = frameOneHero(*hero, *camera);
            break;
    }
    const LevelControl* control = Singleton<LevelControl>(rt());
    // std::clamp needs leftBound to be no greater than rightBound. Only the goal is clamped; the
    // ball's own x eases towards it.
    if (rt().room() == RoomGame && control) px = std::clamp(px, control->leftBound, control->rightBound);
    py = (control ? control->ground : 0) + vertOffset + moreOffset;
    x += (px - x) * smoothing;
    y += (py - y) * smoothing;
}

// The view leads the hero: ahead of its facing and further ahead while it runs.
double TrackBall::frameOneHero(const Character& hero, Camera& camera) {
    camera.zoomTo = bossExists(rt()) ? 1.4 : kRestZoom;
    // Runs after the boss check, so a dead hero's zoom wins; the negative offset lifts the focus,
    // as y grows downwards.
    if (hero.dead) {
        camera.zoomTo = 1.13;
        moreOffset = -92;
    }
    // A hero at 1000 with bdir 1 puts the goal at 1128 standing and 1256 running right; running
    // left cancels the lead.
    return hero.x + 128 * hero.bdir + 128 * sign(hero.hSpeed);
}

// The hero stands at the view's left with the character it talks to in the middle.
double TrackBall::frameConversation(const Character& hero, Camera& camera) {
    moreOffset = -128;
    if (GamePlayerCount() > 1) {
        camera.zoomTo = 1.2;
        // With several players the talking hero need not be the tracked one, so it is found
        // through the character that is engaged.
        const Character* talker = conversationHero(rt());
        return (talker ? talker->x : hero.x) + 356;
    }
    camera.zoomTo = 1.1;
    return hero.x + 356;
}

// ---------------------------------------------------------------- scripts

void ScaleScreen(eng::Instance& caller) {
    eng::Runtime& rt = caller.rt();
    Config* config = Singleton<Config>(rt);
    if (!config) return;
    const Camera* camera = Singleton<Camera>(rt);
    const double zoom = camera ? camera->zoom : 1;
    const Port port = portFor(rt, *config);
    // Room pixels per window pixel. With a target width of 640 in a 1280x720 window f is 0.5: the
    // overlay is 640x360 and, at zoom 1.2, the view 768x432.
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
    // An equal request changes nothing either, and still returns true.
    if (camera->shake < amount) {
        camera->shake = amount;
        camera->shakeHor = horizontal;
        camera->shakeVert = vertical;
    }
    return true;
}
