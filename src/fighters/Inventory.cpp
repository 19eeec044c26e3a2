/*
 * Dresses heroes and keeps the worn copies in HeroGear, the sprites or weapon that show them, and
 * the stored outfit in step. ItemsUpdate reads the saved ids slot by slot and passes each record
 * it finds to ItemEquip, which stores a copy, changes the look, reloads the buffs and asks for a
 * save. Player 0 is also mirrored into the run, which is where its outfit is read back from.
 * Saving depends on the equipped flag, so ItemsUpdate has to finish before an outfit reaches the
 * settings.
 */
#include "fighters/Inventory.hpp"

#include <cmath>

#include "core/Game.hpp"
#include "core/Named.hpp"
#include "core/Settings.hpp"
#include "core/Singletons.hpp"
#include "core/Stats.hpp"
#include "engine/Runtime.hpp"
#include "fighters/Buffs.hpp"
#include "fighters/Character.hpp"
#include "fighters/Player.hpp"
#include "fighters/Rig.hpp"
#include "fighters/Weapon.hpp"

namespace {

const char* const kOutfitOrder[] = {kSlotHead,  kSlotGlasses, kSlotNeck,
                                    kSlotPants, kSlotWeapon,  kSlotWeaponAlt};

eng::SpriteId pictureOf(const Item& item) {
    return SpriteNamed(item.itemSprite);
}

void showEars(Character& ch, bool shown) {
    ch.earSprite = shown ? SpriteNamed(kSpriteCharEar) : eng::kNoSprite;
}

// The weapon takes the record and sets itself up again on the next frame.
void handToWeapon(Character& ch, const Item& record, bool melee) {
    Weapon* weapon = ch.rt().find<Weapon>(ch.weapon);
    if (!weapon) return;
    if (melee) {
        weapon->sprite = pictureOf(record);
        // The weapon keeps the address of the record, not a copy, so the record must outlive the
        // weapon's use of it. ItemEquip therefore passes the caller's record here and not its
        // local copy.
        weapon->data = &record;
    } else {
        weapon->alt = &record;
    }
    weapon->alarm[0] = 1;
}

void wear(Character& ch, const Item& record, std::string_view slot) {
    if (slot == kSlotHead) {
        ch.hatSprite = pictureOf(record);
        ch.hatDepth = record.itemDepth;
        // An item depth of -2 marks a hat that covers the ears; with any other depth, such as 0,
        // they are drawn.
        showEars(ch, record.itemDepth != -2);
    } else if (slot == kSlotNeck) {
        ch.neckSprite = pictureOf(record);
        ch.neckAnim = record.itemAnimation;
    } else if (slot == kSlotPants) {
        ch.pantsSprite = pictureOf(record);
    } else if (slot == kSlotGlasses) {
        ch.glassSprite = pictureOf(record);
        ch.glassDepth = record.itemDepth;
    } else if (slot == kSlotWeapon || slot == kSlotWeaponAlt) {
        handToWeapon(ch, record, slot == kSlotWeapon);
    }
}

void takeOff(Character& ch, std::string_view slot) {
    if (slot == kSlotHead) {
        ch.hatSprite = eng::kNoSprite;
        ch.hatDepth = 0;
        showEars(ch, true);
    } else if (slot == kSlotNeck) {
        ch.neckSprite = eng::kNoSprite;
    } else if (slot == kSlotPants) {
        ch.pantsSprite = eng::kNoSprite;
    } else if (slot == kSlotGlasses) {
        ch.glassSprite = eng::kNoSprite;
        ch.glassDepth = 0;
    }
}

// The outfit a hero is dressed in when it is created: the first hero's from the run, the others' from their
// saved outfits at level 1.
struct SavedPiece {
    std::string id;
    double level;
};

// Player 0 reads both id and level from the run, where a value that is not a string counts as an
// empty slot. For player 2 the id comes from its own saved outfit and the level is 1.
SavedPiece savedPiece(const HeroGear& gear, const std::string& slot) {
    if (gear.index != 0) return {InvItemId(gear.index, slot), 1};
    const Value id = StatRun(slot);
    return {id.isString() ? id.text() : kItemNone, StatRun(SlotLevelKey(slot)).number()};
}

}  // namespace

HeroGear* HeroGearOf(eng::Instance& inst) {
    return dynamic_cast<HeroGear*>(&inst);
}

const HeroGear* HeroGearOf(const eng::Instance& inst) {
    return dynamic_cast<const HeroGear*>(&inst);
}

int ItemEquip(Character& ch, const Item* item, std::optional<double> level) {
    HeroGear* gear = HeroGearOf(ch);
    if (!item || item->itemSLot.empty() || !gear) return 0;
    const std::string& slot = item->itemSLot;
    Item copy = *item;
    // The level is recorded before ItemLastLevel reads it back on the next line. Without a level
    // argument, the copy gets whatever level was last kept for this item.
    if (level) ItemKeepLevel(*item, *level);
    copy.itemLevel = ItemLastLevel(*item);
    if (gear->index == 0) {
        StatRunSet(slot, copy.itemId);
        StatRunSet(SlotLevelKey(slot), copy.itemLevel);
    }
    // The copy is moved away here, so the code below has to work from the record. An item already
    // in the slot is replaced.
    gear->inventory.insert_or_assign(slot, std::move(copy));
    wear(ch, *item, slot);
    PlayerBuffsReload(ch);
    InventorySave(gear->index);
    return 1;
}

