// Start-up, the settings file, the global sound keys, the end of the program, the advertising answers and the
// screenshot capture.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Camera.hpp"
#include "core/Config.hpp"
#include "core/Game.hpp"
#include "core/InfoBar.hpp"
#include "core/Misc.hpp"
#include "core/Rooms.hpp"
#include "core/Settings.hpp"
#include "core/Singletons.hpp"
#include "core/Stats.hpp"
#include "fighters/ChatBubble.hpp"
#include "fighters/Effects.hpp"
#include "interface/Button.hpp"
#include "services/Ads.hpp"
#include "support/TestWorld.hpp"

namespace {

// An unknown button gives -1, so a check for either 0 or 1 fails if the button is missing.
int onStateOf(eng::Runtime& rt, const std::string& buttonId) {
    for (Button& button : rt.each<Button>()) {
        if (button.ID == buttonId) return button.on;
    }
    return -1;
}

// Opens the settings file anew on each call, so it sees what was saved and not what Cfg holds in
// memory. A missing key gives -1, which none of the expected levels equals.
double iniReal(eng::Runtime& rt, const char* key) {
    return eng::Ini(rt.files(), kSettingsFile).readReal("cfg", key, -1);
}

TEST(Boot, FreshFolderReachesTheMainScreenWithEverySettingSaved) {
    TestWorld world;
    world.step(TestWorld::kBootFrames);
    eng::Runtime& rt = world.rt();
    EXPECT_EQ(rt.roomName(), "RoomMain");
    for (const char* single : {"Config", "Game", "Camera", "Misc", "Shadows", "CrossPromo"})
        EXPECT_EQ(world.report()["instances"][single], 1) << single;

    eng::Ini ini(rt.files(), kSettingsFile);
    // With an empty map the loop below would check nothing and still pass.
    ASSERT_FALSE(CfgMap().empty());
    for (const auto& [key, value] : CfgMap())
        EXPECT_TRUE(ini.hasKey("cfg", key)) << key;
}

TEST(Boot, DamagedSettingsFileBootsWithDefaults) {
    TestWorld world({.boot = false});
    // The length is passed explicitly because the text begins with a zero byte; built from a plain
    // character pointer, the string would be empty.
    const std::string garbage("\x00\xff[cfg\ncfgSoundLevel = 0.1\x00\x01", 26);
    ASSERT_TRUE(world.rt().files().writeText(kSettingsFile, garbage));
    GameBoot(world.rt());
    world.step(TestWorld::kBootFrames);
    EXPECT_EQ(world.rt().roomName(), "RoomMain");
    // The text contains a readable cfgSoundLevel of 0.1, yet the default of 0.7 is expected: a
    // damaged file is not used in part.
    EXPECT_DOUBLE_EQ(Cfg("cfgSoundLevel").number(), 0.7);
    EXPECT_DOUBLE_EQ(Cfg("cfgMusicLevel").number(), 0.3);
    EXPECT_TRUE(world.rt().debug().contains("damaged"));
    // The comparison covers every byte, so the copy has to be made before a save replaces the
    // damaged file with good settings.
    EXPECT_EQ(world.rt().files().readText(kSettingsDamagedCopy), garbage) << "kept before the first save";
}

// A settings, promotion or save file that is there but cannot be read: the game says so (on stderr too),
// plays a run with defaults and leaves every one of them as it found it.
TEST(Boot, DataFilesThatCannotBeReadAreLeftAsTheyAre) {
    namespace fs = std::filesystem;
    const std::vector<std::string> names = {kSettingsFile, "promo.ini", "save_gsw_survival.ini"};
    struct Case {
        const char* name;
        // Puts an unreadable entry at the given path. Each case starts with a fresh, unbooted
        // world, so the entries exist before the game looks for its files.
        std::function<void(const fs::path&)> make;
        fs::file_type type;
    };
    const std::vector<Case> cases = {
        // Reading a process's memory file from its start fails with an input/output error, as a bad disk
        // would, for every user.
        {"a read error", [](const fs::path& at) { fs::create_symlink("/proc/self/mem", at); },
         fs::file_type::symlink},
        {"a FIFO", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0); }, fs::file_type::fifo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld world({.boot = false});
        const fs::path data = world.rt().files().dataDir();
        for (const std::string& name : names)
            c.make(data / name);
        // Capturing starts before the boot and ends after the changed setting has been saved, so a
        // message from any of these stages is collected.
        testing::internal::CaptureStderr();
        GameBoot(world.rt());
        world.startRun("gsw_survival");
        world.tapKey(eng::Key::N);  // a setting changed and saved
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(world.rt().roomName(), "RoomGame");
        // The music level is checked because N has just changed the sound level, which would no
        // longer show its default.
        EXPECT_DOUBLE_EQ(Cfg("cfgMusicLevel").number(), 0.3);
        // The message is looked for only for the settings and promotion files; the checks further
        // down cover all three.
        for (const std::string& name : {names[0], names[1]}) {
            EXPECT_NE(said.find(name + " in " + data.string() + " cannot be read"), std::string::npos)
                << name << ": " << said;
        }
        for (const std::string& name : names) {
            // symlink_status reports the link itself, where status would follow it. A save that
            // replaced the link or the FIFO would leave a regular file and change the type.
            EXPECT_EQ(fs::symlink_status(data / name).type(), c.type) << name;
            EXPECT_FALSE(fs::exists(data / (name + ".damaged"))) << name;
        }
    }
}

