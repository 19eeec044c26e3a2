#pragma once

#include <string>

#include "engine/Instance.hpp"
#include "fighters/Character.hpp"

// Builds the main screen when the main room starts: ground, logo, the dressed hero, the top bar and the
// main menu; stands where the menus built in its scope are created; the Enter key activates the selected
// buttons.
class MainScreenUI : public eng::Object<MainScreenUI> {
  public:
    int tiled = 0;
    std::string lastSlotSelected;  // the slot whose grid the outfit screen showed last; "" for none

    void onCreate() override;
    void onAlarm(int n) override;
    void onStep() override;
    void onDrawOverlay() override;

  private:
    void setUp();
};

// The game's logo standing on the ground of the main screen; the camera follows it on the main menu.
class MainScreenLogo : public eng::Object<MainScreenLogo, Character> {};

// Hides the menus and shows the main menu, the experience bar and the main statistics panel.
void MenuShowMainMenu();
