/*
 * Keeps the catalogue of runes and the copies that heroes hold. RunesInit fills the catalogue
 * first; RuneActivate then copies a record into each hero's gear, and PlayerRunesCountdown wears
 * the timed copies down by one a call. Whenever a rune is given or dropped here, PlayerBuffsReload
 * follows, so the hero's buffs match what is held.
 */
#include "items/Runes.hpp"

#include "engine/Runtime.hpp"
#include "fighters/Character.hpp"
#include "items/Buffs.hpp"
#include "items/Inventory.hpp"
#include "shell/Camera.hpp"
#include "shell/Singletons.hpp"

std::vector<std::string> runeList;
std::map<std::string, Rune> runeMap;

namespace {

constexpr double kRuneBump = 0.2;

// Counts a hero's timed runes down; true when any ran out and was dropped.
bool countDown(HeroGear& gear) {
    for (auto& [id, rune] : gear.runes) {
        if (rune.itemType == kRuneTypeTimed) rune.itemUses -= 1;
    }
    // Erasing waits until the whole gear is counted. A timed rune given with 120 seconds goes on
    // the 120th call, when its count reaches 0.
    return std::erase_if(gear.runes, [](const auto& entry) { return entry.second.itemUses <= 0; }) > 0;
}

void bumpHudIcons() {
    if (Camera* camera = Singleton<Camera>()) camera->runeBump = kRuneBump;
}

}  // namespace

void RunesInit() {
    runeList.clear();
    runeMap.clear();
    RuneCreate("runeDamage", "damage", 50, kRuneTypeTimed, 120, 0);
    RuneCreate("runeCritical", "criticalChance", 10, kRuneTypeTimed, 120, 1);
}

Rune& RuneCreate(std::string_view id, std::string_view buffId, double value, std::string_view type,
                 double seconds, int icon) {
    const std::string key(id);
    if (!runeMap.contains(key)) runeList.push_back(key);
    Rune& rune = runeMap[key];
    rune = Rune{key, std::string(buffId), value, std::string(type), seconds, icon};
    return rune;
}

const Rune* RuneGet(std::string_view runeId) {
    const auto found = runeMap.find(std::string(runeId));
    return found == runeMap.end() ? nullptr : &found->second;
}

void RuneActivate(std::string_view runeId) {
    const Rune* rune = RuneGet(runeId);
    if (!rune) return;
    for (Character& hero : eng::Runtime::current().each<Character>()) {
        HeroGear* gear = HeroGearOf(hero);
        if (!gear) continue;
        // Assigning by id replaces a held copy instead of adding a second one, so the value does
        // not stack.
        gear->runes[rune->itemId] = *rune;
        PlayerBuffsReload(hero);
    }
}

void PlayerRunesCountdown() {
    for (Character& hero : eng::Runtime::current().each<Character>()) {
        HeroGear* gear = HeroGearOf(hero);
        if (!gear) continue;
        if (countDown(*gear)) PlayerBuffsReload(hero);
        bumpHudIcons();
    }
}
