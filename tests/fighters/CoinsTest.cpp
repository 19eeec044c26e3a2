// The world feedback around a kill: coins that fan out, bounce and are credited, the kill marker's rise and
// shrink, and the score plate at a run's end.
#include <gtest/gtest.h>

#include <cmath>

#include "core/Config.hpp"
#include "core/Game.hpp"
#include "core/Singletons.hpp"
#include "core/Stats.hpp"
#include "fighters/Coin.hpp"
#include "fighters/Indicator.hpp"
#include "fighters/Player.hpp"
#include "fighters/Popups.hpp"
#include "interface/MenuScore.hpp"
#include "support/TestWorld.hpp"

namespace {
constexpr double kGround = 400;

class CoinsTest : public ::testing::Test {
  protected:
    eng::Runtime& rt() { return world.rt(); }
    // A piece just under its floor line, falling (straight down unless told).
    Coin* falling(int coin, double speed, double direction = 270) {
        // One below the floor line and moving down, so the very next step counts as a floor
        // contact and no fall has to be simulated.
        Coin* c = rt().create<Coin>(300, kGround + 1);
        c->coin = coin;
        c->ground = kGround;
        c->setMotion(direction, speed);
        return c;
    }

    TestWorld world{TestWorld::Options{.boot = false}};
};

TEST_F(CoinsTest, BurstShowsAtMostTenCoinsAndNoneInPerformanceMode) {
    const struct {
        double amount;
        int performance;
        int shown;
    } cases[] = {{25, 0, 10}, {0.5, 0, 1}, {3, 0, 3}, {25, 1, 0}};
    Config* config = rt().create<Config>(0, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        // Coins of the previous case are removed, with a step to let that take effect, so the
        // count covers one burst. The cases show a cap of 10, one coin even for an amount of 0.5,
        // and none in performance mode.
        rt().with<Coin>([](Coin& coin) { coin.destroy(); });
        world.step();
        config->performance = c.performance;
        CoinsBurst(500, 300, c.amount);
        EXPECT_EQ(rt().count<Coin>(), c.shown);
    }
}

TEST_F(CoinsTest, BurstFansUpwardFromRightToLeft) {
    CoinsBurst(500, 300, 4);
    double last = 0;
    // Coins are visited in the order they were made. They sit 15 degrees apart starting at 60, so
    // four of them leave at 60, 75, 90 and 105; the speed may be anything from 3 to 9.
    for (Coin& c : rt().each<Coin>()) {
        EXPECT_GT(c.direction(), last);
        EXPECT_GE(c.speed(), 3);
        EXPECT_LE(c.speed(), 9);
        last = c.direction();
    }
    EXPECT_NEAR(last, 60 + 15 * 3, 1e-9);
}

TEST_F(CoinsTest, AFloorContactReflectsUpAndCasingsLoseMore) {
    const struct {
        int coin;
        double keep;
    } cases[] = {{1, 0.8}, {0, 0.64}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.coin);
        Coin* piece = falling(c.coin, 10);
        world.step();
        EXPECT_EQ(piece->bounces, 1);
        EXPECT_NEAR(piece->direction(), 90, 1e-6);
        // The fall adds 0.6 to the speed of 10 before the bounce takes its share: a coin keeps
        // 10.6 * 0.8 = 8.48, a casing 10.6 * 0.64 = 6.784.
        EXPECT_NEAR(piece->speed(), 10.6 * c.keep, 1e-6);
        EXPECT_LT(piece->y, kGround);
    }
}

TEST_F(CoinsTest, FastPiecesGoAtTheirThirdContactAndOnlySlowCoinsFade) {
    for (int coin : {1, 0}) {
        SCOPED_TRACE(coin);
        Coin* piece = falling(coin, 30, 300);
        const eng::InstanceId id = piece->id;
        int bounces = 0;
        for (int frame = 0; frame < 600 && rt().exists(id); ++frame) {
            // Read before the step, since the piece may be gone after it. The last value kept is
            // therefore the count before the final contact.
            bounces = piece->bounces;
            EXPECT_DOUBLE_EQ(piece->alpha, 1);
            world.step();
        }
        EXPECT_FALSE(rt().exists(id));
        EXPECT_EQ(bounces, 2) << "gone in the frame of its third contact";
    }
    Coin* slow = falling(1, 1);
    // Two bounces and a speed of 1 make this coin fade, and starting 100 above the floor keeps a
    // contact from ending it first. One step takes 0.1 off its alpha.
    slow->bounces = 2;
    slow->y = kGround - 100;
    world.step();
    EXPECT_NEAR(slow->alpha, 0.9, 1e-9);
}

