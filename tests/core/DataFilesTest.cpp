// Damaged and hostile files in a real data folder, met by the game at start-up and by its saves.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/Game.hpp"
#include "core/Mods.hpp"
#include "core/Settings.hpp"
#include "core/Singletons.hpp"
#include "core/Stats.hpp"
#include "engine/Files.hpp"
#include "engine/Keys.hpp"
#include "support/TestWorld.hpp"
#include "support/WholeFile.hpp"

namespace {

namespace fs = std::filesystem;

// The settings file of a player with 40 coins, cut off in the middle of a line.
constexpr const char* kCutSettings = "[stats]\ncoins = 40\nenemiesKilled = 3\nbossKi";

// Boots on the folder as it was made, then changes the sound setting three times, a save each time.
void bootAndSaveThrice(TestWorld& world) {
    GameBoot(world.rt());
    world.step(TestWorld::kBootFrames);
    for (int i = 0; i < 3; ++i) {
        world.tapKey(eng::Key::N);
        world.step();
    }
}

// No save gets through (a folder stands where each save's temporary file must go), as on a full disk:
// the damaged file is kept once, and the player's copies of earlier damage stay as they were.
TEST(DamagedFiles, SavesThatFailKeepTheDamagedFileOnceAndTheOlderCopiesStay) {
    TestWorld world({.boot = false});
    const fs::path data = world.rt().files().dataDir();
    WriteFile(data / kSettingsFile, kCutSettings);
    WriteFile(data / "mud.ini.damaged", "[stats]\nolder\n");
    WriteFile(data / "mud.ini.damaged.1", "[stats]\noldest\n");
    fs::create_directory(eng::atomicTempPath(data / kSettingsFile));

    bootAndSaveThrice(world);
    EXPECT_EQ(FileBytes(data / kSettingsFile), kCutSettings);
    EXPECT_EQ(FileBytes(data / "mud.ini.damaged"), kCutSettings);
    EXPECT_EQ(FileBytes(data / "mud.ini.damaged.1"), "[stats]\nolder\n");
    EXPECT_EQ(FileBytes(data / "mud.ini.damaged.2"), "[stats]\noldest\n");
}

// A folder stands where the copy must go: the only copy of the damaged data is not written over.
TEST(DamagedFiles, ADamagedFileThatCannotBeKeptIsNotSavedOver) {
    TestWorld world({.boot = false});
    const fs::path data = world.rt().files().dataDir();
    WriteFile(data / kSettingsFile, kCutSettings);
    fs::create_directory(data / "mud.ini.damaged");
    WriteFile(data / "mud.ini.damaged.1", "[stats]\nolder\n");

    testing::internal::CaptureStderr();
    bootAndSaveThrice(world);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(FileBytes(data / kSettingsFile), kCutSettings);
    EXPECT_EQ(FileBytes(data / "mud.ini.damaged.1"), "[stats]\nolder\n");
    EXPECT_TRUE(fs::is_directory(data / "mud.ini.damaged"));
    EXPECT_NE(said.find("could not be kept as mud.ini.damaged"), std::string::npos) << said;
    EXPECT_EQ(world.rt().roomName(), "RoomMain");
}

// Damaged files of every kind the game reads: the player is told on the terminal, once a file, that it was
// damaged, where its copy was kept and that the game goes on with defaults.
TEST(DamagedFiles, EachDamagedFileIsSaidOnTheTerminalOnceWithWhereItWasKept) {
    const struct {
        const char* name;
        const char* bytes;
        const char* why;
    } files[] = {
        {kSettingsFile, kCutSettings, "line 4 is malformed"},
        {"save_gsw_survival.ini", "[saved]\ncurrentLevel = 7\nhp = \"to", "line 3 is malformed"},
        {"mods_gsw_custom.ini", "{\"mPlayerMaxHp\": ", "it is not JSON"},
    };
    TestWorld world({.boot = false});
    const fs::path data = world.rt().files().dataDir();
    for (const auto& file : files)
        WriteFile(data / file.name, file.bytes);

    testing::internal::CaptureStderr();
    GameBoot(world.rt());
    world.startRun("gsw_survival");
    world.tapKey(eng::Key::N);
    const std::string said = testing::internal::GetCapturedStderr();
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        const std::string line = std::string(file.name) + " is damaged (" + file.why + "); it was kept as " +
                                 (data / file.name).string() + ".damaged and the game uses defaults";
        EXPECT_NE(said.find(line), std::string::npos) << said;
        EXPECT_EQ(said.find(std::string(file.name) + " is damaged"),
                  said.rfind(std::string(file.name) + " is damaged"))
            << said;
        EXPECT_EQ(FileBytes(data / (std::string(file.name) + ".damaged")), file.bytes);
    }
    EXPECT_EQ(world.rt().roomName(), "RoomGame");
    EXPECT_DOUBLE_EQ(StatTotal("coins").number(), 0);
    EXPECT_DOUBLE_EQ(StatRun("currentLevel").number(), 0);
}

// The custom game's file nested 60,000 deep, as brackets, is read at start-up: the game starts with the
// preset's own values and keeps the file aside as damaged.
TEST(DamagedFiles, ACustomFileNestedWithoutEndIsKeptAsideAndTheGameStarts) {
    constexpr std::size_t kDepth = 60000;
    const std::string nested = "{\"mTitle\": " + std::string(kDepth, '[') + std::string(kDepth, ']') + "}";
    TestWorld world({.boot = false});
    const fs::path data = world.rt().files().dataDir();
    WriteFile(data / "mods_gsw_custom.ini", nested);

    GameBoot(world.rt());
    world.step(TestWorld::kBootFrames);
    EXPECT_EQ(world.rt().roomName(), "RoomMain");
    EXPECT_EQ(FileBytes(data / "mods_gsw_custom.ini.damaged"), nested);
    EXPECT_TRUE(
        world.rt().debug().contains("mods_gsw_custom.ini is damaged (it is nested deeper than 2 levels)"));
    const Game* game = Singleton<Game>(world.rt());
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(Mod(game->custom, "mTitle"), Mod(GameMods("gsw_custom"), "mTitle"));
}

// A settings file the player made read-only is saved over as the game saves it, and stays read-only.
TEST(DataFiles, ASavedFileKeepsItsMode) {
    TestWorld world({.boot = false});
    const fs::path settings = world.rt().files().dataDir() / kSettingsFile;
    WriteFile(settings, "[cfg]\ncfgSoundLevel = 0.7\n");
    fs::permissions(settings, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

    bootAndSaveThrice(world);
    EXPECT_EQ(eng::Ini(world.rt().files(), kSettingsFile).readReal("cfg", "cfgSoundLevel", -1), 0)
        << "the sound switched off, on and off again, each change saved";
    EXPECT_EQ(fs::status(settings).permissions() & fs::perms::mask,
              fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}

}  // namespace
