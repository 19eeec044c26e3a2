/*
 * Holds the settings, the gameplay defaults and the display texts as three keyed maps in the
 * runtime, and moves the settings to and from the settings file. DefaultsInit is the entry point:
 * it fills the defaults, loads the file over them and then prepares sound, texts and enemies, in
 * an order the later steps depend on. Cfg reads and writes memory only; CfgSave writes the whole
 * settings map. The two slider functions store a level, save it and refresh their button.
 */
#include "shell/Settings.hpp"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/Files.hpp"
#include "engine/Platform.hpp"
#include "engine/Runtime.hpp"
#include "interface/Button.hpp"
#include "interface/MenuSettings.hpp"
#include "items/Enemies.hpp"
#include "shell/Misc.hpp"
#include "shell/Named.hpp"

namespace {

// The settings, their defaults and the strings, kept in the game's runtime.
struct SettingsMaps {
    ValueMap cfg;
    ValueMap defaults;
    ValueMap strings;
};

SettingsMaps& maps() {
    return eng::Runtime::current().gameData<SettingsMaps>();
}

constexpr int kMusicPriority = 10;
constexpr int kMusicSliderFadeFrames = 2;  // 30 milliseconds

Value Lookup(const ValueMap& map, std::string_view key) {
    const auto it = map.find(key);
    return it == map.end() ? Value() : it->second;
}

void FillDefaults() {
    maps().defaults = {
        {"defaultMaxHp", 100},
        {"defaultMaxAmmo", 100},
        {"defaultHpPerLevel", 5},
        {"criticalChance", 5},
        {"defaultFloorsPerDifficulty", 3},
        {"defaultCharWeapon", "weaponBat"},
        {"defaultCharAltWeapon", "weaponPistol"},
        {"cfgSoundLevel", 0.7},
        {"cfgMusicLevel", 0.3},
    };
}

void Note(const std::string& line) {
    eng::Runtime::current().debug().write(line);
}

bool WindowFullscreen() {
    // Without a platform there is no window to ask, and the answer is windowed.
    const eng::Platform* platform = eng::Runtime::current().platform();
    return platform != nullptr && platform->fullscreen();
}

// One setting read from the file: its key, the value used when the file lacks it, and the bounds
// it is held to.
struct LoadedKey {
    const char* key;
    double def;
    double lo, hi;
};

// The file is outside input: every value is kept to what the setting can hold.
std::array<LoadedKey, 17> LoadedKeys() {
    // Reads the defaults map, so FillDefaults must have run; otherwise both volumes would default
    // to 0.
    const double sound = Default("cfgSoundLevel").number();
    const double music = Default("cfgMusicLevel").number();
    constexpr double kLastDate = 2958465;  // 31 December 9999
    // The array size must match the number of rows. Surplus rows fail to compile, but missing ones
    // leave entries with a null key, which CfgLoad would then try to use.
    return {{
        {"cfgSoundLevel", sound, 0, 1},
        {"cfgMusicLevel", music, 0, 1},
        {"cfgSoundPrevious", sound, 0, 1},
        {"cfgMusicPrevious", music, 0, 1},
        {"cfgLastAdTime", 0, 0, kLastDate},
        {"cfgRateButtonClicked", 0, 0, 1},
        {"cfgLastXp", 0, 0, kMaxExactCount},
        {"cfgScreenShake", 1, 0, 1},
        {"cfgGooglePlay", 1, 0, 1},
        {"cfgHighQuality", 1, 0, 1},
        {"cfgShowBlood", 1, 0, 1},
        {"cfgPerformance", 0, 0, 1},
        {"cfgFullscreen", WindowFullscreen() ? 1.0 : 0.0, 0, 1},
        {"cfgVsync", 0, 0, 1},
        {"cfgPitchMode", 0, 0, 1},
        {"cfgTutorialDone", 0, 0, 1},
        {"cfgCameraVertOffset", 10, -100, 100},
    }};
}

// The slider's own fade: a silent track starts from its beginning, then fades to 0.9 times the level.
void MusicSliderFade(double level) {
    auto& audio = eng::Runtime::current().audio();
    static const NamedSound kMusic{"snd_background"};
    const eng::SoundId music = kMusic.id();
    if (music == eng::kNoSound) return;
    // Level 0 stops the track outright instead of fading, so the next positive level takes the
    // restart path below.
    if (RealEqual(level, 0)) {
        audio.stopSound(music);
        return;
    }
    if (!audio.isSoundPlaying(music)) {
        audio.play(music, kMusicPriority, true);
        // The gain drops to 0 right after the start, so the fade below rises from silence.
        audio.setSoundGain(music, 0);
    }
    // The level is scaled before it reaches the track: 0.5 on the slider becomes a gain of 0.45.
    audio.setSoundGain(music, 0.9 * level, kMusicSliderFadeFrames);
}

}  // namespace

