/*
 * Turns recorded statistics into unlocked items and features, and keeps each opening as a flag in
 * the settings file. When a lock is set up, the file's flag decides whether the record starts
 * locked. The two unlock passes later compare the locked records with the statistics map that each
 * lock names, clear the lock, save the flag and hand the result to the registered announcer.
 * Feature records, the announcer and the current settings reading live in the runtime's game data.
 * Items must be in their catalogue before features are set up, because the stray flag report looks
 * ids up in both.
 */
#include "items/Unlocks.hpp"

#include <vector>

#include "core/Enemies.hpp"
#include "core/Settings.hpp"
#include "core/Stats.hpp"
#include "engine/Files.hpp"
#include "engine/Runtime.hpp"

namespace {

const UnlockAnnouncer& announcer() {
    return eng::Runtime::current().gameData<UnlockAnnouncer>();
}

// The game's features and the innermost UnlockFlagsScope's reading of the settings, in its runtime.
struct FeatureCatalogue {
    std::unordered_map<std::string, Item> byId;
    std::vector<std::string> ids;  // creation order
    // Not owned; null while no scope lives, and lock set-ups then ask SettingsIni() themselves.
    const eng::Ini* flagsRead = nullptr;
};

FeatureCatalogue& catalogue() {
    return eng::Runtime::current().gameData<FeatureCatalogue>();
}

struct FeatureRow {
    const char* id;
    const char* title;
    const char* stat;
    double value;
    int source;
};

// The id doubles as the key in the settings file, so renaming one closes that feature again for
// players who had opened it. Row order is creation order, which the announcement reverses.
constexpr FeatureRow kFeatures[] = {
    {"featTutorial", "Tutorial Mode", "tutorialAttempts", 1, kLockStatsTotal},
    {"trainingPumpkin", "Pumpkin Training", "bossPumpkin", 1, kLockStatsTotal},
    {"trainingStomper", "Stomper Training", "bossStomper", 1, kLockStatsTotal},
    {"modeSuddenDeath", "Sudden Death Mode", "enemiesKilled", 50, kLockStatsBest},
};

void Note(const std::string& line) {
    eng::Runtime::current().debug().write(line);
}

// Any source other than best or run falls back to the totals.
const ValueMap& StatsOf(int source) {
    if (source == kLockStatsBest) return StatsBestMap();
    if (source == kLockStatsRun) return StatsRunMap();
    return StatsTotalMap();
}

// nullptr while the record's map has no such statistic (the run map is empty before the first run).
const Value* LockStat(const Item& record) {
    const ValueMap& stats = StatsOf(record.lockStats);
    const auto it = stats.find(record.itemUnlock.stat);
    return it == stats.end() ? nullptr : &it->second;
}

// The tolerance lets a sum that rounding left a hair under the threshold still open the lock.
bool LockOpens(const Item& record, const Value& stat) {
    return stat.number() >= record.itemUnlock.value - kEpsilon;
}

bool StillLocked(const Item& record) {
    return record.itemLockable && record.itemLocked;
}

std::string LockLabel(const std::string& stat) {
    return EnemyGet(stat) ? Str(stat) + " KILLS" : Str(stat);
}

std::string LockText(const Item& record, const Value& stat) {
    std::string text = LockLabel(record.itemUnlock.stat) + ":#" + Value(stat.number()).text() + "/" +
                       Value(record.itemUnlock.value).text();
    if (record.lockStats != kLockStatsTotal) text += "#(IN ONE RUN)";
    return text;
}

// Only an exact 1 counts: a damaged or hand-edited value keeps the lock closed.
bool UnlockFlagged(const eng::Ini& ini, const std::string& id) {
    return ini.hasKey(kUnlocksSection, id) && ini.readReal(kUnlocksSection, id, 0) == 1.0;
}

// Saves on every call, so a pass that opens three records writes three times.
void WriteUnlock(std::string_view id) {
    eng::Ini& ini = SettingsIni();
    ini.writeReal(kUnlocksSection, id, 1);
    SettingsIniSave(ini);
}

// Ids the catalogues no longer have, and flags that are not 1, are left in the file but said once.
void ReportStrayUnlocks(const eng::Ini& ini) {
    for (const std::string& id : ini.keys(kUnlocksSection)) {
        if (!ItemGetById(id) && !catalogue().byId.count(id)) {
            Note(std::string("Unlocks: \"") + id + "\" in [" + kUnlocksSection + "] of " + kSettingsFile +
                 " names no item or feature; ignored");
        } else if (!UnlockFlagged(ini, id)) {
            Note(std::string("Unlocks: \"") + id + "\" in [" + kUnlocksSection + "] holds \"" +
                 ini.readString(kUnlocksSection, id, "") + "\", not 1; ignored");
        }
    }
}

}  // namespace