TEST(Boot, SavedOutfitSlotsNamingNoItemAreSaidOnce) {
    TestWorld world({.boot = false});
    ASSERT_TRUE(
        world.rt().files().writeText(kSettingsFile,
                                     "[inventory]\nslotHead = \"hatNope\"\nslotWeapon = \"weaponBat\"\n"
                                     "[inventory-2]\nslotWeapon = \"weaponNope\"\n"));
    GameBoot(world.rt());
    world.step(TestWorld::kBootFrames);
    const auto& lines = world.rt().debug().lines();
    // Compares whole log lines and counts them, so a message logged twice gives 2 and fails, and
    // so does one with different wording.
    const auto count = [&](const std::string& line) { return std::count(lines.begin(), lines.end(), line); };
    EXPECT_EQ(count("Outfit: mud.ini: [inventory] slotHead \"hatNope\" names no item; nothing is worn there"),
              1);
    EXPECT_EQ(
        count("Outfit: mud.ini: [inventory-2] slotWeapon \"weaponNope\" names no item; using weaponBat"), 1);
    // The valid slot must draw no complaint. The quotes matter: the message above that falls back
    // to weaponBat names it without them and so does not match.
    EXPECT_FALSE(world.rt().debug().contains("\"weaponBat\" names no item"));
}

TEST(Boot, BackKeyOnTheMainScreenEndsTheProgramFiveFramesIntoRoomEnd) {
    // Each key needs its own world, because the program has ended by the close of a pass.
    for (eng::Key key : {eng::Key::Escape, eng::Key::Backspace}) {
        TestWorld world;
        world.step(TestWorld::kBootFrames);
        world.tapKey(key);
        eng::Runtime& rt = world.rt();
        // The loop stops on the frame in which RoomEnd is reached, so the steps below count from
        // there; the limit of 30 keeps a missed room change from hanging the test.
        for (int i = 0; i < 30 && rt.room() != RoomEnd; ++i)
            world.step();
        ASSERT_EQ(rt.room(), RoomEnd);
        // Four frames must not end the program and the fifth must, which fixes the delay exactly.
        world.step(4);
        EXPECT_FALSE(rt.ended());
        world.step();
        EXPECT_TRUE(rt.ended());
    }
}

