/*
 * Builds the rule presets of a run and answers reads of their keys. A preset starts as the default
 * values from the key table, then takes the changes listed under its id; the custom one is further
 * merged with a JSON file that is checked entry by entry against the same table. Reads go to the
 * running Game's preset, or to a default one while no Game exists. Saving writes the whole preset
 * to the file that loading reads, and both derive the file's name from "mId", so that key has to
 * be set before either.
 */
#include "core/Mods.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

#include "core/Config.hpp"
#include "core/Enemies.hpp"
#include "core/Game.hpp"
#include "core/LevelData.hpp"
#include "core/Singletons.hpp"
#include "engine/Files.hpp"
#include "engine/Runtime.hpp"

namespace {

// Kept apart from the key table because its value is a list, which lives in Mods::enemySet and not
// in the value map.
constexpr const char* kEnemySetKey = "mEnemySet";
// The file the game writes is an object holding one list, the enemy set; a deeper one is none of its own.
constexpr int kDeepestCustomFile = 2;

struct PresetChange {
    const char* key;
    Value value;
};

// Holds only what differs from the default preset; a key not listed here keeps its value from
// ModKeys.
struct Preset {
    const char* id;
    std::vector<PresetChange> changes;
};

// Built on the first call and kept for the rest of the program, so references into it stay valid.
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

constexpr ModRange kSwitch{0, 1, false};

// Every key a preset holds, in one table: its value in the default preset (none for a key only some presets
// set), the range a custom-mode file is held to (the custom-training sliders' ranges, sane bounds for the
// numbers the spawner divides or counts by, and the switches, which are off or on), and whether a file may
// not change it at all (the preset's identity, its save file and its room: a file that changed them would
// have the run write files and rooms of its own choosing).
struct ModKey {
    const char* name;
    std::optional<Value> value;
    std::optional<ModRange> range;
    bool fixed = false;
};

const std::vector<ModKey>& ModKeys() {
    static const std::vector<ModKey> keys = {
        {"mId", Value("default"), std::nullopt, true},
        {"mTitle", Value("Default")},
        {"mGameMode", Value("modeGeneral")},
        {"mRoom", Value(5), std::nullopt, true},
        {"mReviveEnabled", Value(0), kSwitch},
        {"mBiome", Value(BiomeName(Biome::Forest))},
        {"mAutosave", Value(1), kSwitch},
        {"mSaveFile", Value(0), std::nullopt, true},
        {"mSpawnStart", Value(1), kSwitch},
        {"mLoadStats", Value(1), kSwitch},
        {"mPlayerCount", Value(1), ModRange{1, 3, true}},
        {"mWeapon1", Value(-1)},
        {"mWeapon2", Value(-1)},
        {"mPlayerInvulnerable", Value(0), kSwitch},
        {"mPlayerMaxHp", Value(100), ModRange{1, 210, false}},
        {"mPlayerMaxAmmo", Value(100), ModRange{0, 1000, false}},
        {"mPlayerDmgMod", Value(1), ModRange{0, 3, false}},
        {"mPlayerSpeedMax", Value(5.5), ModRange{0, 10, false}},
        {"mNpcHealer", Value(0), kSwitch},
        {"mNpcTransfer", Value(0), kSwitch},
        {"mTutorialControls", Value(0), kSwitch},
        {"mEnemyDmgMod", Value(1), ModRange{0, 2, false}},
        {"mLoopLevel", Value(0), kSwitch},
        {"mSpawnCheckFreq", Value(60), ModRange{1, 3600, false}},
        {"mSpawnValueBase", Value(3), ModRange{0, 100, false}},
        {"mSpawnValuePerStage", Value(0.4), ModRange{0, 100, false}},
        {"mSpawnCountBase", Value(2), ModRange{0, 105, false}},
        {"mSpawnCountPerStage", Value(1.5), ModRange{0, 100, false}},
        {"mSpawnCountUnlimited", Value(0), kSwitch},
        {"mMaxLevels", std::nullopt, ModRange{1, 999, true}},
    };
    return keys;
}

// Gives nullptr for a name outside the table. The table is static and does not change, so callers
// may keep the pointer.
const ModKey* ModKeyOf(std::string_view name) {
    const auto& keys = ModKeys();
    const auto it = std::find_if(keys.begin(), keys.end(), [&](const ModKey& k) { return name == k.name; });
    return it == keys.end() ? nullptr : &*it;
}

// A key the table does not hold counts as unprotected; MergeEntry has already turned away keys the
// preset lacks before it asks.
bool Protected(const std::string& key) {
    const ModKey* k = ModKeyOf(key);
    return k && k->fixed;
}

// The keys read that no preset holds, each said once a game.
struct UnknownModKeys {
    std::set<std::string, std::less<>> said;
};

// Needs a current runtime, so code that may run without one has to check first, as Mod does.
void Note(const std::string& line) {
    eng::Runtime::current().debug().write(line);
}

// Reading one custom-mode file: every entry not taken as it stood is said, the first few one a line, and
// the entries left out are counted for the closing line.
class Merge {
  public:
    explicit Merge(std::string file) : file_(std::move(file)) {}

