// The heads-up display: the coin balance, the hit-point strip with its number or the skull, the combo
// counter's slide, the rune icons, the pause corner and the in-world copy drawn for screenshots.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/Camera.hpp"
#include "core/Config.hpp"
#include "core/DrawHelpers.hpp"
#include "core/Game.hpp"
#include "core/Rooms.hpp"
#include "core/Singletons.hpp"
#include "core/Stats.hpp"
#include "engine/HeadlessRenderer.hpp"
#include "fighters/PlayerFighter.hpp"
#include "interface/Hud.hpp"
#include "support/TestWorld.hpp"

namespace {

// Records like the headless renderer and also keeps the source width of every partial sprite, which the
// cut strip piece is about.
class PartRecorder : public eng::HeadlessRenderer {
  public:
    // Takes the runtime's own font table, so text is measured with the game's fonts after the
    // renderer has been exchanged.
    explicit PartRecorder(const std::vector<eng::FontInfo>* fonts)
        : eng::HeadlessRenderer(std::make_shared<eng::SimpleMetrics>(fonts)) {}
    void drawSpritePart(eng::SpriteId sprite, double frame, const eng::Rect& source, double x, double y,
                        double xscale, double yscale, eng::Color blend, double alpha) override {
        // Keeps the width and then passes the call on, so the piece also appears in the ordinary
        // list of draw calls.
        partWidths.push_back(source.width());
        eng::HeadlessRenderer::drawSpritePart(sprite, frame, source, x, y, xscale, yscale, blend, alpha);
    }
    std::vector<double> partWidths;
};

// Boots to the main screen and then exchanges the renderer for a recording one. Tests set the
// fields the display reads and call draw, which runs the drawing code by itself without advancing
// the game.
class HudTest : public ::testing::Test {
  protected:
    void SetUp() override {
        world.step(TestWorld::kBootFrames);
        ASSERT_EQ(rt().room(), RoomMain);
        auto owned = std::make_unique<PartRecorder>(&rt().fonts());
        // The runtime takes ownership just below; this plain pointer stays valid as long as the
        // runtime keeps the renderer.
        recorder = owned.get();
        rt().setRenderer(std::move(owned));
        game = Singleton<Game>();
    }
    void enterGameRoom() {
        world.runScript("0 start gsw_survival", TestWorld::kChangeFrames);
        ASSERT_EQ(rt().room(), RoomGame);
        hero = rt().first<PlayerFighter>();
        ASSERT_NE(hero, nullptr);
        // Looked up again after the room change, so that tests work on the object that belongs to
        // the game room.
        game = Singleton<Game>();
    }
    eng::Runtime& rt() { return world.rt(); }
    eng::SpriteId sprite(const char* name) { return rt().sprites().find(name); }

    // Clears the earlier calls and widths first, so the result describes this one drawing. Mode 1
    // draws to the overlay, mode 0 draws the copy placed in the world.
    std::vector<eng::DrawCall> draw(int screenMode = 1) {
        recorder->clearCalls();
        recorder->partWidths.clear();
        recorder->setRecording(true);
        DrawGUI(screenMode);
        recorder->setRecording(false);
        return recorder->calls();
    }
    // Whole and partial sprites are different kinds of call, so the default counts whole pieces
    // only and a cut piece has to be asked for.
    std::vector<eng::DrawCall> of(const std::vector<eng::DrawCall>& calls, const char* name,
                                  eng::DrawCall::Kind kind = eng::DrawCall::Kind::Sprite) {
        std::vector<eng::DrawCall> out;
        for (const eng::DrawCall& c : calls) {
            if (c.kind == kind && c.sprite == sprite(name)) out.push_back(c);
        }
        return out;
    }
    std::vector<eng::DrawCall> texts(const std::vector<eng::DrawCall>& calls) {
        std::vector<eng::DrawCall> out;
        std::copy_if(calls.begin(), calls.end(), std::back_inserter(out),
                     [](const eng::DrawCall& c) { return c.kind == eng::DrawCall::Kind::Text; });
        return out;
    }
    // The current hit points live in the run's statistics and the maximum in the game object, so
    // both are set to get a known ratio.
    void setHp(double hp, double hpMax) {
        StatRunSet("hp", hp);
        game->hpMax[0] = hpMax;
    }

