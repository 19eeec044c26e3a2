#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/Palette.hpp"
#include "engine/Instance.hpp"
#include "engine/Render.hpp"
#include "services/Sdks.hpp"

// How many room pixels wide the view is at zoom 1, whatever the window.
inline constexpr int kTargetWidth = 1360;

// The first object of the game and the only one placed in the splash room; lives for the whole launch.
// Holds the build switches, the platform flags and the screen constants every subsystem reads, runs the
// start-up and the per-room set-up, the global keys, the focus pause, the screenshot capture and the
// advertising callbacks.
class Config : public eng::Object<Config> {
  public:
    // Build switches (set only by Bookmarks).
    int dev = 0;
    int debug = 0;
    int rec = 0;
    int fakeMobile = 1;
    int spawn = 1;
    int paid = 0;
    int indie = 0;
    int boss = eng::kNoone;
    int forceSpawn = eng::kNoone;
    int testRoom = eng::kNoone;
    int bossTest = 0;
    int bossCam = 0;
    double zoom = 1;
    double testScale = 1;
    std::string lastUpdate;

    // Platform flags.
    bool mobile = false;
    bool browser = false;
    bool mobBrowser = false;
    bool desktop = false;
    bool touch = false;
    bool steam = false;

    // Screen and drawing constants.
    std::string ini;
    int padding = 16;
    int mobileWidth = kTargetWidth;
    int strokeWidth = 4;
    int fidelity = 4;
    int inflation = 10;
    int defaultScheme = 0;
    int mouseSwipe = 0;
    int silent = 0;
    std::array<eng::SpriteId, 13> d{};
    std::array<double, 13> dw{};
    std::string url;

    eng::Color colorRed = 0, colorRedLight = 0, colorGreen = 0, colorGreenLight = 0, colorYellow = 0,
               colorBlueLight = 0, colorGoldLight = 0, colorDarkPink = 0, colorDarkerPink = 0;

    // Run-time state.
    int performance = 0;
    int showShadows = 1;
    int screenshot = 0;
    int surface = 0;
    double bannerHeight = 0;
    double musicLevelPrev = 0;
    int adIntent = 0;
    double adArg = -1;
    int centered = 0;
    int screenReset = 0;

    // The outside SDKs of this launch; tests swap in doubles.
    svc::Sdks sdks;

    void onCreate() override;
    void onRoomStart() override;
    void onStep() override;
    void onEndStep() override;
    void onDrawEnd() override;
    void onAlarm(int n) override;
    void onAsync(const eng::AsyncEvent& event) override;

    // While a screenshot is drawn off-screen its picture follows the port's size.
    void fitShotToPort(int width, int height);

  private:
    void createSingletons();
    void fillDigits();
    void handOverDrawing();
    void setPlatformFlags();
    void setConstants();
    void setColours();
    void createCrossPromo();
    void splashRoomStart();
    void handleGlobalKeys();
    void focusPause();
    void applyVsyncOnce();
    void screenshotStep();
    void screenshotBegin();
    void screenshotFinish();
    void shareShot(bool haveShot);

    eng::SurfaceId shot_ = eng::kScreen;
};

// Sets the build switches; the only place that does.
void Bookmarks(Config& config);
// Diagnostics of the calling object; writes only with developer or debug mode on, so never in this build.
void Log(std::string_view message, const eng::Instance* caller = nullptr);
// "ios", "android" or "desktop".
std::string PlatformString();
// Whether the phone layout and controls are wanted.
bool Mobile();
// The platform's own answer, without the faked phone that Mobile() also counts.
bool OnPhone();
// The settings' performance mode: fewer particles, dust and trails.
bool PerformanceMode();