TEST_F(CoinsTest, KillMarkerRisesHoldsAndShrinksAway) {
    Indicator* marker = rt().create<Indicator>(200, 500);
    const eng::InstanceId id = marker->id;
    // The marker climbs 150 in these 25 frames, then holds its size for five. After that it loses
    // 0.2 a frame: seven frames take 1.5 down to 0.1, and the next one removes it.
    world.step(25);
    EXPECT_NEAR(marker->y, 350, 1e-9);
    EXPECT_DOUBLE_EQ(marker->scale, 1.5);
    world.step(5);
    EXPECT_DOUBLE_EQ(marker->scale, 1.5) << "held for five frames";
    world.step(7);
    ASSERT_TRUE(rt().exists(id));
    EXPECT_NEAR(marker->scale, 0.1, 1e-9);
    world.step();
    EXPECT_FALSE(rt().exists(id));
}

// A run in the game room: its drops are credited, its end shows the plate.
class CoinsRunTest : public ::testing::Test {
  protected:
    void SetUp() override { world.startRun("gsw_survival"); }
    eng::Runtime& rt() { return world.rt(); }

    TestWorld world;
};

TEST_F(CoinsRunTest, DropsAreRaisedByTheBuffRoundedUpAndCreditedWhenTheirTextEnds) {
    Player* hero = rt().first<Player>();
    ASSERT_NE(hero, nullptr);
    hero->buffs["propCoinDrop"] = 50;
    const double before = StatRun("coins").number();
    DropPopCoins(600, 300, 3);
    PopDmgText* text = nullptr;
    // Keeps the last text visited, which is the one the drop has just made.
    for (PopDmgText& t : rt().each<PopDmgText>())
        text = &t;
    ASSERT_NE(text, nullptr);
    // A buff of 50 raises 3 coins to 4.5, which is rounded up to 5. The run's total changes only
    // when the text ends, in its 40th frame.
    EXPECT_DOUBLE_EQ(text->dropCoins, 5);
    world.step(39);
    EXPECT_DOUBLE_EQ(StatRun("coins").number(), before);
    world.step(1);
    EXPECT_DOUBLE_EQ(StatRun("coins").number(), before + 5);
}

TEST_F(CoinsRunTest, ScorePlateSettlesBelowTheViewTopAndStarsOnlyABest) {
    // The kills have to be set before the run ends, because the plate's number and star are read
    // right after GameEnd without a step.
    StatRunSet("enemiesKilled", 10);
    GameEnd(GameStateId::Over);
    MenuScore* plate = rt().first<MenuScore>();
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(plate->number, "10");
    EXPECT_EQ(plate->best, 1) << "a first run is the best";
    Config* config = Singleton<Config>();
    ASSERT_NE(config, nullptr);
    config->bannerHeight = 0;
    world.step(120);
    EXPECT_NEAR(plate->offset, 192, 1);
    config->bannerHeight = 100;
    world.step(120);
    // Half the banner height is added to the resting place: 192 + 100 / 2 = 242. The plate eases
    // there, hence the 120 frames and the tolerance of 1.
    EXPECT_NEAR(plate->offset, 242, 1);
    const eng::InstanceId id = plate->id;
    plate->hide = 1;
    world.step(120);
    EXPECT_FALSE(rt().exists(id));

    GameStartMode("gsw_survival");
    // The new run needs its room change to finish before its kills are set. Four kills then stay
    // below the 10 of the first run.
    world.step(TestWorld::kChangeFrames);
    StatRunSet("enemiesKilled", 4);
    GameEnd(GameStateId::Over);
    ASSERT_NE(rt().first<MenuScore>(), nullptr);
    EXPECT_EQ(rt().first<MenuScore>()->best, 0) << "fewer kills than the best run";
}

}  // namespace