    void leftOut(const std::string& key, const std::string& why) {
        ++leftOut_;
        say("\"" + key + "\" " + why);
    }
    // For a value that was adjusted but still used: it takes up one of the listed lines without
    // adding to the count of entries left out.
    void changed(const std::string& key, const std::string& why) { say("\"" + key + "\" " + why); }
    // Stays silent when nothing was left out and every message was printed. With 23 messages, 21
    // of them for entries left out, the line reports 21 and "3 more not listed".
    void finish() const {
        if (leftOut_ == 0 && said_ <= kSaidEntries) return;
        std::string line = "Custom mode: " + file_ + ": " + std::to_string(leftOut_) +
                           " entries were of the wrong kind or unknown and were left out";
        if (said_ > kSaidEntries) line += " (" + std::to_string(said_ - kSaidEntries) + " more not listed)";
        Note(line);
    }

  private:
    static constexpr int kSaidEntries = 20;  // a hostile file must not flood the debug output
    void say(const std::string& what) {
        // The counter goes up even when the line is not printed, because finish works out the
        // unlisted number from it.
        if (++said_ <= kSaidEntries) Note("Custom mode: " + file_ + ": " + what);
    }
    std::string file_;
    int leftOut_ = 0;
    int said_ = 0;
};

std::string Shown(const nlohmann::json& j) {
    // The replace handler substitutes invalid UTF-8; the default one would throw while a message
    // about a bad entry is being built.
    std::string text = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return text.size() > 40 ? text.substr(0, 40) + "..." : text;
}

std::string Shown(const Value& v) {
    return v.isNumber() ? eng::formatReal(v.number()) : "\"" + v.text() + "\"";
}

double Clamped(const std::string& key, double n) {
    const ModKey* k = ModKeyOf(key);
    if (!k || !k->range) return n;
    const ModRange& r = *k->range;
    // Rounding comes before clamping, so the result is both whole and in range: "mPlayerCount" 2.6
    // becomes 3, and 7 also ends at 3.
    return std::clamp(r.whole ? std::round(n) : n, r.lo, r.hi);
}

// The file's value when it has the preset value's type; nothing otherwise.
std::optional<Value> Decoded(const std::string& key, const Value& current, const nlohmann::json& j,
                             Merge& merge) {
    // The type of the value already in the preset decides what is accepted: a number replaces a
    // number and a string a string, with no conversion between them.
    if (current.isNumber() && j.is_number()) {
        const double n = j.get<double>();
        if (!std::isfinite(n)) return std::nullopt;
        const double kept = Clamped(key, n);
        // An out of range number is still used, at the nearest allowed value: 500 for
        // "mPlayerMaxHp" becomes 210 and is reported.
        if (kept != n) merge.changed(key, Shown(j) + " is out of range; using " + eng::formatReal(kept));
        return Value(kept);
    }
    if (!current.isString() || !j.is_string()) return std::nullopt;
    const std::string text = j.get<std::string>();
    // A biome word must name a known biome; any other is refused here, so the preset's biome
    // stays.
    if (key == "mBiome" && !BiomeNamed(text)) return std::nullopt;
    return Value(text);
}

// Only ids the catalogue knows, each once, in the file's order.
std::optional<std::vector<std::string>> DecodedEnemySet(const nlohmann::json& j, Merge& merge) {
    // Nothing means the entry was no list at all, which the caller must tell apart from a list
    // that ends up empty.
    if (!j.is_array()) return std::nullopt;
    std::vector<std::string> ids;
    for (const auto& entry : j) {
        // The string test comes first because get<std::string>() throws on any other JSON type.
        // The repeat check below relies on it too.
        const bool known = entry.is_string() && EnemyGet(entry.get<std::string>()) != nullptr;
        if (known && std::find(ids.begin(), ids.end(), entry.get<std::string>()) == ids.end()) {
            ids.push_back(entry.get<std::string>());
        } else {
            merge.leftOut(kEnemySetKey, "entry " + Shown(entry) + " is no enemy or a repeat; left out");
        }
    }
    return ids;
}

void MergeEntry(Mods& mods, const std::string& key, const nlohmann::json& j, Merge& merge) {
    if (key == kEnemySetKey) {
        auto ids = DecodedEnemySet(j, merge);
        if (ids) {
            mods.enemySet = std::move(ids);
        } else {
            merge.leftOut(key, Shown(j) + " is not a list of enemies; using none");
        }
        return;
    }
    // The file can only replace keys the preset already holds, never add one. "mMaxLevels" is
    // accepted for "gsw_custom" because that preset sets it, though the default has none.
    const auto it = mods.values.find(key);
    if (it == mods.values.end()) {
        merge.leftOut(key, "is not a setting of the preset; left out");
        return;
    }
    // Returns without storing in either case. An entry that fails to decode gives an empty
    // optional, which differs from any value, so it is reported as well.
    if (Protected(key)) {
        // The game writes these too; only a different value is worth a word.
        if (Decoded(key, it->second, j, merge) != it->second) {
            merge.leftOut(key, "cannot be changed by the file; keeping " + Shown(it->second));
        }
        return;
    }
    // Decoded compares with the old value, so that value must stay in place until the new one is
    // ready.
    if (auto value = Decoded(key, it->second, j, merge)) {
        it->second = std::move(*value);
    } else {
        merge.leftOut(key, Shown(j) + " is of the wrong kind; keeping " + Shown(it->second));
    }
}

// The counterpart of Decoded: numbers are written as JSON numbers and the rest as strings, so a
// saved value passes the type check when it is read back.
nlohmann::json ToJson(const Value& value) {
    if (value.isNumber()) return value.number();
    return value.text();
}

}  // namespace