    TestWorld world;
    PartRecorder* recorder = nullptr;
    Game* game = nullptr;
    PlayerFighter* hero = nullptr;
};

TEST_F(HudTest, CoinBalanceEndsAtTheRightMarginInBothRooms) {
    game->coinStr = "1234";
    const double right = rt().overlayWidth() - 48;
    const double w = DrawNumberWidth("1234", 0.5);
    for (bool gameRoom : {false, true}) {
        if (gameRoom) {
            enterGameRoom();
            game->coinStr = "1234";
        }
        const auto calls = draw();
        std::vector<eng::DrawCall> one;
        // Only digits at the height of the coin row count, so a 1 in some other number cannot be
        // mistaken for the balance.
        for (const eng::DrawCall& c : of(calls, "sprite_digit_1")) {
            if (c.y == 48) one.push_back(c);
        }
        ASSERT_EQ(one.size(), 1u);
        // The number ends at the margin, so its first digit starts one number width to the left of
        // it, and the coin sits 32 further left.
        EXPECT_NEAR(one[0].x, right - w, 1e-9);
        EXPECT_DOUBLE_EQ(one[0].y, 48);
        EXPECT_DOUBLE_EQ(one[0].xscale, 0.5);
        EXPECT_EQ(one[0].color, Singleton<Config>()->colorGoldLight);
        const auto coin = of(calls, "sprite_hud_coin");
        ASSERT_EQ(coin.size(), 1u);
        EXPECT_NEAR(coin[0].x, right - w - 32, 1e-9);
        EXPECT_EQ(of(calls, "sprite_hud_heart").size(), gameRoom ? 1u : 0u) << "only the coins outside a run";
    }
}

TEST_F(HudTest, StripPiecesFollowTheHitPoints) {
    enterGameRoom();
    // A full strip is 300 wide and a piece 53, so 100 of 100 gives 5 whole pieces (265) and a cut
    // one of 35. 53 of 100 is 159, exactly 3 pieces. 18 of 100 is 54, one piece and a rest of 1,
    // for which nothing is drawn, while 1 of 100 leaves 3 and does get a cut piece. A maximum of 1
    // shows no strip even when full.
    const struct {
        double hp, hpMax;
        std::size_t whole;
        double cut;  // source width of the cut piece, 0 for none
    } cases[] = {{100, 100, 5, 53 * (300.0 / 53 - 5)},
                 {53, 100, 3, 0},
                 {18, 100, 1, 0},
                 {1, 100, 0, 3},
                 {1, 1, 0, 0},
                 // Whatever the pool holds, the strip is never wider than full and never below empty.
                 {1e308, 100, 5, 53 * (300.0 / 53 - 5)},
                 {1e300, 1e-300, 5, 53 * (300.0 / 53 - 5)},
                 {-1e308, 100, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.hp) + " of " + std::to_string(c.hpMax));
        setHp(c.hp, c.hpMax);
        const auto calls = draw();
        const auto pieces = of(calls, "sprite_hud_brizo");
        ASSERT_EQ(pieces.size(), c.whole);
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            EXPECT_DOUBLE_EQ(pieces[i].x, 48 + 24 + 53.0 * static_cast<double>(i));
            EXPECT_DOUBLE_EQ(pieces[i].y, 48);
        }
        const auto cut = of(calls, "sprite_hud_brizo", eng::DrawCall::Kind::SpritePart);
        if (c.cut == 0) {
            EXPECT_TRUE(cut.empty());
            continue;
        }
        ASSERT_EQ(cut.size(), 1u);
        EXPECT_DOUBLE_EQ(cut[0].x, 48 + 24 + 53.0 * static_cast<double>(c.whole));
        // A whole piece is placed by its origin but a partial one by its top edge, so the origin's
        // height of 18 is taken off to line the two up.
        EXPECT_DOUBLE_EQ(cut[0].y, 48 - 18);
        ASSERT_EQ(recorder->partWidths.size(), 1u);
        EXPECT_NEAR(recorder->partWidths[0], c.cut, 1e-9);
    }
}

