/*
 * Keeps the game's statistics as three maps, for all time, for the best run and for the current
 * run, together with the outfits, and moves them between memory and the INI files. StatsInit fills
 * the totals and bests from the settings file; RunStatsLoad then starts a run from its preset or
 * from a saved run. During play StatChange and its relatives update the maps in memory. GameSave
 * writes totals and bests to the settings file and, if asked, the run to its mode's save file,
 * while StatsWriteBest adds a finished run to that mode's own statistics. Values read from files
 * are held to a range or checked on the way in.
 */
#include "core/Stats.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <optional>
#include <set>

#include "core/Enemies.hpp"
#include "core/Game.hpp"
#include "core/LevelData.hpp"
#include "core/Mods.hpp"
#include "core/Settings.hpp"
#include "core/Singletons.hpp"
#include "core/TextHelpers.hpp"
#include "engine/Files.hpp"
#include "engine/Runtime.hpp"

namespace {

// The statistics maps, kept in the game's runtime.
struct StatsMaps {
    // Mirrors section "stats" of the settings file.
    ValueMap total;
    // Mirrors section "best" and holds the named statistics only; enemy kill counters have no best
    // here.
    ValueMap best;
    // Holds more than counts: hit points, ammunition, floor, biomes and the outfit of the first
    // player live here too, so its values may be text.
    ValueMap run;
    // Run values already added to the mode save file's statistics: a revived run that ends again adds only
    // what it gained since. Saved with the run (section "counted"), so a room restart keeps it.
    ValueMap counted;
    std::array<ValueMap, 4> inv;  // entries 1 to 3: the saved outfits of players 2 to 4
    // The named statistics followed by the enemy ids. The loops that load, save and reset
    // statistics go by this list, so a key left out of it is not kept between games.
    std::vector<std::string> statKeys;
};

StatsMaps& maps() {
    return eng::Runtime::current().gameData<StatsMaps>();
}

constexpr const char* kCountedSection = "counted";
constexpr const char* kSurvivalSave = "save_gsw_survival.ini";
// Floors count from 0, so the last one is 998.
constexpr int kSurvivalFloors = 999;
// Items are worn at level 1; a level key in the file beyond this is damage, not progress.
constexpr double kMaxItemLevel = 100;

// Every statistic the game names, with its display title (nullptr: none). Each is a count kept for the run,
// for all time and as the best run: it starts at 0, and a file holds it to 0 up to what a double counts
// exactly. The catalogue adds one kill counter per enemy id.
struct NamedStat {
    const char* key;
    const char* title;
};

// The array size must match the list. Spare entries would have a null key, and IsNamedStat
// compares against every key.
constexpr std::array<NamedStat, 27> kNamedStats = {{
    {"tutorialAttempts", "Tutorial Attempts"},
    {"statXp", "Experience"},
    {"statXpLevel", "XP Level"},
    {"levelsCompleted", "Floors Cleared"},
    {"leveledUp", "Level Ups"},
    {"timePlayed", "Time Played"},
    {"dmgReceived", "Damage Received"},
    {"shares", "Screenshots Shared"},
    {"coins", nullptr},
    {"coinsCollected", "Coins Collected"},
    {"coinsSpent", "Coins Spent"},
    {"itemsBought", "Items Bought"},
    {"attacksBlocked", "Attacks Blocked"},
    {"bossKills", "Boss Kills"},
    {"enemiesKilled", "Enemies Killed"},
    {"dmgDealt", "Damage Dealt"},
    {"vehiclesDestroyed", "Vehicles Destroyed"},
    {"vehiclesStolen", "Vehicles Hijacked"},
    {"projectileDeflects", "Projectiles Deflected"},
    {"followersHired", "Followers Hired"},
    {"revivesUsed", nullptr},
    {"adPlays", nullptr},
    {"rangedKills", "Ranged Kills"},
    {"meleeKills", "Melee Kills"},
    {"spellKills", "Magic Kills"},
    {"combo", "Best Combo"},
    {"statPlays", "Times Played"},
}};

// The run's own keys beside the statistics and the outfit: a run starts them from its preset, and a saved
// run gives them back held to what the preset allows (ReadSavedRun).
constexpr std::array<const char*, 3> kBiomeKeys = {"currentLevelBiome", "previousBiome", "nextBiome"};
constexpr std::array<const char*, 5> kRunKeys = {"hp", "propxp", "propAmmo", "currentLevel",
                                                 "currentLevelDirection"};

// The quiet lookup: a missing key gives an empty Value, which reads as 0, and nothing is written
// to the debug output.
Value Lookup(const ValueMap& map, std::string_view key) {
    const auto it = map.find(key);
    return it == map.end() ? Value() : it->second;
}

bool Holds(const ValueMap& map, std::string_view key) {
    return map.count(key) > 0;
}

bool IsNamedStat(std::string_view key) {
    return std::any_of(kNamedStats.begin(), kNamedStats.end(),
                       [&](const NamedStat& stat) { return key == stat.key; });
}

template <std::size_t N>
bool Listed(const std::array<const char*, N>& keys, std::string_view key) {
    return std::any_of(keys.begin(), keys.end(), [&](const char* k) { return key == k; });
}

bool IsOutfitKey(std::string_view key) {
    const auto& slots = OutfitSlots();
    return std::any_of(slots.begin(), slots.end(),
                       [&](const std::string& slot) { return key == slot || key == SlotLevelKey(slot); });
}

// Tells a misspelt key from one that is merely absent from a map. It knows the named statistics,
// the run's own keys, the outfit slots with their levels, and the enemy ids.
bool IsStatKey(std::string_view key) {
    const auto& enemyIds = EnemyIds();
    return IsNamedStat(key) || Listed(kRunKeys, key) || Listed(kBiomeKeys, key) || IsOutfitKey(key) ||
           std::find(enemyIds.begin(), enemyIds.end(), key) != enemyIds.end();
}

void Note(const std::string& line) {
    eng::Runtime::current().debug().write(line);
}

void StatKeyError(std::string_view key) {
    Note("ERROR: STAT KEY DOESN'T EXIST (" + std::string(key) + ")");
}

eng::FileStore& Files() {
    return eng::Runtime::current().files();
}

// A value that names a file; the presets keep 0 for none.
std::optional<std::string> FileName(const Value& file) {
    if (!file.isString() || file.text().empty()) return std::nullopt;
    return file.text();
}

std::string LegacySurvivalSave() {
    return std::to_string(2) + "_" + kModeZombieSurvival + ".ini";
}

// Copies only while the new file does not exist, so later progress under the new name is not
// overwritten. The old file stays where it is.
void CopyLegacySurvivalSave() {
    auto& files = Files();
    if (!files.exists(kSurvivalSave) && files.exists(LegacySurvivalSave())) {
        files.copy(LegacySurvivalSave(), kSurvivalSave);
    }
}

void BuildStatKeys() {
    // Cleared first, so a second StatsInit does not list every key twice.
    maps().statKeys.clear();
    for (const NamedStat& stat : kNamedStats) {
        maps().statKeys.emplace_back(stat.key);
    }
    const auto& enemyIds = EnemyIds();
    maps().statKeys.insert(maps().statKeys.end(), enemyIds.begin(), enemyIds.end());
}

// Statistics from a file are counts: never negative, and never past what a double counts exactly.
double ReadCount(const eng::Ini& ini, std::string_view section, const std::string& key) {
    return ini.readReal(section, key, 0, 0, kMaxExactCount);
}

void StatCreate(const eng::Ini& ini, const std::string& key, const char* title) {
    maps().total[key] = ReadCount(ini, "stats", key);
    // DefaultsInit empties the display strings, so StatsInit has to run after it or these titles
    // are lost.
    if (title != nullptr) StrSet(key, title);
}

void BestStatCreate(const eng::Ini& ini, const std::string& key) {
    maps().best[key] = ReadCount(ini, "best", key);
}

ValueMap ReadOutfit(const eng::Ini& ini, const std::string& section) {
    ValueMap outfit;
    for (const std::string& slot : OutfitSlots()) {
        std::string id = ini.readString(section, slot, DefaultWeaponOf(slot));
        // A stored "none" is replaced as well as a missing entry, so players 2 to 4 do not go
        // without weapons. For the other slots the default is itself "none" and nothing changes.
        if (id == kItemNone) id = DefaultWeaponOf(slot);
        outfit[slot] = id;
    }
    return outfit;
}

// The heroes' maximum hit points, given by the fighters; the preset's maximum until they are.
double heroMaxHp() {
    const auto maxHp = eng::Runtime::current().gameData<StatsHeroHooks>().maxHp;
    return maxHp ? maxHp() : std::floor(Mod("mPlayerMaxHp").number());
}

// A saved run is outside input: keep its floor, facing and biomes to what a run can have.
int LastFloor() {
    if (Mod("mGameMode").text() == kModeZombieSurvival || !ModHas(ModsRunning(), "mMaxLevels")) {
        return kSurvivalFloors - 1;
    }
    return std::max(0, Mod("mMaxLevels").integer() - 1);
}

bool IsBiome(const std::string& biome) {
    return BiomeNamed(biome).has_value();
}

// The preset's own biome can be an unknown word too, so this falls back once more to the forest.
std::string PresetBiome() {
    const std::string biome = Mod("mBiome").text();
    return IsBiome(biome) ? biome : BiomeName(Biome::Forest);
}

// A word of no biome is kept, so the run saves it back as it found it; its floors look like the forest.
std::string CheckedBiome(const std::string& key, const std::string& biome) {
    if (IsBiome(biome)) return biome;
    const std::string where = "Saved run: " + FileName(Mod("mSaveFile")).value_or("") + ": [saved] " + key;
    if (biome.empty()) {
        Note(where + " names no biome; using " + PresetBiome());
        return PresetBiome();
    }
    Note(where + " \"" + biome + "\" is not a biome; its floors look like the forest");
    return biome;
}

// Hit points and ammunition a saved run holds are kept within what the hero can have; a missing value is
// a full pool.
double SavedPool(const eng::Ini& ini, const char* key, double full, double lo, double hi) {
    // The upper limit is raised to the lower one if needed, so the range stays valid: a maximum of
    // 0 hit points gives 1 to 1.
    return ini.readReal("saved", key, full, lo, std::max(lo, hi));
}

// Overwrites what RunStatsInit has just set, so it relies on that call for a complete map and an
// empty `counted`. The outfit is not read here; RunStatsLoad takes it from the settings file
// afterwards.
void ReadSavedRun(const eng::Ini& ini) {
    for (const std::string& key : maps().statKeys) {
        maps().run[key] = ReadCount(ini, "saved", key);
    }
    const double level = ini.readReal("saved", "currentLevel", 0, 0, LastFloor());
    // A fraction in the file becomes a whole floor, 2.6 turning into 3. The limit is itself whole,
    // so rounding cannot step past it.
    maps().run["currentLevel"] = std::round(level);
    const double direction = ini.readReal("saved", "currentLevelDirection", 1, -1, 1);
    // Reduces whatever is stored to one of two facings: -0.5 becomes -1, while 0 and a missing
    // value become 1.
    maps().run["currentLevelDirection"] = direction < 0 ? -1 : 1;
    for (const char* key : kBiomeKeys) {
        maps().run[key] = CheckedBiome(key, ini.readString("saved", key, Mod("mBiome").text()));
    }
    maps().run["hp"] = SavedPool(ini, "hp", Default("defaultMaxHp").number(), 1, heroMaxHp());
    maps().run["propxp"] = ReadCount(ini, "saved", "propxp");
    // The cap is the larger of the preset's maximum and the general default of 100, so a preset
    // with a small pool does not cut a saved amount below 100.
    const double maxAmmo = std::max(Mod("mPlayerMaxAmmo").number(), Default("defaultMaxAmmo").number());
    maps().run["propAmmo"] = SavedPool(ini, "propAmmo", Default("defaultMaxAmmo").number(), 0, maxAmmo);
    for (const std::string& key : ini.keys(kCountedSection)) {
        maps().counted[key] = ReadCount(ini, kCountedSection, key);
    }
}

void WriteCounted(eng::Ini& ini) {
    // The section is emptied before writing, so keys no longer in the map do not linger in the
    // file.
    ini.deleteSection(kCountedSection);
    for (const auto& [key, value] : maps().counted) {
        ini.writeReal(kCountedSection, key, value.number());
    }
}

void WriteSavedRun(eng::Ini& ini) {
    ini.deleteSection("saved");
    for (const auto& [key, value] : maps().run) {
        // Numbers and text go through different writers because the run map mixes counts with
        // biome names and item ids.
        if (value.isNumber()) {
            ini.writeReal("saved", key, value.number());
        } else {
            ini.writeString("saved", key, value.text());
        }
    }
    WriteCounted(ini);
}

// The keys read that no statistic has, each said once a game.
struct UnknownStatKeys {
    std::set<std::string, std::less<>> said;
};

// Stays quiet for a known key that the map merely lacks, such as an enemy id in the best map. Only
// a key that no statistic, run value or outfit slot has is reported.
Value Read(const ValueMap& map, std::string_view key) {
    const auto it = map.find(key);
    if (it != map.end()) return it->second;
    if (eng::Runtime::hasCurrent() && !IsStatKey(key) &&
        eng::Runtime::current().gameData<UnknownStatKeys>().said.emplace(key).second) {
        Note("Stats: no statistic has the key \"" + std::string(key) + "\"; it reads as 0");
    }
    return Value();
}

// The keys the run was asked for and did not hold, each said once a game: a reader that runs every frame
// must not flood the debug output.
struct MissingRunKeys {
    std::set<std::string, std::less<>> said;
};

}  // namespace

