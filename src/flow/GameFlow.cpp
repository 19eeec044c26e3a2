#include "flow/GameFlow.hpp"

#include <vector>

#include "core/Config.hpp"
#include "core/Game.hpp"
#include "core/MathHelpers.hpp"
#include "core/Misc.hpp"
#include "core/Named.hpp"
#include "core/Rooms.hpp"
#include "core/Singletons.hpp"
#include "core/Stats.hpp"
#include "core/Transition.hpp"
#include "engine/Platform.hpp"
#include "engine/Runtime.hpp"
#include "fighters/Effects.hpp"
#include "fighters/HeroLanding.hpp"
#include "fighters/Player.hpp"
#include "fighters/PlayerFighter.hpp"
#include "fighters/Shadows.hpp"
#include "fighters/Vehicle.hpp"
#include "fighters/Weapon.hpp"
#include "fighters/WeaponTrail.hpp"
#include "interface/Ads.hpp"
#include "interface/Button.hpp"
#include "interface/MainScreenUI.hpp"
#include "interface/Menu.hpp"
#include "interface/MenuScore.hpp"
#include "interface/ShareButton.hpp"
#include "items/Unlocks.hpp"
#include "world/LevelControl.hpp"

namespace {

const NamedSound kSoundRunEnd{"snd_run_end"};

// Panels are built off-screen and slide in from there.
constexpr double kRightOfView = 512;
constexpr double kLeftOfView = 999;
// A trail told to stop at the run's end lingers a little, then fades at once.
constexpr int kTrailEndFrames = 30;
constexpr int kTrailExpire = 1;

const std::vector<std::string> kPauseLines{"This feels weird..", "Awkward pause!", "Time to rest!"};
const std::vector<std::string> kResumeLines{"Back in action!", "Woooo!", "Free again!", "Aw, my joints...",
                                            "Let it go!#Let it gooo!"};

// A box the player closes before the game goes on; the debug output keeps the text for runs without one.
void showMessage(eng::Runtime& rt, const std::string& text) {
    rt.debug().write(text);
    if (eng::Platform* platform = rt.platform()) platform->showMessage(text);
}

Button* menuButton(Menu& menu, const std::string& id, int icon, const std::string& text) {
    Button* button = MenuAddButton(menu, text, icon);
    button->ID = id;
    return button;
}

// Panels are laid out in menu units, not world coordinates: in the game room the camera is far from the
// origin, and a panel placed by the world view would slide in from there.
ShareButton* shareButton(int reward) {
    const eng::View view = MenuView();
    ShareButton* share = eng::Runtime::current().create<ShareButton>(view.x - kLeftOfView, view.y + view.h);
    share->reward = reward;
    return share;
}

void showPauseMenu() {
    Menu* menu = MenuCreateBottom();
    menuButton(*menu, "btnResume", 0, "resume");
    menuButton(*menu, "btnBack", 2, "EXIT");
    if (OnPhone()) shareButton(0);
}

void hideMenus() {
    eng::Runtime& rt = eng::Runtime::current();
    rt.with<ShareButton>([](ShareButton& share) { share.hide = 1; });
    rt.with<MenuScore>([](MenuScore& score) { score.hide = 1; });
    MenusHideAll(rt);
}

void everyPlayerSays(const std::vector<std::string>& lines) {
    for (Player& player : eng::Runtime::current().each<Player>())
        Chat(player, RandFromList(lines));
}

void enterPaused() {
    eng::Runtime::current().with<Weapon>([](Weapon& weapon) { weapon.shake = 0; });
    everyPlayerSays(kPauseLines);
    showPauseMenu();
    AdsShowBanner();
}

// The main screen's only ways on are its menus, and the pause there opens over them: a resume that hid them
// all would leave the player nowhere to go, so the main menu comes back with it.
bool mainScreenBuilt() {
    eng::Runtime& rt = eng::Runtime::current();
    const MainScreenUI* screen = rt.first<MainScreenUI>();
    return rt.room() == RoomMain && screen && screen->tiled;
}

void enterRunning() {
    AdsHideBanner();
    const bool resuming = GamePaused();
    if (resuming) everyPlayerSays(kResumeLines);
    hideMenus();
    if (resuming && mainScreenBuilt()) MenuShowMainMenu();
}

// Runs before the state is set, so entering "running" still sees a pause it ends.
void enterState(GameStateId state) {
    if (state == GameStateId::Paused) enterPaused();
    if (state == GameStateId::Running) enterRunning();
}

void stopPlayers() {
    eng::Runtime& rt = eng::Runtime::current();
    for (Player& player : rt.each<Player>()) {
        player.hSpeed = 0;
        player.state = CharacterState::Idle;
        if (Weapon* weapon = rt.find<Weapon>(player.weapon)) weapon->state = WeaponState::Idle;
    }
}

// A chain a hero is still striking when the run ends was earned in the run: it counts now, before the
// statistics are written, rather than lapsing into the finished run's records a moment later.
void settleCombos() {
    for (PlayerFighter& hero : eng::Runtime::current().each<PlayerFighter>())
        PlayerComboSet(hero.id);
}

void holdCharacters() {
    for (Character& body : eng::Runtime::current().each<Character>()) {
        if (!body.dead) body.state = CharacterState::Hold;
        body.flashTimes = 0;
        body.imageBlend = body.blendColor;
        body.selfDestruct = 0;
    }
}

void holdVehicles() {
    for (Vehicle& vehicle : eng::Runtime::current().each<Vehicle>()) {
        if (!vehicle.dead) vehicle.state = CharacterState::Hold;
        VehicleReleaseSound(vehicle);
    }
}

void endWeaponTrails() {
    eng::Runtime& rt = eng::Runtime::current();
    WeaponTrailEndAll(rt);
    for (WeaponTrail& trail : rt.each<WeaponTrail>()) {
        trail.trackEnd = kTrailEndFrames;
        trail.expire = kTrailExpire;
    }
}

void writeRunStatistics() {
    const bool autosave = Mod("mAutosave").truthy();
    if (autosave) StatsWriteTotal();
    const Value saveFile = Mod("mSaveFile");
    if (!(saveFile == Value(0))) StatsWriteBest(saveFile);
    if (autosave) RunStatsDelete();
}

// The plate is drawn in the world and follows the camera itself.
void showScorePlate() {
    const eng::View& view = eng::Runtime::current().view();
    MenuScore* score = eng::Runtime::current().create<MenuScore>(view.x + view.w / 2, view.y + view.h / 2);
    const double kills = StatRun("enemiesKilled").number();
    score->number = StatRun("enemiesKilled").text();
    score->best = kills >= StatBest("enemiesKilled").number() ? 1 : 0;
}

void showRunStatistics() {
    const eng::View view = MenuView();
    MenuStats* panel = eng::Runtime::current().create<MenuStats>(view.x + view.w + kRightOfView, view.y);
    panel->width = 386;
    panel->valign = 0;
    panel->animation = 1;
    panel->rowAlpha = 1;
    const ValueMap& run = StatsRunMap();
    MenuAddStatsItem(*panel, run, "timePlayed");
    for (const char* key :
         {"enemiesKilled", "dmgDealt", "coinsCollected", "combo", "meleeKills", "rangedKills"})
        MenuAddStatsItem(*panel, run, key, 1);
}

void showRunEndMenu() {
    Menu* menu = MenuCreateBottom();
    if (OnPhone()) shareButton(StatRun("enemiesKilled").number() >= 10 ? 1 : 0);
    menuButton(*menu, "btnRestart", 1, "RESTART");
    if (OnPhone() && Mod("mReviveEnabled").truthy()) {
        Button* revive = menuButton(*menu, "btnRevive", 18, "REVIVE");
        if (PlayerCanBeRevived(Singleton<Game>()->player[0]))
            revive->bounce = 1;
        else
            revive->bg = 2;
    }
    menuButton(*menu, "btnBack", 2, "LEAVE");
}

LevelControl* createLevelControl(eng::Runtime& rt) {
    LevelControl* control = rt.create<LevelControl>(0, 0);
    control->groundLayer = 1;
    control->endless = 1;
    control->singleFloor = 1;
    return control;
}

}  // namespace