// The strip is laid out from the piece sprite's own size and origin, so new art for the piece keeps the
// strip whole: with wider, taller pieces fewer fit and the cut one is measured from the new size.
TEST_F(HudTest, StripPiecesTakeTheirSizeFromTheSpriteTable) {
    enterGameRoom();
    setHp(100, 100);
    ASSERT_EQ(of(draw(), "sprite_hud_brizo").size(), 5u);  // looked up before the art changes
    eng::SpriteInfo piece = rt().sprites().info(sprite("sprite_hud_brizo"));
    piece.width = 70;
    piece.height = 40;
    piece.yorigin = 20;
    // Adding an entry under the same name replaces the old one, and the next drawing has to use
    // the new size.
    rt().sprites().add(piece);
    const auto calls = draw();
    const auto pieces = of(calls, "sprite_hud_brizo");
    // 300 / 70 gives 4 whole pieces, which cover 280 and leave a cut one of 20.
    ASSERT_EQ(pieces.size(), 4u);
    EXPECT_DOUBLE_EQ(pieces[3].x, 48 + 24 + 70 * 3);
    const auto cut = of(calls, "sprite_hud_brizo", eng::DrawCall::Kind::SpritePart);
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_DOUBLE_EQ(cut[0].x, 48 + 24 + 70 * 4);
    EXPECT_DOUBLE_EQ(cut[0].y, 48 - 20);
    EXPECT_DOUBLE_EQ(cut[0].y2, 40);
    ASSERT_EQ(recorder->partWidths.size(), 1u);
    EXPECT_NEAR(recorder->partWidths[0], 300 - 70 * 4, 1e-9);
}

TEST_F(HudTest, AHostileSavedRunStartsWithinTheHerosPools) {
    // Written before the run starts, because the saved values are read on entering it.
    world.rt().files().writeText("save_gsw_survival.ini",
                                 "[saved]\nhp = 1e308\npropAmmo = 1e308\nenemiesKilled = 1e300\n");
    enterGameRoom();
    EXPECT_DOUBLE_EQ(StatHudHp(), 100);
    EXPECT_EQ(StatHudHpStr(), "100");
    EXPECT_EQ(game->ammoStr[0], "100");
    // The kill count has no pool to limit it, so it stops at 2 to the power of 53, the point up to
    // which a double can hold every whole number.
    EXPECT_EQ(game->killStr[0], "9007199254740992");
    EXPECT_EQ(of(draw(), "sprite_hud_brizo").size(), 5u);
    world.step(30);  // the run's own frames draw the same HUD
    EXPECT_TRUE(
        rt().debug().contains("INI: save_gsw_survival.ini: [saved] hp 1e+308 is out of range; using 100"));
    EXPECT_TRUE(rt().debug().contains("[saved] propAmmo 1e+308 is out of range; using 100"));
}

TEST_F(HudTest, NumberOnTheHeartUntilTheSkull) {
    enterGameRoom();
    setHp(1, 1);
    auto calls = draw();
    ASSERT_EQ(of(calls, "sprite_hud_heart").size(), 1u);
    auto words = texts(calls);
    // With one hit point of one, the number on the heart is the only text drawn, so any text left
    // in the second half would have to be this number.
    ASSERT_EQ(words.size(), 1u);
    EXPECT_EQ(words[0].text, "1");
    EXPECT_DOUBLE_EQ(words[0].x, 45);
    EXPECT_DOUBLE_EQ(words[0].y, 48);
    EXPECT_TRUE(of(calls, "sprite_hud_skull").empty());

    setHp(0, 1);
    calls = draw();
    EXPECT_TRUE(texts(calls).empty()) << "the skull replaces the number";
    const auto skull = of(calls, "sprite_hud_skull");
    ASSERT_EQ(skull.size(), 1u);
    EXPECT_DOUBLE_EQ(skull[0].y, 51);
}

