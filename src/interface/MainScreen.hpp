#pragma once

#include "engine/Instance.hpp"

// Builds the main screen when the main room starts.
class MainScreenUI : public eng::Object<MainScreenUI> {
  public:
    int tiled = 0;
    int lastSlotSelected = -1;

    void onCreate() override;
    void onAlarm(int n) override;
};

// Hides the menus and shows the main menu.
void MenuShowMainMenu();