// ---------------------------------------------------------------- Game

void Game::onCreate() {
    persistent = true;
    rt().create<Shadows>(0, 0);
}

void Game::onRoomStart() {
    if (rt().room() == RoomMain) mainRoomStart();
    if (rt().room() == RoomGame) gameRoomStart();
}

void Game::mainRoomStart() {
    playerCount = 1;
    GameSetState(GameStateId::Running);
    StatUpdateStrings();
}

void Game::gameRoomStart() {
    RunStatsLoad(Mod("mLoadStats").truthy());
    ItemsCheckUnlocks();
    rt().debug().write("START ROOM GAME MODE: " + mode + " BIOME: " + Mod("mBiome").text());
    state = GameStateId::Running;
    if (mode == kModeGeneral)
        startGeneral();
    else if (mode == kModeZombieSurvival)
        startSurvival();
    else
        showMessage(rt(), "INVALID GAME MODE");
    StatUpdateStrings();
}

void Game::startGeneral() {
    kills = 1;
    playerCount = Mod("mPlayerCount").integer();
    coinDrops = 0;
    LevelControl* control = createLevelControl(rt());
    control->enemySet = mods.enemySet;
    control->maxLevels = Mod("mMaxLevels").integer();
    LevelControlSetup(*control);
}

void Game::startSurvival() {
    kills = 1;
    coinDrops = 1;
    playerCount = Mod("mPlayerCount").integer();
    LevelControl* control = createLevelControl(rt());
    control->startLevel = StatRun("currentLevel").integer();
    control->maxLevels = 999;
    LevelControlSetup(*control);
}

