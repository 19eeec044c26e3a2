/*
 * Boots the game in a fresh runtime and lets the headless runner drive it. Booting makes the
 * runtime current, finishes the art, fills the hooks through which lower parts reach the menus,
 * HUD and fighters, registers the rooms and then starts the splash room, in that order. The
 * runner's start request does not enter a mode directly: it leaves a persistent helper that waits
 * for the room curtains to end and then starts the mode as a menu button would. The report reads
 * the Game and LevelControl singletons and the statistics maps.
 */
#include "flow/Boot.hpp"

#include "art/Art.hpp"
#include "core/Camera.hpp"
#include "core/Config.hpp"
#include "core/Enemies.hpp"
#include "core/Game.hpp"
#include "core/LevelData.hpp"
#include "core/Mods.hpp"
#include "core/Rooms.hpp"
#include "core/Settings.hpp"
#include "core/Singletons.hpp"
#include "core/Stats.hpp"
#include "core/Transition.hpp"
#include "fighters/ChatBubble.hpp"
#include "fighters/EnemyKinds.hpp"
#include "fighters/Npc.hpp"
#include "fighters/Player.hpp"
#include "fighters/Popups.hpp"
#include "flow/GameFlow.hpp"
#include "interface/Ads.hpp"
#include "interface/Button.hpp"
#include "interface/Hud.hpp"
#include "interface/Menu.hpp"
#include "interface/MenuSettings.hpp"
#include "interface/NPCButton.hpp"
#include "interface/NpcPanels.hpp"
#include "interface/ShopItem.hpp"
#include "items/Items.hpp"
#include "items/Unlocks.hpp"
#include "world/LevelControl.hpp"
#include "world/LevelObject.hpp"
#include "world/LevelObjectKinds.hpp"
#include "world/Tutorial.hpp"

namespace {

nlohmann::json valueJson(const Value& value) {
    // Text stays a JSON string; whatever is not text goes out as a number.
    if (value.isString()) return value.text();
    return value.number();
}

nlohmann::json mapJson(const ValueMap& map) {
    // A default json value is null, so starting from object() makes an empty map come out as {} in
    // the report.
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [key, value] : map)
        out[key] = valueJson(value);
    return out;
}

// A scripted start waits, as a player would, until no curtain runs (the splash curtain, too, hides the
// menu buttons), then presses the mode button.
class RunnerStart : public eng::Object<RunnerStart> {
  public:
    // Empty while onCreate runs, since the runner's start fills it just after create returns; read
    // it from the first step on.
    std::string preset;

    // The wait can span room changes, such as splash to main, which destroy instances that are not
    // persistent.
    void onCreate() override { persistent = true; }
    void onBeginStep() override {
        if (rt().exists<RoomTransition>() || rt().roomChangePending()) return;
        // The custom training's button plays the rules the player saved, not the preset's own.
        if (preset == "gsw_custom") {
            GameStartCustom();
        } else {
            GameStartMode(preset);
        }
        // Without this the next free frame would start the mode again.
        destroy();
    }
};

// Speakers that are not bodies: a button of the screen overlay, or a shop's item cell.
bool bubbleSpeakerOf(const eng::Instance& speaker, BubbleSpeaker& out) {
    // Doubles as the match result: true for a button, whose fields are then filled. A shop item is
    // tried after that and returns true with onScreen left false, so callers must test the return
    // value, not onScreen.
    out.onScreen = BubbleFieldsOf<Button>(speaker, out);
    return out.onScreen || BubbleFieldsOf<ShopItem>(speaker, out);
}

void announceUnlockText(const std::string& text) {
    PopUnlock(text);
}

}  // namespace

// The lower parts call up only through these hooks; each is given what a higher part does.
void GameRegisterHooks(eng::Runtime& rt) {
    GameFlowRegister(rt);
    SettingsRegisterSoundShown(rt, {.soundSlider = SettingsShowSoundLevel,
                                    .musicSlider = SettingsShowMusicLevel,
                                    .buttonsOn = ButtonsSetOn});
    TransitionRegister(rt, {.hideMenus = MenusHideAll, .showAd = AdsShow});
    CameraRegisterHud(rt, {.advance = HudAdvance, .drawOver = HudDrawOverCamera});
    StatsRegisterHeroMaxHp(rt, PlayerMaxHP);
    EnemiesRegisterRows(rt, EnemyCatalogueRow);
    UnlocksRegisterAnnouncer(rt, {.items = PopUnlocks, .text = announceUnlockText});
    LevelRegisterFloorRow(rt, LevelControlFloorRow);
    ChatBubbleRegister(rt, {.speakerOf = bubbleSpeakerOf, .panelTop = NPCButtonPanelTop});
    NpcRegisterPanels(
        rt, {.open = NpcOpenPanel, .closeReady = NpcCloseButtonReady, .closeSwipe = NpcShopCloseSwipe});
    FightersRegisterFloorHooks(rt, {.hardLanding = LevelMarkersHop,
                                    .heroInput = LevelObjectsTakeInput,
                                    .lessonInput = TutorialSendInput});
}

void GameBoot(eng::Runtime& rt) {
    art::Making art(rt.sprites(), rt.renderer().wantsPixels(), 0, GameArtShowing());
    GameBoot(rt, art);
}

void GameBoot(eng::Runtime& rt, art::Making& art) {
    // Code below here may ask for Runtime::current(), so the scope has to open before the first
    // call and last until the room has started.
    const eng::Runtime::Scope entered(rt);
    art.finish(rt.renderer(), rt.audio(), rt.fonts());
    // Hooks go in before the first room starts, because its handlers already use them, for
    // instance for transitions and run state.
    GameRegisterHooks(rt);
    RoomsRegister(rt);
    rt.startRoom(RoomSplash);
}

// The view is the target width of room pixels times its zoom, shown across the window's width.
art::Showing GameArtShowing() {
    // Window pixels per room pixel: a window 1280 wide showing a view of 640 room pixels would
    // give 2.
    return {.floorView = kDesktopWidth / (kTargetWidth * kRestZoom), .windowWidth = kDesktopWidth};
}

void GameRunnerHooks::start(eng::Runtime& rt, const std::string& preset) {
    // Game is created during boot, so its absence means there are no mods or rooms to start a mode
    // with; the request is logged and dropped.
    if (!Singleton<Game>(rt)) {
        rt.debug().write("Runner: the game has not booted, no mode to start (" + preset + ")");
        return;
    }
    rt.create<RunnerStart>(0, 0)->preset = preset;
}

bool GameRunnerHooks::knowsPreset(const std::string& preset) const {
    return GameModsKnown(preset);
}

void GameRunnerHooks::fillReport(eng::Runtime& rt, nlohmann::json& report) {
    const Game* game = Singleton<Game>(rt);
    if (!game) return;
    report["state"] = GameStateName(game->state);
    report["mode"] = game->mode;
    const LevelControl* control = Singleton<LevelControl>(rt);
    // Levels count from zero, so level 0 is reported as floor 1, and 0 is left to mean that no
    // level control exists.
    report["floor"] = control ? control->level + 1 : 0;
    report["heroHp"] = StatHudHp();
    report["run"] = mapJson(StatsRunMap());
    report["total"] = mapJson(StatsTotalMap());
    report["best"] = mapJson(StatsBestMap());
    report["items"] = itemList().size();
    report["enemies"] = EnemyIds().size();
}
