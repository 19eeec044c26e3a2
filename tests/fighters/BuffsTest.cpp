/*
 * Checks how worn items and active runes add up to the totals that BuffValue reports. A test first
 * changes a hero, by equipping, activating a rune or reloading, and then reads the total, which is
 * looked up by buff id across the heroes in the world. Runes lose one second per
 * PlayerRunesCountdown call, which the tests make themselves instead of waiting for frames. The
 * expected totals rest on an axe worth 7 damage and 2 critical chance at level 0, a damage rune
 * worth 50 and a base critical chance of 5.
 */
#include "fighters/Buffs.hpp"

#include <gtest/gtest.h>

#include "core/Camera.hpp"
#include "core/Singletons.hpp"
#include "fighters/Inventory.hpp"
#include "fighters/Player.hpp"
#include "fighters/Runes.hpp"
#include "items/Items.hpp"
#include "support/TestWorld.hpp"

namespace {

// Only heroes carry gear.
using BuffHero = Player;

class BuffsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        world.step(40);
        axe = ItemGetById("weaponAxe");
        // A failure here keeps the test body from running, so the tests can use the axe without a
        // null check.
        ASSERT_NE(axe, nullptr);
    }
    // Each call adds another hero, and the one made later has the last word in BuffValue. The
    // reload fills the buffs at once, so a test can read them before any frame has passed.
    BuffHero* hero() {
        BuffHero* h = world.rt().create<BuffHero>(400, 310);
        PlayerBuffsReload(*h);
        return h;
    }

    TestWorld world;
    const Item* axe = nullptr;
};

TEST(ItemBuffValueTest, DamageGrowsWithTheLevelCriticalChanceDoesNot) {
    TestWorld game({.boot = false});  // the ids that do not scale are the game's
    const ItemBuff damage{"damage", 7}, critical{"criticalChance", 2}, xp{"propXpBonus", 4};
    // These fit 15% of the base per level, rounded up: 7 * 1.15 = 8.05 gives 9, 7 * 1.3 = 9.1
    // gives 10 and 7 * 1.45 = 10.15 gives 11.
    const double expected[] = {7, 9, 10, 11};
    for (int level = 0; level <= 3; ++level) {
        EXPECT_DOUBLE_EQ(ItemBuffValue(damage, level), expected[level]) << level;
        EXPECT_DOUBLE_EQ(ItemBuffValue(critical, level), 2) << level;
        EXPECT_DOUBLE_EQ(ItemBuffValue(xp, level), 4) << level;
    }
    // 20 * 1.75 is exactly 35, so a tiny floating-point excess must not round it up to 36.
    EXPECT_DOUBLE_EQ(ItemBuffValue({"damage", 20}, 5), 35) << "a sum that lands on a whole number stays";
}

TEST_F(BuffsTest, NoHeroOrNoHolderReadsZero) {
    EXPECT_DOUBLE_EQ(BuffValue("damage"), 0);
    hero();
    EXPECT_DOUBLE_EQ(BuffValue("damage"), 0);
    EXPECT_DOUBLE_EQ(BuffValue("criticalChance"), kBaseCriticalChance);
}

TEST_F(BuffsTest, WornOutfitPlusRuneSumsOnceHoweverOftenItIsRebuilt) {
    BuffHero* h = hero();
    ItemEquip(*h, axe, 0);
    RuneActivate("runeDamage");
    EXPECT_DOUBLE_EQ(BuffValue("damage"), 57);
    EXPECT_DOUBLE_EQ(BuffValue("criticalChance"), 7);

    ItemEquip(*h, axe, 0);
    InventoryUpdate(*h);
    InventoryUpdate(*h);
    RuneActivate("runeDamage");
    PlayerBuffsReload(*h);
    EXPECT_DOUBLE_EQ(BuffValue("damage"), 57) << "re-equips, updates and re-activations never double";
    EXPECT_DOUBLE_EQ(BuffValue("criticalChance"), 7);
    EXPECT_EQ(h->runeCount, 1);

    ItemEquip(*h, ItemGetById("weaponBat"), 0);
    EXPECT_DOUBLE_EQ(BuffValue("damage"), 50) << "a replaced item's buffs go with it";
    EXPECT_DOUBLE_EQ(BuffValue("criticalChance"), 5);
}

