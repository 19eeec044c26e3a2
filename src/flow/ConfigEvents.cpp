// The launch object's handlers: start-up, the per-room set-up, the global keys, the focus pause, the
// screenshot capture and the advertising answers.
#include "core/Config.hpp"

#include <unordered_map>

#include "art/Art.hpp"
#include "core/Camera.hpp"
#include "core/DrawHelpers.hpp"
#include "core/Game.hpp"
#include "core/InfoBar.hpp"
#include "core/Misc.hpp"
#include "core/Mods.hpp"
#include "core/Named.hpp"
#include "core/Particles.hpp"
#include "core/Rooms.hpp"
#include "core/Settings.hpp"
#include "core/Singletons.hpp"
#include "core/Stats.hpp"
#include "core/Transition.hpp"
#include "engine/Platform.hpp"
#include "engine/Runtime.hpp"
#include "fighters/ChatBubble.hpp"
#include "fighters/Inventory.hpp"
#include "fighters/Runes.hpp"
#include "interface/Ads.hpp"
#include "interface/Button.hpp"
#include "interface/CrossPromo.hpp"
#include "interface/Hud.hpp"
#include "interface/MainScreenUI.hpp"
#include "interface/ShareButton.hpp"
#include "items/Items.hpp"
#include "items/Unlocks.hpp"

namespace {

const NamedSprite kSpriteLogoBannerZombies{"sprite_logo_banner_zombies"};

// The game's web page, added to a shared screenshot.
constexpr const char* kGameUrl = "https://example.com/grimsow";
// Written and read back by this one name when a screenshot is saved and shared.
constexpr const char* kShotFile = "shot.png";
// Index into the alarm array; index 0 is taken by the window centring in onAlarm.
constexpr int kEndTimer = 11;

// ---- advertising answers; started, ready and displayed answers (403, 404, 901) need nothing. Every answer
// that ends an advertisement drops the rewarded video's intent, granted or not: a skipped or failed video
// must not leave it for the next answer to grant.

void restoreMusic(Config&, const eng::AsyncEvent&) {
    AdsForgetReward();
    MusicRestore();
}

void rewardAndRestore(Config&, const eng::AsyncEvent&) {
    // Grants by the stored intent and clears it, so no separate forget call is needed here.
    AdsRewardFinished();
    MusicRestore();
}

void unityFinished(Config&, const eng::AsyncEvent& event) {
    const auto placement = event.values.find("placement_id");
    const auto state = event.values.find("finish_state");
    // Both values must be present and match. An answer without a finish state, or one for the
    // "video" placement, counts as not watched and earns nothing.
    const bool watched = placement != event.values.end() && placement->second == "rewardedVideo" &&
                         state != event.values.end() && state->second == "COMPLETED";
    if (watched)
        AdsRewardFinished();
    else
        AdsForgetReward();
    MusicRestore();
}

void bannerLoaded(Config& config, const eng::AsyncEvent&) {
    svc::Ads& ads = *config.sdks.ads;
    config.bannerHeight = ads.googleBannerHeight();
    const eng::Platform* platform = config.rt().platform();
    // Runs without a platform window have no display to measure, so the width falls back to 0.
    const double displayWidth = platform ? platform->displayWidth() : 0;
    // Centres the banner across the display: with a display 1280 wide and a banner of 320, x is
    // 640 - 160 = 480.
    ads.googleMoveBanner(displayWidth / 2 - ads.googleBannerWidth() / 2, 10);
}

using AdAnswer = void (*)(Config&, const eng::AsyncEvent&);

// Maps the event type to its handler. Built once on first use; onAsync ignores a type that has no
// entry, so a new answer takes effect by being added here.
const std::unordered_map<std::string, AdAnswer>& adAnswers() {
    static const std::unordered_map<std::string, AdAnswer> table = {
        {"banner_load", bannerLoaded}, {"402", unityFinished}, {"919", rewardAndRestore},
        {"401", restoreMusic},         {"904", restoreMusic},  {"905", restoreMusic},
        {"916", restoreMusic},         {"917", restoreMusic},
    };
    return table;
}

template <class T>
void setVisible(bool visible) {
    // Touches each live instance of T in the current runtime, and does nothing when there are
    // none.
    eng::Runtime::current().with<T>([&](T& inst) { inst.visible = visible; });
}

}  // namespace

