// The advertising rules through a scripted provider behind the game's own advertising interface: when an
// interstitial shows at a run's start, and what a rewarded video grants, once.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "core/Config.hpp"
#include "core/Game.hpp"
#include "core/Rooms.hpp"
#include "core/Settings.hpp"
#include "core/Singletons.hpp"
#include "core/Stats.hpp"
#include "engine/Clock.hpp"
#include "fighters/Player.hpp"
#include "interface/Ads.hpp"
#include "interface/Button.hpp"
#include "services/Ads.hpp"
#include "support/TestWorld.hpp"

namespace {

constexpr double kMinute = 1.0 / (24 * 60);

bool called(const svc::ScriptedAds& ads, const std::string& call) {
    return std::find(ads.calls.begin(), ads.calls.end(), call) != ads.calls.end();
}

// An online game at its main screen with the scripted provider in place.
class OnlineGame {
  public:
    explicit OnlineGame(bool mobile = false) : world({.mobile = mobile, .network = true}) {
        world.step(TestWorld::kBootFrames);
        ads = std::make_shared<svc::ScriptedAds>(world.rt().async());
        Singleton<Config>()->sdks.ads = ads;
    }
    // The mode's button of the main menu, through the curtain into the game room.
    void startSurvival() { world.runScript("0 start gsw_survival", TestWorld::kChangeFrames); }

    TestWorld world;
    std::shared_ptr<svc::ScriptedAds> ads;
};

TEST(Interstitial, ShowsFromTheThirdPlayFourMinutesAfterTheLastAdvertButNeverAtTheFirstCheck) {
    struct Case {
        const char* name;
        int firstRun;
        double plays;
        double minutesAgo;
        bool shown;
    };
    for (const Case& c :
         {Case{"due", 0, 3, 4.5, true}, Case{"first check of the launch", 1, 3, 60, false},
          Case{"second play", 0, 2, 60, false}, Case{"three minutes after", 0, 3, 3, false}}) {
        SCOPED_TRACE(c.name);
        OnlineGame game;
        game.ads->unityVideoReady = true;
        Cfg("cfgFirstRun", c.firstRun);
        Cfg("cfgLastAdTime", eng::dateNow() - c.minutesAgo * kMinute);
        StatTotalSet("statPlays", c.plays);
        const double adPlays = StatTotal("adPlays").number();
        game.startSurvival();
        EXPECT_EQ(called(*game.ads, "unityShow video"), c.shown);
        EXPECT_DOUBLE_EQ(StatTotal("adPlays").number() - adPlays, c.shown ? 1 : 0);
        EXPECT_EQ(game.world.rt().room(), RoomGame);
        // The first check clears the flag and saves it at once, whatever else held the advert back.
        EXPECT_FALSE(Cfg("cfgFirstRun").truthy());
        if (c.firstRun) {
            eng::Ini settings(game.world.rt().files(), kSettingsFile);
            EXPECT_DOUBLE_EQ(settings.readReal("cfg", "cfgFirstRun", -1), 0);
        }
        EXPECT_EQ(Cfg("cfgLastAdTime").number() > eng::dateNow() - kMinute, c.shown);
    }
}

TEST(Interstitial, AShownGoogleInterstitialIsReplacedByANewRequest) {
    OnlineGame game;
    game.ads->googleInterstitialReady = true;
    Cfg("cfgFirstRun", 0);
    Cfg("cfgLastAdTime", 0);
    StatTotalSet("statPlays", 5);
    game.ads->calls.clear();
    game.startSurvival();
    const auto& calls = game.ads->calls;
    const auto shown = std::find(calls.begin(), calls.end(), "googleShowInterstitial");
    ASSERT_NE(shown, calls.end());
    EXPECT_NE(std::find(shown, calls.end(), "googleLoadInterstitial"), calls.end());
}

// A phone run that has just ended in the hero's death, with a rewarded video ready.
class RewardedRevive : public ::testing::Test {
  protected:
    void SetUp() override {
        game.ads->unityRewardedReady = true;
        game.startSurvival();
        hero = game.world.rt().first<Player>();
        ASSERT_NE(hero, nullptr);
        PlayerDie(*hero);
        game.world.step();
    }
    void pressRevive() {
        for (Button& button : game.world.rt().each<Button>()) {
            if (button.ID == "btnRevive") button.press();
        }
    }
    OnlineGame game{true};
    Player* hero = nullptr;
};

TEST_F(RewardedRevive, AWatchedVideoRevivesOnceAndResetsTheAdvertWaitTwice) {
    Cfg("cfgLastAdTime", 0);
    pressRevive();
    EXPECT_TRUE(called(*game.ads, "unityShow rewardedVideo"));
    EXPECT_GT(Cfg("cfgLastAdTime").number(), eng::dateNow() - kMinute);
    Config* config = Singleton<Config>();
    EXPECT_EQ(config->adIntent, 1);

    Cfg("cfgLastAdTime", 0);
    const double adPlays = StatTotal("adPlays").number();
    game.ads->fireUnityFinished("rewardedVideo", "COMPLETED");
    game.world.step();
    EXPECT_EQ(hero->dead, 0);
    EXPECT_TRUE(GameRunning());
    EXPECT_DOUBLE_EQ(StatRun("revivesUsed").number(), 1);
    EXPECT_DOUBLE_EQ(StatTotal("adPlays").number() - adPlays, 1);
    EXPECT_GT(Cfg("cfgLastAdTime").number(), eng::dateNow() - kMinute);
    EXPECT_EQ(config->adIntent, 0);

    // A second answer for the same video grants nothing more.
    game.ads->fireChartboostRewardCompleted();
    game.world.step();
    EXPECT_DOUBLE_EQ(StatRun("revivesUsed").number(), 1);
    EXPECT_EQ(hero->dead, 0);
}

TEST_F(RewardedRevive, ASkippedVideoOrALeftRoomDropsTheIntent) {
    Config* config = Singleton<Config>();
    pressRevive();
    game.ads->fireUnityFinished("rewardedVideo", "SKIPPED");
    game.world.step();
    EXPECT_EQ(hero->dead, 1);
    EXPECT_EQ(config->adIntent, 0);
    // A later video's answer finds nothing to grant.
    game.ads->fireChartboostRewardCompleted();
    game.world.step();
    EXPECT_EQ(hero->dead, 1);
    EXPECT_DOUBLE_EQ(StatRun("revivesUsed").number(), 0);

    AdsShowRewarded(1, -1);  // another revive video, as the button asks for one
    ASSERT_EQ(config->adIntent, 1);
    GameEscPressed();  // leaves the ended run for the main screen while the video plays
    game.world.step(TestWorld::kChangeFrames);
    ASSERT_EQ(game.world.rt().room(), RoomMain);
    EXPECT_EQ(config->adIntent, 0);
    game.ads->fireUnityFinished("rewardedVideo", "COMPLETED");
    game.world.step();
    EXPECT_DOUBLE_EQ(StatRun("revivesUsed").number(), 0);
    EXPECT_TRUE(GameRunning());  // the main screen's own state, untouched
}

}  // namespace
