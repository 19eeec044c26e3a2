#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Value.hpp"

// A rule preset: the "m" keys of a run.
struct Mods {
    ValueMap values;
    // "mEnemySet": the enemy ids the spawner draws from. Empty optional is the preset's -1, the spawner's
    // own choice by floor and biome; an empty list is a set the player emptied.
    std::optional<std::vector<std::string>> enemySet;
};

Mods GameModsDefault();
// An unknown id gives the default preset.
Mods GameMods(std::string_view presetId);
// Whether the id names one of the presets (GameMods gives the default preset for any other).
bool GameModsKnown(std::string_view presetId);
// "gsw_custom" merged with its file; its enemy set is always a list.
Mods GameModsCustom();

// The running preset, `Game`'s `mods` (a default preset while no Game exists). A key the preset lacks reads
// as 0; ModHas tells the two apart.
const Mods& ModsRunning();
Value Mod(std::string_view key);
Value Mod(const Mods& mods, std::string_view key);
bool ModHas(const Mods& mods, std::string_view key);
// The range a custom-mode file holds a number key to (a whole one is rounded first); nullptr for a key
// without one.
struct ModRange {
    double lo, hi;
    bool whole;
};
const ModRange* ModKeyRange(std::string_view key);
// Stores the value; save writes the preset to its custom-mode file at once.
void ModSet(Mods& mods, std::string_view key, Value value, bool save = false);
void ModSetEnemySet(Mods& mods, std::vector<std::string> enemySet, bool save = false);

// "mods_" + "mId" + ".ini".
std::string CustomModsFile(const Mods& mods);
void GameModSave(const Mods& mods);
// Merges the preset's custom-mode file into it; the file is outside input, see Mods.cpp.
Mods& GameModLoad(Mods& mods);