const std::vector<std::string>& StatKeys() {
    return maps().statKeys;
}

const std::vector<std::string>& OutfitSlots() {
    // These words are keys both in the run map and in the INI sections, so renaming one makes
    // outfits already saved under it read as the default.
    static const std::vector<std::string> slots = {"slotGlasses", "slotPants",  "slotHead",
                                                   "slotNeck",    "slotWeapon", "invSlotWeaponAlt",
                                                   "slotPocket1", "slotPocket2"};
    return slots;
}

// Stricter than StatTotal and StatBest: a key the run does not hold is reported even when it is a
// known statistic.
Value StatRun(std::string_view key) {
    const auto it = maps().run.find(key);
    if (it != maps().run.end()) return it->second;
    if (eng::Runtime::current().gameData<MissingRunKeys>().said.emplace(key).second)
        Note("ERROR: " + std::string(key) + " doesn't exist in global.run");
    return Value();
}

Value StatTotal(std::string_view key) {
    return Read(maps().total, key);
}

Value StatBest(std::string_view key) {
    return Read(maps().best, key);
}

bool StatBestHas(std::string_view key) {
    return Holds(maps().best, key);
}

// Adds the key if the run lacks it, whereas StatRunChange refuses an absent key.
void StatRunSet(std::string_view key, Value value) {
    maps().run[std::string(key)] = std::move(value);
}

