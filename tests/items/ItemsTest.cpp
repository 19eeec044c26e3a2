/*
 * Pins down the contents of the item and enemy catalogues: their sizes and order, sample records,
 * weapon numbers, buffs and lookup by id. The catalogues are global and reached through free
 * functions, so the fixture builds the items afresh before each of its tests, without booting the
 * game. The last two tests boot a world instead, because they need its sprites and its report.
 * Expected values stand in literal tables that loops compare with the records, so a change to the
 * catalogue has to be repeated here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/Enemies.hpp"
#include "core/Settings.hpp"
#include "core/Stats.hpp"
#include "items/Items.hpp"
#include "support/TestWorld.hpp"

namespace {

class ItemsTest : public ::testing::Test {
  protected:
    // No boot, so the init calls in SetUp are what fills the catalogue.
    TestWorld world{TestWorld::Options{.boot = false}};

    void SetUp() override {
        DefaultsInit();
        // Comes before ItemsInit because lockable items refer to a statistic and a threshold.
        StatsInit();
        ItemsInit();
    }
    // A missing id is recorded as a failure, then the catalogue's first record is returned, so the
    // test can go on to its other rows without following a null pointer. The fallback needs a
    // catalogue that is not empty.
    static const Item& item(const char* id) {
        const Item* record = ItemGetById(id);
        EXPECT_NE(record, nullptr) << id;
        return record ? *record : items().begin()->second;
    }
    // The ids of one slot that are on offer, in the order of itemList(). Items whose biome is
    // "none" exist in the catalogue but are left out. An id in the list without a record makes
    // at() throw, which fails the test.
    static std::vector<std::string> grid(const std::string& slot) {
        std::vector<std::string> ids;
        for (const std::string& id : itemList()) {
            const Item& record = items().at(id);
            if (record.itemSLot == slot && record.itemBiome != "none") ids.push_back(id);
        }
        return ids;
    }
};

TEST_F(ItemsTest, CatalogueSizesAndOrder) {
    EXPECT_EQ(items().size(), 107u);
    // Stops the test on a wrong size, since fixed positions of the list are read further down.
    ASSERT_EQ(itemList().size(), 107u);
    const struct {
        const char* slot;
        // `all` counts every record of the slot, `offered` those that grid() lets through. The
        // first column adds up to 107, so no item lies outside these six slots. In slotWeapon 7 of
        // the 31 are held back, weaponHogBat among them.
        long all, offered;
    } slots[] = {{"invSlotWeaponAlt", 14, 14}, {"slotWeapon", 31, 24}, {"slotHead", 28, 28},
                 {"slotGlasses", 9, 9},        {"slotNeck", 8, 8},     {"slotPants", 17, 17}};
    for (const auto& s : slots) {
        const long all = std::count_if(items().begin(), items().end(),
                                       [&](const auto& entry) { return entry.second.itemSLot == s.slot; });
        EXPECT_EQ(all, s.all) << s.slot;
        EXPECT_EQ(static_cast<long>(grid(s.slot).size()), s.offered) << s.slot;
    }
    // The ranged grid keeps the table's order although the Ice Staff is created after the melee weapons.
    const auto ranged = grid("invSlotWeaponAlt");
    EXPECT_EQ(ranged.front(), "weaponPistol");
    EXPECT_EQ(ranged[12], "weaponAk47");
    EXPECT_EQ(ranged.back(), "weaponIceStaffRanged");
    // The positions agree with the counts: 13 ranged weapons fit in 0 to 12 and the 31 melee
    // weapons in 13 to 43. That puts the Ice Staff at 44 and leaves 62 places, from 45 on, for the
    // four cosmetic slots (28 + 9 + 8 + 17).
    EXPECT_EQ(itemList()[13], "weaponBat");
    EXPECT_EQ(itemList()[44], "weaponIceStaffRanged");
    EXPECT_EQ(itemList()[45], "santaHat");
    EXPECT_EQ(itemList().back(), "itemAviators");
}

TEST_F(ItemsTest, SampleRecords) {
    const struct {
        const char* id;
        int price, depth;
        const char* slot;
        const char* biome;
        const char* stat;  // nullptr: never locked
        // Compared just for rows that name a statistic, as is lockStats; in the other rows the 0
        // is a filler.
        double threshold;
        int lockStats;
    } cases[] = {
        {"santaHat", 35, -1, "slotHead", "levelAll", nullptr, 0, 0},
        {"itemHoboHat", 0, -1, "slotHead", "levelAll", nullptr, 0, 0},
        {"militaryHelmet", 20, 0, "slotHead", "levelAll", nullptr, 0, 0},
        {"itemSkyrimHelmet", 110, 0, "slotHead", "levelAll", nullptr, 0, 0},
        {"itemBlackMask", 40, 1, "slotGlasses", "levelAll", nullptr, 0, 0},
        {"aviatorHat", 40, -1, "slotHead", "levelAll", "enemyPlanePilot", 3, 0},
        {"itemCamera", 0, 0, "slotNeck", "levelAll", "shares", 3, 0},
        {"itemPumpkinSuit", 0, 0, "slotPants", "levelAll", "bossPumpkin", 1, 0},
        {"weaponBat", 0, 0, "slotWeapon", "levelAll", nullptr, 0, 0},
        {"weaponAxe", 0, 0, "slotWeapon", "forest", nullptr, 0, 0},
        {"weaponHogBat", 0, 0, "slotWeapon", "none", nullptr, 0, 0},
        {"weaponBunnyCarrot", 0, 0, "slotWeapon", "forest", "statPlays", 25, 0},
        {"weaponRevolver", 0, 0, "invSlotWeaponAlt", "levelAll", "rangedKills", 3, 0},
        {"weaponBeeCannon", 0, 0, "invSlotWeaponAlt", "levelAll", "rangedKills", 25, 2},
        {"weaponAk47", 0, 0, "invSlotWeaponAlt", "levelAll", "enemiesKilled", 100, 1},
        {"weaponIceStaffRanged", 0, 0, "invSlotWeaponAlt", "snow", "levelsCompleted", 30, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const Item& record = item(c.id);
        EXPECT_EQ(record.itemId, c.id);
        EXPECT_EQ(record.itemPrice, c.price);
        EXPECT_EQ(record.itemDepth, c.depth);
        EXPECT_EQ(record.itemSLot, c.slot);
        EXPECT_EQ(record.itemBiome, c.biome);
        EXPECT_DOUBLE_EQ(record.itemLevel, 1);
        // Sprite names are derived from the id, so renaming an item also means renaming its
        // picture.
        EXPECT_EQ(record.itemSprite, std::string("sprite_") + c.id);
        // A row that names a statistic must be lockable and start locked, the others neither. A
        // price does not exclude a lock: aviatorHat costs 40 and also waits for enemyPlanePilot
        // with a threshold of 3.
        EXPECT_EQ(record.itemLockable, c.stat ? 1 : 0);
        EXPECT_EQ(record.itemLocked, c.stat ? 1 : 0) << "nothing is unlocked in an empty data folder";
        if (c.stat) {
            EXPECT_EQ(record.itemUnlock.stat, c.stat);
            EXPECT_DOUBLE_EQ(record.itemUnlock.value, c.threshold);
            EXPECT_EQ(record.lockStats, c.lockStats);
        }
    }
    // Fields that the table above has no column for, checked on one or two items.
    EXPECT_EQ(item("itemHelmet").itemTitle, "Spiky helmet");
    EXPECT_EQ(item("weaponCloudSword").itemIcon, 45);
    EXPECT_DOUBLE_EQ(item("itemChristmasLights").itemAnimation, 0.03);
    EXPECT_DOUBLE_EQ(item("itemWhiteBeard").itemAnimation, 0);
}

TEST_F(ItemsTest, WeaponNumbers) {
    // Marks an index the record must not hold. Neither 0 nor a small negative number would do,
    // because both occur as real values: the lightsaber's trail taper is 0 and the toaster gun's
    // spread is -0.1.
    constexpr double kUnset = -12345;
    const struct {
        const char* id;
        int index;
        // Trail colours pack three bytes into one number: 16777215 is 255 in all three, and the
        // lightsaber's sum comes to 6250495.
        double value;  // kUnset: the record does not hold the index
    } props[] = {
        {"weaponPistol", kPropDamage, 4},
        {"weaponPistol", kPropLength, 74},
        {"weaponPistol", kPropShots, 1},
        {"weaponPistol", kPropShotAngle, kUnset},
        {"weaponUzi", kPropDamage, 2},
        {"weaponUzi", kPropShots, 3},
        {"weaponUzi", kPropShotAngle, 3},
        {"weaponUzi", kPropShotDelay, 10},
        {"weaponUzi", kPropSpread, 0.1},
        {"weaponToasterGun", kPropSpread, -0.1},
        {"weaponSnakeGun", kPropShots, kUnset},
        {"weaponSnakeGun", kPropSpread, 1},
        {"weaponBazooka", kPropDamage, 10},
        {"weaponBeeSpear", kPropLength, kUnset},
        {"weaponBeeSpear", kPropDamage, 3},
        {"weaponHogBat", kPropLength, 180},
        {"weaponBat", kPropTrailColor, 16777215},
        {"weaponBat", kPropTrailWidth, 58},
        {"weaponBat", kPropTrailTaper, 1},
        {"weaponLightsaber", kPropTrailColor, 95 * 65536 + 95 * 256 + 255},
        {"weaponLightsaber", kPropTrailWidth, 64},
        {"weaponLightsaber", kPropTrailTaper, 0},
        {"santaHat", kPropDamage, 3},
    };
    for (const auto& p : props) {
        SCOPED_TRACE(std::string(p.id) + " property " + std::to_string(p.index));
        const Item& record = item(p.id);
        // ItemProp gives 0 for an index that is not there, so its result alone cannot tell a
        // missing property from a stored 0. The count can: the lightsaber's taper has one entry,
        // the pistol's shot angle none, and both read as 0.
        EXPECT_EQ(record.itemProperties.count(p.index), p.value == kUnset ? 0u : 1u);
        EXPECT_DOUBLE_EQ(ItemProp(&record, p.index), p.value == kUnset ? 0 : p.value);
    }

    const struct {
        const char* id;
        int ranged;
        // Melee weapons carry "projectileBullet" too, with range and ammo at 0. Whether a weapon
        // shoots is therefore told by wpnRanged, not by the projectile's name.
        const char* projectile;
        double range;
        int ammo;
        const char* combo;
        double weight, angleFix;
        // Some weapons have a separate picture for this use, with "_ranged" added, such as the
        // shotgun; the others repeat the item's own sprite.
        const char* rangedSprite;
        // Works the same way with "_enemy", as for doubleBladeAxe.
        const char* enemySprite;
    } weapons[] = {
        {"weaponPistol", 1, "projectileBullet", 512, 1, "comboDefault", 1, 10, "sprite_weaponPistol",
         "sprite_weaponPistol"},
        {"weaponShotgun", 1, "projectileBulletShotgun", 300, 3, "comboDefault", 1, 10,
         "sprite_weaponShotgun_ranged", "sprite_weaponShotgun"},
        {"weaponBazooka", 1, "projectileRocket", 512, 2, "comboDefault", 1, 0, "sprite_weaponBazooka_ranged",
         "sprite_weaponBazooka"},
        {"weaponBeeCannon", 1, "projectileBee", 1024, 1, "comboDefault", 1, -6, "sprite_weaponBeeCannon",
         "sprite_weaponBeeCannon"},
        {"weaponIceStaffRanged", 1, "projectileIceShard", 512, 3, "comboDefault", 1, 0,
         "sprite_weaponIceStaffRanged", "sprite_weaponIceStaffRanged"},
        {"weaponBat", 0, "projectileBullet", 0, 0, "comboDefault", 1, 0, "sprite_weaponBat",
         "sprite_weaponBat"},
        {"hammer", 0, "projectileBullet", 0, 0, "comboDefault", 1.1, 0, "sprite_hammer", "sprite_hammer"},
        {"weaponBeeSpear", 1, "projectileSpear", 512, 1, "comboSetSpear", 1, 0, "sprite_weaponBeeSpear",
         "sprite_weaponBeeSpear"},
        {"weaponZombieHand", 1, "projectileStrike", 64, 1, "comboHand", 1, 0, "sprite_weaponZombieHand",
         "sprite_weaponZombieHand"},
        {"weaponMilitaryShovel", 1, "projectileStrike", 128, 1, "comboDefault", 1, 0,
         "sprite_weaponMilitaryShovel", "sprite_weaponMilitaryShovel"},
        {"doubleBladeAxe", 0, "projectileBullet", 0, 0, "comboDefault", 2, 0, "sprite_doubleBladeAxe",
         "sprite_doubleBladeAxe_enemy"},
        {"weaponBunnyCarrot", 0, "projectileBullet", 0, 0, "comboDefault", 1, 0, "sprite_weaponBunnyCarrot",
         "sprite_weaponBunnyCarrot_enemy"},
    };
    for (const auto& w : weapons) {
        SCOPED_TRACE(w.id);
        const Item& record = item(w.id);
        EXPECT_EQ(record.wpnRanged, w.ranged);
        EXPECT_EQ(record.wpnProjectile, w.projectile);
        EXPECT_DOUBLE_EQ(record.wpnRangedRange, w.range);
        EXPECT_EQ(record.wpnAmmoDrain, w.ammo);
        EXPECT_EQ(record.wpnComboSet, w.combo);
        EXPECT_DOUBLE_EQ(record.wpnWeight, w.weight);
        EXPECT_DOUBLE_EQ(record.wpnAngleFix, w.angleFix);
        // Needs no column, since the melee sprite equals the item's sprite in every row.
        EXPECT_EQ(record.wpnSpriteMelee, record.itemSprite);
        EXPECT_EQ(record.wpnSpriteRanged, w.rangedSprite);
        EXPECT_EQ(record.wpnSpriteMeleeEnemy, w.enemySprite);
    }
    EXPECT_EQ(item("weaponBone").wpnSpriteRangedEnemy, "sprite_weaponBone_enemy");
    // Empty sprite names would not be found in the sprite table, which is why the picture test
    // below asks ItemIsWeapon before it adds the weapon sprites.
    EXPECT_TRUE(item("santaHat").wpnProjectile.empty()) << "a cosmetic item carries no weapon keys";
}

TEST_F(ItemsTest, Buffs) {
    const auto& axe = item("weaponAxe").itemBuffs;
    // Must stop the test here if it fails, because the entries are indexed next.
    ASSERT_EQ(axe.size(), 2u);
    EXPECT_EQ(axe[0].itemProp, "damage");
    EXPECT_DOUBLE_EQ(axe[0].itemPropBaseValue, 7);
    EXPECT_EQ(axe[1].itemProp, "criticalChance");
    EXPECT_DOUBLE_EQ(axe[1].itemPropBaseValue, 2);
    const auto& carrot = item("weaponBunnyCarrot").itemBuffs;
    ASSERT_EQ(carrot.size(), 1u);
    EXPECT_EQ(carrot[0].itemProp, "damage");
    EXPECT_DOUBLE_EQ(carrot[0].itemPropBaseValue, 8);
    const long withBuffs = std::count_if(items().begin(), items().end(),
                                         [](const auto& entry) { return !entry.second.itemBuffs.empty(); });
    // The axe and the carrot checked above are thus the full set; a third item with buffs needs
    // its own checks here.
    EXPECT_EQ(withBuffs, 2);
}

TEST_F(ItemsTest, LookupSharesTheCatalogueRecord) {
    Item* hat = ItemGetById("santaHat");
    ASSERT_NE(hat, nullptr);
    // The same address, not just equal contents: a lookup hands out the stored record itself, so
    // writing through the pointer changes the catalogue for everyone.
    EXPECT_EQ(hat, &items().at("santaHat"));
    hat->itemLevel = 3;
    EXPECT_DOUBLE_EQ(ItemGetById("santaHat")->itemLevel, 3) << "an equip's level stays on the record";

    // "itemNone" has no record and gives null like an unknown id, so callers have to test the
    // result before using it.
    EXPECT_EQ(ItemGetById("itemNone"), nullptr);
    EXPECT_EQ(ItemGetById("noSuchItem"), nullptr);
    // ItemProp does accept null and answers 0, so an empty slot can be asked for a property
    // without a check.
    EXPECT_DOUBLE_EQ(ItemProp(nullptr, kPropDamage), 0);

    // A rebuild also discards changes made to the records: the level set to 3 above is 1 again.
    // The hat is looked up afresh, as the old pointer may no longer be good after this call.
    ItemsInit();
    EXPECT_EQ(itemList().size(), 107u) << "building the catalogue again does not double it";
    EXPECT_DOUBLE_EQ(ItemGetById("santaHat")->itemLevel, 1);
}

TEST_F(ItemsTest, EnemyCatalogue) {
    ASSERT_EQ(enemies().size(), 14u);
    ASSERT_EQ(enemyList().size(), 14u);
    // enemyList() holds pointers into enemies(), so both views show the same record.
    EXPECT_EQ(enemyList().front(), &enemies().at("bossPumpkin"));
    EXPECT_EQ(enemyList().back()->at("enemyID").text(), "enemySkeletonSmallr");
    std::vector<std::string> grid;
    for (const EnemyRecord* record : enemyList()) {
        // Bosses are in the catalogue but not in this list. Two of the 14 are filtered out, which
        // leaves the 12 expected below.
        if (record->at("enemyType").text() != "enemyTypeBoss") grid.push_back(record->at("enemyID").text());
    }
    ASSERT_EQ(grid.size(), 12u);
    EXPECT_EQ(grid.front(), "enemyZombie");
    EXPECT_EQ(grid.back(), "enemySkeletonSmallr");

    // An enemy is a set of named values, not a struct with fields, so each one is read by its key
    // and in the type wanted: text, whole number or real number.
    const EnemyRecord& hog = enemies().at("enemyHog");
    EXPECT_EQ(hog.at("enemyName").text(), "Hogster");
    EXPECT_EQ(hog.at("enemyObject").text(), "EnemyRig");
    EXPECT_EQ(hog.at("enemyType").text(), "kamikaze");
    EXPECT_EQ(hog.at("enemyKeyPortrait").integer(), 6);
    EXPECT_DOUBLE_EQ(hog.at("enemyKeyHp").number(), 50);
    EXPECT_DOUBLE_EQ(hog.at("enemyKeyDmg").number(), 10);
    EXPECT_EQ(enemies().at("enemySkeletonSmallr").at("enemyKeyPortrait").integer(), 0);
    // Shown names can also be fetched with the enemy's id as the text key.
    EXPECT_EQ(Str("enemyBoneThrower"), "Boner");
    EXPECT_EQ(Str("bossStomper"), "Stomper");
}

// The pictures are made by the art library, which knows nothing of the catalogue: only the names tie them.
TEST(ItemsPictures, EveryNamedPictureExists) {
    // Not the fixture's world: this one boots, which makes the sprites and builds the catalogue,
    // so no init calls are needed.
    TestWorld world;
    const eng::SpriteTable& sprites = world.rt().sprites();
    const eng::SpriteId icons = sprites.find(kItemIconSprite);
    // An assertion, because the number of frames is asked of this id in the loop.
    ASSERT_NE(icons, eng::kNoSprite);
    for (const std::string& id : itemList()) {
        const Item& record = items().at(id);
        // The icon is a frame index counted from zero, so it has to be below the frame count. Icon
        // 45 of weaponCloudSword needs at least 46 frames.
        EXPECT_LT(record.itemIcon, sprites.info(icons).frames) << id;
        std::vector<std::string> names = {record.itemSprite};
        if (ItemIsWeapon(record)) {
            names.insert(names.end(), {record.wpnSpriteMelee, record.wpnSpriteRanged,
                                       record.wpnSpriteMeleeEnemy, record.wpnSpriteRangedEnemy});
        }
        for (const std::string& name : names) {
            // Expectations do not end the loop, so one run lists every missing picture with its
            // item.
            EXPECT_NE(sprites.find(name), eng::kNoSprite) << id << ": " << name;
        }
    }
}

TEST(ItemsReport, GivesTheCatalogueSizes) {
    TestWorld world;
    const auto report = world.report();
    // The same sizes as in the catalogue tests above, so adding an item or an enemy means changing
    // the numbers in both places.
    EXPECT_EQ(report["items"], 107);
    EXPECT_EQ(report["enemies"], 14);
}

}  // namespace
