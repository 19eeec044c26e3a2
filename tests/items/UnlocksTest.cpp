/*
 * Checks how items and features are unlocked from statistics and from the flags kept in the
 * settings file. A fixture test may write statistics or flags to that file, calls start() to load
 * them and run the first item pass, then can change totals in memory and run more passes by hand.
 * The outcome is read back from the lock state and lock text, from the flags in the file, and from
 * the instances the pass leaves in the world: PopupUnlock plates for items, PopDmgText for
 * features.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Settings.hpp"
#include "core/Stats.hpp"
#include "engine/Files.hpp"
#include "fighters/Popups.hpp"
#include "items/Items.hpp"
#include "items/Unlocks.hpp"
#include "support/TestWorld.hpp"

namespace {

// A launch over a data folder prepared beforehand: write the settings file, then start().
class UnlocksTest : public ::testing::Test {
  protected:
    TestWorld world{TestWorld::Options{.boot = false}};

    eng::FileStore& files() { return world.rt().files(); }
    // Opens the file afresh on each call, so a read sees what was last saved. The two writers keep
    // their Ini in a local because the value has to be saved through the same object it was
    // written to.
    eng::Ini settings() { return eng::Ini(files(), kSettingsFile); }
    void writeReal(const char* section, const char* key, double value) {
        eng::Ini ini = settings();
        ini.writeReal(section, key, value);
        ini.save();
    }
    void writeString(const char* section, const char* key, const char* value) {
        eng::Ini ini = settings();
        ini.writeString(section, key, value);
        ini.save();
    }
    // StatsInit() has to come before ItemsInit(), which already runs an unlock pass against the
    // loaded totals. Statistics written to the file after this need another StatsInit() to count.
    void start() {
        DefaultsInit();
        StatsInit();
        ItemsInit();
        FeaturesInit();
    }
    // The default of -1 tells a missing key apart from a stored 0 or 1.
    double unlockFlag(const std::string& id) { return settings().readReal(kUnlocksSection, id, -1); }
    // Takes only ids from the catalogue: ItemGetById() gives null for an unknown one, and the
    // result is dereferenced unchecked.
    const Item& item(const char* id) { return *ItemGetById(id); }
    // The pointers lead to live instances, so they hold only as long as the plates exist.
    std::vector<const PopupUnlock*> plates() {
        std::vector<const PopupUnlock*> all;
        for (PopupUnlock& plate : world.rt().each<PopupUnlock>())
            all.push_back(&plate);
        return all;
    }
    std::vector<std::string> announcements() {
        std::vector<std::string> texts;
        for (PopDmgText& text : world.rt().each<PopDmgText>())
            texts.push_back(text.txt);
        return texts;
    }
    bool logged(std::string_view fragment) { return world.rt().debug().contains(fragment); }
};

TEST_F(UnlocksTest, StartUpPassUnlocksFromTotals) {
    writeReal("stats", "rangedKills", 3);
    start();
    EXPECT_EQ(item("weaponRevolver").itemLocked, 0);
    EXPECT_EQ(unlockFlag("weaponRevolver"), 1);
    const auto shown = plates();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->data, &item("weaponRevolver"));
    EXPECT_EQ(shown[0]->title, "Revolver");
    EXPECT_EQ(shown[0]->icon, 69);
    EXPECT_EQ(item("weaponUzi").itemLocked, 1);
    EXPECT_EQ(item("weaponUzi").itemLockString, "Ranged Kills:#3/10");
    // An item that stays locked gets no key at all, not a 0.
    EXPECT_EQ(unlockFlag("weaponUzi"), -1);
}

TEST_F(UnlocksTest, LockTexts) {
    // The lock texts draw on lifetime totals ("stats"), the best single run ("best") and the run
    // in progress. The AK-47 shows the 40 from "best", while the Bee Cannon shows the 3 set for
    // the current run.
    writeReal("stats", "enemyWoodie", 7);
    writeReal("stats", "dmgDealt", 1234.56);
    writeReal("best", "enemiesKilled", 40);
    start();
    EXPECT_EQ(item("weaponBeeCannon").itemLockString, "") << "no run yet: a this-run lock is not judged";
    RunStatsInit();
    StatRunSet("rangedKills", 3);
    ItemsCheckUnlocks();
    const struct {
        const char* id;
        const char* text;
    } cases[] = {
        {"weaponBeeCannon", "Ranged Kills:#3/25#(IN ONE RUN)"},
        {"weaponPencil", "Woodie KILLS:#7/25"},
        {"ramboKnife", "Damage Dealt:#1234.56/5000"},
        {"weaponAk47", "Enemies Killed:#40/100#(IN ONE RUN)"},
        {"itemPumpkinSuit", "Pumpkin KILLS:#0/1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(item(c.id).itemLockString, c.text) << c.id;
        EXPECT_EQ(item(c.id).itemLocked, 1) << c.id;
    }
}

TEST_F(UnlocksTest, ThresholdIsInclusive) {
    // The camera opens at 3 shares and the pan at 10. The values 2.5 and 9.99 would open them too
    // early if the total were rounded before the comparison.
    const struct {
        double shares;
        int cameraLocked, panLocked;
    } cases[] = {{2.5, 1, 1}, {3, 0, 1}, {9.99, 0, 1}, {10, 0, 0}};
    for (const auto& c : cases) {
        // Each row gets its own world and data folder, so an unlock saved by an earlier row cannot
        // carry over.
        TestWorld fresh{TestWorld::Options{.boot = false}};
        DefaultsInit();
        StatsInit();
        StatTotalSet("shares", c.shares);
        ItemsInit();
        EXPECT_EQ(ItemGetById("itemCamera")->itemLocked, c.cameraLocked) << c.shares;
        EXPECT_EQ(ItemGetById("weaponPan")->itemLocked, c.panLocked) << c.shares;
    }
}

TEST_F(UnlocksTest, SeveralUnlocksComeAsPlatesNinetyFramesApart) {
    start();
    // Set after start() on empty totals, so the four plates below all come from the single pass
    // that follows.
    StatTotalSet("meleeKills", 100);
    ItemsCheckUnlocks();
    const auto shown = plates();
    ASSERT_EQ(shown.size(), 4u);  // Mace, Guitar, Hammer and Bone
    for (int i = 0; i < 4; ++i) {
        // The delays run 0, 90, 180, 270 and the depths 0, -1, -2, -3, so each plate waits its
        // turn behind the one before.
        EXPECT_EQ(shown[i]->delay, i * 90);
        EXPECT_EQ(shown[i]->depth, -i);
        EXPECT_EQ(unlockFlag(shown[i]->data->itemId), 1);
    }
    EXPECT_EQ(shown[0]->data->itemId, "hammer") << "plates follow the catalogue's order";
    EXPECT_EQ(item("weaponKatana").itemLockString, "Melee Kills:#100/150");
}

TEST_F(UnlocksTest, OnlyAnExactOneInTheFileUnlocks) {
    writeReal(kUnlocksSection, "weaponRevolver", 1);
    writeReal(kUnlocksSection, "weaponUzi", 0);
    // 2, 1.0000001 and "yes" are near misses: a test for nonzero, a tolerant comparison or a check
    // that the key merely exists would let one of them through.
    writeReal(kUnlocksSection, "weaponShotgun", 2);
    writeReal(kUnlocksSection, "weaponToasterGun", 1.0000001);
    writeString(kUnlocksSection, "weaponBazooka", "yes");
    // Features keep their flags in the same section as items.
    writeReal(kUnlocksSection, "trainingStomper", 1);
    start();
    const struct {
        const char* id;
        int locked;
    } cases[] = {{"weaponRevolver", 0},   {"weaponUzi", 1},     {"weaponShotgun", 1},
                 {"weaponToasterGun", 1}, {"weaponBazooka", 1}, {"weaponShuriken", 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(item(c.id).itemLocked, c.locked) << c.id;
    }
    EXPECT_EQ(FeatureIsLocked("trainingStomper"), 0);
    EXPECT_TRUE(plates().empty()) << "an unlock kept in the file is not announced again";
    EXPECT_TRUE(logged("\"weaponShotgun\" in [itemunlocks] holds \"2\", not 1"));
}

TEST_F(UnlocksTest, UnknownIdInTheFileIsIgnoredWithAMessage) {
    writeReal(kUnlocksSection, "weaponLaserCannon", 1);
    writeReal(kUnlocksSection, "weaponRevolver", 1);
    start();
    // The catalogue keeps its size, so the unknown id has not been added as an item.
    EXPECT_EQ(itemList().size(), 107u);
    EXPECT_EQ(ItemGetById("weaponLaserCannon"), nullptr);
    // An id that is no feature counts as not locked, so a 0 here does not prove that the feature
    // exists.
    EXPECT_EQ(FeatureIsLocked("weaponLaserCannon"), 0);
    EXPECT_EQ(item("weaponRevolver").itemLocked, 0);
    EXPECT_TRUE(
        logged("\"weaponLaserCannon\" in [itemunlocks] of mud.ini names no item or feature; ignored"));
    EXPECT_EQ(unlockFlag("weaponLaserCannon"), 1) << "the file is left as it was";
}

TEST_F(UnlocksTest, FeaturesUnlockOnce) {
    start();
    for (const char* id : {"featTutorial", "trainingPumpkin", "trainingStomper", "modeSuddenDeath"}) {
        EXPECT_EQ(FeatureIsLocked(id), 1) << id;
    }
    EXPECT_EQ(FeatureIsLocked("modeNoSuchMode"), 0);
    EXPECT_EQ(features().size(), 4u);
    EXPECT_TRUE(announcements().empty());

    // Both totals are met before one pass, which gives a single announcement. Pumpkin is set first
    // but Stomper is named first, so the order of the text does not follow the order of these
    // calls.
    StatTotalSet("bossPumpkin", 1);
    StatTotalSet("bossStomper", 1);
    FeatureCheckUnlocks();
    EXPECT_EQ(FeatureIsLocked("trainingPumpkin"), 0);
    EXPECT_EQ(FeatureIsLocked("trainingStomper"), 0);
    EXPECT_EQ(unlockFlag("trainingPumpkin"), 1);
    EXPECT_EQ(unlockFlag("trainingStomper"), 1);
    EXPECT_EQ(announcements(),
              std::vector<std::string>{"UNLOCKED NEW FEATURES:#Stomper Training#Pumpkin Training"});

    FeatureCheckUnlocks();
    EXPECT_EQ(announcements().size(), 1u) << "a second pass announces nothing";
}

TEST_F(UnlocksTest, SuddenDeathNeedsOneRunOfFiftyKills) {
    // The lifetime total of 80 is well past fifty and must not count; the best run of 49 is one
    // short.
    writeReal("stats", "enemiesKilled", 80);
    writeReal("best", "enemiesKilled", 49);
    start();
    EXPECT_EQ(FeatureIsLocked("modeSuddenDeath"), 1);
    EXPECT_TRUE(announcements().empty());

    // This changes only the file. StatsInit() then loads the new best into memory, where the pass
    // looks for it.
    writeReal("best", "enemiesKilled", 50);
    StatsInit();
    FeatureCheckUnlocks();
    EXPECT_EQ(FeatureIsLocked("modeSuddenDeath"), 0);
    EXPECT_EQ(announcements(), std::vector<std::string>{"UNLOCKED NEW FEATURES:#Sudden Death Mode"});
}

TEST_F(UnlocksTest, APassThatUnlocksNothingWritesNothing) {
    writeReal("stats", "rangedKills", 5);
    start();
    // With the file gone, any save by the passes below would bring it back and show up in
    // exists().
    ASSERT_TRUE(files().remove(kSettingsFile));
    ItemsCheckUnlocks();
    FeatureCheckUnlocks();
    EXPECT_FALSE(files().exists(kSettingsFile));
    EXPECT_EQ(plates().size(), 1u) << "only the start-up pass showed the Revolver";
    // The text still shows 5 because the pass works from the totals in memory, not from the
    // deleted file.
    EXPECT_EQ(item("weaponUzi").itemLockString, "Ranged Kills:#5/10");
}

TEST_F(UnlocksTest, AMissingStatisticKeepsThePreviousLockText) {
    start();
    RunStatsInit();
    // Gives the lock a text to keep: with a run in progress the count is 4 of 25.
    StatRunSet("rangedKills", 4);
    ItemsCheckUnlocks();
    ASSERT_EQ(item("weaponBeeCannon").itemLockString, "Ranged Kills:#4/25#(IN ONE RUN)");
    StatsInit();  // a new launch: no run yet
    ItemsCheckUnlocks();
    EXPECT_EQ(item("weaponBeeCannon").itemLockString, "Ranged Kills:#4/25#(IN ONE RUN)");
}

TEST(UnlocksBoot, FirstLaunchUnlocksInTheStartUpPass) {
    TestWorld world{TestWorld::Options{.boot = false}};
    {
        eng::Ini ini(world.rt().files(), kSettingsFile);
        ini.writeReal("stats", "rangedKills", 3);
        ini.save();
    }
    // Here the whole boot runs instead of the fixture's start(), so the unlock pass has to happen
    // as part of it. The settings are saved beforehand for the boot to find.
    GameBoot(world.rt());
    EXPECT_EQ(ItemGetById("weaponRevolver")->itemLocked, 0);
    EXPECT_EQ(eng::Ini(world.rt().files(), kSettingsFile).readReal(kUnlocksSection, "weaponRevolver", 0), 1);
    EXPECT_EQ(world.rt().count<PopupUnlock>(), 1);
    eng::Audio& audio = world.rt().audio();
    EXPECT_TRUE(audio.isSoundPlaying(audio.findSound("snd_unlock")));
}

}  // namespace