void StatTotalSet(std::string_view key, Value value) {
    maps().total[std::string(key)] = std::move(value);
}

void StatChange(std::string_view key, double change) {
    const std::string k(key);
    // Indexing creates a missing entry, which counts as 0, so a key seen for the first time simply
    // starts at `change`.
    maps().total[k] = maps().total[k].number() + change;
    maps().run[k] = maps().run[k].number() + change;
    // The coin and kill texts on the HUD are cached, so they are rebuilt when their counts change.
    // The other setters here do not do this; code that changes propAmmo through them has to call
    // StatUpdateStrings itself.
    if (k == "enemiesKilled" || k == "coins") StatUpdateStrings();
}

void StatInc(std::string_view key) {
    StatChange(key, 1);
}

// Changes the current run alone and leaves the all-time total as it was.
void StatRunChange(std::string_view key, double change) {
    const auto it = maps().run.find(key);
    if (it == maps().run.end()) {
        StatKeyError(key);
        return;
    }
    it->second = it->second.number() + change;
}

void StatTotalChange(std::string_view key, double change, bool write) {
    const auto it = maps().total.find(key);
    if (it == maps().total.end()) {
        StatKeyError(key);
        return;
    }
    it->second = it->second.number() + change;
    // Without `write` the change stays in memory until StatsWriteTotal stores all totals.
    if (!write) return;
    eng::Ini& ini = SettingsIni();
    ini.writeReal("stats", it->first, it->second.number());
    SettingsIniSave(ini);
}