TEST(Sound, NAndMSwitchOffAndBackOnAndPersist) {
    struct Case {
        eng::Key key;
        const char* level;
        const char* previous;
        const char* button;
        double start;
    };
    for (const Case& c : {Case{eng::Key::N, "cfgSoundLevel", "cfgSoundPrevious", "btnSound", 0.7},
                          Case{eng::Key::M, "cfgMusicLevel", "cfgMusicPrevious", "btnMusic", 0.3}}) {
        TestWorld world;
        world.step(TestWorld::kBootFrames);
        eng::Runtime& rt = world.rt();
        ASSERT_EQ(onStateOf(rt, c.button), 1) << c.button;

        world.tapKey(c.key);
        // Switching off saves 0 as the level and puts the old one, such as 0.7, under the previous
        // key; the second tap has to bring that value back.
        EXPECT_DOUBLE_EQ(iniReal(rt, c.level), 0) << c.level;
        EXPECT_DOUBLE_EQ(iniReal(rt, c.previous), c.start) << c.previous;
        EXPECT_EQ(onStateOf(rt, c.button), 0);

        world.tapKey(c.key);
        EXPECT_DOUBLE_EQ(iniReal(rt, c.level), c.start) << c.level;
        EXPECT_EQ(onStateOf(rt, c.button), 1);
    }
}

TEST(Sound, MusicFollowsTheSwitchAndSurvivesAdvertisements) {
    TestWorld world;
    world.step(TestWorld::kBootFrames);
    eng::Audio& audio = world.rt().audio();
    const eng::SoundId music = audio.findSound("snd_background");
    ASSERT_NE(music, eng::kNoSound);
    EXPECT_TRUE(audio.isSoundPlaying(music));

    MusicSilence();
    // The second call finds the level already at 0. If it stored that as the level to return to,
    // the restore below would give 0 instead of 0.3.
    MusicSilence();
    EXPECT_FALSE(audio.isSoundPlaying(music));
    MusicRestore();
    EXPECT_DOUBLE_EQ(Cfg("cfgMusicLevel").number(), 0.3);
    EXPECT_TRUE(audio.isSoundPlaying(music));

    world.tapKey(eng::Key::M);
    // The player has switched the music off, so a silence and restore around an advertisement must
    // leave it off. The last tap of M then shows that the remembered 0.3 also survived.
    MusicSilence();
    MusicRestore();
    EXPECT_DOUBLE_EQ(Cfg("cfgMusicLevel").number(), 0);
    EXPECT_FALSE(audio.isSoundPlaying(music));
    world.tapKey(eng::Key::M);
    EXPECT_DOUBLE_EQ(Cfg("cfgMusicLevel").number(), 0.3);
}

// A world at the main screen with the scripted advertising SDKs in place.
class AdAnswers : public ::testing::Test {
  protected:
    void SetUp() override {
        world.step(TestWorld::kBootFrames);
        config = Singleton<Config>();
        // The test and the Config share ownership of the scripted ads, so the test can fire
        // answers at the same object the game uses. The swap waits until after the boot, when the
        // Config exists.
        ads = std::make_shared<svc::ScriptedAds>(world.rt().async());
        config->sdks.ads = ads;
    }
    TestWorld world;
    Config* config = nullptr;
    std::shared_ptr<svc::ScriptedAds> ads;
};

