#pragma once

#include <string>

#include "interface/Menu.hpp"

class Widget;

// The settings side panel, sliding in from the left: the volumes, screen shake, blood, performance, the
// camera's height and, off phones, full screen and vertical sync. Every change is applied and saved at once.
class MenuSettings : public eng::Object<MenuSettings, Menu> {
  public:
    std::string bottomStr;  // the free memory, on Android

    void onCreate() override;
    void onEndStep() override;
    void onDrawOverlay() override;
};

// The custom-training side panel, sliding in from the right; scrolls. Every change is written to the
// custom preset and its file at once.
class MenuCustomTraining : public eng::Object<MenuCustomTraining, Menu> {
  public:
    void onEndStep() override;
    void onDrawOverlay() override;
};

// The settings toggle: opens the settings panel, or closes it and rebuilds the main menu.
void MenuShowSettingsMenu();
// The CUSTOM button: the START and BACK row and the custom-training panel, or back to the training menu.
void MenuShowCustomTrainingMenu();

// The callbacks of the settings widgets and of the custom-training widgets.
void WidgetValueChanged(Widget& widget);
void ModWidgetValueChanged(Widget& widget);

// The sound and music switches move the volume sliders of a shown settings panel (level 0 to 1).
void SettingsShowSoundLevel(double level);
void SettingsShowMusicLevel(double level);