namespace {

// XpLevelFromXp divides by this, so a setting of 0 or less gives way to 500.
double XpOffset() {
    return Cfg("cfgXpOffset").number() > 0 ? Cfg("cfgXpOffset").number() : 500;
}

// The base must be above 1: the logarithm of 1 is 0, and XpLevelFromXp divides by it.
double XpBase() {
    return Cfg("cfgXpConst").number() > 1 ? Cfg("cfgXpConst").number() : 1.2;
}

}  // namespace

// Each level takes 1.2 times the experience of the one before, with the usual constants. 0 gives
// level 0, 100 gives 600 / 500 = 1.2 and so level 1, and 220 gives 1.44 and so level 2. The result
// keeps its fraction; negative experience counts as 0.
double XpLevelFromXp(double xp) {
    return std::log((std::max(xp, 0.0) + XpOffset()) / XpOffset()) / std::log(XpBase());
}

// The inverse of XpLevelFromXp: level 2 gives 500 * (1.44 - 1) = 220. The two must change
// together.
double XpFromXpLevel(double level) {
    return XpOffset() * (std::pow(XpBase(), level) - 1);
}

std::string SlotLevelKey(std::string_view slot) {
    return std::string(slot) + "_level";
}

void StatUpdateStrings() {
    Game* game = Singleton<Game>();
    if (game == nullptr) return;
    // Coins show the all-time total, because they carry over between runs; ammunition and kills
    // below are those of the run.
    game->coinStr = StringLeadingZeroes(StatTotal("coins").number(), 3);
    game->ammoStr[0] = StringLeadingZeroes(StatRun("propAmmo").number(), 2);
    game->killStr[0] = StringLeadingZeroes(StatRun("enemiesKilled").number(), 2);
    game->hpMax[0] = Mod("mPlayerMaxHp").number();
}

