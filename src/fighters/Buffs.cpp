/*
 * Keeps each hero's buffs as sums by buff id in its gear, built from a base critical chance, runes
 * and worn items, and answers lookups from those sums. A change of runes or items shows in them
 * once PlayerBuffsReload() has run.
 */
#include "fighters/Buffs.hpp"

#include <cmath>

#include "core/Stats.hpp"
#include "core/Value.hpp"
#include "engine/Runtime.hpp"
#include "fighters/Character.hpp"
#include "fighters/Inventory.hpp"
#include "fighters/Player.hpp"
#include "items/Items.hpp"

namespace {

// The game's buff rules, in its runtime.
struct BuffRules {
    std::set<std::string, std::less<>> dontScale = {"criticalChance", "propXpBonus"};
};

void addRunes(HeroGear& gear) {
    gear.runeIcon.clear();
    for (const auto& [id, rune] : gear.runes) {
        gear.buffs[rune.itemProp] += rune.itemValue;
        gear.runeIcon.push_back(rune.itemIcon);
    }
    // The list gets a -1 when there are no runes, so it is not empty after a reload.
    if (gear.runeIcon.empty()) gear.runeIcon.push_back(-1);
    gear.runeCount = static_cast<int>(gear.runes.size());
}

void addWornItems(HeroGear& gear) {
    for (const auto& [slot, copy] : gear.inventory) {
        for (const ItemBuff& buff : copy.itemBuffs)
            gear.buffs[buff.itemProp] += ItemBuffValue(buff, copy.itemLevel);
    }
}

}  // namespace

std::set<std::string, std::less<>>& dontScale() {
    return eng::Runtime::current().gameData<BuffRules>().dontScale;
}

double ItemBuffValue(const ItemBuff& buff, double level) {
    const double base = buff.itemPropBaseValue;
    // With base 10 at level 3 the sum is 14.5 and gives 15; base 20 at level 1 gives exactly 23.
    if (!CanScale(buff.itemProp)) return base;
    // The tolerance keeps a sum that lands on a whole number from being raised past it by rounding noise.
    return std::ceil(base + base * 0.15 * level - kEpsilon);
}

int CanScale(std::string_view buffId) {
    return dontScale().contains(buffId) ? 0 : 1;
}

void BuffAdd(Character& self, std::string_view buffId, double value) {
    if (HeroGear* gear = HeroGearOf(self)) gear->buffs[std::string(buffId)] += value;
}

double BuffValue(std::string_view buffId) {
    if (!eng::Runtime::hasCurrent()) return 0;
    double value = 0;
    // Only heroes carry gear; every hit asks this several times, so a crowd of enemies is not walked.
    for (const HeroGear& gear : eng::Runtime::current().each<Player>()) {
        const auto found = gear.buffs.find(buffId);
        if (found != gear.buffs.end()) value = found->second;
    }
    return value;
}

// Clearing first keeps repeated reloads from adding the same items twice, but also drops whatever
// BuffAdd() put in.
void PlayerBuffsReload(Character& self) {
    HeroGear* gear = HeroGearOf(self);
    if (!gear) return;
    gear->buffs.clear();
    gear->buffs["criticalChance"] = kBaseCriticalChance;
    addRunes(*gear);
    addWornItems(*gear);
}

// The bonus is a percentage, rounded up: 7 experience with a bonus of 10 gives 8.
void StatXpAdd(double xp) {
    const double bonus = BuffValue("propXpBonus");
    const double amount = std::ceil(xp + xp * bonus / 100);
    StatRunChange("propxp", amount);
    StatChange("statXp", amount);
}