Mods GameModsDefault() {
    Mods mods;
    for (const ModKey& key : ModKeys()) {
        // A key without a default is left out of the map, so ModHas is false for "mMaxLevels"
        // until a preset adds it.
        if (key.value) mods.values.emplace(key.name, *key.value);
    }
    mods.enemySet.reset();  // "mEnemySet" -1
    return mods;
}

Mods GameMods(std::string_view presetId) {
    Mods mods = GameModsDefault();
    const auto& presets = Presets();
    const auto it =
        std::find_if(presets.begin(), presets.end(), [&](const Preset& p) { return presetId == p.id; });
    // The preset returned here keeps "mId" as "default", not the id that was asked for.
    if (it == presets.end()) {
        Log("Unable to find a mode: " + std::string(presetId));
        return mods;
    }
    mods.values["mId"] = std::string(presetId);
    for (const PresetChange& change : it->changes) {
        // Overwrites a default or adds the key when the default preset has none.
        mods.values[change.key] = change.value;
    }
    return mods;
}

// "default" itself is not in the list, so it gives false.
bool GameModsKnown(std::string_view presetId) {
    const auto& presets = Presets();
    return std::any_of(presets.begin(), presets.end(), [&](const Preset& p) { return presetId == p.id; });
}

Mods GameModsCustom() {
    // The preset comes first: loading takes the file's name, the accepted keys and their types
    // from it.
    Mods mods = GameMods("gsw_custom");
    GameModLoad(mods);
    // Without a usable list in the file the set is still unset here; it becomes an empty list, so
    // the spawner's own choice does not apply.
    if (!mods.enemySet) mods.enemySet.emplace();
    return mods;
}

