#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Instance.hpp"
#include "fighters/Runes.hpp"
#include "items/Items.hpp"

class Character;

// What a hero carries besides its body: copies of the worn items by slot (each keeps the level it was put
// on at), the buff sums, its own rune copies and the HUD's rune icons. A hero type derives from it next to
// Character.
struct HeroGear {
    std::map<std::string, Item> inventory;
    std::map<std::string, double, std::less<>> buffs;
    std::map<std::string, Rune> runes;
    std::vector<int> runeIcon{-1};
    int runeCount = 0;
    int index = 0;     // player index: 0 for the first hero
    int equipped = 0;  // 1 once the saved outfit is on; only then is the outfit saved
    double hpMax = 100;
};

// The gear of a hero; nullptr for any other instance.
HeroGear* HeroGearOf(eng::Instance& inst);
const HeroGear* HeroGearOf(const eng::Instance& inst);

// The slots an outfit is put on in, in order.
inline constexpr const char* kSlotHead = "slotHead";
inline constexpr const char* kSlotGlasses = "slotGlasses";
inline constexpr const char* kSlotNeck = "slotNeck";
inline constexpr const char* kSlotPants = "slotPants";
inline constexpr const char* kSlotWeapon = "slotWeapon";
inline constexpr const char* kSlotWeaponAlt = "invSlotWeaponAlt";

// Puts a copy of a catalogue record on a hero (at `level`, else at the record's own level), changes its
// look or weapon, mirrors the first hero's outfit into the run and saves the outfit. 0 when refused: no
// record, no slot, or no hero. The catalogue record is never changed.
int ItemEquip(Character& ch, const Item* item, std::optional<double> level = std::nullopt);
// Run as a hero one frame after its creation: puts its saved outfit on, then its buffs.
void ItemsUpdate(Character& self);
// Run as a hero: its buffs from what it wears now (with the base and its runes), then its maximum hit
// points.
void InventoryUpdate(Character& self);
void InventoryUnequipSlot(Character& ch, std::string_view slot);
// The copy a hero wears in a slot; nullptr when the slot is empty.
const Item* ItemInSlot(const Character& self, std::string_view slot);
// The item id a character wears in a slot, "itemNone" when empty.
std::string ItemIdInSlotOfChar(const eng::Instance& character, std::string_view slot);
bool ItemIsNoneInSlot(const Character& self, std::string_view slot);
// Whether a player has put on its saved outfit (its `equipped`), so its slots may be saved.
bool CharOutfitEquipped(const eng::Instance& character);
// Says once, after the item catalogue is built, which saved outfit slots name no item (a hero is then
// dressed without them).
void InventoryReportUnknownIds();
// Writes the outfit of a player (every player for -1) that has put its saved outfit on.
void InventorySave(int index);
