/*
 * Checks how game presets are built from an id and how the custom one is changed, written to its
 * file as a line of JSON and read back. A preset is a set of values by key plus an optional enemy
 * set, which GameModsCustom fills in and GameMods leaves unset. Reading lays the file over the
 * built-in custom preset, so a key that is absent or refused keeps its preset value and a number
 * out of range is pulled to the nearest limit. What was not taken as written goes to the debug
 * output, where the tests look for it.
 */
#include <gtest/gtest.h>

#include "core/Mods.hpp"
#include "core/Settings.hpp"
#include "engine/Files.hpp"
#include "support/TestWorld.hpp"

namespace {

using Ids = std::vector<std::string>;

class ModsTest : public ::testing::Test {
  protected:
    TestWorld world{TestWorld::Options{.boot = false}};

    // The world is not booted, so the defaults have to be set up here before a preset is asked
    // for.
    void SetUp() override { DefaultsInit(); }
    eng::FileStore& files() { return world.rt().files(); }
    // Goes straight to the file store, past ModSet, so that a test can put down text the game
    // would not write itself.
    void writeCustomFile(const std::string& line) { files().writeText("mods_gsw_custom.ini", line); }
    bool logged(std::string_view fragment) { return world.rt().debug().contains(fragment); }
};

TEST_F(ModsTest, PresetsChangeOnlyTheirOwnKeys) {
    const struct {
        const char* preset;
        const char* key;
        Value value;
    } cases[] = {
        {"gsw_survival", "mId", "gsw_survival"},
        {"gsw_survival", "mSaveFile", "save_gsw_survival.ini"},
        {"gsw_survival", "mReviveEnabled", 1},
        {"gsw_survival", "mNpcHealer", 1},
        {"gsw_survival", "mAutosave", 1},
        {"gsw_survival_1hp", "mPlayerMaxHp", 1},
        {"gsw_survival_1hp", "mReviveEnabled", 0},
        {"gsw_survival_1hp", "mNpcTransfer", 0},
        {"gsw_survival_coop", "mPlayerCount", 2},
        {"gsw_survival_coop", "mEnemyDmgMod", 1.5},
        {"gsw_survival_coop", "mGameMode", "modeZombieSurvival"},
        {"gsw_tutorial", "mSaveFile", 0},
        {"gsw_tutorial", "mAutosave", 1},
        {"gsw_tutorial", "mMaxLevels", 1},
        {"gsw_custom", "mTitle", "Custom Game"},
        {"gsw_custom", "mLoadStats", 0},
        {"gsw_custom", "mLoopLevel", 1},
        {"gsw_custom", "mSpawnCountBase", 1},
        {"gsw_custom", "mRoom", 5},
        {"gsw_custom", "mSpawnValuePerStage", 0.4},
    };
    for (const auto& c : cases) {
        const Mods mods = GameMods(c.preset);
        // A key that is missing reads as 0, so the rows that expect 0 would pass without the key.
        // This check tells the two apart.
        EXPECT_TRUE(ModHas(mods, c.key)) << c.preset << " " << c.key;
        EXPECT_EQ(Mod(mods, c.key), c.value) << c.preset << " " << c.key;
        // Holds for the custom id too: its enemy set comes from GameModsCustom, not from GameMods.
        EXPECT_FALSE(mods.enemySet) << c.preset;
    }
}

TEST_F(ModsTest, UnknownIdGivesTheDefaultPreset) {
    const Mods mods = GameMods("gsw_no_such_mode");
    EXPECT_EQ(mods.values, GameModsDefault().values);
    EXPECT_EQ(Mod(mods, "mId").text(), "default");
    EXPECT_EQ(mods.values.size() + 1, 30u) << "29 values and the enemy set";
    // The tutorial and custom presets have this key, but the default one does not.
    EXPECT_FALSE(ModHas(mods, "mMaxLevels"));
}

TEST_F(ModsTest, FirstStartGivesTheCustomPresetWithAnEmptyEnemySet) {
    const Mods custom = GameModsCustom();
    EXPECT_EQ(custom.values, GameMods("gsw_custom").values);
    // Set but empty is a different state from unset, so both are checked, and the first check
    // guards the dereference after it.
    ASSERT_TRUE(custom.enemySet);
    EXPECT_TRUE(custom.enemySet->empty());
}

TEST_F(ModsTest, CustomPresetRoundTripsThroughItsFile) {
    Mods custom = GameModsCustom();
    ModSet(custom, "mPlayerMaxHp", 60);
    ModSet(custom, "mPlayerSpeedMax", 7.5);
    ModSet(custom, "mTitle", "Mine \"quoted\"");
    // The changes above stay in memory; the true passed here is what writes the file, and it
    // writes the whole preset, not just the enemy set. The quotes in the title test the escaping.
    ModSetEnemySet(custom, {"enemyNinja", "enemyZombie"}, true);

    const auto line = files().readText("mods_gsw_custom.ini");
    ASSERT_TRUE(line);
    EXPECT_EQ(line->find('\n'), std::string::npos) << "one line";
    const auto json = eng::parseJson(*line);
    ASSERT_TRUE(json && json->is_object());
    // The file keeps the JSON kinds, so the set is a real array and numbers are not written as
    // text.
    EXPECT_TRUE((*json)["mEnemySet"].is_array());
    EXPECT_TRUE((*json)["mSpawnCountBase"].is_number());

    const Mods loaded = GameModsCustom();
    EXPECT_EQ(loaded.values, custom.values);
    // The order of the ids survives. An unset optional would compare unequal to the list, so this
    // also shows that the set was read.
    EXPECT_EQ(loaded.enemySet, (Ids{"enemyNinja", "enemyZombie"}));
}

// Numbers are pulled into their range, so 9000 hit points become 210 and -5 become 1; a player
// count of 1.6 is rounded to 2 and a switch of 7 becomes 1. Text where a number belongs, or the
// reverse, keeps the preset's value, as does an unknown biome. The id, save file and room cannot
// be changed from the file. Text that is not a JSON object leaves the whole preset as it was.
TEST_F(ModsTest, HostileCustomFileTakesOnlyWhatTheScreenCouldSet) {
    const struct {
        const char* line;
        const char* key;
        Value value;
    } cases[] = {
        {R"({"mId":"evil","mPlayerMaxHp":50})", "mId", "gsw_custom"},
        {R"({"mSaveFile":"mud.ini"})", "mSaveFile", 0},
        {R"({"mGameMode":"modeZombieSurvival"})", "mGameMode", "modeZombieSurvival"},
        {R"({"mRoom":4})", "mRoom", 5},
        {R"({"mPlayerMaxHp":"lots"})", "mPlayerMaxHp", 100},
        {R"({"mTitle":7})", "mTitle", "Custom Game"},
        {R"({"mPlayerMaxHp":-5})", "mPlayerMaxHp", 1},
        {R"({"mPlayerMaxHp":9000})", "mPlayerMaxHp", 210},
        {R"({"mPlayerCount":7})", "mPlayerCount", 3},
        {R"({"mPlayerCount":1.6})", "mPlayerCount", 2},
        {R"({"mPlayerDmgMod":99})", "mPlayerDmgMod", 3},
        {R"({"mEnemyDmgMod":-1})", "mEnemyDmgMod", 0},
        {R"({"mSpawnCountBase":500})", "mSpawnCountBase", 105},
        {R"({"mSpawnValueBase":-3})", "mSpawnValueBase", 0},
        {R"({"mPlayerSpeedMax":1e300})", "mPlayerSpeedMax", 10},
        {R"({"mMaxLevels":0})", "mMaxLevels", 1},
        {R"({"mSpawnCheckFreq":0})", "mSpawnCheckFreq", 1},
        {R"({"mSpawnCountPerStage":1e300})", "mSpawnCountPerStage", 100},
        {R"({"mPlayerInvulnerable":7})", "mPlayerInvulnerable", 1},
        {R"({"mLoopLevel":-2})", "mLoopLevel", 0},
        {R"({"mBiome":"lava"})", "mBiome", "forest"},
        {R"({"mBiome":"dungeon"})", "mBiome", "dungeon"},
        {R"({"mPlayerMaxHp":50,"mNoSuchKey":1})", "mPlayerMaxHp", 50},
        {R"({"mPlayerMaxHp":50})", "mLoopLevel", 1},
        {"not json at all", "mPlayerMaxHp", 100},
        {"[1,2,3]", "mPlayerMaxHp", 100},
        {"", "mPlayerMaxHp", 100},
    };
    for (const auto& c : cases) {
        // Each row replaces the file and loads a fresh preset, so nothing carries over from the
        // row before.
        writeCustomFile(c.line);
        const Mods custom = GameModsCustom();
        EXPECT_EQ(Mod(custom, c.key), c.value) << c.line;
        EXPECT_FALSE(ModHas(custom, "mNoSuchKey")) << c.line;
        // The file can neither add a key nor take one away, whatever it holds.
        EXPECT_EQ(custom.values.size(), GameMods("gsw_custom").values.size()) << c.line;
    }
}

// Unknown names, other kinds and repeats are dropped one by one, and the rest keep their order. A
// value that is not an array gives an empty set, not an unset one.
TEST_F(ModsTest, HostileEnemySetKeepsOnlyCatalogueIds) {
    const struct {
        const char* line;
        Ids expected;
    } cases[] = {
        {R"({"mEnemySet":["enemyZombie","bossNope",5,null,"enemyZombie","enemyRig"]})",
         {"enemyZombie", "enemyRig"}},
        {R"({"mEnemySet":"enemyZombie"})", {}},
        {R"({"mEnemySet":-1})", {}},
        {R"({"mEnemySet":[]})", {}},
        {R"({"mEnemySet":["bossPumpkin"]})", {"bossPumpkin"}},
    };
    for (const auto& c : cases) {
        writeCustomFile(c.line);
        const Mods custom = GameModsCustom();
        ASSERT_TRUE(custom.enemySet) << c.line;
        EXPECT_EQ(*custom.enemySet, c.expected) << c.line;
    }
}

TEST_F(ModsTest, EveryEntryNotTakenIsSaidAndTheLeftOutAreCounted) {
    // The closing count of 4 is made up of the unknown key, the title of the wrong kind, the
    // protected id and the unknown enemy. The 9000 is not counted, because it was taken after
    // being lowered to 210.
    writeCustomFile(
        R"({"mPlayerMaxHp":9000,"mNoSuchKey":1,"mTitle":7,"mId":"evil","mEnemySet":["bossNope"]})");
    GameModsCustom();
    for (const char* said : {
             "mods_gsw_custom.ini: \"mPlayerMaxHp\" 9000 is out of range; using 210",
             "mods_gsw_custom.ini: \"mNoSuchKey\" is not a setting of the preset; left out",
             "mods_gsw_custom.ini: \"mTitle\" 7 is of the wrong kind; keeping \"Custom Game\"",
             "mods_gsw_custom.ini: \"mId\" cannot be changed by the file; keeping \"gsw_custom\"",
             "mods_gsw_custom.ini: \"mEnemySet\" entry \"bossNope\" is no enemy or a repeat; left out",
             "mods_gsw_custom.ini: 4 entries were of the wrong kind or unknown and were left out",
         }) {
        EXPECT_TRUE(logged(said)) << said;
    }

    // The file the game writes itself reads back without a word, protected keys and all.
    Mods custom = GameModsCustom();
    // Saving replaces the bad file from above with one the game wrote.
    ModSet(custom, "mPlayerMaxHp", 60, true);
    // Clears the messages about the bad file, which would otherwise still be found below.
    world.rt().debug().clear();
    EXPECT_EQ(Mod(GameModsCustom(), "mPlayerMaxHp"), Value(60));
    EXPECT_FALSE(logged("Custom mode")) << world.rt().debug().lines().size();
}

TEST_F(ModsTest, AnOversizeCustomFileIsNotRead) {
    std::string line = R"({"mPlayerMaxHp":50,"mTitle":")";
    // The filler alone is as long as the limit, so the text around it pushes the file over. The
    // JSON is well formed and asks for 50, so reading 100 shows that size alone turned it away.
    line.append(eng::kMaxIniBytes, 'x');
    writeCustomFile(line + "\"}");
    EXPECT_EQ(Mod(GameModsCustom(), "mPlayerMaxHp"), Value(100));
    EXPECT_TRUE(logged("mods_gsw_custom.ini is damaged (it is larger than 4 MiB)"));
}

