/*
 * Puts the top bar, the bottom menu and the statistics panel on the main screen. Alarm 0 does the
 * setup once, guarded by tiled: it loads the inventory, places three buttons and calls
 * MenuShowMainMenu. That function hides the old menus, records the experience total and builds a
 * new bottom menu, adding a statistics panel only if none is still shown.
 */
#include "interface/MainScreen.hpp"

#include "engine/Runtime.hpp"
#include "interface/Button.hpp"
#include "interface/Menu.hpp"
#include "shell/Camera.hpp"
#include "shell/Config.hpp"
#include "shell/Misc.hpp"
#include "shell/Settings.hpp"
#include "shell/Singletons.hpp"
#include "shell/Stats.hpp"

namespace {

constexpr const char* kMainStats = "MAIN_STATS";

eng::Runtime& runtime() {
    return eng::Runtime::current();
}

Button* topBarButton(double x, const char* id, int icon, bool on) {
    const eng::View& view = runtime().view();
    Button* button = runtime().create<Button>(view.x + x, view.y + 64);
    button->ID = id;
    button->icon = icon;
    button->on = on ? 1 : 0;
    button->bg = -1;
    return button;
}

Button* menuButton(Menu& menu, const char* id, int icon, const char* text) {
    Button* button = runtime().create<Button>(menu.x, menu.y);
    button->ID = id;
    button->icon = icon;
    button->on = 1;
    button->text = text;
    // The menu holds instance ids, not pointers, in the order the buttons were made.
    menu.items.push_back(button->id);
    return button;
}

// Hides every menu but a shown main statistics panel; tells whether that panel is shown.
bool hideMenusButMainStats() {
    bool statsShown = false;
    runtime().with<Menu>([&](Menu& menu) {
        if (menu.ID == Value(kMainStats) && !menu.hide)
            statsShown = true;
        else
            menu.hide = 1;
    });
    return statsShown;
}

// The experience bar starts from the last visit's total; the next visit starts from this one.
void recordExperience() {
    CfgSet("cfgLastXp", StatTotal("statXp"), 1);
}

bool offerRating() {
    const Config* config = Singleton<Config>();
    // The limit is exclusive: 100 kills do not bring the offer, 101 do. Without a Config the
    // answer is false.
    return config && config->mobile && StatTotal("enemiesKilled").number() > 100 &&
           !Cfg("cfgRateButtonClicked").truthy();
}

void showMainMenu() {
    const eng::View& view = runtime().view();
    Menu* menu = runtime().create<Menu>(view.x + view.w / 2, view.y + view.h + 128);
    Button* start = menuButton(*menu, "btnNone", 0, "START GAME");
    start->selected = 1;
    start->bounce = 1;
    menuButton(*menu, "btnItemSelectMenu", 16, "OUTFITS")->selectable = 1;
    menuButton(*menu, "btnTwitter", 14, "@KESTRUNE");
    menuButton(*menu, "btnEmail", 19, "FEEDBACK");
    if (offerRating()) menuButton(*menu, "btnRate", 21, "RATE!")->bounce = 1;
}

void showMainStats() {
    const eng::View& view = runtime().view();
    // Starts 512 beyond the right edge of the view, more than its own width of 424, so it is
    // created out of sight.
    MenuStats* panel = runtime().create<MenuStats>(view.x + view.w + 512, view.y);
    panel->ID = kMainStats;
    panel->width = 424;
    panel->animation = 1;
    panel->valign = 0;
    const ValueMap& total = StatsTotalMap();
    for (const char* key : {"timePlayed", "statXp", "enemiesKilled", "dmgDealt", "coinsCollected"})
        MenuAddStatsItem(*panel, total, key);
    // The combo is read from the best values, not the totals; the list of totals is split in two
    // to keep this row between them.
    MenuAddStatsItem(*panel, StatsBestMap(), "combo");
    for (const char* key : {"meleeKills", "rangedKills"})
        MenuAddStatsItem(*panel, total, key);
}

}  // namespace

void MainScreenUI::onCreate() {
    ScaleScreen(*this);
}

void MainScreenUI::onAlarm(int n) {
    if (n != 0 || tiled) return;
    tiled = 1;
    InventoryLoad();
    topBarButton(84, "btnSettings", 22, false);
    topBarButton(184, "btnSound", 6, SoundOn());
    topBarButton(276, "btnMusic", 5, SoundMusicOn());
    MenuShowMainMenu();
}

void MenuShowMainMenu() {
    // Must run before showMainMenu, or the new menu would be hidden with the old ones.
    const bool statsShown = hideMenusButMainStats();
    recordExperience();
    showMainMenu();
    if (!statsShown) showMainStats();
}