double StatHudHp() {
    // Rounded up, so a hero with 0.2 hit points left shows 1 and not 0. Negative values show 0.
    return std::ceil(std::max(0.0, StatRun("hp").number()));
}

namespace {

// The HUD's hit points as last shown: drawn every frame, formatted again only when the number changes.
struct HudHpText {
    double hp = 0;
    bool known = false;
    std::string text;
};

}  // namespace

const std::string& StatHudHpStr() {
    // A hero that cannot be hurt shows no number.
    static const std::string none;
    const Game* game = Singleton<Game>();
    const bool untouchable =
        game && eng::Runtime::current().exists(game->player[0]) && Mod("mPlayerInvulnerable").truthy();
    if (untouchable) return none;
    HudHpText& shown = eng::Runtime::current().gameData<HudHpText>();
    const double hp = StatHudHp();
    // `known` forces the first formatting; without it a first reading of 0 would match the initial
    // `hp` and return an empty text.
    if (!shown.known || shown.hp != hp) {
        shown.text = Value(hp).text();
        shown.hp = hp;
        shown.known = true;
    }
    return shown.text;
}

const ValueMap& StatsRunMap() {
    return maps().run;
}

const ValueMap& StatsTotalMap() {
    return maps().total;
}

const ValueMap& StatsBestMap() {
    return maps().best;
}