const std::unordered_map<std::string, Item>& features() {
    return catalogue().byId;
}

UnlockCondition ItemCreateUnlockCondition(std::string_view stat, double value) {
    return {std::string(stat), value};
}

// The record's itemId must already be set, since it is the key under which the flag is looked up.
void ItemSetUnlockCondition(Item& item, UnlockCondition condition, int statSource) {
    item.itemUnlock = std::move(condition);
    item.lockStats = statSource;
    item.itemLockable = 1;
    const eng::Ini* flagsRead = catalogue().flagsRead;
    const bool flagged =
        flagsRead ? UnlockFlagged(*flagsRead, item.itemId) : UnlockFlagged(SettingsIni(), item.itemId);
    item.itemLocked = flagged ? 0 : 1;
}

// settings_ and outer_ are filled before the body replaces the shared pointer, so a nested scope
// remembers the one around it.
UnlockFlagsScope::UnlockFlagsScope() : settings_(SettingsIni()), outer_(catalogue().flagsRead) {
    catalogue().flagsRead = &settings_;
}

// Scopes must end in reverse order of creation, or this would bring back a pointer to the wrong
// reading.
UnlockFlagsScope::~UnlockFlagsScope() {
    catalogue().flagsRead = outer_;
}

void FeaturesInit() {
    FeatureCatalogue& c = catalogue();
    c.byId.clear();
    c.ids.clear();
    {
        // The inner block ends the scope before the unlock pass below starts writing flags.
        const UnlockFlagsScope flags;
        for (const FeatureRow& row : kFeatures) {
            ItemSetUnlockCondition(FeatureCreate(row.id, row.title),
                                   ItemCreateUnlockCondition(row.stat, row.value), row.source);
        }
        // Runs after the loop, as flags of features not yet created would be reported as strays.
        ReportStrayUnlocks(flags.settings());
    }
    FeatureCheckUnlocks();
}

Item& FeatureCreate(std::string_view id, std::string_view title) {
    const std::string key(id);
    FeatureCatalogue& c = catalogue();
    // Creating an id again resets its record but keeps its first place in the order, so no id is
    // listed twice.
    if (!c.byId.count(key)) c.ids.push_back(key);
    Item& record = c.byId[key];
    record = Item{};
    record.itemId = key;
    record.itemTitle = title;
    record.itemLockable = 0;
    return record;
}

int FeatureIsLocked(std::string_view featureId) {
    const std::unordered_map<std::string, Item>& byId = catalogue().byId;
    const auto it = byId.find(std::string(featureId));
    return it != byId.end() && StillLocked(it->second) ? 1 : 0;
}

void ItemUnlock(std::string_view id) {
    WriteUnlock(id);
}

void FeatureUnlock(std::string_view id) {
    WriteUnlock(id);
}

void ItemsCheckUnlocks() {
    std::vector<const Item*> unlocked;
    for (const std::string& id : itemList()) {
        Item& record = *ItemGetById(id);
        if (!StillLocked(record)) continue;
        const Value* stat = LockStat(record);
        if (!stat) continue;
        if (LockOpens(record, *stat)) {
            // Cleared in memory as well as in the file, so the next pass skips the record and does
            // not announce it again.
            record.itemLocked = 0;
            ItemUnlock(id);
            unlocked.push_back(&record);
        } else {
            // Progress text is refreshed only while the lock holds; a record without its statistic
            // keeps the text it had.
            record.itemLockString = LockText(record, *stat);
        }
    }
    // Called even when nothing opened, so the callback must accept an empty list.
    if (const auto announce = announcer().items) announce(unlocked);
}

// The newest feature leads the announcement, so it is walked from the end.
void FeatureCheckUnlocks() {
    std::string titles;
    FeatureCatalogue& c = catalogue();
    // If Pumpkin Training and Stomper Training open in one pass, the text ends in "#Stomper
    // Training#Pumpkin Training".
    for (auto id = c.ids.rbegin(); id != c.ids.rend(); ++id) {
        Item& record = c.byId.at(*id);
        if (!StillLocked(record)) continue;
        const Value* stat = LockStat(record);
        if (!stat || !LockOpens(record, *stat)) continue;
        record.itemLocked = 0;
        FeatureUnlock(*id);
        titles += "#" + record.itemTitle;
    }
    const auto announce = announcer().text;
    if (!titles.empty() && announce) announce("UNLOCKED NEW FEATURES:" + titles);
}

// Replaces both callbacks at once; one left null silences only its own pass.
void UnlocksRegisterAnnouncer(eng::Runtime& rt, const UnlockAnnouncer& announcer) {
    rt.gameData<UnlockAnnouncer>() = announcer;
}