TEST_F(BuffsTest, EquippingAtALevelLeavesTheCatalogueRecordAlone) {
    BuffHero* h = hero();
    const double catalogueLevel = axe->itemLevel;
    ItemEquip(*h, axe, 3);
    EXPECT_DOUBLE_EQ(axe->itemLevel, catalogueLevel);
    // The slot has a record of its own carrying level 3, which is why the shared catalogue entry
    // can keep its level.
    EXPECT_DOUBLE_EQ(ItemInSlot(*h, "slotWeapon")->itemLevel, 3);
    EXPECT_DOUBLE_EQ(BuffValue("damage"), 11);
    EXPECT_DOUBLE_EQ(BuffValue("criticalChance"), 7);
}

TEST_F(BuffsTest, TheLastHeroHoldingABuffGivesItsValue) {
    BuffHero* first = hero();
    BuffHero* second = hero();
    ItemEquip(*first, axe, 0);
    EXPECT_DOUBLE_EQ(BuffValue("damage"), 7) << "the later hero does not hold it";
    EXPECT_DOUBLE_EQ(BuffValue("criticalChance"), 5) << "the later hero's own value wins";
    ItemEquip(*second, axe, 1);
    // 9 and not 16: the values of two heroes are not added together.
    EXPECT_DOUBLE_EQ(BuffValue("damage"), 9);
}

TEST_F(BuffsTest, RunesCountDownSecondsAndExpireTogether) {
    BuffHero* h = hero();
    ItemEquip(*h, axe, 0);
    RuneActivate("runeDamage");
    RuneActivate("runeCritical");
    EXPECT_EQ(h->runeCount, 2);
    EXPECT_EQ(h->runeIcon, (std::vector<int>{1, 0}));
    // The rune starts at 120 seconds, so 119 calls leave one, and its buff still counts in full
    // until the next call.
    for (int second = 0; second < 119; ++second)
        PlayerRunesCountdown();
    EXPECT_DOUBLE_EQ(h->runes.at("runeDamage").itemUses, 1);
    EXPECT_DOUBLE_EQ(BuffValue("damage"), 57);
    PlayerRunesCountdown();
    EXPECT_TRUE(h->runes.empty()) << "both run out in the same second";
    EXPECT_EQ(h->runeCount, 0);
    EXPECT_DOUBLE_EQ(BuffValue("damage"), 7) << "the worn items still count";
    EXPECT_DOUBLE_EQ(BuffValue("criticalChance"), 7);
    EXPECT_DOUBLE_EQ(runeMap().at("runeDamage").itemUses, 120) << "the catalogue rune never counts";

    Camera* camera = Singleton<Camera>();
    ASSERT_NE(camera, nullptr);
    camera->runeBump = 0;
    PlayerRunesCountdown();
    EXPECT_DOUBLE_EQ(camera->runeBump, 0.2) << "the HUD pulses even with no runes held";
}

TEST_F(BuffsTest, ReactivatingARuneRestartsItsSeconds) {
    BuffHero* h = hero();
    RuneActivate("runeDamage");
    for (int second = 0; second < 100; ++second)
        PlayerRunesCountdown();
    // Twenty seconds are left at this point. The rune goes back to 120, not up to 140, and its 50
    // is not added a second time.
    RuneActivate("runeDamage");
    EXPECT_DOUBLE_EQ(h->runes.at("runeDamage").itemUses, 120);
    EXPECT_DOUBLE_EQ(BuffValue("damage"), 50);
}

}  // namespace
