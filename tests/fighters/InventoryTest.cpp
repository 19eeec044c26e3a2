/*
 * Equips and unequips items on hand-made heroes and checks what changes in their slots, sprites,
 * buffs and weapon, and which changes reach the run's stats and the settings file. The item
 * functions are called directly in a fresh world that has only been stepped, with no run started.
 * An equip takes a shared item record from the catalogue, and the slot then keeps its own level
 * for it. The hero's index decides whether the run's stats follow the outfit, so a test that reads
 * them needs the hero with index 0.
 */
#include "fighters/Inventory.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>

#include "core/Game.hpp"
#include "core/Settings.hpp"
#include "core/Singletons.hpp"
#include "core/Stats.hpp"
#include "fighters/Character.hpp"
#include "fighters/Rig.hpp"
#include "fighters/Weapon.hpp"
#include "support/TestWorld.hpp"

namespace {

class DressHero : public eng::Object<DressHero, Character>, public HeroGear {};

class InventoryTest : public ::testing::Test {
  protected:
    void SetUp() override { world.step(40); }

    // Index 0 is the default because its outfit is mirrored into the run's stats; pass 1 for a
    // hero whose equips must leave them alone.
    DressHero* hero(int index = 0) {
        DressHero* h = world.rt().create<DressHero>(400, 310);
        RigInit(*h);
        h->index = index;
        return h;
    }
    // Reads the file whole, so a write to any key shows up in a comparison. A file that does not
    // exist reads as empty text.
    std::string settingsText() {
        std::ifstream in(world.dataDir() / kSettingsFile);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    TestWorld world;
};

TEST_F(InventoryTest, AnIdWithoutARecordIsRefused) {
    DressHero* h = hero();
    EXPECT_EQ(ItemEquip(*h, ItemGetById(kItemNone)), 0);
    EXPECT_TRUE(h->inventory.empty());
    EXPECT_TRUE(ItemIsNoneInSlot(*h, "slotHead"));
    Character* plain = world.rt().create<Character>(0, 0);
    EXPECT_EQ(ItemEquip(*plain, ItemGetById("itemHelmet")), 0) << "only heroes carry an inventory";
}

TEST_F(InventoryTest, HatsReplaceEachOtherAndDeepOnesHideTheEars) {
    DressHero* h = hero();
    const eng::SpriteId ears = h->earSprite;
    ASSERT_NE(ears, eng::kNoSprite);
    ItemEquip(*h, ItemGetById("itemHelmet"));
    EXPECT_EQ(h->hatDepth, -2);
    EXPECT_EQ(h->earSprite, eng::kNoSprite);
    // The second wig checks that putting on the same hat again adds no entry. The ears must come
    // back although the helmet overwrote the sprite field with none.
    ItemEquip(*h, ItemGetById("itemHatWig"));
    ItemEquip(*h, ItemGetById("itemHatWig"));
    EXPECT_EQ(h->inventory.size(), 1u);
    EXPECT_EQ(ItemIdInSlotOfChar(*h, "slotHead"), "itemHatWig");
    EXPECT_EQ(h->earSprite, ears);
    // The helmet hides the ears once more, so the unequip below has something to restore.
    ItemEquip(*h, ItemGetById("itemHelmet"));
    InventoryUnequipSlot(*h, "slotHead");
    EXPECT_EQ(h->hatSprite, eng::kNoSprite);
    EXPECT_EQ(h->hatDepth, 0);
    EXPECT_EQ(h->earSprite, ears);
    EXPECT_TRUE(ItemIsNoneInSlot(*h, "slotHead"));
    EXPECT_EQ(StatRun("slotHead").text(), kItemNone);
}

TEST_F(InventoryTest, OnlyTheFirstHeroMirrorsItsOutfitIntoTheRun) {
    StatRunSet("slotGlasses", kItemNone);
    DressHero* second = hero(1);
    ItemEquip(*second, ItemGetById("nerdGlasses"), 2);
    EXPECT_EQ(StatRun("slotGlasses").text(), kItemNone);
    DressHero* first = hero(0);
    ItemEquip(*first, ItemGetById("itemMonocle"), 2);
    EXPECT_EQ(StatRun("slotGlasses").text(), "itemMonocle");
    EXPECT_DOUBLE_EQ(StatRun(SlotLevelKey("slotGlasses")).number(), 2);
}

TEST_F(InventoryTest, WeaponsGetTheCatalogueRecordAndSetUpAgain) {
    DressHero* h = hero();
    Weapon* w = world.rt().create<Weapon>(0, 0);
    h->weapon = w->id;
    const Item* axe = ItemGetById("weaponAxe");
    const Item* pistol = ItemGetById("weaponPistol");
    ItemEquip(*h, axe);
    ItemEquip(*h, pistol);
    EXPECT_EQ(w->data, axe);
    EXPECT_EQ(w->alt, pistol);
    // No step follows the equips, so the alarm that sets the weapon up again is still pending at
    // 1.
    EXPECT_EQ(w->alarm[0], 1);
}

TEST_F(InventoryTest, SavedOutfitGoesOnWithoutSavingAndLaterEquipsSave) {
    StatRunSet("slotHead", "itemHelmet");
    StatRunSet(SlotLevelKey("slotHead"), 0);
    StatRunSet("slotPants", kItemNone);
    DressHero* h = hero();
    Singleton<Game>()->player[0] = h->id;
    const std::string before = settingsText();
    ItemsUpdate(*h);
    EXPECT_EQ(h->equipped, 1);
    EXPECT_EQ(ItemIdInSlotOfChar(*h, "slotHead"), "itemHelmet");
    EXPECT_TRUE(ItemIsNoneInSlot(*h, "slotPants"));
    EXPECT_EQ(settingsText(), before) << "putting the saved outfit on writes nothing";
    ItemsUpdate(*h);
    EXPECT_EQ(h->inventory.count("slotHead"), 1u);

    ItemEquip(*h, ItemGetById("itemHatWig"));
    EXPECT_EQ(SettingsIni().readString("inventory", "slotHead", ""), "itemHatWig");
}

// An equip without a level takes the level the record was last given, while the shared record itself keeps
// its own.
TEST_F(InventoryTest, AnEquipWithoutALevelTakesTheLevelLastGiven) {
    DressHero* h = hero();
    const Item* axe = ItemGetById("weaponAxe");
    ASSERT_NE(axe, nullptr);
    const double recordLevel = axe->itemLevel;
    struct Step {
        std::optional<double> level;
        double kept, damage;
    };
    // Each row is the level given, the level kept and the damage buff. The repeated rows expect 7
    // and 10 again, not 14 or 20: an equip in the same slot replaces the buff of the one before.
    const Step steps[] = {{0, 0, 7}, {std::nullopt, 0, 7}, {2, 2, 10}, {std::nullopt, 2, 10}};
    for (const Step& s : steps) {
        ItemEquip(*h, axe, s.level);
        EXPECT_DOUBLE_EQ(ItemInSlot(*h, "slotWeapon")->itemLevel, s.kept);
        EXPECT_DOUBLE_EQ(h->buffs["damage"], s.damage);
        EXPECT_DOUBLE_EQ(StatRun(SlotLevelKey("slotWeapon")).number(), s.kept);
    }
    EXPECT_DOUBLE_EQ(axe->itemLevel, recordLevel);
}

}  // namespace