TEST_F(HudTest, ComboShowsOnlyAboveOneAndSlidesAway) {
    enterGameRoom();
    hero->combo = 1;
    // The counter starts out of sight above the screen. Its resting place is 48, and each frame
    // covers a tenth of the way that is left: -90 + 138 * 0.1 = -76.2 after the first.
    hero->comboPos = -90;
    world.step();
    EXPECT_TRUE(of(draw(), "sprite_label_combo").empty()) << "a combo of 1 shows nothing";

    hero->combo = 2;
    hero->comboStr = "2";
    world.step();
    EXPECT_NEAR(hero->comboPos, -90 + (48 + 90) * 0.1, 1e-9) << "it slides down toward its place";
    const auto calls = draw();
    ASSERT_EQ(of(calls, "sprite_label_combo").size(), 1u);
    // The position changes only when the game steps, so drawing twice in one frame, as a
    // screenshot does, cannot speed up the slide.
    EXPECT_DOUBLE_EQ(hero->comboPos, -90 + (48 + 90) * 0.1) << "drawing moves nothing";
    const auto two = of(calls, "sprite_digit_2");
    ASSERT_EQ(two.size(), 1u);
    // The number is centred by its width at the scale it was drawn with, so the expected place
    // uses the scale from the call itself.
    EXPECT_NEAR(two[0].x, rt().overlayWidth() / 2 - DrawNumberWidth("2", two[0].xscale) / 2, 1e-9);
    EXPECT_EQ(two[0].color, Singleton<Config>()->colorYellow);

    hero->combo = 0;
    int frames = 0;
    // The limit of 200 frames turns a counter that never leaves into a failed check on its
    // position below, instead of an endless loop.
    while (!of(draw(), "sprite_label_combo").empty() && frames < 200) {
        world.step();
        ++frames;
    }
    EXPECT_GT(frames, 10) << "the counter slides up before it stops being drawn";
    EXPECT_LE(hero->comboPos, -90);
}

TEST_F(HudTest, RuneIconsLineUpLeftOfTheCoins) {
    enterGameRoom();
    game->coinStr = "050";
    hero->runeCount = 3;
    hero->runeIcon = {1, 0, 1};
    // The bump enlarges the icons for a moment, so it is set to rest before the row is measured.
    Singleton<Camera>()->runeBump = 0;
    const auto runes = of(draw(), "sprite_powerup_icons");
    ASSERT_EQ(runes.size(), 3u);
    // Counted from the right edge: the margin of 48, the number's width and 64 for the coin. The
    // first icon lies another 48 to the left, and each further one 74 beyond the last.
    const double coinEnd = rt().overlayWidth() - 48 - DrawNumberWidth("050", 0.5) - 64;
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(runes[i].x, coinEnd - 48 - 74.0 * static_cast<double>(i), 1e-9);
        EXPECT_DOUBLE_EQ(runes[i].frame, hero->runeIcon[i]);
    }
}

TEST_F(HudTest, ScreenshotCopyIsInTheWorldWithoutPauseOrBump) {
    enterGameRoom();
    Config* config = Singleton<Config>();
    config->touch = true;
    Singleton<Camera>()->showPause = 1;
    // The button icons share one sprite, so the pause sign is told apart by its frame, 20.
    const auto pauseIcons = [&](const std::vector<eng::DrawCall>& calls) {
        return std::count_if(calls.begin(), calls.end(), [&](const eng::DrawCall& c) {
            return c.sprite == sprite("sprite_button_icons") && c.frame == 20;
        });
    };
    EXPECT_EQ(pauseIcons(draw(1)), 1) << "a phone marks the pause corner";

    config->screenshot = 1;
    hero->runeCount = 1;
    hero->runeIcon = {0};
    Singleton<Camera>()->runeBump = 0.2;
    // The pause corner is still switched on and the bump still set, so their absence from this
    // drawing comes from the screenshot mode alone. Positions are now world coordinates, which is
    // why the view's corner is added to the usual 48.
    const auto calls = draw(0);
    EXPECT_EQ(pauseIcons(calls), 0);
    const eng::View& view = rt().view();
    const auto heart = of(calls, "sprite_hud_heart");
    ASSERT_EQ(heart.size(), 1u);
    EXPECT_DOUBLE_EQ(heart[0].x, view.x + 48);
    EXPECT_DOUBLE_EQ(heart[0].y, view.y + 48);
    const auto runes = of(calls, "sprite_powerup_icons");
    ASSERT_EQ(runes.size(), 1u);
    EXPECT_DOUBLE_EQ(runes[0].xscale, 1) << "a captured picture shows the runes at rest";
    config->screenshot = 0;
}

}  // namespace
