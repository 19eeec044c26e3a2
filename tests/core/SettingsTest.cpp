/*
 * Follows settings between memory and the settings file, then checks that they take effect in
 * play. DefaultsInit reads the file into memory, so a test that needs stored values writes them
 * first and calls it afterwards; calling it again acts as a relaunch. Results are read back
 * through a fresh eng::Ini, which shows what reached the disk and not what the game holds. The
 * last tests leave the fixture and start a whole game, one of them on a prepared folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/Particles.hpp"
#include "core/Settings.hpp"
#include "core/Stats.hpp"
#include "engine/Files.hpp"
#include "engine/HeadlessRenderer.hpp"
#include "fighters/Enemy.hpp"
#include "fighters/Shadows.hpp"
#include "items/Unlocks.hpp"
#include "support/TestWorld.hpp"
#include "world/RunFixture.hpp"
#include "world/Spawner.hpp"

namespace {

// The world is not booted, so no setting is loaded until a test calls DefaultsInit, which leaves
// room to put a file in place first.
class SettingsTest : public ::testing::Test {
  protected:
    TestWorld world{TestWorld::Options{.boot = false}};

    eng::FileStore& files() { return world.rt().files(); }
    // A new reading on each call, so a value that sits in the game's memory but was not saved
    // can't pass for a stored one.
    eng::Ini mudIni() { return eng::Ini(files(), kSettingsFile); }
    bool logged(std::string_view fragment) { return world.rt().debug().contains(fragment); }
};

TEST_F(SettingsTest, FreshFolderSavesEverySettingWithItsDefault) {
    DefaultsInit();
    EXPECT_FALSE(files().exists(kSettingsFile)) << "loading must not create the file";
    CfgSave();

    const struct {
        const char* key;
        double value;
    } expected[] = {
        {"cfgSoundLevel", 0.7},
        {"cfgMusicLevel", 0.3},
        {"cfgSoundPrevious", 0.7},
        {"cfgMusicPrevious", 0.3},
        {"cfgLastAdTime", 0},
        {"cfgRateButtonClicked", 0},
        {"cfgLastXp", 0},
        {"cfgScreenShake", 1},
        {"cfgGooglePlay", 1},
        {"cfgHighQuality", 1},
        {"cfgShowBlood", 1},
        {"cfgPerformance", 0},
        {"cfgFullscreen", 0},
        {"cfgVsync", 0},
        {"cfgPitchMode", 0},
        {"cfgTutorialDone", 0},
        {"cfgCameraVertOffset", 10},
        {"cfgFirstRun", 1},
        {"cfgXpConst", 1.2},
        {"cfgXpOffset", 500},
    };
    const eng::Ini ini = mudIni();
    // Comparing the number of keys catches a setting that is saved but not listed above, which the
    // loop alone would miss. A new setting therefore needs a row in the table.
    EXPECT_EQ(ini.keys("cfg").size(), std::size(expected));
    for (const auto& row : expected) {
        EXPECT_TRUE(ini.hasKey("cfg", row.key)) << row.key;
        // None of the defaults is -1, so a missing key can't be mistaken for a stored value.
        EXPECT_DOUBLE_EQ(ini.readReal("cfg", row.key, -1), row.value) << row.key;
    }
}

TEST_F(SettingsTest, LoadKeepsStoredValuesButResetsTheStartValues) {
    // Three kinds of line are mixed here: a valid value that is kept (0.25), four settings that go
    // back to their start value whatever the file says, and two that are out of range and move to
    // the nearest limit (5000 to 100, -3 to 0).
    files().writeText(kSettingsFile,
                      "[cfg]\ncfgSoundLevel = 0.25\ncfgPitchMode = 1\ncfgFirstRun = 0\ncfgXpConst = 9\n"
                      "cfgXpOffset = 7\ncfgCameraVertOffset = 5000\ncfgMusicLevel = -3\n");
    DefaultsInit();

    EXPECT_DOUBLE_EQ(Cfg("cfgSoundLevel").number(), 0.25);
    EXPECT_DOUBLE_EQ(Cfg("cfgPitchMode").number(), 0);
    EXPECT_DOUBLE_EQ(Cfg("cfgFirstRun").number(), 1);
    EXPECT_DOUBLE_EQ(Cfg("cfgXpConst").number(), 1.2);
    EXPECT_DOUBLE_EQ(Cfg("cfgXpOffset").number(), 500);
    EXPECT_DOUBLE_EQ(Cfg("cfgCameraVertOffset").number(), 100) << "kept to the slider's range";
    EXPECT_DOUBLE_EQ(Cfg("cfgMusicLevel").number(), 0);

    CfgSave();
    // The save writes the reset value over the stored 1, so the old choice is gone from the file
    // too.
    EXPECT_DOUBLE_EQ(mudIni().readReal("cfg", "cfgPitchMode", -1), 0);
}

TEST_F(SettingsTest, EveryCorrectedSettingIsSaidWithFileKeyAndValueUsed) {
    // A number out of range becomes the nearest limit (5 gives 1), text that is no number becomes
    // the default, and a setting the game doesn't use goes back to 0. The count limit
    // 9007199254740992 is 2 to the 53rd, up to which a double holds each whole number exactly.
    const struct {
        const char* line;
        double value;
        const char* said;  // nullptr: taken as it stands
    } cases[] = {
        {"cfgSoundLevel = 0.5", 0.5, nullptr},
        {"cfgSoundLevel = 5", 1, "INI: mud.ini: [cfg] cfgSoundLevel 5 is out of range; using 1"},
        {"cfgScreenShake = nan", 1, "INI: mud.ini: [cfg] cfgScreenShake \"nan\" is not a number; using 1"},
        {"cfgLastXp = 1e300", kMaxExactCount,
         "[cfg] cfgLastXp 1e+300 is out of range; using 9007199254740992"},
        {"cfgLastAdTime = -1e308", 0, "[cfg] cfgLastAdTime -1e+308 is out of range; using 0"},
        {"cfgPitchMode = 1", 0, "Settings: mud.ini: [cfg] cfgPitchMode 1 is not used by this game; using 0"},
    };
    for (const auto& c : cases) {
        files().writeText(kSettingsFile, std::string("[cfg]\n") + c.line + "\n");
        // Without this, a message from an earlier row about the same key could satisfy or spoil
        // the check for this one.
        world.rt().debug().clear();
        DefaultsInit();
        // The key is the text before the first space, so "cfgSoundLevel = 5" gives
        // "cfgSoundLevel". A row written without that space would break this.
        const std::string key(c.line, std::string_view(c.line).find(' '));
        EXPECT_DOUBLE_EQ(Cfg(key).number(), c.value) << c.line;
        if (c.said) {
            EXPECT_TRUE(logged(c.said)) << c.line;
        } else {
            EXPECT_FALSE(logged(key)) << c.line;
        }
    }
}

TEST_F(SettingsTest, CfgSetSavesOnlyWhenAsked) {
    DefaultsInit();
    Cfg("cfgLastAdTime", 43000.123456789);  // in memory, reaches the file with the next save
    // Without a third argument the change stays in memory, as the missing file shows.
    CfgSet("cfgScreenShake", 0);
    EXPECT_FALSE(files().exists(kSettingsFile));

    // The third argument asks for a save, and the save writes the whole table: the two earlier
    // changes reach the file along with this one.
    CfgSet("cfgVsync", 1, 1);
    const eng::Ini ini = mudIni();
    EXPECT_DOUBLE_EQ(ini.readReal("cfg", "cfgScreenShake", -1), 0);
    EXPECT_DOUBLE_EQ(ini.readReal("cfg", "cfgVsync", -1), 1);
    // Compared for exact equality, since a real written with too few digits would come back
    // slightly different.
    EXPECT_EQ(ini.readReal("cfg", "cfgLastAdTime", -1), 43000.123456789) << "reals read back exactly";

    // Reads the file as a relaunch would: cfgVsync comes back as 1 and not as its default 0.
    DefaultsInit();
    EXPECT_DOUBLE_EQ(Cfg("cfgVsync").number(), 1);
    EXPECT_FALSE(CfgHas("cfgNoSuchSetting"));
    EXPECT_DOUBLE_EQ(Cfg("cfgNoSuchSetting").number(), 0);
}

TEST_F(SettingsTest, DefaultsAndDisplayStrings) {
    DefaultsInit();
    EXPECT_EQ(Default("defaultCharWeapon").text(), "weaponBat");
    EXPECT_DOUBLE_EQ(Default("defaultMaxAmmo").number(), 100);
    EXPECT_FALSE(DefaultHas("defaultNothing"));

    EXPECT_EQ(Str("enemyBoneThrower"), "Boner");
    EXPECT_EQ(Str("bossStomper"), "Stomper");
    // Has to come before the lookup of the missing text, because the log keeps its lines and that
    // lookup adds this very message.
    EXPECT_FALSE(logged("MISSING TRANSLATION"));

    // A text without a translation shows its own key, so the gap is visible on screen as well as
    // in the log.
    EXPECT_EQ(Str("noSuchText"), "noSuchText");
    EXPECT_TRUE(logged("MISSING TRANSLATION: noSuchText"));
}

TEST_F(SettingsTest, DamagedFileLoadsAsDefaultsAndSurvivesUntilASave) {
    using namespace std::string_literals;
    // The s suffix keeps the bytes after the \0; as a plain C string the text would end there and
    // the damage would be lost.
    const std::string damaged = "[cfg]\ncfgSoundLevel = 0.1\n\0\x01garbage"s;
    files().writeText(kSettingsFile, damaged);

    DefaultsInit();
    // Statistics live in the same file, so both start-up readers have to leave the damaged bytes
    // alone.
    StatsInit();
    // The readable line before the damage is not used either: the level is the default 0.7, not
    // 0.1.
    EXPECT_DOUBLE_EQ(Cfg("cfgSoundLevel").number(), 0.7);
    EXPECT_TRUE(logged("mud.ini is damaged"));
    EXPECT_EQ(files().readText(kSettingsFile), damaged) << "start-up must not write over it";

    CfgSave();
    EXPECT_FALSE(mudIni().damaged());
    EXPECT_DOUBLE_EQ(mudIni().readReal("cfg", "cfgSoundLevel", -1), 0.7);
    EXPECT_EQ(files().readText(kSettingsDamagedCopy), damaged) << "the unreadable file is kept aside";
}

// The game holds its reading of the file from one save to the next; a file the player or another program
// changed behind it is read again first, so its save keeps what the change added.
TEST_F(SettingsTest, ASaveAfterTheFileChangedOnDiskKeepsTheOtherSections) {
    // The two changes reach the disk differently: one goes through writeFileAtomic, the other
    // truncates the existing file and writes it again. Both have to be noticed.
    const struct {
        const char* how;
        std::function<void(const std::filesystem::path&, const std::string&)> change;
    } cases[] = {
        {"replaced", [](const auto& path, const auto& text) { eng::writeFileAtomic(path, text); }},
        {"written in place", [](const auto& path, const auto& text) { std::ofstream(path) << text; }},
    };
    DefaultsInit();
    StatsInit();
    for (const auto& c : cases) {
        // Saving first makes the game's held reading match the file, so the change that follows is
        // one it hasn't seen.
        CfgSave();
        const std::string added = std::string("[notes]\nhow = \"") + c.how + "\"\n";
        c.change(files().dataDir() / kSettingsFile, *files().readText(kSettingsFile) + added);
        // Flips the value so each round has something new to save: 0 to 1 in the first round, 1 to
        // 0 in the second.
        CfgSet("cfgVsync", Cfg("cfgVsync").number() == 1 ? 0 : 1, 1);
        const eng::Ini ini = mudIni();
        // By the second round the file already has a [notes] section from the first. The appended
        // one repeats the key, and its later value is the one expected.
        EXPECT_EQ(ini.readString("notes", "how", ""), c.how) << c.how;
        EXPECT_DOUBLE_EQ(ini.readReal("cfg", "cfgVsync", -1), Cfg("cfgVsync").number()) << c.how;
    }
}

TEST_F(SettingsTest, SlidersSaveTheirLevel) {
    DefaultsInit();
    // The sliders write the file themselves, without CfgSave. A level of 0 must be stored as 0,
    // which the fallback of -1 tells apart from a missing key.
    ChangeMusicLevel(0.5);
    EXPECT_DOUBLE_EQ(mudIni().readReal("cfg", "cfgMusicLevel", -1), 0.5);
    ChangeSoundLevel(0);
    EXPECT_DOUBLE_EQ(mudIni().readReal("cfg", "cfgSoundLevel", -1), 0);
}

// A launch on a settings file: a survival run and a fight on its first floor, with what the fight leaves
// behind counted.
struct FightTraces {
    bool struck = false;  // the hero's blow landed
    // All flags start false, so a launch that fails half way returns no traces and is caught by
    // the caller's check of struck.
    bool dust = false, shadows = false, bloodDrops = false, decals = false;
    bool stars = false;  // the blood drops are drawn as hit stars
};

FightTraces fightAfterLaunchWith(const std::string& cfgLines) {
    // Declared before the world so that it is destroyed after it: the folder must outlast the game
    // that uses it.
    TempDir files;
    {
        // The text has to be on disk before the world boots. The temporary stream closes at the
        // end of the statement. The lines passed in must end with a newline, or [stats] would be
        // glued to the last setting.
        std::ofstream(files.path() / kSettingsFile) << "[cfg]\n"
                                                    << cfgLines << "[stats]\ntutorialAttempts = 1\n";
    }
    TestWorld world(TestWorld::Options{.dataDir = files.path()});
    FeatureCheckUnlocks();
    world.startRun("gsw_survival");
    DismissCamp(world);
    eng::Runtime& rt = world.rt();
    LevelControl* control = rt.first<LevelControl>();
    Character* hero = rt.find<Character>(Singleton<Game>()->player[0]);
    if (!control || !hero) return {};
    control->spawnHold = 1;
    // Clears the enemies already there, so the blow is aimed at the zombie spawned next.
    rt.with<Enemy>([](Enemy& e) { e.destroy(); });
    Enemy* zombie = SpawnEnemy(*control->current, 4, "enemyZombie");
    if (!zombie) return {};
    world.step(90);  // risen from the ground
    // Plenty of hit points, so the zombie outlasts the blows needed for a hit.
    zombie->hp = 1000;
    // Both x and basex move, to 90 right of the hero, which is the side the Right key strikes at.
    zombie->x = zombie->basex = hero->x + 90;
    world.tapKey(eng::Key::Up);
    world.step(40);  // a jump and its landing
    FightTraces traces;
    const eng::ParticleWorld& particles = GameParticles();
    // Looks for a live particle of the type in the four systems. Particles expire, so each trace
    // has to be sampled soon after the action that causes it.
    auto any = [&](eng::ParticleTypeId type) {
        for (eng::ParticleSystemId system : {ps, psFront, psMid, psBack}) {
            for (const eng::Particle& p : particles.particles(system))
                if (p.type == type) return true;
        }
        return false;
    };
    // Sampled before the strike, so this dust comes from the jump and landing and not from the
    // fight.
    traces.dust = any(dustParticle) || any(dustParticle2);
    traces.struck = StrikeUntilHit(world, eng::Key::Right, zombie->id) > 0;
    traces.bloodDrops = any(blood);
    // Looks at the picture the blood type uses, not at particles in flight.
    traces.stars = particles.type(blood).sprite == rt.sprites().find("sprite_part_star");
    for (double alpha : Singleton<Shadows>()->blooda)
        traces.decals = traces.decals || alpha > 0;
    auto* renderer = dynamic_cast<eng::HeadlessRenderer*>(&rt.renderer());
    // Calls from earlier frames are dropped and recording covers one step, so the shadow found
    // below belongs to a single known frame.
    renderer->clearCalls();
    renderer->setRecording(true);
    world.step();
    renderer->setRecording(false);
    const eng::SpriteId shadow = rt.sprites().find("sprite_char_shadow");
    // The position is compared too, so a shadow drawn under another character doesn't count as the
    // hero's.
    for (const eng::DrawCall& call : renderer->calls())
        traces.shadows = traces.shadows || (call.sprite == shadow && std::abs(call.x - hero->x) < 1);
    return traces;
}

// What the settings file holds is in force from the launch on: performance mode drops the dust, the shadows,
// the blood drops and the decals; without blood a blow throws stars and leaves no decal.
TEST(SavedSettings, AreInForceInTheFirstFightAfterTheLaunch) {
    struct Case {
        const char* name;
        const char* lines;
        bool effects;  // dust, shadows and blood drops
        bool decals;
        bool stars;
    };
    // Without blood, bloodDrops is still true: particles of the blood type fly as before but with
    // the star picture, so the stars column changes and the decals go.
    const Case cases[] = {
        {"defaults", "", true, true, false},
        {"performance", "cfgPerformance = 1\n", false, false, false},
        {"no blood", "cfgShowBlood = 0\n", true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FightTraces traces = fightAfterLaunchWith(c.lines);
        // A fight without a hit would leave the other flags false and let the rows that expect
        // false pass for the wrong reason.
        ASSERT_TRUE(traces.struck);
        EXPECT_EQ(traces.dust, c.effects);
        EXPECT_EQ(traces.shadows, c.effects);
        EXPECT_EQ(traces.bloodDrops, c.effects);
        EXPECT_EQ(traces.decals, c.decals);
        EXPECT_EQ(traces.stars, c.stars);
    }
}

// A key no setting or statistic has is a typo in the code: it still reads as 0, and the debug output says so
// once a game however often and through whichever reader it is read. A known key a record lacks (the run's
// hit points among the totals, a kill counter among the bests) says nothing; the run says every key it lacks.
TEST(RecordKeysTest, AKeyNoRecordHasIsSaidOnceAGame) {
    TestWorld world;
    world.startRun("gsw_survival");
    using Reader = Value (*)(std::string_view);
    // The readers in a row share one report: reading through StatTotal and StatBest twice makes
    // four reads and one line. The run has its own wording, so "noSuchStat" is reported again in
    // the last row although the row before has already read it.
    const struct {
        std::vector<Reader> readers;
        const char* unknown;
        const char* line;
        std::vector<std::string> lacking;
    } cases[] = {
        {{[](std::string_view k) { return Cfg(k); }},
         "cfgNoSuchSetting",
         "Settings: no setting has the key \"cfgNoSuchSetting\"; it reads as 0",
         {}},
        {{StatTotal, StatBest},
         "noSuchStat",
         "Stats: no statistic has the key \"noSuchStat\"; it reads as 0",
         {"hp", "bossPumpkin", "slotHead_level", "nextBiome"}},
        {{StatRun}, "noSuchStat", "ERROR: noSuchStat doesn't exist in global.run", {}},
    };
    // A reference to the live log, so lines added by the reads below are seen by the count.
    const auto& lines = world.rt().debug().lines();
    for (const auto& c : cases) {
        for (int i = 0; i < 2; ++i)
            for (Reader read : c.readers)
                EXPECT_DOUBLE_EQ(read(c.unknown).number(), 0) << c.unknown;
        for (const std::string& key : c.lacking)
            for (Reader read : c.readers)
                read(key);
        EXPECT_EQ(std::count(lines.begin(), lines.end(), c.line), 1) << c.line;
        // The messages put the key in quotes, and searching with them keeps a short key such as hp
        // from matching inside another word.
        for (const std::string& key : c.lacking)
            EXPECT_FALSE(world.rt().debug().contains("\"" + key + "\"")) << key;
    }
}

}  // namespace
