#include "interface/MenuSettings.hpp"

#include "engine/Runtime.hpp"
#include "interface/MainScreen.hpp"
#include "interface/MenuModes.hpp"
#include "interface/Outfit.hpp"
#include "shell/Config.hpp"
#include "shell/Game.hpp"
#include "shell/Settings.hpp"
#include "shell/Singletons.hpp"

namespace {

constexpr double kOffView = 512;

template <class Panel>
Panel* shownPanel() {
    for (Panel& panel : eng::Runtime::current().each<Panel>()) {
        if (!panel.hide) return &panel;
    }
    return nullptr;
}

void hideAllButStatistics() {
    eng::Runtime::current().with<Menu>([](Menu& menu) {
        if (!dynamic_cast<MenuStats*>(&menu)) menu.hide = 1;
    });
}

void sidePanel(Menu& panel, double width, int animation) {
    panel.width = width;
    panel.padd = 0;
    panel.valign = 0;
    panel.animation = animation;
    panel.hideWithBack = 1;
}

void buildSettingsPanel() {
    const eng::View view = MenuView();
    MenuSettings* panel = eng::Runtime::current().create<MenuSettings>(view.x - kOffView, view.y);
    sidePanel(*panel, 512, 2);
    panel->prevMenuCall = ScriptOf(MenuShowMainMenu);
}

void buildCustomTraining() {
    Menu* row = MenuCreateBottom();
    row->hideWithBack = 1;
    row->prevMenuCall = ScriptOf(MenuShowBossMenu);
    MenuAddButton(*row, "START", 0)->callback = ScriptOf(GameStartCustom);
    MenuAddButton(*row, "BACK", 2)->callback = ScriptOf(MenuShowBossMenu);
    const eng::View view = MenuView();
    MenuCustomTraining* panel =
        eng::Runtime::current().create<MenuCustomTraining>(view.x + view.w + kOffView, view.y);
    sidePanel(*panel, 664, 1);
    panel->scrollable = 1;
    panel->prevMenuCall = ScriptOf(MenuShowBossMenu);
}

}  // namespace

void SettingsUpdate() {
    Config* config = Singleton<Config>();
    if (config == nullptr) return;
    const bool performance = Cfg("cfgPerformance").truthy();
    config->performance = performance ? 1 : 0;
    config->showShadows = performance ? 0 : 1;
}

void MenuShowSettingsMenu() {
    if (MenuSettings* shown = shownPanel<MenuSettings>()) {
        shown->hide = 1;
        MenuShowMainMenu();
        return;
    }
    ItemSelectHideAll();
    hideAllButStatistics();
    if (MenuSettings* hiding = eng::Runtime::current().first<MenuSettings>())
        hiding->hide = 0;
    else
        buildSettingsPanel();
}

void MenuShowCustomTrainingMenu() {
    if (MenuCustomTraining* shown = shownPanel<MenuCustomTraining>()) {
        shown->hide = 1;
        MenuShowBossMenu();
        return;
    }
    ItemSelectHideAll();
    eng::Runtime::current().with<MenuCustomTraining>([](MenuCustomTraining& panel) { panel.destroy(); });
    hideAllButStatistics();
    buildCustomTraining();
}
