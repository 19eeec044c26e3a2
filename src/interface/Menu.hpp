#pragma once

#include <string>
#include <vector>

#include "engine/Instance.hpp"
#include "interface/Button.hpp"
#include "shell/Value.hpp"

// The container of every menu and side panel; owns the instances it lays out.
class Menu : public eng::Object<Menu> {
  public:
    Value ID = 0;
    std::vector<eng::InstanceId> items;
    int animation = 0;
    double width = 386;
    int valign = 2;
    int delay = 0;
    int hide = 0;
    int hideWithBack = 0;
    ScriptRef prevMenuCall;

    void onCreate() override;
    void onStep() override;
    void onDestroy() override;
};

// The end-of-run and mode statistics panels.
class MenuStats : public eng::Object<MenuStats, Menu> {
  public:
    std::string title = "Stats";
    int showTitle = 1;
};

// One row of a statistics panel.
class MenuStatsItem : public eng::Object<MenuStatsItem> {
  public:
    Value value = 0;
    std::string label;
    int compared = 0;
};

// The outfit screen's bottom menu.
class MenuOutfit : public eng::Object<MenuOutfit, Menu> {};

// Hides the menu and opens the screen its back key returns to.
void MenuHide(Menu& menu);
// Appends a row showing the map's value for the key.
void MenuAddStatsItem(MenuStats& menu, const ValueMap& stats, const std::string& key, int compare = 0);