void StatsInit() {
    // Comes first so that the survival save is under its current name before anything reads it.
    CopyLegacySurvivalSave();
    const eng::Ini& ini = SettingsIni();
    maps().total.clear();
    maps().best.clear();
    maps().run.clear();
    maps().counted.clear();
    maps().inv = {};
    BuildStatKeys();
    for (const NamedStat& stat : kNamedStats) {
        StatCreate(ini, stat.key, stat.title);
    }
    for (const NamedStat& stat : kNamedStats) {
        BestStatCreate(ini, stat.key);
    }
    // Enemy kills get a total but no best and no title.
    for (const std::string& id : EnemyIds()) {
        StatCreate(ini, id, nullptr);
    }
    // Has to follow the clearing above, because it puts the first player's outfit into the run
    // map.
    InventoryLoad();
}

std::string SaveFileMod(std::string_view presetId) {
    std::string name(presetId);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return "save_" + name + ".ini";
}

// Sets every statistic to 0 and takes hit points, ammunition and biome from the preset. Clearing
// the map also removes the outfit, so InventoryLoad has to follow, as it does in RunStatsLoad.
void RunStatsInit() {
    maps().run.clear();
    maps().counted.clear();
    for (const std::string& key : maps().statKeys) {
        maps().run[key] = 0;
    }
    maps().run["hp"] = Mod("mPlayerMaxHp");
    maps().run["propxp"] = 0;
    maps().run["propAmmo"] = Mod("mPlayerMaxAmmo");
    maps().run["currentLevelBiome"] = Mod("mBiome");
}

void RunStatsLoad(bool fromFile) {
    RunStatsInit();
    const auto file = FileName(Mod("mSaveFile"));
    if (fromFile && file && Files().exists(*file)) ReadSavedRun(HeldIni(*file));
    // Makes the running game's preset agree with the floor the run resumes on. It comes after the
    // file is read, since ReadSavedRun uses the preset's biome for missing entries.
    if (Game* game = Singleton<Game>()) ModSet(game->mods, "mBiome", StatRun("currentLevelBiome"));
    InventoryLoad();
}

void GameSave(int save) {
    // The level is derived from the experience, so it is worked out again just before the totals
    // are written.
    maps().total["statXpLevel"] = XpLevelFromXp(StatTotal("statXp").number());
    StatsWriteTotal();
    const auto file = FileName(Mod("mSaveFile"));
    // Totals and bests are stored by now in either case; only the resumable run depends on `save`
    // and on the preset naming a file.
    if (save != 1 || !file) return;
    eng::Ini& ini = HeldIni(*file);
    WriteSavedRun(ini);
    ini.save();
}

void GameClearRunStats() {
    RunStatsLoad();
}

void RunStatsDelete() {
    const std::string file = SaveFileMod(Mod("mId").text());
    // Leaves early so that no file is created just to delete from it.
    if (!Files().exists(file)) return;
    eng::Ini& ini = HeldIni(file);
    ini.deleteSection("saved");
    // The counted values belong to the saved run and go with it; the file's "stats" and "best"
    // sections are kept. The run in memory is not touched.
    ini.deleteSection(kCountedSection);
    ini.save();
}

