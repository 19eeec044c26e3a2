#include "core/Settings.hpp"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/Config.hpp"
#include "core/Enemies.hpp"
#include "core/Misc.hpp"
#include "core/Named.hpp"
#include "core/Particles.hpp"
#include "core/Singletons.hpp"
#include "engine/Files.hpp"
#include "engine/Platform.hpp"
#include "engine/Runtime.hpp"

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

// A map, so a reference handed out stays good while other files join.
struct HeldInis {
    std::map<std::string, eng::Ini, std::less<>> byName;
};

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
    const eng::Platform* platform = eng::Runtime::current().platform();
    return platform != nullptr && platform->fullscreen();
}

struct CfgRange {
    double lo, hi;
};

// Every setting in one table: its default and the range the settings file is held to (the file is outside
// input: every value is kept to what the setting can hold). The game's own constants have no range: they
// are written with the others but never read back, so a file cannot change them.
struct CfgKey {
    const char* name;
    double value;
    std::optional<CfgRange> file;
};

std::array<CfgKey, 20> CfgKeys() {
    const double sound = Default("cfgSoundLevel").number();
    const double music = Default("cfgMusicLevel").number();
    constexpr double kLastDate = 2958465;  // 31 December 9999
    constexpr CfgRange kSwitch{0, 1};
    return {{
        {"cfgFirstRun", 1, std::nullopt},
        {"cfgXpConst", 1.2, std::nullopt},
        {"cfgXpOffset", 500, std::nullopt},
        {"cfgSoundLevel", sound, kSwitch},
        {"cfgMusicLevel", music, kSwitch},
        {"cfgSoundPrevious", sound, kSwitch},
        {"cfgMusicPrevious", music, kSwitch},
        {"cfgLastAdTime", 0, CfgRange{0, kLastDate}},
        {"cfgRateButtonClicked", 0, kSwitch},
        {"cfgLastXp", 0, CfgRange{0, kMaxExactCount}},
        {"cfgScreenShake", 1, kSwitch},
        {"cfgGooglePlay", 1, kSwitch},
        {"cfgHighQuality", 1, kSwitch},
        {"cfgShowBlood", 1, kSwitch},
        {"cfgPerformance", 0, kSwitch},
        {"cfgFullscreen", WindowFullscreen() ? 1.0 : 0.0, kSwitch},
        {"cfgVsync", 0, kSwitch},
        {"cfgPitchMode", 0, kSwitch},
        {"cfgTutorialDone", 0, kSwitch},
        {"cfgCameraVertOffset", 10, CfgRange{-100, 100}},
    }};
}

bool CfgKnown(std::string_view key) {
    const auto keys = CfgKeys();
    return std::any_of(keys.begin(), keys.end(), [&](const CfgKey& k) { return key == k.name; });
}

// The keys read that no setting has, each said once a game.
struct UnknownCfgKeys {
    std::set<std::string, std::less<>> said;
};

void SayUnknown(std::string_view key) {
    if (!eng::Runtime::hasCurrent() || CfgKnown(key)) return;
    if (eng::Runtime::current().gameData<UnknownCfgKeys>().said.emplace(key).second)
        Note("Settings: no setting has the key \"" + std::string(key) + "\"; it reads as 0");
}

// The slider's own fade: a silent track starts from its beginning, then fades to 0.9 times the level.
void MusicSliderFade(double level) {
    auto& audio = eng::Runtime::current().audio();
    static const NamedSound kMusic{"snd_background"};
    const eng::SoundId music = kMusic.id();
    if (music == eng::kNoSound) return;
    if (RealEqual(level, 0)) {
        audio.stopSound(music);
        return;
    }
    if (!audio.isSoundPlaying(music)) {
        audio.play(music, kMusicPriority, true);
        audio.setSoundGain(music, 0);
    }
    audio.setSoundGain(music, 0.9 * level, kMusicSliderFadeFrames);
}

}  // namespace

eng::Ini& HeldIni(std::string_view name) {
    auto& rt = eng::Runtime::current();
    auto& held = rt.gameData<HeldInis>().byName;
    const auto it = held.find(name);
    if (it == held.end())
        return held.try_emplace(std::string(name), rt.files(), std::string(name)).first->second;
    it->second.reloadIfChanged();
    return it->second;
}

eng::Ini& SettingsIni() {
    return HeldIni(kSettingsFile);
}

// A damaged file was kept aside as it was read (eng::FileStore::foundDamaged), and one that could not be
// kept is refused by the store, so a save never loses what it held.
bool SettingsIniSave(eng::Ini& ini) {
    return ini.save();
}

Value Cfg(std::string_view key) {
    const auto it = maps().cfg.find(key);
    if (it != maps().cfg.end()) return it->second;
    SayUnknown(key);
    return Value();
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
    eng::Ini& ini = SettingsIni();
    for (const std::string& key : keys) {
        const Value& value = maps().cfg.at(key);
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
    const eng::Ini& ini = SettingsIni();
    for (const CfgKey& k : CfgKeys()) {
        if (k.file) Cfg(k.name, ini.readReal("cfg", k.name, k.value, k.file->lo, k.file->hi));
    }
    if (Cfg("cfgPitchMode").number() != 0) {
        Note(std::string("Settings: ") + kSettingsFile + ": [cfg] cfgPitchMode " +
             Cfg("cfgPitchMode").text() + " is not used by this game; using 0");
    }
    Cfg("cfgPitchMode", 0);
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
    FillDefaults();
    for (const CfgKey& k : CfgKeys()) {
        if (!k.file) Cfg(k.name, k.value);
    }
    CfgLoad();
    SoundChangeMusicLevel(Cfg("cfgMusicLevel").number());
    StringsInit();
    EnemiesInit();
}

void StringsInit() {
    maps().strings.clear();
}

std::string Str(std::string_view key) {
    const auto it = maps().strings.find(key);
    if (it != maps().strings.end()) return it->second.text();
    eng::Runtime::current().debug().write("MISSING TRANSLATION: " + std::string(key));
    return std::string(key);
}

void StrSet(std::string_view key, std::string text) {
    maps().strings[std::string(key)] = Value(std::move(text));
}

void ChangeMusicLevel(double level) {
    Cfg("cfgMusicLevel", level);
    MusicSliderFade(level);
    CfgSave();
    if (const auto on = SettingsSoundShown().buttonsOn) on("btnMusic", SoundMusicOn());
}

void ChangeSoundLevel(double level) {
    Cfg("cfgSoundLevel", level);
    CfgSave();
    if (const auto on = SettingsSoundShown().buttonsOn) on("btnSound", SoundOn());
}

void SettingsUpdate() {
    const bool showBlood = Cfg("cfgShowBlood").truthy();
    const bool performance = Cfg("cfgPerformance").truthy();
    ParticleBloodShow(showBlood);
    SetParticlePerformance(performance);
    Config* config = Singleton<Config>();
    if (config == nullptr) return;
    config->performance = performance ? 1 : 0;
    config->showShadows = performance ? 0 : 1;
}

void SettingsRegisterSoundShown(eng::Runtime& rt, const SoundLevelShown& shown) {
    rt.gameData<SoundLevelShown>() = shown;
}

const SoundLevelShown& SettingsSoundShown() {
    return eng::Runtime::current().gameData<SoundLevelShown>();
}
