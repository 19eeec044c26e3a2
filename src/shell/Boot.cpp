#include "shell/Boot.hpp"

#include "art/Art.hpp"
#include "items/Enemies.hpp"
#include "items/Items.hpp"
#include "shell/Camera.hpp"
#include "shell/Config.hpp"
#include "shell/Game.hpp"
#include "shell/GameFlow.hpp"
#include "shell/Mods.hpp"
#include "shell/Rooms.hpp"
#include "shell/Singletons.hpp"
#include "shell/Stats.hpp"
#include "shell/Transition.hpp"
#include "world/LevelControl.hpp"

namespace {

nlohmann::json valueJson(const Value& value) {
    if (value.isString()) return value.text();
    return value.number();
}

nlohmann::json mapJson(const ValueMap& map) {
    // Starts as an object so that an empty map is reported as {} and not as null.
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [key, value] : map)
        out[key] = valueJson(value);
    return out;
}

// A scripted start waits, as a player would, until no curtain runs (the splash curtain, too, hides the
// menu buttons), then presses the mode button.
class RunnerStart : public eng::Object<RunnerStart> {
  public:
    std::string preset;

    // Persistent because the wait can span the change from the splash room to the menu.
    void onCreate() override { persistent = true; }
    void onBeginStep() override {
        if (rt().exists<RoomTransition>() || rt().roomChangePending()) return;
        // The custom training's button plays the rules the player saved, not the preset's own.
        if (preset == "gsw_custom") {
            GameStartCustom();
        } else {
            GameStartMode(preset);
        }
        // Goes after one press, or the mode would be started again on the next step.
        destroy();
    }
};

}  // namespace

void GameBoot(eng::Runtime& rt) {
    art::Making art(rt.sprites(), rt.renderer().wantsPixels(), 0, GameArtShowing());
    GameBoot(rt, art);
}

void GameBoot(eng::Runtime& rt, art::Making& art) {
    const eng::Runtime::Scope entered(rt);
    art.finish(rt.renderer(), rt.audio(), rt.fonts());
    RoomsRegister(rt);
    GameFlowRegister(rt);
    rt.startRoom(RoomSplash);
}

// The view is the target width of room pixels times its zoom, shown across the window's width.
art::Showing GameArtShowing() {
    return {.floorView = kDesktopWidth / (kTargetWidth * kRestZoom), .windowWidth = kDesktopWidth};
}

void GameRunnerHooks::start(eng::Runtime& rt, const std::string& preset) {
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
    report["floor"] = control ? control->level + 1 : 0;
    report["heroHp"] = StatHudHp();
    report["run"] = mapJson(StatsRunMap());
    report["total"] = mapJson(StatsTotalMap());
    report["best"] = mapJson(StatsBestMap());
    report["items"] = itemList().size();
    report["enemies"] = EnemyIds().size();
}