void StatsWriteTotal() {
    eng::Ini& ini = SettingsIni();
    for (const std::string& key : maps().statKeys) {
        ini.writeReal("stats", key, StatTotal(key).number());
        const double runValue = StatRun(key).number();
        // Enemy ids are absent from the best map and are skipped here. A run that merely equals
        // the best writes nothing.
        if (Holds(maps().best, key) && runValue > maps().best[key].number()) {
            maps().best[key] = runValue;
            ini.writeReal("best", key, runValue);
        }
    }
    SettingsIniSave(ini);
}

void StatsWriteBest(const Value& file) {
    const auto name = FileName(file);
    if (!name) return;
    eng::Ini& ini = HeldIni(*name);
    for (const std::string& key : maps().statKeys) {
        const double runValue = StatRun(key).number();
        // Adds only what is new since the last call: a run ending with 30 kills adds 30, and if it
        // is revived and ends again with 45, it adds 15.
        const double gained = runValue - Lookup(maps().counted, key).number();
        ini.writeReal("stats", key, std::min(ReadCount(ini, "stats", key) + gained, kMaxExactCount));
        if (IsNamedStat(key) && runValue > ReadCount(ini, "best", key)) ini.writeReal("best", key, runValue);
        // Must come after the gain is worked out, as it becomes the starting point for the next
        // call.
        maps().counted[key] = runValue;
    }
    // The counted values are stored only beside a saved run, since they mean nothing without the
    // run they were taken from.
    if (ini.hasSection("saved")) WriteCounted(ini);
    ini.save();
}

ModeStatsMap StatsLoadModeStats(const Value& file) {
    ModeStatsMap stats;
    const auto name = FileName(file);
    // A preset without a save file yields empty maps, not maps full of zeroes.
    if (!name) return stats;
    const eng::Ini& ini = HeldIni(*name);
    for (const std::string& key : maps().statKeys) {
        stats.total[key] = ReadCount(ini, "stats", key);
        stats.best[key] = ReadCount(ini, "best", key);
    }
    return stats;
}

double StatFromFile(std::string_view file, std::string_view section, std::string_view key) {
    // HeldIni keeps the file in memory, so asking for many values one at a time does not read it
    // again unless it changed on disk.
    return ReadCount(HeldIni(file), section, std::string(key));
}

// Loads the first player's outfit straight into the run map and those of players 2 to 4 into
// `inv`. It needs the weapon defaults, so DefaultsInit must have run.
void InventoryLoad() {
    const eng::Ini& ini = SettingsIni();
    for (const std::string& slot : OutfitSlots()) {
        maps().run[slot] = ini.readString("inventory", slot, DefaultWeaponOf(slot));
        // The alternative weapon gets no level key in the run.
        if (slot != "invSlotWeaponAlt")
            maps().run[SlotLevelKey(slot)] =
                ini.readReal("inventory", SlotLevelKey(slot), 0, 0, kMaxItemLevel);
    }
    for (int index = 1; index <= 3; ++index) {
        maps().inv[index] = ReadOutfit(ini, "inventory-" + std::to_string(index));
    }
}

std::string InvItemId(int index, std::string_view slot) {
    // Index 0 is refused because the first player's outfit is in the run map, not in `inv`.
    if (index < 1 || index > 3) return kItemNone;
    const Value id = Lookup(maps().inv[index], slot);
    // A slot missing from the outfit comes back as an empty Value, which is not text, and so reads
    // as no item.
    return id.isString() ? id.text() : kItemNone;
}

// Only the two weapon slots have a default item; every other slot starts empty.
std::string DefaultWeaponOf(const std::string& slot) {
    if (slot == "slotWeapon") return Default("defaultCharWeapon").text();
    if (slot == "invSlotWeaponAlt") return Default("defaultCharAltWeapon").text();
    return kItemNone;
}

void StatsRegisterHeroMaxHp(eng::Runtime& rt, double (*maxHp)()) {
    // Kept per runtime. Until it is set, heroMaxHp uses the preset's maximum, rounded down.
    rt.gameData<StatsHeroHooks>().maxHp = maxHp;
}
