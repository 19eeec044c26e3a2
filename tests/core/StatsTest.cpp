/*
 * Follows counters through three records in memory (the run, the lasting totals and the bests) and
 * the files behind them. StatChange feeds the run and the totals, GameSave writes the run to the
 * preset's save and the totals and bests to the settings file, and RunStatsLoad brings a saved run
 * back or starts a new one. StatsWriteBest adds a finished run to the statistics kept in the
 * preset's save. The run's values need RunStatsInit or RunStatsLoad before use, and the save used
 * follows from the preset of the Game object.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/Game.hpp"
#include "core/Mods.hpp"
#include "core/Settings.hpp"
#include "core/Stats.hpp"
#include "engine/Files.hpp"
#include "fighters/Buffs.hpp"
#include "support/TestWorld.hpp"

namespace {

// Spelled out instead of asking SaveFileMod, so a change in how names are built, which would leave
// players' saves behind, fails here.
constexpr const char* kSurvivalSave = "save_gsw_survival.ini";
constexpr const char* kLegacySave = "2_modeZombieSurvival.ini";

class StatsTest : public ::testing::Test {
  protected:
    TestWorld world{TestWorld::Options{.boot = false}};

    // This first pass finds no files. A test that needs stored statistics writes them and calls
    // StatsInit again.
    void SetUp() override {
        DefaultsInit();
        StatsInit();
    }
    eng::FileStore& files() { return world.rt().files(); }
    bool logged(std::string_view fragment) { return world.rt().debug().contains(fragment); }
    // Reads the disk, not the records in memory; -1 means that the key or the file is missing.
    double fileReal(const std::string& file, const char* section, const char* key) {
        return eng::Ini(files(), file).readReal(section, key, -1);
    }
    // The run singleton playing a preset, as a started run has it.
    Game& play(const char* preset) {
        Game* game = world.rt().create<Game>(0, 0);
        // The preset's mods select the save file, so this has to be set before RunStatsLoad or
        // GameSave is called.
        game->mods = GameMods(preset);
        return *game;
    }
};

TEST_F(StatsTest, AccessorsAndUnknownKeys) {
    RunStatsInit();
    // The order is fixed as well as the number: 27 keys come first, and the 14 after them begin
    // with bossPumpkin at index 27.
    EXPECT_EQ(StatKeys().size(), 27u + 14u);
    EXPECT_EQ(StatKeys()[27], "bossPumpkin");
    EXPECT_EQ(Str("combo"), "Best Combo");

    StatChange("coins", 5);
    StatInc("enemiesKilled");
    // StatChange put 5 in both the run and the total; this adds 3 to the total alone, giving 8 and
    // 5. The last argument writes the total to the file at once.
    StatTotalChange("coins", 3, true);
    EXPECT_DOUBLE_EQ(StatTotal("coins").number(), 8);
    EXPECT_DOUBLE_EQ(StatRun("coins").number(), 5) << "a change outside the run leaves the run's coins";
    EXPECT_DOUBLE_EQ(StatRun("enemiesKilled").number(), 1);
    EXPECT_DOUBLE_EQ(fileReal(kSettingsFile, "stats", "coins"), 8);

    EXPECT_DOUBLE_EQ(StatRun("noSuchStat").number(), 0);
    EXPECT_TRUE(logged("ERROR: noSuchStat doesn't exist in global.run"));
    world.rt().debug().clear();
    StatRunChange("noSuchStat", 1);
    EXPECT_TRUE(logged("ERROR: STAT KEY DOESN'T EXIST (noSuchStat)"));
    world.rt().debug().clear();
    // The run has "hp" but the totals don't, so the change is refused and nothing is written under
    // that key.
    StatTotalChange("hp", 1, true);
    EXPECT_TRUE(logged("ERROR: STAT KEY DOESN'T EXIST (hp)"));
    EXPECT_DOUBLE_EQ(fileReal(kSettingsFile, "stats", "hp"), -1);
}

// A fresh survival run has no floor in its run map until its first floor starts: the game room reads it as
// 0 and says so; a resumed run holds the floor it saved and says nothing.
TEST(RunKeys, AFloorTheRunHasNotGotReadsAsTheFirstAndIsSaid) {
    // The stored level counts from 0 and the reported floor from 1: a saved 3 is floor 4, and a
    // missing level reads as 0, which is floor 1.
    const struct {
        const char* saved;
        int floor;
        bool said;
    } cases[] = {{nullptr, 1, true}, {"[saved]\ncurrentLevel = 3\n", 4, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved ? c.saved : "no saved run");
        // Boot is held back and called by hand below, so the save is already in place when the
        // game starts.
        TestWorld world({.boot = false});
        if (c.saved) world.rt().files().writeText(kSurvivalSave, c.saved);
        GameBoot(world.rt());
        world.startRun("gsw_survival");
        const auto report = world.report();
        EXPECT_EQ(report["floor"], c.floor);
        const auto& lines = report["debug"];
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "ERROR: currentLevel doesn't exist in global.run"),
                  c.said ? 1 : 0);
    }
}

TEST_F(StatsTest, HealingStopsAtThePlayersMaximum) {
    // StatHpChange works on any type with these fields and updates them together with the run's
    // hp, so no real character is needed.
    struct FakePlayer {
        double hp = 0, hpMax = 80, hpPercent = 0;
        std::string hpStr;
    } player;
    RunStatsInit();
    StatRunSet("hp", 80);
    // 80 + 500 is cut to the player's hpMax of 80.
    StatHpChange(player, 500);
    EXPECT_DOUBLE_EQ(StatRun("hp").number(), 80);
    EXPECT_DOUBLE_EQ(player.hp, 80);
    // 80 - 20.5 = 59.5, shown with two decimals. 59.5 of 80 is 74.375 percent, kept as the whole
    // number 74.
    StatHpChange(player, -20.5);
    EXPECT_DOUBLE_EQ(StatRun("hp").number(), 59.5);
    EXPECT_EQ(player.hpStr, "59.50");
    EXPECT_DOUBLE_EQ(player.hpPercent, 74);
    EXPECT_DOUBLE_EQ(StatHudHp(), 60) << "the HUD rounds up";
}

TEST_F(StatsTest, ExperienceLevels) {
    // Each level costs 1.2 times the one before: 100, 120, 144, so the sums are 100, 220, 364. In
    // closed form, level L needs 500 * (1.2^L - 1), for example 500 * 1.48832 = 744.16 for level
    // 5. Both numbers equal the defaults of cfgXpConst and cfgXpOffset.
    const struct {
        double xp, level;
    } cases[] = {{0, 0}, {100, 1}, {220, 2}, {364, 3}, {744.16, 5}, {2595.8682, 10}};
    for (const auto& c : cases) {
        EXPECT_NEAR(XpLevelFromXp(c.xp), c.level, 1e-5) << c.xp;
    }
    // Levels are fractional between the steps, so half the points for level 1 give something
    // between 0 and 1.
    EXPECT_GT(XpLevelFromXp(50), 0);
    EXPECT_LT(XpLevelFromXp(50), 1);

    RunStatsInit();
    // Experience is rounded up to a whole number, 10.2 to 11, before it goes to the run and the
    // total.
    StatXpAdd(10.2);
    EXPECT_DOUBLE_EQ(StatRun("propxp").number(), 11);
    EXPECT_DOUBLE_EQ(StatTotal("statXp").number(), 11);
}

TEST_F(StatsTest, SavedRunResumesUntilDeleted) {
    Game& game = play("gsw_survival");
    // With no save on disk this starts a new run with full hit points in the forest.
    RunStatsLoad(true);
    EXPECT_DOUBLE_EQ(StatRun("hp").number(), 100);
    EXPECT_EQ(StatRun("currentLevelBiome").text(), "forest");

    StatRunSet("currentLevel", 4);
    StatRunSet("currentLevelBiome", "dungeon");
    StatRunSet("hp", 55);
    StatChange("enemiesKilled", 7);
    StatChange("statXp", 100);
    // One call fills both files: the run goes to [saved] in the preset's save, while totals, bests
    // and the level worked out from statXp go to the settings file.
    GameSave(1);
    EXPECT_DOUBLE_EQ(fileReal(kSurvivalSave, "saved", "currentLevel"), 4);
    EXPECT_DOUBLE_EQ(fileReal(kSettingsFile, "stats", "enemiesKilled"), 7);
    EXPECT_NEAR(fileReal(kSettingsFile, "stats", "statXpLevel"), 1, 1e-9);
    EXPECT_DOUBLE_EQ(fileReal(kSettingsFile, "best", "enemiesKilled"), 7);

    // With a saved run on disk the saved values are what remains after this call, and the preset's
    // mBiome takes the saved biome.
    GameClearRunStats();
    EXPECT_DOUBLE_EQ(StatRun("currentLevel").number(), 4);
    EXPECT_DOUBLE_EQ(StatRun("hp").number(), 55);
    EXPECT_DOUBLE_EQ(StatRun("enemiesKilled").number(), 7);
    EXPECT_EQ(Mod(game.mods, "mBiome").text(), "dungeon");

    // Removes the [saved] section, so the next load finds nothing to resume and starts at level 0.
    RunStatsDelete();
    EXPECT_FALSE(eng::Ini(files(), kSurvivalSave).hasSection("saved"));
    RunStatsLoad(true);
    EXPECT_DOUBLE_EQ(StatRun("currentLevel").number(), 0);
    // The preset's name is lowered to small letters, so its spelling can't lead to a second save.
    EXPECT_EQ(SaveFileMod("GSW_Survival"), kSurvivalSave);
}

TEST_F(StatsTest, SavedRunIsCheckedOnLoad) {
    // Levels are rounded and kept within 0 to 998, a direction is reduced to its sign with 0 taken
    // as 1, and hit points stay between 1 and the preset's most. An unknown biome name is kept and
    // reported, while an empty one becomes the forest. The limits apply to numbers read from the
    // file: the 100 used for a missing hp is not lowered.
    const struct {
        const char* saved;
        const char* key;
        Value value;
    } cases[] = {
        {"currentLevel = -3", "currentLevel", 0},
        {"currentLevel = 5000", "currentLevel", 998},
        {"currentLevel = 2.6", "currentLevel", 3},
        {"currentLevelBiome = \"lava\"", "currentLevelBiome", "lava"},
        {"previousBiome = \"\"", "previousBiome", "forest"},
        {"nextBiome = \"dungeon\"", "nextBiome", "dungeon"},
        {"currentLevelDirection = 0", "currentLevelDirection", 1},
        {"currentLevelDirection = -7", "currentLevelDirection", -1},
        {"hp = -5", "hp", 1},
        {"hp = 50", "hp", 1},  // one hit point is this preset's most
        {"hp = 1e308", "hp", 1},
        {"hp = nan", "hp", 100},  // as if missing
        {"propAmmo = -5", "propAmmo", 0},
        {"propAmmo = 1e308", "propAmmo", 100},
        {"propxp = -1", "propxp", 0},
        {"enemiesKilled = 1e300", "enemiesKilled", kMaxExactCount},
        {"enemiesKilled = -4", "enemiesKilled", 0},
        {"currentLevel = nan", "currentLevel", 0},
        {"enemiesKilled = 3", "hp", 100},  // no "hp": a full pool, even for one hit point
        {"enemiesKilled = 3", "currentLevelDirection", 1},
    };
    play("gsw_survival_1hp");
    for (const auto& c : cases) {
        // Each row replaces the whole save, so keys from an earlier row can't carry over.
        files().writeText("save_gsw_survival_1hp.ini", std::string("[saved]\n") + c.saved + "\n");
        RunStatsLoad(true);
        EXPECT_EQ(StatRun(c.key), c.value) << c.saved;
    }
    // The log is not cleared between rows, so the messages from all of them can be looked up here.
    EXPECT_TRUE(logged("INI: save_gsw_survival_1hp.ini: [saved] hp 1e+308 is out of range; using 1"));
    EXPECT_TRUE(logged("INI: save_gsw_survival_1hp.ini: [saved] hp \"nan\" is not a number; using 100"));
    EXPECT_TRUE(
        logged("Saved run: save_gsw_survival_1hp.ini: [saved] currentLevelBiome \"lava\" is not a biome"));
}

TEST_F(StatsTest, ADamagedSaveIsKeptAsideWhenItIsRead) {
    // The quote on the third line is not closed, which makes the whole file count as damaged: the
    // readable level 7 is not used either.
    const std::string damaged = "[saved]\ncurrentLevel = 7\nhp = \"torn";
    files().writeText(kSurvivalSave, damaged);
    play("gsw_survival");
    RunStatsLoad(true);
    EXPECT_DOUBLE_EQ(StatRun("currentLevel").number(), 0) << "a damaged save reads as none";
    EXPECT_EQ(files().readText(kSurvivalSave), damaged) << "loading writes nothing over it";
    EXPECT_EQ(files().readText(std::string(kSurvivalSave) + ".damaged"), damaged);
    EXPECT_TRUE(logged("save_gsw_survival.ini is damaged (line 3 is malformed); it was kept as " +
                       (files().dataDir() / "save_gsw_survival.ini.damaged").string()));
    StatRunSet("currentLevel", 2);
    GameSave(1);
    // The new save replaces the damaged file but leaves the copy made at loading as it was.
    EXPECT_EQ(files().readText(std::string(kSurvivalSave) + ".damaged"), damaged);
    EXPECT_DOUBLE_EQ(fileReal(kSurvivalSave, "saved", "currentLevel"), 2);
}

TEST_F(StatsTest, StatisticsFromTheFileAreCounts) {
    files().writeText(kSettingsFile,
                      "[stats]\ncoins = 1e300\nenemyZombie = -3\ncombo = nan\n[best]\ncombo = 1e20\n");
    // Loads again now that the file is there. Counts too large go to the limit, while a negative
    // count and one that is no number become 0.
    StatsInit();
    EXPECT_DOUBLE_EQ(StatTotal("coins").number(), kMaxExactCount);
    EXPECT_DOUBLE_EQ(StatTotal("enemyZombie").number(), 0);
    EXPECT_DOUBLE_EQ(StatTotal("combo").number(), 0);
    EXPECT_DOUBLE_EQ(StatBest("combo").number(), kMaxExactCount);
    EXPECT_TRUE(logged("INI: mud.ini: [stats] coins 1e+300 is out of range; using 9007199254740992"));
    EXPECT_TRUE(logged("INI: mud.ini: [stats] combo \"nan\" is not a number; using 0"));
}

TEST_F(StatsTest, ModeStatisticsCountARevivedRunOnce) {
    play("gsw_survival");
    RunStatsLoad(true);
    StatChange("enemiesKilled", 5);
    // First end of the run: the save's [stats] and [best] both stand at 5.
    StatsWriteBest(kSurvivalSave);  // the run ends
    RunStatsDelete();

    // Deleting the saved run left the counters in memory, so the run goes from 5 to 8.
    StatChange("enemiesKilled", 3);  // revived, it goes on, saves, and a door restarts the room
    GameSave(1);
    RunStatsLoad(true);
    // What was counted at the first end has to survive the save and reload: this adds just the 3
    // new kills for a total of 8, where adding the whole run again would give 13.
    StatsWriteBest(kSurvivalSave);  // and ends again
    EXPECT_DOUBLE_EQ(fileReal(kSurvivalSave, "stats", "enemiesKilled"), 8);
    EXPECT_DOUBLE_EQ(fileReal(kSurvivalSave, "best", "enemiesKilled"), 8);
    RunStatsDelete();

    RunStatsLoad(true);  // a new run
    // A new run counts from 0: the total grows to 8 + 2 = 10, while the best stays 8 because 2
    // doesn't beat it.
    StatChange("enemiesKilled", 2);
    StatsWriteBest(kSurvivalSave);
    EXPECT_DOUBLE_EQ(fileReal(kSurvivalSave, "stats", "enemiesKilled"), 10);
    EXPECT_DOUBLE_EQ(fileReal(kSurvivalSave, "best", "enemiesKilled"), 8);

    const ModeStatsMap stats = StatsLoadModeStats(kSurvivalSave);
    EXPECT_DOUBLE_EQ(stats.total.at("enemiesKilled").number(), 10);
    // A 0 instead of a file name means no save: loading gives an empty record, and the write below
    // has to get through without one.
    EXPECT_TRUE(StatsLoadModeStats(0).total.empty());
    StatsWriteBest(0);
}

// A save the game holds from one write to the next is read again when it changed on disk behind the game,
// so the next save keeps what the change added.
TEST_F(StatsTest, ASaveChangedOnDiskIsReadAgainBeforeTheNextSave) {
    play("gsw_survival");
    RunStatsLoad(true);
    StatRunSet("currentLevel", 2);
    GameSave(1);
    // Goes to the file directly, past the reading the game kept from its last save. Saving from
    // that old reading would drop the [notes] section.
    files().writeText(kSurvivalSave, *files().readText(kSurvivalSave) + "[notes]\nkept = 1\n");
    StatRunSet("currentLevel", 3);
    GameSave(1);
    EXPECT_DOUBLE_EQ(fileReal(kSurvivalSave, "notes", "kept"), 1);
    EXPECT_DOUBLE_EQ(fileReal(kSurvivalSave, "saved", "currentLevel"), 3);
}

TEST_F(StatsTest, OlderSurvivalSaveIsCopiedOnlyWhileTheNewOneIsMissing) {
    files().writeText(kLegacySave, "[saved]\ncurrentLevel = 6\n");
    // StatsInit makes the copy. The call in SetUp came before the older save existed, so this is
    // the first one with something to copy.
    StatsInit();
    EXPECT_DOUBLE_EQ(fileReal(kSurvivalSave, "saved", "currentLevel"), 6);

    files().writeText(kLegacySave, "[saved]\ncurrentLevel = 9\n");
    StatsInit();
    EXPECT_DOUBLE_EQ(fileReal(kSurvivalSave, "saved", "currentLevel"), 6) << "never over a newer save";
    EXPECT_DOUBLE_EQ(StatFromFile(kSurvivalSave, "saved", "currentLevel"), 6);
    // A missing file reads as 0 here, unlike the -1 of fileReal.
    EXPECT_DOUBLE_EQ(StatFromFile("save_missing.ini", "saved", "currentLevel"), 0);
}

TEST_F(StatsTest, StartUpReadsTotalsBestsAndOutfits) {
    // The first player's outfit is in [inventory] and becomes part of the run; the one at index 1
    // is in [inventory-1] and is read through InvItemId.
    files().writeText(kSettingsFile,
                      "[stats]\ncoins = 42\nenemyZombie = 3\n[best]\ncombo = 12\n"
                      "[inventory]\nslotWeapon = \"itemNone\"\nslotHead = \"hatTop\"\n"
                      "[inventory-1]\nslotWeapon = \"itemNone\"\nslotHead = \"hatCap\"\n");
    StatsInit();
    EXPECT_DOUBLE_EQ(StatTotal("coins").number(), 42);
    EXPECT_DOUBLE_EQ(StatTotal("enemyZombie").number(), 3);
    EXPECT_DOUBLE_EQ(StatBest("combo").number(), 12);
    // The file has a total for this key but no best, and loading doesn't invent one.
    EXPECT_FALSE(StatBestHas("enemyZombie"));

    EXPECT_EQ(StatRun("slotWeapon").text(), "itemNone") << "player 1 keeps an empty weapon slot";
    EXPECT_EQ(StatRun("slotHead").text(), "hatTop");
    EXPECT_EQ(StatRun("invSlotWeaponAlt").text(), "weaponPistol");
    // The same stored "itemNone" is treated differently here: at index 1 an empty weapon slot is
    // filled with the bat.
    EXPECT_EQ(InvItemId(1, "slotWeapon"), "weaponBat");
    EXPECT_EQ(InvItemId(1, "slotHead"), "hatCap");
    // Index 2 has no section in the file and gets the default outfit: a pistol as the second
    // weapon. Index 7 is answered with "itemNone".
    EXPECT_EQ(InvItemId(2, "invSlotWeaponAlt"), "weaponPistol");
    EXPECT_EQ(InvItemId(3, "slotPocket1"), "itemNone");
    EXPECT_EQ(InvItemId(7, "slotHead"), "itemNone");
}

}  // namespace