void ItemsUpdate(Character& self) {
    HeroGear* gear = HeroGearOf(self);
    if (!gear) return;
    for (const char* slot : kOutfitOrder) {
        const SavedPiece piece = savedPiece(*gear, slot);
        // An id that names no item is skipped, and the slot keeps what it had.
        if (const Item* item = ItemGetById(piece.id)) ItemEquip(self, item, piece.level);
    }
    InventoryUpdate(self);
    // Set last on purpose: each ItemEquip above asks for a save, and while this is still 0
    // InventorySave skips the hero. Set earlier, a half-dressed outfit would overwrite the saved
    // one.
    gear->equipped = 1;
}

void InventoryUpdate(Character& self) {
    HeroGear* gear = HeroGearOf(self);
    if (!gear) return;
    PlayerBuffsReload(self);
    gear->hpMax = PlayerMaxHP();
    // The pool is only ever lowered here: with a maximum of 100, 120 becomes 100 and 70 stays 70.
    // Taking off an item that raised the maximum thus cannot leave surplus hit points.
    if (StatRun("hp").number() > gear->hpMax) StatRunSet("hp", gear->hpMax);
}

void InventoryUnequipSlot(Character& ch, std::string_view slot) {
    HeroGear* gear = HeroGearOf(ch);
    if (!gear) return;
    const auto found = gear->inventory.find(std::string(slot));
    if (found != gear->inventory.end()) gear->inventory.erase(found);
    StatRunSet(slot, kItemNone);
    StatRunSet(SlotLevelKey(slot), 0);
    takeOff(ch, slot);
    PlayerBuffsReload(ch);
}

const Item* ItemInSlot(const Character& self, std::string_view slot) {
    const HeroGear* gear = HeroGearOf(self);
    if (!gear) return nullptr;
    const auto found = gear->inventory.find(std::string(slot));
    // The pointer leads into the hero's map, so it is valid only until that slot is erased;
    // equipping over the slot changes the item it points to.
    return found == gear->inventory.end() ? nullptr : &found->second;
}

std::string ItemIdInSlotOfChar(const eng::Instance& character, std::string_view slot) {
    const auto* ch = character.rt().as<Character>(&character);
    const Item* item = ch ? ItemInSlot(*ch, slot) : nullptr;
    return item ? item->itemId : kItemNone;
}

bool ItemIsNoneInSlot(const Character& self, std::string_view slot) {
    return ItemInSlot(self, slot) == nullptr;
}

bool CharOutfitEquipped(const eng::Instance& character) {
    const HeroGear* gear = HeroGearOf(character);
    return gear && gear->equipped == 1;
}

void InventoryReportUnknownIds() {
    const auto report = [](const std::string& section, const std::string& slot, const std::string& id) {
        // An empty slot is a normal choice and is not reported, only an id the catalogue does not
        // know.
        if (id == kItemNone || ItemGetById(id)) return;
        const std::string fallback = DefaultWeaponOf(slot);
        eng::Runtime::current().debug().write(
            std::string("Outfit: ") + kSettingsFile + ": [" + section + "] " + slot + " \"" + id +
            "\" names no item; " + (fallback == kItemNone ? "nothing is worn there" : "using " + fallback));
    };
    for (const std::string& slot : OutfitSlots()) {
        const Value id = StatRun(slot);
        if (id.isString()) report("inventory", slot, id.text());
        for (int index = 1; index <= 3; ++index)
            report("inventory-" + std::to_string(index), slot, InvItemId(index, slot));
    }
}

void InventorySave(int index) {
    const Game* game = Singleton<Game>();
    if (game == nullptr) return;
    auto& rt = eng::Runtime::current();
    eng::Ini& ini = SettingsIni();
    bool wrote = false;
    for (int i = 0; i < 4; ++i) {
        const eng::Instance* player = rt.find(game->player[i]);
        // A player is passed over when it does not exist, when another index was asked for, or
        // when it is not dressed yet. With index 2 only the third player is written, to section
        // "inventory-2".
        if (player == nullptr || (index != -1 && index != i) || !CharOutfitEquipped(*player)) continue;
        const std::string section = i == 0 ? "inventory" : "inventory-" + std::to_string(i);
        for (const std::string& slot : OutfitSlots()) {
            // Empty slots are written too, as kItemNone, so an item taken off does not come back
            // from an older entry. Levels are not written here.
            ini.writeString(section, slot, ItemIdInSlotOfChar(*player, slot));
        }
        wrote = true;
    }
    // One save covers the sections of several players, and none happens when nobody qualified.
    if (wrote) SettingsIniSave(ini);
}