// ---------------------------------------------------------------- start-up

void Config::onCreate() {
    // Room starts, global keys and advertising answers must reach this object in whichever room is
    // showing.
    persistent = true;
    url = kGameUrl;
    // The runtime's generator is already seeded from the clock, or from --seed so that runs replay.
    sdks = svc::Sdks::desktop(&rt().debug());
    // The splash room start later uses Game without a null check, so it has to exist from here on.
    createSingletons();
    fillDigits();
    ini = kSettingsFile;
    setPlatformFlags();
    setConstants();
    musicLevelPrev = 0;
    bannerHeight = 0;
    setColours();
    Bookmarks(*this);
    performance = 0;
    showShadows = 1;
    defaultScheme = 0;
    createCrossPromo();
    // Has to follow fillDigits, setConstants and setColours: it hands over values they set, and a
    // later change to those fields would not be passed on.
    handOverDrawing();
}

// The drawing helpers keep the digit pictures and the stroke settings from here, read once.
void Config::handOverDrawing() {
    SetDigitGlyphs({d, dw});
    SetStrokeStyle({static_cast<double>(strokeWidth), fidelity, colorDarkerPink});
}

void Config::createSingletons() {
    CreateParticleSystem();
    rt().create<Camera>(0, 0);
    rt().create<Misc>(0, 0);
    rt().create<Game>(0, 0);
}

void Config::fillDigits() {
    rt().draw().setFont(0);
    // Keeps d and dw in step, so index i gives both the picture and the width of the same digit.
    // The art's sprite list must have at least as many entries as d.
    for (std::size_t i = 0; i < d.size(); ++i) {
        d[i] = SpriteNamed(art::kDigitSprites[i]);
        dw[i] = rt().sprites().info(d[i]).width;
    }
}

void Config::setPlatformFlags() {
    mobile = rt().platformInfo().mobile;
    browser = false;
    mobBrowser = false;
    // With browser fixed to false, desktop is simply the opposite of mobile, and touch below
    // equals mobile.
    desktop = !mobile && !browser;
    touch = mobile || mobBrowser;
    // A starting value; each room start asks the SDK again.
    steam = false;
}

void Config::setConstants() {
    mobileWidth = kTargetWidth;
    strokeWidth = 4;
    fidelity = 4;
}

void Config::setColours() {
    colorRed = kPaletteRed;
    colorRedLight = kPaletteRedLight;
    colorGreen = kPaletteGreen;
    colorGreenLight = kPaletteGreenLight;
    colorYellow = kPaletteYellow;
    colorBlueLight = kPaletteBlueLight;
    colorGoldLight = kPaletteGoldLight;
    colorDarkPink = kPaletteDarkPink;
    colorDarkerPink = kPaletteDarkerPink;
}

void Config::createCrossPromo() {
    CrossPromo* promo = rt().create<CrossPromo>(0, 0);
    promo->debug = 0;
    promo->reqCheck = PromoShouldShow;
    promo->game = "grimsow";
    promo->platform = PlatformString();
    promo->prRoom = RoomMain;
    promo->safeRoom = RoomGame;
    promo->iconScale = 0.5;
    promo->font = 0;
    promo->vHook = PromoHook::View;
    promo->hHook = PromoHook::View;
    promo->vPos = PromoAnchor::Middle;
    promo->hPos = PromoAnchor::Left;
    promo->vPad = 0;
    promo->hPad = 0;
    promo->pad = 5;
    promo->width = 480;
    promo->titleHeight = 48;
    promo->blockHeight = 128;
    promo->bgColor = eng::makeColor(244, 238, 215);
    promo->titleColor = eng::makeColor(203, 116, 94);
    promo->textColor = eng::makeColor(0, 170, 212);
    // Fired last, so that the event's handler finds all the settings above in place.
    promo->eventUser(3);
}

