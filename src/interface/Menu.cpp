#include "interface/Menu.hpp"

#include "engine/Runtime.hpp"
#include "shell/Settings.hpp"
#include "shell/Transition.hpp"

void Menu::onCreate() {
    if (rt().exists<RoomTransition>()) delay = 45;
}

// A hidden menu goes at once; the slide comes with the menu layouts.
void Menu::onStep() {
    if (hide) destroy();
}

void Menu::onDestroy() {
    for (eng::InstanceId item : items) {
        if (eng::Instance* inst = rt().find(item)) inst->destroy();
    }
    items.clear();
}

void MenuHide(Menu& menu) {
    menu.hide = 1;
    if (menu.prevMenuCall) menu.prevMenuCall(Value());
}

void MenuAddStatsItem(MenuStats& menu, const ValueMap& stats, const std::string& key, int compare) {
    MenuStatsItem* row = menu.rt().create<MenuStatsItem>(menu.x, menu.y);
    const auto found = stats.find(key);
    row->value = found == stats.end() ? Value(0) : found->second;
    row->label = Str(key);
    row->compared = compare;
    menu.items.push_back(row->id);
}
