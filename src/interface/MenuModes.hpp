#pragma once

#include <string_view>

// The game-mode menu: the survival presets, each with its statistics panel and saved floor, and TRAINING.
void MenuShowGameModes();
// The training menu: the tutorial, the two boss fights and, off phones, the custom training game.
void MenuShowBossMenu();
// The statistics panel of one survival preset; the on-select script of the mode buttons.
void MenuShowStats(std::string_view presetId);