// ---------------------------------------------------------------- room start

void Config::onRoomStart() {
    steam = sdks.steam->initialised();
    AdsHideBanner();
    // A reward still pending from the previous room is dropped, so a late answer grants nothing in
    // this one.
    AdsForgetReward();
    if (rt().room() == RoomSplash) DefaultsInit();
    ScaleScreen(*this);
    switch (rt().room()) {
        case RoomSplash:
            splashRoomStart();
            break;
        case RoomMain:
            rt().create<MainScreenUI>(0, 0);
            break;
        case RoomEnd:
            // Entering the end room does not quit at once: the timer runs down from 5 and onAlarm
            // then ends the game.
            alarm[kEndTimer] = 5;
            break;
        default:
            break;
    }
}

void Config::splashRoomStart() {
    Game* game = Singleton<Game>(rt());
    // Relies on createSingletons having run; the pointer is used unchecked.
    game->mods = GameModsDefault();
    game->custom = GameModsCustom();
    StatsInit();
    RunesInit();
    ItemsInit();
    InventoryReportUnknownIds();
    FeaturesInit();
    AdsInit();
    // Comes after the loading above, so that statistics, items and unlocks are set up before the
    // main room is asked for.
    TransitionSplash(RoomMain);
}

void Config::onAlarm(int n) {
    if (n == 0 && !centered) {
        if (eng::Platform* platform = rt().platform()) platform->centerWindow();
        // Set even when there is no platform window, so the centring is tried once per launch.
        centered = 1;
    }
    if (n == kEndTimer) rt().endGame();
}

// ---------------------------------------------------------------- every frame

void Config::onStep() {
    handleGlobalKeys();
}

void Config::handleGlobalKeys() {
    const eng::Input& in = rt().input();
    if (in.keyPressed(eng::Key::Escape)) GameEscPressed();
    // Backspace acts as a second Escape.
    if (in.keyPressed(eng::Key::Backspace)) GameEscPressed();
    if (in.keyPressed(eng::Key::P)) GamePause();
    if (in.keyPressed(eng::Key::N)) {
        SoundToggle();
        // Read after the toggle, so the button shows the new state; the music key below works the
        // same way.
        ButtonsSetOn("btnSound", SoundOn());
    }
    if (in.keyPressed(eng::Key::M)) {
        SoundMusicToggle();
        ButtonsSetOn("btnMusic", SoundMusicOn());
    }
}

void Config::onEndStep() {
    focusPause();
    applyVsyncOnce();
    screenshotStep();
}

void Config::focusPause() {
    // Losing focus matters just while a run is being played in the game room; menus and other
    // rooms carry on.
    if (rt().input().hasFocus() || browser) return;
    if (!GameState(GameStateId::Running) || rt().room() != RoomGame) return;
    // The pause takes the state out of Running, so later frames without focus stop at the check
    // above instead of asking again.
    GamePause();
    rt().debug().write("PAUSE THE GAME");
}

// The settings are loaded by the first end step; later changes are applied by the settings screen.
void Config::applyVsyncOnce() {
    // screenReset marks the work as done, and the splash room is the one place where it happens.
    if (screenReset || rt().room() != RoomSplash) return;
    if (eng::Platform* platform = rt().platform(); platform && desktop)
        platform->setVsync(Cfg("cfgVsync").truthy());
    // Set also when nothing was applied, as on mobile or without a platform, so the step is not
    // retried.
    screenReset = 1;
}

// ---------------------------------------------------------------- screenshot

