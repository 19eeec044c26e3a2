/*
 * Builds the table of rules a game mode runs under, in layers: the defaults, then a preset's
 * changes, then for custom training the entries of a saved file. Each layer replaces entries of
 * the one before, and the file may only replace values that already exist, with the same type, so
 * the first two layers decide what it can touch. Game code reads the result through Mod, which
 * asks the running Game's table, or the defaults while there is no Game. CoopSetup adds the extra
 * heroes and hands out carried runes.
 */
#include "shell/Mods.hpp"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "engine/Files.hpp"
#include "engine/Runtime.hpp"
#include "fighters/PlayerFighter.hpp"
#include "items/Buffs.hpp"
#include "items/Enemies.hpp"
#include "items/Runes.hpp"
#include "shell/Camera.hpp"
#include "shell/Config.hpp"
#include "shell/Game.hpp"
#include "shell/Singletons.hpp"
#include "world/LevelControl.hpp"

namespace {

constexpr const char* kEnemySetKey = "mEnemySet";

struct PresetChange {
    const char* key;
    Value value;
};

// Holds only changes laid over GameModsDefault. A change may add a key, as mMaxLevels does, or
// switch a type, as mSaveFile goes from number to text.
struct Preset {
    const char* id;
    std::vector<PresetChange> changes;
};

const std::vector<Preset>& Presets() {
    static const std::vector<Preset> presets = {
        {"gsw_survival",
         {{"mTitle", "Default"},
          {"mSaveFile", "save_gsw_survival.ini"},
          {"mGameMode", "modeZombieSurvival"},
          {"mNpcHealer", 1},
          {"mNpcTransfer", 1},
          {"mTutorialControls", 1},
          {"mReviveEnabled", 1}}},
        {"gsw_survival_1hp",
         {{"mTitle", "1Hp"},
          {"mSaveFile", "save_gsw_survival_1hp.ini"},
          {"mGameMode", "modeZombieSurvival"},
          {"mPlayerMaxHp", 1}}},
        {"gsw_survival_coop",
         {{"mTitle", "Coop"},
          {"mSaveFile", "save_gsw_survival_coop.ini"},
          {"mGameMode", "modeZombieSurvival"},
          {"mPlayerCount", 2},
          {"mEnemyDmgMod", 1.5}}},
        {"gsw_tutorial",
         {{"mTitle", "Tutorial"}, {"mSaveFile", 0}, {"mGameMode", "modeGeneral"}, {"mMaxLevels", 1}}},
        {"gsw_custom",
         {{"mTitle", "Custom Game"},
          {"mGameMode", "modeGeneral"},
          {"mSaveFile", 0},
          {"mAutosave", 0},
          {"mLoadStats", 0},
          {"mMaxLevels", 1},
          {"mLoopLevel", 1},
          {"mSpawnCountBase", 1}}},
    };
    return presets;
}

// What a custom-mode file may not change: the preset's identity, its save file, its mode and its room.
bool Protected(const std::string& key) {
    static const std::unordered_set<std::string> keys = {"mId", "mSaveFile", "mGameMode", "mRoom"};
    return keys.count(key) > 0;
}

struct Range {
    double lo, hi;
    bool whole;
};

// The custom-training sliders' ranges, and sane bounds for the two numbers the spawner divides or counts by.
const std::unordered_map<std::string, Range>& Ranges() {
    static const std::unordered_map<std::string, Range> ranges = {
        {"mPlayerCount", {1, 3, true}},        {"mPlayerMaxHp", {1, 210, false}},
        {"mPlayerDmgMod", {0, 3, false}},      {"mEnemyDmgMod", {0, 2, false}},
        {"mSpawnCountBase", {0, 105, false}},  {"mSpawnValueBase", {0, 100, false}},
        {"mPlayerSpeedMax", {0, 10, false}},   {"mMaxLevels", {1, 999, true}},
        {"mSpawnCheckFreq", {1, 3600, false}},
    };
    return ranges;
}

// For mPlayerCount, 2.6 becomes 3, while 3.7 rounds to 4 and is then held to 3. A key without a
// range passes through unchanged.
double Clamped(const std::string& key, double n) {
    const auto it = Ranges().find(key);
    if (it == Ranges().end()) return n;
    const Range& r = it->second;
    return std::clamp(r.whole ? std::round(n) : n, r.lo, r.hi);
}

// The file's value when it has the preset value's type; nothing otherwise.
std::optional<Value> Decoded(const std::string& key, const Value& current, const nlohmann::json& j) {
    if (current.isNumber() && j.is_number()) {
        const double n = j.get<double>();
        if (!std::isfinite(n)) return std::nullopt;
        return Value(Clamped(key, n));
    }
    if (!current.isString() || !j.is_string()) return std::nullopt;
    const std::string text = j.get<std::string>();
    if (key == "mBiome" && text != "forest" && text != "dungeon") return std::nullopt;
    return Value(text);
}

// Only ids the catalogue knows, each once, in the file's order.
std::optional<std::vector<std::string>> DecodedEnemySet(const nlohmann::json& j, int& dropped) {
    // No list and an empty list differ: the first leaves the mode's set as it was, the second
    // replaces it with an empty one.
    if (!j.is_array()) return std::nullopt;
    std::vector<std::string> ids;
    for (const auto& entry : j) {
        const bool known = entry.is_string() && EnemyGet(entry.get<std::string>()) != nullptr;
        if (known && std::find(ids.begin(), ids.end(), entry.get<std::string>()) == ids.end()) {
            ids.push_back(entry.get<std::string>());
        } else {
            ++dropped;
        }
    }
    return ids;
}

// The enemy set goes first because it lives outside the values table. The type test in Decoded
// runs against the value now in the table, and an entry that fails leaves that value standing.
void MergeEntry(Mods& mods, const std::string& key, const nlohmann::json& j, int& dropped) {
    if (key == kEnemySetKey) {
        auto ids = DecodedEnemySet(j, dropped);
        if (ids) {
            mods.enemySet = std::move(ids);
        } else {
            ++dropped;
        }
        return;
    }
    const auto it = mods.values.find(key);
    // A key the mode does not have is passed over, so a file cannot add settings.
    if (it == mods.values.end()) return;
    auto value = Protected(key) ? std::nullopt : Decoded(key, it->second, j);
    if (value) {
        it->second = std::move(*value);
    } else {
        ++dropped;
    }
}

nlohmann::json ToJson(const Value& value) {
    if (value.isNumber()) return value.number();
    return value.text();
}

void Note(const std::string& line) {
    eng::Runtime::current().debug().write(line);
}

}  // namespace

