#pragma once

#include <set>
#include <string>
#include <string_view>

class Character;
struct ItemBuff;

inline constexpr double kBaseCriticalChance = 5;

// The current game's buff ids whose item values do not grow with the item level.
std::set<std::string, std::less<>>& dontScale();

// An item buff's value at an item level: the base value, or for a scaling id ceil(base + base * 0.15 *
// level).
double ItemBuffValue(const ItemBuff& buff, double level);
int CanScale(std::string_view buffId);
// Run as a hero: adds to its sum of the buff.
void BuffAdd(Character& self, std::string_view buffId, double value);
// A buff of the heroes: the last hero in creation order that holds it gives the value, 0 when none does.
double BuffValue(std::string_view buffId);
// Run as a hero: its buffs from scratch, the base critical chance, its runes and what it wears now.
void PlayerBuffsReload(Character& self);
// Adds experience to the run and the all-time total, raised by the heroes' experience bonus.
void StatXpAdd(double xp);