void Config::screenshotStep() {
    if (!screenshot) return;
    // A capture spans two end steps. The first prepares it, the frame is then drawn with the HUD
    // and logo added by onDrawEnd, and the next end step saves the result. Here surface is the
    // flag telling the two apart; the picture itself is held in shot_.
    if (!surface)
        screenshotBegin();
    else
        screenshotFinish();
}

void Config::screenshotBegin() {
    // Hidden before the captured frame is drawn, so that these do not appear in the shared
    // picture.
    setVisible<Button>(false);
    setVisible<ChatBubble>(false);
    setVisible<ShareButton>(false);
    surface = 1;
    fitShotToPort(rt().windowWidth(), rt().windowHeight());
}

void Config::screenshotFinish() {
    // Both flags drop before the saving starts, so a capture that fails to save still ends here
    // and is not repeated on the next frame.
    surface = 0;
    screenshot = 0;
    eng::Renderer& renderer = rt().renderer();
    // Drawing goes back to the screen before the surface is freed below; otherwise the frame
    // target would refer to a freed surface.
    renderer.setFrameTarget(eng::kScreen);
    const auto path = rt().files().resolveForWriting(kShotFile);
    std::string png;
    // Each step depends on the one before: without a writable path nothing is encoded, and a
    // failed encoding writes no file.
    const bool saved =
        path && renderer.encodeSurfacePng(shot_, png) && rt().files().writeText(kShotFile, png);
    renderer.freeSurface(shot_);
    // Drops the freed handle, so that shot_ does not keep naming a surface that is gone.
    shot_ = eng::kScreen;
    if (steam && path)
        sdks.steam->uploadScreenshot(path->string(), rt().windowWidth(), rt().windowHeight());
    else
        shareShot(saved && rt().files().exists(kShotFile));
    InfoBarShow("Thank you for sharing!", 60, this);
    setVisible<Button>(true);
}

void Config::shareShot(bool haveShot) {
    svc::ShareSheet& sheet = *sdks.share;
    sheet.prepare();
    // The resolved path is used unchecked, which holds because the caller passes true only after
    // seeing that the file exists. Without a picture the text and link are still shared.
    if (haveShot) sheet.addImage(rt().files().resolve(kShotFile)->string());
    sheet.addText("Playing Grimsow!");
    sheet.addLink(url);
    sheet.open();
    setVisible<ShareButton>(true);
}

// While a screenshot is captured the HUD goes into the world picture (the camera skips its overlay copy),
// and in the game room the logo too, in the view's bottom-left corner.
void Config::onDrawEnd() {
    // True just for the frame between screenshotBegin and screenshotFinish.
    if (!screenshot || !surface) return;
    DrawGUI(0);
    if (rt().room() != RoomGame) return;
    const eng::SpriteId logo = kSpriteLogoBannerZombies.id();
    if (logo == eng::kNoSprite) return;
    const eng::SpriteInfo& info = rt().sprites().info(logo);
    constexpr double scale = 0.7;
    const eng::View& view = rt().view();
    // The wanted centre of the scaled logo, leaving a margin of 32: a logo 200 wide is 140 when
    // scaled, so cx is view.x + 70 + 32.
    const double cx = view.x + info.width * scale / 2 + 32;
    const double cy = view.y + view.h - info.height * scale / 2 - 32;
    // Sprites are placed by their origin, so the centre is shifted by the scaled distance between
    // middle and origin. In the example above, with an origin at 0, x becomes 102 - 70 = 32 from
    // the view's left edge, and an origin in the middle needs no shift.
    rt().draw().sprite(logo, 0, cx - (info.width / 2.0 - info.xorigin) * scale,
                       cy - (info.height / 2.0 - info.yorigin) * scale, scale, scale);
}

// ---------------------------------------------------------------- advertising answers

void Config::onAsync(const eng::AsyncEvent& event) {
    // Other kinds of event are dropped before their type is looked up in the table.
    if (event.kind != eng::AsyncEvent::Kind::Platform) return;
    const auto& table = adAnswers();
    const auto found = table.find(event.type);
    if (found != table.end()) found->second(*this, event);
}