eng::Ini SettingsIniOpen() {
    return eng::Ini(eng::Runtime::current().files(), kSettingsFile);
}

// The unreadable file is kept aside by the save itself (eng::Ini::save), so whatever it held can be rescued.
bool SettingsIniSave(eng::Ini& ini) {
    return ini.save();
}

Value Cfg(std::string_view key) {
    return Lookup(maps().cfg, key);
}

void Cfg(std::string_view key, Value value) {
    maps().cfg[std::string(key)] = std::move(value);
}

bool CfgHas(std::string_view key) {
    return maps().cfg.count(key) > 0;
}

void CfgSet(std::string_view key, Value value, int save) {
    Cfg(key, std::move(value));
    if (save == 1) CfgSave();
}

// Sorted, so the file reads the same from one save to the next.
void CfgSave() {
    std::vector<std::string> keys;
    for (const auto& entry : maps().cfg) {
        keys.push_back(entry.first);
    }
    std::sort(keys.begin(), keys.end());
    // Opens the existing file and writes only its cfg section, so the other data in it survives a
    // settings save.
    eng::Ini ini = SettingsIniOpen();
    for (const std::string& key : keys) {
        const Value& value = maps().cfg.at(key);
        // The stored type decides how a value is written. CfgLoad reads its keys back as numbers.
        if (value.isNumber()) {
            ini.writeReal("cfg", key, value.number());
        } else {
            ini.writeString("cfg", key, value.text());
        }
    }
    SettingsIniSave(ini);
}

void IniSaveSettings() {
    CfgSave();
}

void CfgLoad() {
    const eng::Ini ini = SettingsIniOpen();
    // Only the listed keys are replaced. Others keep what they hold in memory, which is how the
    // values DefaultsInit sets beforehand survive the load.
    for (const LoadedKey& k : LoadedKeys()) {
        Cfg(k.key, ini.readReal("cfg", k.key, k.def, k.lo, k.hi));
    }
    if (Cfg("cfgPitchMode").number() != 0) {
        Note(std::string("Settings: ") + kSettingsFile + ": [cfg] cfgPitchMode " +
             Cfg("cfgPitchMode").text() + " is not used by this game; using 0");
    }
    // Forced to 0 whatever was read, so the next save writes 0 and the note above is not repeated
    // at later loads.
    Cfg("cfgPitchMode", 0);
    // Comes last, once every loaded value is in the map.
    SettingsUpdate();
}

const ValueMap& CfgMap() {
    return maps().cfg;
}

Value Default(std::string_view key) {
    return Lookup(maps().defaults, key);
}

bool DefaultHas(std::string_view key) {
    return maps().defaults.count(key) > 0;
}

void DefaultsInit() {
    maps().defaults.clear();
    maps().cfg.clear();
    // Must come before CfgLoad, whose fallback volumes are taken from the defaults.
    FillDefaults();
    // These three are not among the keys CfgLoad reads, so they start each launch with these
    // values even though CfgSave writes them out.
    Cfg("cfgFirstRun", 1);
    Cfg("cfgXpConst", 1.2);
    Cfg("cfgXpOffset", 500);
    CfgLoad();
    SoundChangeMusicLevel(Cfg("cfgMusicLevel").number());
    // Empties the texts, so any StrSet has to come after it.
    StringsInit();
    EnemiesInit();
}

void StringsInit() {
    maps().strings.clear();
}

std::string Str(std::string_view key) {
    const auto it = maps().strings.find(key);
    if (it != maps().strings.end()) return it->second.text();
    // A missing text is not fatal: the key itself is shown, and each lookup of it leaves a note.
    eng::Runtime::current().debug().write("MISSING TRANSLATION: " + std::string(key));
    return std::string(key);
}

void StrSet(std::string_view key, std::string text) {
    maps().strings[std::string(key)] = Value(std::move(text));
}

void ChangeMusicLevel(double level) {
    // Stored before the save so the file gets the new level. Each call writes the whole settings
    // map to disk.
    Cfg("cfgMusicLevel", level);
    MusicSliderFade(level);
    CfgSave();
    ButtonsSetOn("btnMusic", SoundMusicOn());
}

void ChangeSoundLevel(double level) {
    Cfg("cfgSoundLevel", level);
    CfgSave();
    ButtonsSetOn("btnSound", SoundOn());
}