TEST_F(ModsTest, UnreadableCustomFileIsReported) {
    // Cut off after the key, so the text does not parse and the preset's 100 stays.
    writeCustomFile("{\"mPlayerMaxHp\": ");
    EXPECT_EQ(Mod(GameModsCustom(), "mPlayerMaxHp"), Value(100));
    EXPECT_TRUE(logged("mods_gsw_custom.ini is damaged (it is not JSON)"));
}

}  // namespace

namespace {

// A key no preset has is a typo in the code: it still reads as 0, and the debug output says so once.
TEST_F(ModsTest, AnUnknownKeyIsSaidOnceAndAKeyTheirPresetLacksIsNot) {
    const Mods survival = GameMods("gsw_survival");
    EXPECT_FALSE(ModHas(survival, "mMaxLevels"));
    // Survival lacks this key but other presets have it, so reading it gives 0 and no message.
    EXPECT_DOUBLE_EQ(Mod(survival, "mMaxLevels").number(), 0);
    EXPECT_FALSE(logged("mMaxLevels"));
    for (int i = 0; i < 2; ++i)
        EXPECT_DOUBLE_EQ(Mod(survival, "mPlayerMaxHP").number(), 0);
    // The key read twice above differs from the real one only in its last letter, a capital P.
    // Counting the lines that quote it shows that the second read added none.
    const auto& lines = world.rt().debug().lines();
    EXPECT_EQ(
        std::count_if(lines.begin(), lines.end(),
                      [](const std::string& l) { return l.find("\"mPlayerMaxHP\"") != std::string::npos; }),
        1);
}

}  // namespace