TEST_F(AdAnswers, OnlyAWatchedRewardedVideoGrantsAndEveryEndRestoresTheMusic) {
    struct Case {
        const char* name;
        std::function<void(svc::ScriptedAds&)> fire;
        bool grants;
        bool restores;
    };
    const Case cases[] = {
        {"unity rewarded watched", [](auto& a) { a.fireUnityFinished("rewardedVideo", "COMPLETED"); }, true,
         true},
        {"unity rewarded skipped", [](auto& a) { a.fireUnityFinished("rewardedVideo", "SKIPPED"); }, false,
         true},
        {"unity interstitial", [](auto& a) { a.fireUnityFinished("video", "COMPLETED"); }, false, true},
        {"chartboost rewarded", [](auto& a) { a.fireChartboostRewardCompleted(); }, true, true},
        {"unity error", [](auto& a) { a.fireUnityError(); }, false, true},
        {"chartboost closed", [](auto& a) { a.fire("916"); }, false, true},
        {"unity started", [](auto& a) { a.fire("403"); }, false, false},
        {"unknown", [](auto& a) { a.fire("777"); }, false, false},
    };
    for (const Case& c : cases) {
        // Sets up a pending request worth 50 before every case, since an answer that ends the
        // advertisement resets adIntent to 0.
        config->adIntent = 3;
        config->adArg = 50;
        MusicSilence();
        // The totals grow from case to case, so each case compares differences: after two grants
        // the coins have risen by 100, but by 50 in each.
        const double coins = StatTotal("coins").number();
        const double plays = StatTotal("adPlays").number();
        c.fire(*ads);
        // The answer is allowed one step to reach the game before anything is checked.
        world.step();
        EXPECT_DOUBLE_EQ(StatTotal("coins").number() - coins, c.grants ? 50 : 0) << c.name;
        EXPECT_DOUBLE_EQ(StatTotal("adPlays").number() - plays, c.grants ? 1 : 0) << c.name;
        EXPECT_EQ(config->adIntent, c.restores ? 0 : 3) << c.name;
        // The music was silenced before the answer, so 0.3 means that the answer restored it and 0
        // that it is still waiting for the end.
        EXPECT_DOUBLE_EQ(Cfg("cfgMusicLevel").number(), c.restores ? 0.3 : 0) << c.name;
        // Some answers leave the music silent; restoring it here gives the next case the same
        // start.
        MusicRestore();
    }
}

TEST_F(AdAnswers, ALoadedBannerSitsAtTheTopCentreUntilHidden) {
    ads->fireBannerLoaded();
    world.step();
    EXPECT_DOUBLE_EQ(config->bannerHeight, ads->bannerHeight);
    // The banner's x is its left edge, so half its width is taken from the middle of the 1920
    // screen: a width of 320 would give 960 - 160 = 800.
    EXPECT_DOUBLE_EQ(ads->bannerX, 1920 / 2.0 - ads->bannerWidth / 2);
    EXPECT_DOUBLE_EQ(ads->bannerY, 10);
    // Set by hand so that the hiding below has something to turn off.
    ads->bannerShown = true;
    world.tapKey(eng::Key::P);
    world.tapKey(eng::Key::P);
    EXPECT_DOUBLE_EQ(config->bannerHeight, 0);
    EXPECT_FALSE(ads->bannerShown);
}

TEST(Screenshot, TwoEndStepsSaveTheShotAndHandItToTheShareSheet) {
    TestWorld world;
    world.step(TestWorld::kBootFrames);
    Config* config = Singleton<Config>();
    ChatBubble* bubble = Chat(*world.rt().first<Button>(), "Say cheese", -1, 0);
    ASSERT_NE(bubble, nullptr);
    Camera* camera = Singleton<Camera>();
    // A pulse that is not zero lets the test see it being spent when the picture is taken.
    camera->runeBump = 0.2;
    config->screenshot = 1;
    // The first step hides the buttons and the bubble and marks the surface as in use; the file is
    // looked for only after the second step, which also clears the request.
    world.step();
    EXPECT_EQ(config->surface, 1);
    for (Button& button : world.rt().each<Button>())
        EXPECT_FALSE(button.visible);
    EXPECT_FALSE(bubble->visible);
    EXPECT_DOUBLE_EQ(camera->runeBump, 0) << "the pulse is spent on the picture's own copy of the HUD";
    world.step();
    EXPECT_EQ(config->screenshot, 0);
    EXPECT_TRUE(world.rt().files().exists("shot.png"));
    // The cast is unchecked, so it relies on the test world's share service being the desktop one.
    const auto& sheet = static_cast<svc::DesktopShareSheet&>(*config->sdks.share);
    EXPECT_EQ(sheet.opened(), 1);
    EXPECT_EQ(sheet.last().text, "Playing Grimsow!");
    EXPECT_NE(sheet.last().image.find("shot.png"), std::string::npos);
    ASSERT_NE(world.rt().first<InfoBar>(), nullptr);
    EXPECT_EQ(world.rt().first<InfoBar>()->text, "Thank you for sharing!");
}

}  // namespace