// These entries fix which keys a saved file may set and whether each is a number or text; a new
// setting needs its default here, or in the preset, before GameModLoad accepts it.
Mods GameModsDefault() {
    Mods mods;
    mods.values = {
        {"mId", "default"},
        {"mTitle", "Default"},
        {"mGameMode", "modeGeneral"},
        {"mRoom", 5},
        {"mReviveEnabled", 0},
        {"mBiome", "forest"},
        {"mAutosave", 1},
        {"mSaveFile", 0},
        {"mSpawnStart", 1},
        {"mLoadStats", 1},
        {"mPlayerCount", 1},
        {"mWeapon1", -1},
        {"mWeapon2", -1},
        {"mPlayerInvulnerable", 0},
        {"mPlayerMaxHp", 100},
        {"mPlayerMaxAmmo", 100},
        {"mPlayerDmgMod", 1},
        {"mPlayerSpeedMax", 5.5},
        {"mNpcHealer", 0},
        {"mNpcTransfer", 0},
        {"mTutorialControls", 0},
        {"mEnemyDmgMod", 1},
        {"mLoopLevel", 0},
        {"mSpawnCheckFreq", 60},
        {"mSpawnValueBase", 3},
        {"mSpawnValuePerStage", 0.4},
        {"mSpawnCountBase", 2},
        {"mSpawnCountPerStage", 1.5},
        {"mSpawnCountUnlimited", 0},
    };
    mods.enemySet.reset();  // "mEnemySet" -1
    return mods;
}

Mods GameMods(std::string_view presetId) {
    Mods mods = GameModsDefault();
    const auto& presets = Presets();
    const auto it =
        std::find_if(presets.begin(), presets.end(), [&](const Preset& p) { return presetId == p.id; });
    // An unknown id yields the plain defaults, with mId left at "default".
    if (it == presets.end()) {
        Log("Unable to find a mode: " + std::string(presetId));
        return mods;
    }
    mods.values["mId"] = std::string(presetId);
    for (const PresetChange& change : it->changes) {
        mods.values[change.key] = change.value;
    }
    return mods;
}

// The preset has to be in place before the load, since keys such as mMaxLevels come from it. The
// enemy set is then made present, if empty, so callers always find one.
Mods GameModsCustom() {
    Mods mods = GameMods("gsw_custom");
    GameModLoad(mods);
    if (!mods.enemySet) mods.enemySet.emplace();
    return mods;
}

const Mods& ModsRunning() {
    static const Mods none = GameModsDefault();
    const Game* game = Singleton<Game>();
    return game ? game->mods : none;
}

