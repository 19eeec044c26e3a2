/*
 * Builds the game-mode and training menus and the statistics panel that goes with a mode. Opening
 * a menu first hides the ones that exist, then creates a bottom row whose buttons hold scripts
 * leading onward or back. A mode button's value is its preset id, and the same id picks the save
 * file read for its floor badge and its statistics.
 */
#include "interface/MenuModes.hpp"

#include <string>

#include "core/Config.hpp"
#include "core/Game.hpp"
#include "core/Named.hpp"
#include "core/Singletons.hpp"
#include "core/Stats.hpp"
#include "engine/Runtime.hpp"
#include "interface/ButtonActivated.hpp"
#include "interface/MainScreenUI.hpp"
#include "interface/Menu.hpp"
#include "interface/MenuSettings.hpp"
#include "items/Unlocks.hpp"

namespace {

constexpr double kRightOfView = 512;
constexpr double kPanelWidth = 424;

// The BACK button sets its own callback, so a caller must give the same function here and there
// for the key and the button to agree.
Menu* backClosableMenu(void (*previous)()) {
    Menu* menu = MenuCreateBottom();
    menu->hideWithBack = 1;
    menu->prevMenuCall = ScriptOf(previous);
    return menu;
}

void lockWhile(Button& button, const char* feature, const char* message) {
    button.locked = FeatureIsLocked(feature);
    button.lockedMsg = message;
}

// The floor the preset's saved run stands on, shown one-based; nothing without a saved run.
void savedFloorBadge(Button& button, const std::string& presetId) {
    const double floor = StatFromFile(SaveFileMod(presetId), "saved", "currentLevel");
    // The stored number is tested before one is added: 0 leaves the button without a bubble, while
    // 3 shows as 4.
    if (!RealEqual(floor, 0)) button.bubble = Value(floor + 1).text();
}

Button* modeButton(Menu& menu, const char* text, int icon, const char* presetId) {
    Button* button = MenuAddButton(menu, text, icon);
    button->callback = ScriptOf(GameStartMode);
    button->value = presetId;
    button->selectBefore = 1;
    button->onSelect = ScriptOf(MenuShowStats);
    savedFloorBadge(*button, presetId);
    return button;
}

// The portrait is a frame of the boss sheet, because iconSet is changed here. Both boss buttons
// share one ID and are told apart by value.
Button* bossButton(Menu& menu, const char* text, int portrait, const char* bossId) {
    Button* button = MenuAddButton(menu, text, portrait);
    button->ID = "btnBossFight";
    button->value = bossId;
    button->iconSet = SpriteNamed("sprite_boss_portraits");
    return button;
}

bool steamRuns() {
    const Config* config = Singleton<Config>();
    return config && config->steam;
}

std::string statsTitle(std::string_view presetId) {
    if (presetId == "gsw_survival_1hp") return "Sudden Death Stats";
    if (presetId == "gsw_survival_coop") return "Coop Stats";
    return "Survival Stats";
}

}  // namespace

void MenuShowGameModes() {
    // Hiding marks the menus that exist at this moment, so it must come before the new one is
    // created; afterwards it would send that one away too.
    MenusHideAll(eng::Runtime::current());
    Menu* menu = backClosableMenu(MenuShowMainMenu);
    Button* survival = modeButton(*menu, "SURVIVAL", 0, "gsw_survival");
    Button* suddenDeath = modeButton(*menu, "SUDDEN DEATH", 28, "gsw_survival_1hp");
    lockWhile(*suddenDeath, "modeSuddenDeath", "Kill 50 enemies#in one run to unlock!");
    if (steamRuns()) modeButton(*menu, "COOP", 0, "gsw_survival_coop");
    MenuAddButton(*menu, "TRAINING", 7)->callback = ScriptOf(MenuShowBossMenu);
    MenuAddButton(*menu, "BACK", 2)->callback = ScriptOf(MenuShowMainMenu);
    // Comes last, when the button already has its callback, value and select script.
    ButtonActivated(*survival);
}

void MenuShowBossMenu() {
    MenusHideAll(eng::Runtime::current());
    Menu* menu = backClosableMenu(MenuShowGameModes);
    Button* tutorial = MenuAddButton(*menu, "TUTORIAL", 29);
    tutorial->callback = ScriptOf(GameStartMode);
    tutorial->value = "gsw_tutorial";
    lockWhile(*tutorial, "featTutorial", "Try out tutorial in-game first!");
    lockWhile(*bossButton(*menu, "STOMPER", 0, "bossStomper"), "trainingStomper", "Beat STOMPER to unlock");
    lockWhile(*bossButton(*menu, "PUMPKIN", 1, "bossPumpkin"), "trainingPumpkin", "Beat PUMPKIN to unlock");
    if (!OnPhone()) MenuAddButton(*menu, "CUSTOM", 15)->callback = ScriptOf(MenuShowCustomTrainingMenu);
    MenuAddButton(*menu, "BACK", 2)->callback = ScriptOf(MenuShowGameModes);
}

// Old panels slide out while the new one slides in, so several can exist for a while. The new one
// starts 512 right of the view and, being 424 wide, travels 936 to its place.
void MenuShowStats(std::string_view presetId) {
    eng::Runtime::current().with<MenuStats>([](MenuStats& panel) { panel.hide = 1; });
    const eng::View view = MenuView();
    MenuStats* panel = eng::Runtime::current().create<MenuStats>(view.x + view.w + kRightOfView, view.y);
    panel->width = kPanelWidth;
    panel->animation = 1;
    panel->valign = 0;
    panel->title = statsTitle(presetId);
    const ModeStatsMap stats = StatsLoadModeStats(SaveFileMod(presetId));
    // Kills appear twice: the best run's from stats.best here, then the sum from stats.total
    // below. No row is compared, so none shows a star.
    MenuAddStatsItem(*panel, stats.best, "enemiesKilled", 0, "Best Score");
    for (const char* key : {"timePlayed", "enemiesKilled", "coinsCollected", "meleeKills", "rangedKills"})
        MenuAddStatsItem(*panel, stats.total, key);
}
