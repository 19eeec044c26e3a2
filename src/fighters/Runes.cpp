/*
 * Keeps a catalogue of timed buffs in the current game's data and hands copies of them to the
 * heroes. Activating a rune copies its catalogue entry into the gear of the heroes that have any;
 * the countdown then spends the seconds of those copies and leaves the catalogue as it was.
 * RunesInit has to run first, since activating an id the catalogue lacks does nothing.
 */
#include "fighters/Runes.hpp"

#include "core/Camera.hpp"
#include "core/Singletons.hpp"
#include "engine/Runtime.hpp"
#include "fighters/Buffs.hpp"
#include "fighters/Character.hpp"
#include "fighters/Inventory.hpp"

namespace {

// The game's runes, in its runtime.
struct RuneCatalogue {
    std::vector<std::string> ids;  // creation order
    std::map<std::string, Rune> byId;
};

RuneCatalogue& catalogue() {
    return eng::Runtime::current().gameData<RuneCatalogue>();
}

constexpr double kRuneBump = 0.2;

// Counts a hero's timed runes down; true when any ran out and was dropped.
bool countDown(HeroGear& gear) {
    for (auto& [id, rune] : gear.runes) {
        if (rune.itemType == kRuneTypeTimed) rune.itemUses -= 1;
    }
    // The sweep looks at the seconds alone, so a rune of another type, which never counts down,
    // still goes if it was stored with none.
    return std::erase_if(gear.runes, [](const auto& entry) { return entry.second.itemUses <= 0; }) > 0;
}

void bumpHudIcons() {
    if (Camera* camera = Singleton<Camera>()) camera->runeBump = kRuneBump;
}

}  // namespace

const std::vector<std::string>& runeList() {
    return catalogue().ids;
}

const std::map<std::string, Rune>& runeMap() {
    return catalogue().byId;
}

void RunesInit() {
    catalogue() = RuneCatalogue{};
    RuneCreate("runeDamage", "damage", 50, kRuneTypeTimed, 120, 0);
    RuneCreate("runeCritical", "criticalChance", 10, kRuneTypeTimed, 120, 1);
}

Rune& RuneCreate(std::string_view id, std::string_view buffId, double value, std::string_view type,
                 double seconds, int icon) {
    const std::string key(id);
    RuneCatalogue& c = catalogue();
    // Creating an id again replaces its entry but must not list it twice.
    if (!c.byId.contains(key)) c.ids.push_back(key);
    Rune& rune = c.byId[key];
    rune = Rune{key, std::string(buffId), value, std::string(type), seconds, icon};
    return rune;
}

const Rune* RuneGet(std::string_view runeId) {
    const std::map<std::string, Rune>& byId = catalogue().byId;
    const auto found = byId.find(std::string(runeId));
    return found == byId.end() ? nullptr : &found->second;
}

void RuneActivate(std::string_view runeId) {
    const Rune* rune = RuneGet(runeId);
    if (!rune) return;
    for (Character& hero : eng::Runtime::current().each<Character>()) {
        HeroGear* gear = HeroGearOf(hero);
        if (!gear) continue;
        // Seconds do not add up: a copy with 40 left goes back to 120.
        gear->runes[rune->itemId] = *rune;
        PlayerBuffsReload(hero);
    }
}

void PlayerRunesCountdown() {
    for (Character& hero : eng::Runtime::current().each<Character>()) {
        HeroGear* gear = HeroGearOf(hero);
        if (!gear) continue;
        // A held rune's value stays the same from second to second, so buffs need a rebuild only
        // when one drops out.
        if (countDown(*gear)) PlayerBuffsReload(hero);
        bumpHudIcons();
    }
}
