#pragma once

#include "engine/Instance.hpp"
#include "fighters/Character.hpp"
#include "items/Inventory.hpp"

// Builds the main screen when the main room starts: ground, logo, the dressed hero, the top bar and the
// main menu; stands where the menus built in its scope are created; the Enter key activates the selected
// buttons.
class MainScreenUI : public eng::Object<MainScreenUI> {
  public:
    int tiled = 0;
    int lastSlotSelected = -1;

    void onCreate() override;
    void onAlarm(int n) override;
    void onStep() override;
    void onDraw() override;
    void onDrawOverlay() override;

  private:
    void setUp();
};

// The game's logo standing on the ground of the main screen; the camera follows it on the main menu.
class MainScreenLogo : public eng::Object<MainScreenLogo, Character> {};

// The dressed hero of the main screen, player 0 of `Game`. It stands in for the hero fighter's display
// copy until that type exists: a rig body that wears the saved outfit and never walks.
class MainScreenHero : public eng::Object<MainScreenHero, Character>, public HeroGear {
  public:
    void onCreate() override;
    void onDraw() override;
};

// Hides the menus and shows the main menu, the experience bar and the main statistics panel.
void MenuShowMainMenu();