Value Mod(std::string_view key) {
    return Mod(ModsRunning(), key);
}

// Returns a copy; a missing key gives a default Value, so ModHas is the way to tell it from a
// stored one.
Value Mod(const Mods& mods, std::string_view key) {
    const auto it = mods.values.find(std::string(key));
    return it == mods.values.end() ? Value() : it->second;
}

bool ModHas(const Mods& mods, std::string_view key) {
    return mods.values.count(std::string(key)) > 0;
}

// Takes the value as given: ranges, types and protected keys are checked only when a file is
// loaded. A missing key is added.
void ModSet(Mods& mods, std::string_view key, Value value, bool save) {
    mods.values[std::string(key)] = std::move(value);
    if (save) GameModSave(mods);
}

void ModSetEnemySet(Mods& mods, std::vector<std::string> enemySet, bool save) {
    mods.enemySet = std::move(enemySet);
    if (save) GameModSave(mods);
}

// The id "gsw_custom" gives "mods_gsw_custom.ini". A file that could change mId would redirect
// later saves, which Protected prevents.
std::string CustomModsFile(const Mods& mods) {
    return "mods_" + Mod(mods, "mId").text() + ".ini";
}

void GameModSave(const Mods& mods) {
    nlohmann::json j = nlohmann::json::object();
    for (const auto& [key, value] : mods.values) {
        j[key] = ToJson(value);
    }
    // Without a set, -1 is written; on loading it is no array, so it leaves the set alone.
    j[kEnemySetKey] = mods.enemySet ? nlohmann::json(*mods.enemySet) : nlohmann::json(-1);
    // dump() without an indent writes a single line, which GameModLoad relies on, as it reads just
    // the first one.
    eng::Runtime::current().files().writeText(CustomModsFile(mods), j.dump());
}

// A missing file leaves the table as it is, without a note. Bad entries are dropped one by one
// while the good ones still take effect.
Mods& GameModLoad(Mods& mods) {
    const std::string file = CustomModsFile(mods);
    const auto line = eng::Runtime::current().files().readFirstLine(file);
    if (!line) return mods;
    const auto decoded = eng::parseJson(*line);
    if (!decoded || !decoded->is_object()) {
        Note("Custom mode: " + file + " does not hold a preset; keeping the preset's own values");
        return mods;
    }
    int dropped = 0;
    for (const auto& [key, j] : decoded->items()) {
        MergeEntry(mods, key, j, dropped);
    }
    if (dropped > 0) {
        Note("Custom mode: " + file + ": " + std::to_string(dropped) +
             " entries were of the wrong kind or unknown and were left out");
    }
    return mods;
}

namespace {

// The bag keeps each carried rune's seconds left; every player gets a record of its own that counts them.
void handOutCarriedRunes(eng::Runtime& rt, ValueMap& bag) {
    for (Player& player : rt.each<Player>()) {
        for (const auto& [runeId, seconds] : bag) {
            const Rune* rune = RuneGet(runeId);
            if (!rune) continue;
            // RuneGet gives a const entry, so the seconds are written to a copy; a carried 12
            // becomes an itemUses of 12.
            Rune copy = *rune;
            copy.itemUses = seconds.number();
            player.runes.insert_or_assign(runeId, std::move(copy));
        }
        PlayerBuffsReload(player);
    }
    // Emptied after the last player, not inside the loop, or only the first would get the runes.
    // Ids that RuneGet does not know are lost here too.
    bag.clear();
}

}  // namespace

void CoopSetup(int playerCount, double p1Slot) {
    eng::Runtime& rt = eng::Runtime::current();
    Game* game = Singleton<Game>();
    LevelData* record = LevelDataCurrent();
    if (!game || !record) return;
    const int players = std::min(playerCount, static_cast<int>(game->player.size()));
    // Index 0 is the first player, who is not spawned here. With playerCount 2 and p1Slot 3 one
    // hero appears, at slot 4.
    for (int i = 1; i < players; ++i) {
        PlayerFighter* hero = SpawnObjectAtLevel<PlayerFighter>(*record, p1Slot + i);
        game->player[static_cast<std::size_t>(i)] = hero->id;
        hero->index = i;
        hero->controls = game->defaultScheme[static_cast<std::size_t>(i)];
    }
    if (players > 1) {
        if (TrackBall* ball = rt.first<TrackBall>()) ball->type = 1;
    }
    // Comes last so that the heroes spawned above get the runes as well; it also runs for a single
    // player.
    handOutCarriedRunes(rt, game->runeBag);
}