// The room change then destroys every other instance that is not persistent.
void Game::onRoomEnd() {
    for (Vehicle& plane : rt().each<Vehicle>())
        VehicleReleaseSound(plane);
    freePlayerRecords();
    freeFloorRecords();
    for (Character& body : rt().each<Character>())
        body.destroy();
}

void Game::freePlayerRecords() {
    for (Player& hero : rt().each<Player>()) {
        rt().debug().write("DESTROY PLAYER OBJECT");
        hero.inventory.clear();
        hero.buffs.clear();
    }
}

void Game::freeFloorRecords() {
    LevelControl* control = Singleton<LevelControl>(rt());
    if (!control) return;
    control->current = nullptr;
    control->levels.clear();
}

// ---------------------------------------------------------------- the run's flow

namespace {

void endRun(GameStateId state) {
    Singleton<Game>()->state = state;
    stopPlayers();
    PlaySoundAtGain(kSoundRunEnd, 0.7);
    holdCharacters();
    holdVehicles();
    endWeaponTrails();
    settleCombos();
    writeRunStatistics();
    ItemsCheckUnlocks();
    FeatureCheckUnlocks();
    showScorePlate();
    showRunStatistics();
    showRunEndMenu();
    AdsShowBanner();
}

void escPressed() {
    eng::Runtime& rt = eng::Runtime::current();
    AdsHideBanner();
    for (Menu& menu : rt.each<Menu>()) {
        if (menu.hideWithBack && !menu.hide) {
            MenuHide(menu);
            return;
        }
    }
    if (rt.room() == RoomGame) {
        if (GamePaused() || GameEnded()) {
            GameClearRunStats();
            TransitionToRoom(RoomMain);
        } else if (GameRunning()) {
            GamePause();
        }
    } else if (rt.room() == RoomMain) {
        if (rt.exists<MenuOutfit>())
            MenuShowMainMenu();
        else
            TransitionToRoom(RoomEnd);
    }
}

}  // namespace

void GameFlowRegister(eng::Runtime& rt) {
    GameRegisterRunFlow(rt, {.enterState = enterState, .endRun = endRun, .escPressed = escPressed});
}
