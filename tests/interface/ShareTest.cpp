// The share buttons of a run's end, of the pause and of the statistics panel, and what a share clears away.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/Config.hpp"
#include "core/DrawHelpers.hpp"
#include "core/Game.hpp"
#include "core/InfoBar.hpp"
#include "core/Singletons.hpp"
#include "core/Stats.hpp"
#include "fighters/ChatBubble.hpp"
#include "fighters/Player.hpp"
#include "interface/Button.hpp"
#include "interface/Menu.hpp"
#include "interface/ShareButton.hpp"
#include "services/Ads.hpp"
#include "support/TestWorld.hpp"
#include "support/WholeFile.hpp"

namespace {

// Presses the share buttons in a headless world and reads the outcome from the desktop share
// sheet, the stat totals and the saved files. Kills are set before the hero dies, and the button
// that appears then carries the reward, which is paid on the first share only. A share takes more
// than one frame, so the tests step on before they look at the sheet. The cast here is unchecked
// and holds only while the configured share service is the desktop one.
const svc::DesktopShareSheet& sheet() {
    return static_cast<const svc::DesktopShareSheet&>(*Singleton<Config>()->sdks.share);
}

// A left press and release at a point in menu units, one frame each.
void clickMenuPoint(TestWorld& world, double mx, double my) {
    eng::Runtime& rt = world.rt();
    // MenuScale turns menu units into overlay pixels; the window-to-overlay ratio then gives the
    // window pixels that the input expects.
    const double k = MenuScale();
    const double wx = mx * k * rt.windowWidth() / rt.overlayWidth();
    const double wy = my * k * rt.windowHeight() / rt.overlayHeight();
    world.input().mouseMove(wx, wy);
    world.input().mouseDown(eng::MouseButton::Left, wx, wy);
    world.step();
    world.input().mouseUp(eng::MouseButton::Left, wx, wy);
    world.step();
}

// Presses a point well inside the button, measured from its current left and top, so it should
// have slid in first. A failed ASSERT leaves only this helper, not the calling test.
void pressShareButton(TestWorld& world) {
    const ShareButton* share = world.rt().first<ShareButton>();
    ASSERT_NE(share, nullptr);
    clickMenuPoint(world, share->left + 180, share->top + 150);
}

// A phone game whose hero has just died with this many kills.
void endRunWithKills(TestWorld& world, double kills) {
    world.startRun("gsw_survival");
    // Must come before the death, because the reward is settled when the button is created.
    StatRunSet("enemiesKilled", kills);
    Player* hero = world.rt().first<Player>();
    ASSERT_NE(hero, nullptr);
    PlayerDie(*hero);
    world.step();
}

TEST(ShareButton, ARunEndsWithAButtonThatPaysOnceForTenKills) {
    struct Case {
        double kills;
        int reward;
    };
    // Both sides of the threshold: 9 kills earn nothing, 10 earn the reward.
    for (const Case& c : {Case{9, 0}, Case{10, 1}}) {
        SCOPED_TRACE(c.kills);
        TestWorld world({.mobile = true});
        endRunWithKills(world, c.kills);
        eng::Runtime& rt = world.rt();
        ASSERT_EQ(rt.count<ShareButton>(), 1);
        ShareButton* share = rt.first<ShareButton>();
        EXPECT_EQ(share->reward, c.reward);

        // It slides in while the badge waits its 25 frames, grows, pops past its size and settles.
        int popped = -1;
        // Notes the first frame on which the badge is larger than its full size. Frames 26 to 39
        // are accepted: after the wait, but without a long delay.
        for (int frame = 1; frame <= 60; ++frame) {
            world.step();
            if (popped < 0 && share->badgeScale > 1) popped = frame;
        }
        EXPECT_GT(popped, 25);
        EXPECT_LT(popped, 40);
        EXPECT_NEAR(share->badgeScale, 1, 0.05);
        EXPECT_NEAR(share->xOff, -64, 1);
        // Totals are read before the first press, so the later checks measure the gain alone.
        const double coins = StatTotal("coins").number();
        const double shares = StatTotal("shares").number();
        // Every press opens the sheet, but the three together add one share and, with a reward of
        // 1, 10 coins, not 30.
        for (int press = 1; press <= 3; ++press) {
            pressShareButton(world);
            world.step(2);
            EXPECT_EQ(sheet().opened(), press);
        }
        EXPECT_DOUBLE_EQ(StatTotal("shares").number() - shares, 1);
        EXPECT_DOUBLE_EQ(StatTotal("coins").number() - coins, 10 * c.reward);
        EXPECT_TRUE(rt.files().exists("shot.png"));
        EXPECT_EQ(sheet().last().text, "Playing Grimsow!");
        ASSERT_NE(rt.first<InfoBar>(), nullptr);
        EXPECT_EQ(rt.first<InfoBar>()->text, "Thank you for sharing!");
        // Paid and written at once: the settings file holds both.
        eng::Ini ini(rt.files(), "mud.ini");
        EXPECT_DOUBLE_EQ(ini.readReal("stats", "shares", -1), shares + 1);
        EXPECT_DOUBLE_EQ(share->badgeScale, c.reward ? 0 : share->badgeScale);
    }
}

// Links planted in the data folder: "shot.png" leading to another file of the player's, and a temporary a
// killed game would have left, leading nowhere. The picture replaces the link and the file it led to is left
// as it was; the stale temporary is cleared at start-up.
TEST(ShareButton, TheShotFollowsNoLinkPlantedInTheDataFolder) {
    namespace fs = std::filesystem;
    TempDir dir;
    const fs::path data = dir.path() / "data";
    const fs::path diary = dir.path() / "diary.txt";
    fs::create_directories(data);
    std::ofstream(diary) << "dear diary";
    fs::create_symlink(diary, data / "shot.png");
    fs::create_symlink(dir.path() / "gone", data / "shot.png.4242.tmp");

    TestWorld world({.mobile = true, .dataDir = data});
    EXPECT_FALSE(fs::exists(fs::symlink_status(data / "shot.png.4242.tmp")));
    endRunWithKills(world, 10);
    pressShareButton(world);
    world.step(2);
    ASSERT_EQ(sheet().opened(), 1);
    EXPECT_EQ(FileText(diary), "dear diary");
    EXPECT_EQ(fs::symlink_status(data / "shot.png").type(), fs::file_type::regular);
    EXPECT_EQ(FileBytes(data / "shot.png").substr(0, 4), "\x89PNG");
}

TEST(ShareButton, ThePauseButtonNeverPaysAndSlidesOutOnResume) {
    TestWorld world({.mobile = true});
    world.startRun("gsw_survival");
    // Far above the ten kills that pay at a run's end, so the zero reward comes from the pause and
    // not from too few kills.
    StatRunSet("enemiesKilled", 50);
    eng::Runtime& rt = world.rt();
    world.tapKey(eng::Key::P);
    ASSERT_EQ(rt.count<ShareButton>(), 1);
    EXPECT_EQ(rt.first<ShareButton>()->reward, 0);
    // The button has to slide in before its place can be pressed.
    world.step(30);
    const double coins = StatTotal("coins").number();
    pressShareButton(world);
    world.step(2);
    EXPECT_EQ(sheet().opened(), 1);
    EXPECT_DOUBLE_EQ(StatTotal("coins").number(), coins);

    world.tapKey(eng::Key::P);
    EXPECT_EQ(rt.count<ShareButton>(), 1);  // sliding out, not gone at once
    world.step(60);
    EXPECT_EQ(rt.count<ShareButton>(), 0);
}

TEST(ShareButton, AShareClearsTheBannerBubblesAndInfoBarsAndHidesTheButtonsForTheShot) {
    TestWorld world({.mobile = true});
    endRunWithKills(world, 12);
    eng::Runtime& rt = world.rt();
    Config* config = Singleton<Config>();
    auto ads = std::make_shared<svc::ScriptedAds>(rt.async());
    // The scripted ads replace the configured service, so the test can announce a loaded banner
    // itself. The local pointer stays shared with the config to read bannerShown later.
    config->sdks.ads = ads;
    ads->fireBannerLoaded();
    world.step(60);
    ASSERT_GT(config->bannerHeight, 0);
    // A bubble and an info bar are put up so that the share has something to clear.
    Chat(*rt.first<Player>(), "Cheese!", 600);
    InfoBarShow("Something", 600);
    world.step();
    ASSERT_GT(rt.count<ChatBubble>(), 0);

    ShareButton* share = rt.first<ShareButton>();
    const double k = MenuScale();
    // Press and release are sent by hand because clickMenuPoint steps through both frames, and the
    // hidden state can be seen only between them.
    const double wx = (share->left + 180) * k * rt.windowWidth() / rt.overlayWidth();
    const double wy = (share->top + 150) * k * rt.windowHeight() / rt.overlayHeight();
    world.input().mouseDown(eng::MouseButton::Left, wx, wy);
    world.step();  // the press and the capture's first end step
    // While the capture is under way, everything that would spoil the picture is gone: the banner,
    // bubbles and bars for good, the buttons only hidden.
    EXPECT_EQ(config->surface, 1);
    EXPECT_DOUBLE_EQ(config->bannerHeight, 0);
    EXPECT_FALSE(ads->bannerShown);
    EXPECT_EQ(rt.count<ChatBubble>(), 0);
    EXPECT_EQ(rt.count<InfoBar>(), 0);
    EXPECT_FALSE(share->visible);
    for (Button& button : rt.each<Button>())
        EXPECT_FALSE(button.visible) << button.ID;
    world.input().mouseUp(eng::MouseButton::Left, wx, wy);
    world.step();
    // One frame later the capture is over, the share button is back and the sheet has opened.
    EXPECT_EQ(config->screenshot, 0);
    EXPECT_TRUE(share->visible);
    EXPECT_EQ(sheet().opened(), 1);
}

TEST(ShareButton, TheStatisticsPanelSharesWithoutCountingOrPaying) {
    TestWorld world;
    world.step(TestWorld::kBootFrames);
    eng::Runtime& rt = world.rt();
    ButtonShareStats* share = rt.first<ButtonShareStats>();
    ASSERT_NE(share, nullptr);
    const double coins = StatTotal("coins").number();
    const double shares = StatTotal("shares").number();
    // The middle of the button's picture, wherever its origin lies.
    const eng::SpriteInfo& picture = rt.sprites().info(share->sprite);
    clickMenuPoint(world, share->x - picture.xorigin + picture.width / 2,
                   share->y - picture.yorigin + picture.height / 2);
    world.step(2);
    EXPECT_EQ(sheet().opened(), 1);
    EXPECT_TRUE(rt.files().exists("shot.png"));
    EXPECT_DOUBLE_EQ(StatTotal("coins").number(), coins);
    EXPECT_DOUBLE_EQ(StatTotal("shares").number(), shares);
}

}  // namespace
