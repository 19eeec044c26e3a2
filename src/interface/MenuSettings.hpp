#pragma once

#include "interface/Menu.hpp"

// Applies the blood and performance settings.
void SettingsUpdate();

// The settings side panel. For now it slides in and out empty; its widgets come with the settings screen.
class MenuSettings : public eng::Object<MenuSettings, Menu> {};

// The custom-training side panel. For now it slides in and out empty; its widgets come with the screen.
class MenuCustomTraining : public eng::Object<MenuCustomTraining, Menu> {};

// The settings toggle: opens the settings panel, or closes it and rebuilds the main menu.
void MenuShowSettingsMenu();
// The CUSTOM button: the START and BACK row and the custom-training panel, or back to the training menu.
void MenuShowCustomTrainingMenu();
