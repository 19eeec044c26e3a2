#pragma once

#include <string>
#include <string_view>

#include "core/Value.hpp"
#include "engine/Files.hpp"

namespace eng {
class Runtime;
}

// The settings-and-progress file: settings, all-time statistics, outfits, unlocks and the stash.
inline constexpr const char* kSettingsFile = "mud.ini";
// Where a damaged settings file is kept when it is found damaged as it is read.
inline constexpr const char* kSettingsDamagedCopy = "mud.ini.damaged";
// The game's own INI files (the settings file and the saves), each read once and held in the runtime from
// one save to the next, so a save costs what it writes; a file changed on disk behind the game is read
// again before it is used.
eng::Ini& HeldIni(std::string_view name);
eng::Ini& SettingsIni();
bool SettingsIniSave(eng::Ini& ini);

// The player's settings ("cfg" keys). A key the map lacks reads as 0; CfgHas tells the two apart.
Value Cfg(std::string_view key);
void Cfg(std::string_view key, Value value);  // in memory only
bool CfgHas(std::string_view key);
// Stores the value; save == 1 writes every setting to the file at once.
void CfgSet(std::string_view key, Value value, int save = 0);
void CfgSave();
void IniSaveSettings();
void CfgLoad();
const ValueMap& CfgMap();

// The gameplay defaults; a key the map lacks reads as 0.
Value Default(std::string_view key);
bool DefaultHas(std::string_view key);
void DefaultsInit();

// Display texts: enemy names and statistic titles.
void StringsInit();
std::string Str(std::string_view key);
void StrSet(std::string_view key, std::string text);

// The music and sound sliders of the settings screen, level 0 to 1.
void ChangeMusicLevel(double level);
void ChangeSoundLevel(double level);

// Applies the blood and performance settings to the running game: the blood particles' look, the dust
// bursts, `performance` and `showShadows` of Config.
void SettingsUpdate();

// What the screen shows of a sound or music level changed by a switch or a slider: the settings panel's
// sliders follow it (level 0 to 1) and the sound and music buttons take their on state. The interface
// registers them at boot; a game without them only keeps the levels.
struct SoundLevelShown {
    void (*soundSlider)(double level) = nullptr;
    void (*musicSlider)(double level) = nullptr;
    void (*buttonsOn)(std::string_view buttonId, bool on) = nullptr;
};
void SettingsRegisterSoundShown(eng::Runtime& rt, const SoundLevelShown& shown);
const SoundLevelShown& SettingsSoundShown();