// With a Game the reference points into that object, so it must not be held beyond the Game's
// life.
const Mods& ModsRunning() {
    static const Mods none = GameModsDefault();
    const Game* game = Singleton<Game>();
    return game ? game->mods : none;
}

Value Mod(std::string_view key) {
    return Mod(ModsRunning(), key);
}

Value Mod(const Mods& mods, std::string_view key) {
    const auto it = mods.values.find(key);
    if (it != mods.values.end()) return it->second;
    // A key that is in the table but not in this preset reads as 0 without a message; only a name
    // outside the table is reported. The runtime check keeps reads working before one exists.
    if (!ModKeyOf(key) && eng::Runtime::hasCurrent()) {
        auto& said = eng::Runtime::current().gameData<UnknownModKeys>().said;
        if (said.emplace(key).second)
            Note("Mod: no preset has the key \"" + std::string(key) + "\"; it reads as 0");
    }
    return Value();
}

bool ModHas(const Mods& mods, std::string_view key) {
    return mods.values.count(key) > 0;
}

const ModRange* ModKeyRange(std::string_view key) {
    const ModKey* k = ModKeyOf(key);
    return k && k->range ? &*k->range : nullptr;
}

// Neither type nor range is checked here; the limits of the key table apply when a file is merged.
void ModSet(Mods& mods, std::string_view key, Value value, bool save) {
    mods.values[std::string(key)] = std::move(value);
    if (save) GameModSave(mods);
}

void ModSetEnemySet(Mods& mods, std::vector<std::string> enemySet, bool save) {
    mods.enemySet = std::move(enemySet);
    if (save) GameModSave(mods);
}

// For the custom preset this is "mods_gsw_custom.ini".
std::string CustomModsFile(const Mods& mods) {
    return "mods_" + Mod(mods, "mId").text() + ".ini";
}

void GameModSave(const Mods& mods) {
    nlohmann::json j = nlohmann::json::object();
    for (const auto& [key, value] : mods.values) {
        j[key] = ToJson(value);
    }
    // An unset enemy set is written as -1 and an emptied one as [], which keeps the two distinct
    // in the file.
    j[kEnemySetKey] = mods.enemySet ? nlohmann::json(*mods.enemySet) : nlohmann::json(-1);
    eng::Runtime::current().files().writeText(CustomModsFile(mods), j.dump());
}

// On a missing, oversized or unreadable file the preset is returned as it came in; a missing one
// is not reported.
Mods& GameModLoad(Mods& mods) {
    const std::string file = CustomModsFile(mods);
    auto& files = eng::Runtime::current().files();
    const auto text = files.readText(file);
    if (!text) return mods;
    // Kept aside and said, as damaged settings and saves are; the preset's own values are the defaults.
    if (text->size() > eng::kMaxIniBytes) {
        files.foundDamaged(file, "it is larger than 4 MiB");
        return mods;
    }
    // Filled in beforehand because text that parses as JSON may still not be an object.
    std::string why = "it does not hold a preset";
    // Only the first line is parsed, which is enough because GameModSave writes the object on one
    // line. Without a line break, find gives npos and substr takes the whole text.
    const auto decoded =
        eng::parseJson(std::string_view(*text).substr(0, text->find('\n')), kDeepestCustomFile, &why);
    if (!decoded || !decoded->is_object()) {
        files.foundDamaged(file, why);
        return mods;
    }
    Merge merge(file);
    for (const auto& [key, j] : decoded->items()) {
        MergeEntry(mods, key, j, merge);
    }
    merge.finish();
    return mods;
}
