#pragma once

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "core/Value.hpp"

namespace eng {
class Runtime;
}

// Every statistic: the named ones, then one kill counter per enemy id of the catalogue.
const std::vector<std::string>& StatKeys();

// Readers: a key the map lacks reads as 0.
Value StatRun(std::string_view key);
Value StatTotal(std::string_view key);
Value StatBest(std::string_view key);
bool StatBestHas(std::string_view key);

// Writers.
void StatRunSet(std::string_view key, Value value);
void StatTotalSet(std::string_view key, Value value);
void StatChange(std::string_view key, double change);
void StatInc(std::string_view key);
void StatRunChange(std::string_view key, double change);
// write: the new total goes to the settings file at once.
void StatTotalChange(std::string_view key, double change, bool write = false);
// Run in a player: changes the run's shared hit points, up to the player's own maximum, and refreshes the
// player's own copies of them. No lower bound: the callers handle death.
template <class Player>
void StatHpChange(Player& player, double change);

double XpLevelFromXp(double xp);
// The experience at which a level starts: the inverse of XpLevelFromXp.
double XpFromXpLevel(double level);
std::string SlotLevelKey(std::string_view slot);
void StatUpdateStrings();
// The heroes' shared hit points as the HUD shows them: rounded up, never below 0; the text is empty while the
// first hero cannot be hurt.
double StatHudHp();
const std::string& StatHudHpStr();

const ValueMap& StatsRunMap();
const ValueMap& StatsTotalMap();
const ValueMap& StatsBestMap();

// Saves and files.
void StatsInit();
std::string SaveFileMod(std::string_view presetId);
void RunStatsInit();
void RunStatsLoad(bool fromFile = true);
void GameSave(int save = 1);
void GameClearRunStats();
void RunStatsDelete();
void StatsWriteTotal();
// Adds the run to a mode save file's statistics. A run that reaches it again after a revive adds only what
// it gained since; nothing when file is not a name.
void StatsWriteBest(const Value& file);

struct ModeStatsMap {
    ValueMap total;
    ValueMap best;
};
ModeStatsMap StatsLoadModeStats(const Value& file);
double StatFromFile(std::string_view file, std::string_view section, std::string_view key);

// Outfits: player 1's in the run map, players 2 to 4 in `inv`.
inline constexpr const char* kItemNone = "itemNone";
const std::vector<std::string>& OutfitSlots();
void InventoryLoad();
std::string InvItemId(int index, std::string_view slot);
// What a slot holds when a save names nothing there: the default weapons, nothing in the other slots.
std::string DefaultWeaponOf(const std::string& slot);

// The heroes' maximum hit points with their buffs, which cap the hit points a saved run brings back. The
// fighters register it at boot; until then the preset's maximum caps them.
struct StatsHeroHooks {
    double (*maxHp)() = nullptr;
};
void StatsRegisterHeroMaxHp(eng::Runtime& rt, double (*maxHp)());

template <class Player>
void StatHpChange(Player& player, double change) {
    StatRunChange("hp", change);
    if (StatRun("hp").number() > player.hpMax) StatRunSet("hp", player.hpMax);
    player.hp = StatRun("hp").number();
    player.hpStr = Value(player.hp).text();
    player.hpPercent = std::floor(player.hp / player.hpMax * 100);
    StatUpdateStrings();
}
