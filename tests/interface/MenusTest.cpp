// The main screen, the mode and training menus, the buttons under mouse, touch and keys, the back key and
// the run-end menu, all driven through the booted game.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/Config.hpp"
#include "core/DrawHelpers.hpp"
#include "core/Game.hpp"
#include "core/Mods.hpp"
#include "core/Rooms.hpp"
#include "core/Settings.hpp"
#include "core/Singletons.hpp"
#include "core/Stats.hpp"
#include "core/Transition.hpp"
#include "engine/HeadlessRenderer.hpp"
#include "engine/Platform.hpp"
#include "fighters/Character.hpp"
#include "fighters/ChatBubble.hpp"
#include "fighters/PlayerFighter.hpp"
#include "interface/Button.hpp"
#include "interface/ButtonActivated.hpp"
#include "interface/MainScreenUI.hpp"
#include "interface/Menu.hpp"
#include "interface/MenuModes.hpp"
#include "items/Unlocks.hpp"
#include "support/TestWorld.hpp"
#include "world/LevelControl.hpp"

namespace {

// A bottom menu rises into place within this many frames.
constexpr int kSlideFrames = 40;

// The newest button with the caption: a menu sliding out may still hold an older one.
Button* buttonCaptioned(eng::Runtime& rt, const std::string& text) {
    // The loop does not stop at the first match, so the last one stands. The result is null when
    // no button has the caption.
    Button* found = nullptr;
    for (Button& button : rt.each<Button>()) {
        if (button.text == text) found = &button;
    }
    return found;
}

// Captions of the buttons of the front bottom menu (the shown one), in its order.
std::vector<std::string> shownCaptions(eng::Runtime& rt) {
    std::vector<std::string> out;
    for (Menu& menu : rt.each<Menu>()) {
        // Menus on their way out and those with another animation, such as the side panels, are
        // left out. If two bottom menus were shown at once their captions would run together, so
        // the exact lists expected in the tests also prove that the older menu was hidden.
        if (menu.hide || menu.animation != 0) continue;
        for (eng::InstanceId id : menu.items) {
            // Items that are not buttons, or no longer exist, are skipped.
            if (const Button* button = rt.find<Button>(id)) out.push_back(button->text);
        }
    }
    return out;
}

MenuStats* shownStatsPanel(eng::Runtime& rt) {
    // A panel being replaced is still alive while it slides out, so the hide flag decides which
    // one counts. Null when every panel is hiding or there is none.
    for (MenuStats& panel : rt.each<MenuStats>()) {
        if (!panel.hide) return &panel;
    }
    return nullptr;
}

// The window point over a button: buttons are laid out in menu units and drawn in the overlay, while
// pointers arrive in window coordinates.
std::pair<int, int> windowPointOf(eng::Runtime& rt, const Button& button) {
    // Menu units become overlay units through the scale, then window pixels through the ratio of
    // the two sizes. With a scale of 2, an overlay 1000 wide and a window 1500 wide, x = 100 gives
    // 100 * 2 * 1500 / 1000 = 300. The scale is a double and comes first, so no whole-number
    // division loses the fraction before the final cast.
    const double k = MenuScale();
    return {static_cast<int>(button.x * k * rt.windowWidth() / rt.overlayWidth()),
            static_cast<int>(button.y * k * rt.windowHeight() / rt.overlayHeight())};
}

std::string clickScript(eng::Runtime& rt, const Button& button, int frame = 0) {
    // The point is worked out when the script is written, so the button must not move far before
    // the script runs. The press falls on the given frame and the release on the next; another
    // starting frame lets several clicks be joined into one script.
    const auto [wx, wy] = windowPointOf(rt, button);
    std::ostringstream out;
    out << frame << " mouse down " << wx << " " << wy << "\n"
        << frame + 1 << " mouse up " << wx << " " << wy << "\n";
    return out.str();
}

class Menus : public ::testing::Test {
  protected:
    // The options are passed through so that a derived fixture can boot a different kind of world;
    // by default it is the plain one.
    explicit Menus(TestWorld::Options options = {}) : world(options) {}
    void SetUp() override { world.step(TestWorld::kBootFrames); }

    eng::Runtime& rt() { return world.rt(); }
    Button& button(const std::string& text) {
        Button* found = buttonCaptioned(rt(), text);
        // Throwing ends the test with the caption in the message, so callers can use the reference
        // without a null check. The reference is good only while the button lives, and a room
        // change ends that.
        if (!found) throw std::runtime_error("no button " + text);
        return *found;
    }
    // Clicks a button where it stands, then lets the screen it opens settle.
    void click(const std::string& text, int settle = kSlideFrames) {
        // Two frames cover the press and the release. The default settle time suits a click that
        // opens a menu; one that changes the room needs kChangeFrames, and 1 is enough when the
        // effect is checked at once.
        world.runScript(clickScript(rt(), button(text)), 2);
        world.step(settle);
    }
    // Works from the main menu only, as it looks for START GAME first.
    void openTraining() {
        click("START GAME");
        click("TRAINING");
    }
    void returnToMain() {
        TransitionToRoom(RoomMain);
        // The room has to change first; only then can the new room's menu rise, so the two times
        // are added.
        world.step(TestWorld::kChangeFrames + kSlideFrames);
    }

    TestWorld world;
};

class PhoneMenus : public Menus {
  protected:
    // The same steps and helpers on a world booted as a mobile device, for what the menus offer
    // there only or leave out.
    PhoneMenus() : Menus(TestWorld::Options{.mobile = true}) {}
};

// ---------------------------------------------------------------- the main screen

TEST_F(Menus, MainScreenHasTheTopBarTheMainMenuAndTheStatisticsPanel) {
    const std::vector<std::string> expected{"START GAME", "OUTFITS", "@KESTRUNE", "FEEDBACK"};
    EXPECT_EQ(shownCaptions(rt()), expected);
    std::vector<std::string> ids;
    // Gathered in the order the runtime lists them, which puts the three buttons of the top bar
    // ahead of the main menu's.
    for (Button& b : rt().each<Button>())
        ids.push_back(b.ID);
    EXPECT_EQ(std::vector<std::string>(ids.begin(), ids.begin() + 3),
              (std::vector<std::string>{"btnSettings", "btnSound", "btnMusic"}));
    EXPECT_EQ(button("START GAME").selected, 1);
    MenuStats* stats = shownStatsPanel(rt());
    ASSERT_NE(stats, nullptr);
    EXPECT_EQ(stats->ID, Value("MAIN_STATS"));
    EXPECT_EQ(stats->items.size(), 8u);
    ASSERT_NE(rt().first<PlayerFighter>(), nullptr);
    // The pig on the main screen is a real PlayerFighter marked as a dummy, and it also takes the
    // first player slot of the game.
    EXPECT_EQ(rt().first<PlayerFighter>()->dummy, 1);
    EXPECT_EQ(Singleton<Game>()->player[0], rt().first<PlayerFighter>()->id);
}

// The scene stands on a strip of forest floor cut from the floors' tile sheet, before the forest backdrop.
TEST_F(Menus, MainScreenStandsOnForestGroundBeforeTheForestBackdrop) {
    const Backdrop* backdrop = rt().first<Backdrop>();
    ASSERT_NE(backdrop, nullptr);
    EXPECT_TRUE(backdrop->visible);
    EXPECT_EQ(backdrop->sprite, rt().sprites().find("sprite_backdrop_forest"));
    const GroundTiles* ground = rt().first<GroundTiles>();
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->depth, 998);
    // As many columns as the view, when the scene was built, was 64 px wide: far past its right edge.
    const std::size_t columns = ground->pieces.size() / 2;
    // Columns are 256 px wide and lie side by side, so together they must be wider than the view
    // or a gap would show at its right.
    ASSERT_GT(256.0 * columns, rt().view().w);
    // Pieces come in pairs, the surface at 2j and the earth under it at 2j + 1. An odd count would
    // mean that a column lacks one of them.
    ASSERT_EQ(ground->pieces.size() % 2, 0u);
    for (std::size_t j = 0; j < columns; ++j) {
        SCOPED_TRACE(j);
        const GroundTiles::Piece& surface = ground->pieces[2 * j];
        const GroundTiles::Piece& earth = ground->pieces[2 * j + 1];
        EXPECT_EQ(surface.sprite, rt().sprites().find("sprite_tiles_forest"));
        EXPECT_DOUBLE_EQ(surface.x, ground->pieces[0].x + 256.0 * j);
        EXPECT_DOUBLE_EQ(earth.x, surface.x);
        EXPECT_DOUBLE_EQ(surface.y, 256);
        // Neighbouring columns use two different cuts of the sheet: columns 0, 2, 4 start at 32
        // and columns 1, 3, 5 at 320.
        EXPECT_DOUBLE_EQ(surface.source.left, j % 2 ? 320 : 32);
        EXPECT_DOUBLE_EQ(earth.y, 511);
        EXPECT_DOUBLE_EQ(earth.source.top, 320);
    }
}

TEST_F(PhoneMenus, RateButtonOnlyOnPhonesPastOneHundredKillsUntilPressed) {
    EXPECT_EQ(shownCaptions(rt()).size(), 4u);
    StatTotalSet("enemiesKilled", 101);
    // The menu is built again after the total changes, since its list of buttons is made up when
    // it is built. The total of 101 is just past the hundred.
    MenuShowMainMenu();
    world.step(kSlideFrames);
    const std::vector<std::string> expected{"START GAME", "OUTFITS", "@KESTRUNE", "FEEDBACK", "RATE!"};
    EXPECT_EQ(shownCaptions(rt()), expected);

    click("RATE!");
    // The press is remembered in the settings, and the next menu built leaves the button out
    // although the total is still past one hundred.
    EXPECT_TRUE(Cfg("cfgRateButtonClicked").truthy());
    MenuShowMainMenu();
    world.step(kSlideFrames);
    EXPECT_EQ(shownCaptions(rt()).size(), 4u);
}

TEST_F(Menus, EnterActivatesTheSelectedButtonsStartGameThenSurvival) {
    // No arrow is needed in either menu: START GAME and then SURVIVAL are already selected when
    // their menus open, and a selected mode starts on the first Enter.
    world.tapKey(eng::Key::Return);
    world.step(kSlideFrames);
    EXPECT_EQ(shownCaptions(rt()).front(), "SURVIVAL");
    world.tapKey(eng::Key::Return);
    world.step(TestWorld::kChangeFrames);
    EXPECT_EQ(rt().room(), RoomGame);
    EXPECT_EQ(Mod("mId").text(), "gsw_survival");
}

// The arrows move the selection along the front menu; Enter activates it: every mode by keys alone.
TEST_F(Menus, ArrowsAndEnterReachTheTrainingMenuAndBack) {
    world.tapKey(eng::Key::Return);
    world.step(kSlideFrames);
    world.tapKey(eng::Key::Right);
    EXPECT_EQ(button("TRAINING").selected, 1) << "past the locked SUDDEN DEATH";
    EXPECT_EQ(button("SURVIVAL").selected, 0);
    world.tapKey(eng::Key::Return);
    world.step(kSlideFrames);
    EXPECT_EQ(shownCaptions(rt()).front(), "TUTORIAL");
    // One press to the left lands on BACK, the last of the five buttons.
    world.tapKey(eng::Key::Left);
    EXPECT_EQ(button("BACK").selected, 1);
    world.tapKey(eng::Key::Return);
    world.step(kSlideFrames);
    EXPECT_EQ(button("SURVIVAL").selected, 1);
}

// A locked SUDDEN DEATH is passed over by the arrows both ways, as a press would refuse it: no ring, and the
// survival panel stays; once a run of 50 kills has opened it, the arrows select it and its panel slides in.
TEST(MenuKeys, ArrowsPassOverALockedModeAndSelectAnOpenOne) {
    // Each case needs a world that boots on its own save, so this test builds its worlds itself
    // instead of using the fixture. The last two fields are what the right arrow should select and
    // the title of the panel then shown.
    const struct {
        bool open;
        const char* rightSelects;
        const char* panel;
    } cases[] = {{false, "TRAINING", "Survival Stats"}, {true, "SUDDEN DEATH", "Sudden Death Stats"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.open);
        // Declared before the world, so the folder is removed only after the world that uses it
        // has been destroyed.
        TempDir dir;
        // The stream is a temporary that closes at the end of this statement, so the save is
        // complete on disk before the world boots and reads it.
        if (c.open) std::ofstream(dir.path() / "mud.ini") << "[best]\nenemiesKilled = 50\n";
        TestWorld world({.dataDir = dir.path()});
        world.step(TestWorld::kBootFrames);
        eng::Runtime& rt = world.rt();
        world.tapKey(eng::Key::Return);
        world.step(kSlideFrames);
        const Button* sudden = buttonCaptioned(rt, "SUDDEN DEATH");
        ASSERT_NE(sudden, nullptr);
        // Makes sure the save had its effect; otherwise the open case would go on to test the
        // locked one.
        ASSERT_EQ(sudden->locked, c.open ? 0 : 1);

        world.tapKey(eng::Key::Right);
        world.step(kSlideFrames);
        EXPECT_EQ(buttonCaptioned(rt, c.rightSelects)->selected, 1);
        EXPECT_EQ(sudden->selected, c.open ? 1 : 0);
        ASSERT_NE(shownStatsPanel(rt), nullptr);
        EXPECT_EQ(shownStatsPanel(rt)->title, c.panel);

        // From TRAINING this has to jump over the locked mode once more, while from SUDDEN DEATH
        // it is a single step. Both end on SURVIVAL with its own panel.
        world.tapKey(eng::Key::Left);
        world.step(kSlideFrames);
        EXPECT_EQ(buttonCaptioned(rt, "SURVIVAL")->selected, 1);
        EXPECT_EQ(sudden->selected, 0);
        EXPECT_EQ(shownStatsPanel(rt)->title, "Survival Stats");
    }
}

TEST_F(Menus, TopBarTogglesFollowTheSettingsPanelAndTheSoundLevels) {
    Button* found = nullptr;
    // Looked up by ID instead of caption. The reference is used through the whole test, as the top
    // bar stays while the menus under it come and go.
    for (Button& b : rt().each<Button>())
        found = b.ID == "btnSettings" ? &b : found;
    ASSERT_NE(found, nullptr);
    Button& settings = *found;
    EXPECT_EQ(settings.on, 0);
    world.runScript(clickScript(rt(), settings), 2);
    EXPECT_EQ(settings.on, 1);
    world.step(kSlideFrames);
    world.runScript(clickScript(rt(), settings), 2);
    EXPECT_EQ(settings.on, 0);
    // Read right after the click: the main menu counts as shown at once, although the panel is
    // still sliding out.
    EXPECT_EQ(shownCaptions(rt()).front(), "START GAME");

    world.step(kSlideFrames);
    world.runScript(clickScript(rt(), settings), 2);
    ASSERT_EQ(settings.on, 1);
    world.step(kSlideFrames);
    // This time the panel closes without a press on the toggle, so the toggle has to be put back
    // by whatever closes the panel.
    world.tapKey(eng::Key::Escape);
    world.step(kSlideFrames);
    EXPECT_EQ(settings.on, 0) << "closed by the back key, the toggle rests too";
}

TEST_F(Menus, LinksOpenThroughThePlatformFromTheServicesFile) {
    // The headless platform notes the address it was asked to open, which lets the test read it
    // back. The cast gives null for any other platform.
    auto* platform = dynamic_cast<eng::HeadlessPlatform*>(rt().platform());
    ASSERT_NE(platform, nullptr);
    click("@KESTRUNE");
    EXPECT_EQ(platform->lastOpenedUrl(), ServiceLink("social"));
    EXPECT_FALSE(platform->lastOpenedUrl().empty());

    // Written after a link has already been opened, so the second click passes only if the file's
    // new contents are used and not values kept from before.
    ASSERT_TRUE(
        rt().files().writeText(kServicesFile, "[links]\nfeedbackPage = https://feedback.test/page\n"));
    click("FEEDBACK");
    EXPECT_EQ(platform->lastOpenedUrl(), "https://feedback.test/page");
}

TEST_F(Menus, LinksFromTheServicesFileThatCannotBeTrustedGiveTheDefaults) {
    auto* platform = dynamic_cast<eng::HeadlessPlatform*>(rt().platform());
    ASSERT_NE(platform, nullptr);
    // A well-formed address that is refused for its length alone: 22 characters and 3000 more.
    const std::string longLink = "https://feedback.test/" + std::string(3000, 'a');
    // Three values refused for three reasons: one is too long, one is not a web address, and one
    // has a query after the mail address. Each falls back to its own default, and the log names
    // the key with the refused value.
    ASSERT_TRUE(
        rt().files().writeText(kServicesFile, "[links]\nfeedbackPage = " + longLink +
                                                  "\nsocial = javascript:alert(1)\n"
                                                  "feedbackMail = pig@example.com?bcc=all@example.com\n"));
    click("FEEDBACK");
    EXPECT_EQ(platform->lastOpenedUrl(), "https://example.com/grimsow/feedback");
    EXPECT_TRUE(
        rt().debug().contains("Links: services.ini: [links] feedbackPage \"https://feedback.test/aaa"));
    EXPECT_TRUE(rt().debug().contains("(cut; ")) << "the long link is not copied whole into the log";
    click("@KESTRUNE");
    EXPECT_EQ(platform->lastOpenedUrl(), "https://example.com/grimsow/social");
    // Asked for directly, because neither of the buttons clicked here opens the mail address.
    EXPECT_EQ(ServiceLink("feedbackMail"), "feedback@example.com");
    EXPECT_TRUE(
        rt().debug().contains("feedbackMail \"pig@example.com?bcc=all@example.com\" is not a plain e-mail"));
}

// ---------------------------------------------------------------- the game-mode menu

TEST_F(Menus, GameModesPreselectSurvivalAndSwapPanelsOnFirstPress) {
    click("START GAME");
    const std::vector<std::string> expected{"SURVIVAL", "SUDDEN DEATH", "TRAINING", "BACK"};
    EXPECT_EQ(shownCaptions(rt()), expected);
    EXPECT_EQ(button("SURVIVAL").selected, 1);
    ASSERT_NE(shownStatsPanel(rt()), nullptr);
    // The panel belongs to the preselected mode, so it is there before any button of this menu is
    // pressed.
    EXPECT_EQ(shownStatsPanel(rt())->title, "Survival Stats");
    EXPECT_EQ(shownStatsPanel(rt())->items.size(), 6u);
}

TEST_F(Menus, SuddenDeathStaysLockedUntilFiftyKillsInOneRun) {
    // The two values on either side of the limit. Both runs happen in one world, so the best run
    // rises from 49 to 50 between the passes.
    for (int kills : {49, 50}) {
        GameStartMode("gsw_survival");
        world.step(TestWorld::kChangeFrames);
        // The count must be set before the run ends, because the lock looks at finished runs, and
        // the menu has to be opened after that to show the new state.
        StatRunSet("enemiesKilled", kills);
        GameEnd(GameStateId::Over);
        returnToMain();
        click("START GAME");
        Button& sudden = button("SUDDEN DEATH");
        EXPECT_EQ(sudden.locked, kills < 50 ? 1 : 0) << kills;
        EXPECT_EQ(sudden.lockedMsg, "Kill 50 enemies#in one run to unlock!");
        // On a locked button this press is refused: SURVIVAL stays selected and a bubble gives the
        // reason. On an open one it only selects the mode.
        click("SUDDEN DEATH", 1);
        if (kills < 50) {
            EXPECT_EQ(button("SURVIVAL").selected, 1);
            ASSERT_NE(rt().first<ChatBubble>(), nullptr);
            EXPECT_EQ(rt().first<ChatBubble>()->text, "Kill 50 enemies#in one run to unlock!");
        } else {
            EXPECT_EQ(button("SUDDEN DEATH").selected, 1);
            world.step(kSlideFrames);
            EXPECT_EQ(shownStatsPanel(rt())->title, "Sudden Death Stats");
            // The mode is selected by now, so this second press starts it and needs the time of a
            // room change.
            click("SUDDEN DEATH", TestWorld::kChangeFrames);
            EXPECT_EQ(rt().room(), RoomGame);
            EXPECT_EQ(Mod("mId").text(), "gsw_survival_1hp");
        }
        returnToMain();
    }
}

TEST_F(Menus, SavedFloorShowsOneBasedOnTheModeBadge) {
    struct Case {
        double floor;
        std::string badge;
    };
    // The save counts floors from zero and the badge from one, so 4 is shown as 5. Zero means
    // there is nothing to continue and gives no badge.
    for (const Case& c : {Case{0, ""}, Case{4, "5"}}) {
        eng::Ini save(rt().files(), SaveFileMod("gsw_survival"));
        save.writeReal("saved", "currentLevel", c.floor);
        ASSERT_TRUE(save.save());
        // Opened after the save is written, so that its buttons are made from it. On the second
        // pass the menu from the first may still be sliding out, and the lookup by caption takes
        // the newer button.
        MenuShowGameModes();
        world.step(2);
        EXPECT_EQ(button("SURVIVAL").bubble, c.badge) << c.floor;
        EXPECT_EQ(button("SUDDEN DEATH").bubble, "");
    }
}

TEST_F(Menus, CoopOnlyWhileTheSteamClientRuns) {
    // Set before the click, as the mode menu chooses its buttons when it is built.
    Singleton<Config>()->steam = true;
    click("START GAME");
    const std::vector<std::string> expected{"SURVIVAL", "SUDDEN DEATH", "COOP", "TRAINING", "BACK"};
    EXPECT_EQ(shownCaptions(rt()), expected);
    click("COOP", 1);
    EXPECT_EQ(shownStatsPanel(rt())->title, "Coop Stats");
}

// ---------------------------------------------------------------- the training menu

TEST_F(Menus, TrainingMenuLocksUntilItsFeaturesOpen) {
    openTraining();
    const std::vector<std::string> expected{"TUTORIAL", "STOMPER", "PUMPKIN", "CUSTOM", "BACK"};
    EXPECT_EQ(shownCaptions(rt()), expected);
    const std::vector<std::pair<std::string, std::string>> locks{
        {"TUTORIAL", "Try out tutorial in-game first!"},
        {"STOMPER", "Beat STOMPER to unlock"},
        {"PUMPKIN", "Beat PUMPKIN to unlock"}};
    for (const auto& [caption, message] : locks) {
        EXPECT_EQ(button(caption).locked, 1) << caption;
        EXPECT_EQ(button(caption).lockedMsg, message);
    }
    // Waits as long as a room change takes, so that a mode started in spite of the lock would be
    // noticed.
    click("STOMPER", TestWorld::kChangeFrames);
    EXPECT_EQ(rt().room(), RoomMain);
}

TEST_F(PhoneMenus, TrainingMenuHasNoCustomGameOnPhones) {
    openTraining();
    const std::vector<std::string> expected{"TUTORIAL", "STOMPER", "PUMPKIN", "BACK"};
    EXPECT_EQ(shownCaptions(rt()), expected);
}

// Every mode the menus offer starts by clicks alone, with the preset and enemy set it names.
TEST_F(Menus, EveryModeStartsByClicks) {
    // The totals are only numbers until FeatureCheckUnlocks turns them into open features, and
    // this has to happen before the training menu is built.
    StatTotalSet("tutorialAttempts", 1);
    StatTotalSet("bossStomper", 1);
    StatTotalSet("bossPumpkin", 1);
    FeatureCheckUnlocks();
    struct Case {
        std::vector<std::string> clicks;
        std::string preset;
        // Left empty where the case makes no claim about the enemies; the check below is then
        // skipped.
        std::vector<std::string> enemySet;
    };
    // One click on SURVIVAL is enough because it is preselected. CUSTOM opens a screen of its own
    // first, which is why that case ends with START.
    const std::vector<Case> cases{
        {{"START GAME", "SURVIVAL"}, "gsw_survival", {}},
        {{"START GAME", "TRAINING", "TUTORIAL"}, "gsw_tutorial", {}},
        {{"START GAME", "TRAINING", "STOMPER"}, "gsw_custom", {"bossStomper"}},
        {{"START GAME", "TRAINING", "PUMPKIN"}, "gsw_custom", {"bossPumpkin"}},
        {{"START GAME", "TRAINING", "CUSTOM", "START"}, "gsw_custom", {}},
    };
    for (const Case& c : cases) {
        for (const std::string& caption : c.clicks)
            click(caption);
        world.step(TestWorld::kChangeFrames);
        EXPECT_EQ(rt().room(), RoomGame) << c.preset;
        EXPECT_EQ(Mod("mId").text(), c.preset);
        if (!c.enemySet.empty()) {
            // The set is optional, so it must be known to exist before it is read on the next
            // line.
            ASSERT_TRUE(ModsRunning().enemySet.has_value());
            EXPECT_EQ(*ModsRunning().enemySet, c.enemySet);
        }
        returnToMain();
    }
}

// ---------------------------------------------------------------- the back key

TEST_F(Menus, BackKeyClosesTheMenusInOrderThenQuits) {
    openTraining();
    // Each press closes one level: training, then the modes, then the main menu, where there is
    // nothing left to go back to and the game quits. Escape and Backspace serve alike.
    world.tapKey(eng::Key::Escape);
    world.step(kSlideFrames);
    EXPECT_EQ(shownCaptions(rt()).front(), "SURVIVAL");
    EXPECT_EQ(button("SURVIVAL").selected, 1);
    world.tapKey(eng::Key::Backspace);
    world.step(kSlideFrames);
    EXPECT_EQ(shownCaptions(rt()).front(), "START GAME");
    world.tapKey(eng::Key::Escape);
    world.step(TestWorld::kChangeFrames);
    EXPECT_EQ(rt().room(), RoomEnd);
}

TEST_F(Menus, BackButtonsReturnToThePreviousMenu) {
    openTraining();
    click("BACK");
    EXPECT_EQ(shownCaptions(rt()).front(), "SURVIVAL");
    click("BACK");
    EXPECT_EQ(shownCaptions(rt()).front(), "START GAME");
}

// ---------------------------------------------------------------- a run: pause and its end

TEST_F(Menus, PauseResumeAndExitByClicks) {
    click("START GAME");
    click("SURVIVAL", TestWorld::kChangeFrames);
    ASSERT_EQ(rt().room(), RoomGame);
    world.tapKey(eng::Key::P);
    world.step(kSlideFrames);
    // A single frame of settling, since the game must be running again at once and not only after
    // the pause menu has slid out.
    click("resume", 1);
    EXPECT_TRUE(GameRunning());
    world.tapKey(eng::Key::P);
    world.step(kSlideFrames);
    // Leaving a run leads back to the main screen, while the same button on the main screen itself
    // quits, as the next test shows.
    click("EXIT", TestWorld::kChangeFrames);
    EXPECT_EQ(rt().room(), RoomMain);
}

// P on the main screen pauses there too: the pause menu rises over the main menu, "resume" right on OUTFITS
// and EXIT on @KESTRUNE. A click is the pause menu's alone; "resume" brings the main menu back, so Return
// goes on from it, and EXIT quits without opening a page.
TEST_F(Menus, ThePauseOverTheMainMenuTakesItsClicksAloneAndResumeBringsTheMenuBack) {
    auto* platform = dynamic_cast<eng::HeadlessPlatform*>(rt().platform());
    ASSERT_NE(platform, nullptr);
    world.tapKey(eng::Key::P);
    world.step(kSlideFrames);
    ASSERT_TRUE(GamePaused());
    // The test means something only while the buttons really lie over each other. If the layout
    // changes, these two lines stop it before it can pass for no reason.
    ASSERT_NEAR(button("resume").x, button("OUTFITS").x, 1);
    ASSERT_NEAR(button("EXIT").x, button("@KESTRUNE").x, 1);
    click("resume", 1);
    EXPECT_TRUE(GameRunning());
    EXPECT_FALSE(rt().exists<MenuOutfit>()) << "OUTFITS under resume did not open";
    world.step(kSlideFrames);
    EXPECT_EQ(shownCaptions(rt()),
              (std::vector<std::string>{"START GAME", "OUTFITS", "@KESTRUNE", "FEEDBACK"}));
    EXPECT_EQ(button("START GAME").selected, 1);
    world.tapKey(eng::Key::Return);
    world.step(kSlideFrames);
    EXPECT_EQ(shownCaptions(rt()).front(), "SURVIVAL");

    // Back from the modes to the main menu, so that the second pause again lies over @KESTRUNE.
    world.tapKey(eng::Key::Escape);
    world.step(kSlideFrames);
    world.tapKey(eng::Key::P);
    world.step(kSlideFrames);
    click("EXIT", TestWorld::kChangeFrames);
    EXPECT_EQ(rt().room(), RoomEnd);
    EXPECT_EQ(platform->lastOpenedUrl(), "") << "@KESTRUNE under EXIT did not open its page";
}

TEST_F(Menus, RunEndRestartsOnceAndLeaves) {
    click("START GAME");
    click("SURVIVAL", TestWorld::kChangeFrames);
    GameEnd(GameStateId::Over);
    world.step(kSlideFrames);
    // Read after the first run has ended, so the only thing that can raise it from here is the
    // restart.
    const double plays = StatTotal("statPlays").number();
    Button& restart = button("RESTART");
    // Two full clicks within six frames, on frames 0 and 1 and on 4 and 5. The first one turns the
    // button inactive, so the second must not count another play.
    const std::string script = clickScript(rt(), restart) + clickScript(rt(), restart, 4);
    world.runScript(script, 6);
    EXPECT_EQ(StatTotal("statPlays").number(), plays + 1);
    EXPECT_EQ(restart.active, 0);
    world.step(TestWorld::kChangeFrames);
    EXPECT_EQ(rt().room(), RoomGame);
    EXPECT_TRUE(GameRunning());
    EXPECT_EQ(Mod("mId").text(), "gsw_survival");

    GameEnd(GameStateId::Over);
    world.step(kSlideFrames);
    click("LEAVE", TestWorld::kChangeFrames);
    EXPECT_EQ(rt().room(), RoomMain);
}

// Every row of the run's statistics keeps its label clear of its value, however long both are: three
// digits of coins, five of kills, and a damage too long for the label's shrinking alone.
TEST_F(Menus, RunEndStatisticsRowsKeepLabelAndValueApart) {
    click("START GAME");
    click("SURVIVAL", TestWorld::kChangeFrames);
    StatRunSet("dmgDealt", 123456789012);
    StatRunSet("coinsCollected", 123);
    StatRunSet("meleeKills", 98765);
    GameEnd(GameStateId::Over);
    // Longer than a menu needs to rise, so that the statistics rows too are in place before they
    // are measured.
    world.step(kSlideFrames * 3);
    auto& recorder = dynamic_cast<eng::HeadlessRenderer&>(rt().renderer());
    // Exactly one frame is recorded. With more, the same row would be gathered several times over.
    recorder.clearCalls();
    recorder.setRecording(true);
    world.step();
    recorder.setRecording(false);
    // The rows hold pointers into the recorder's own list, so nothing may be recorded or cleared
    // until the loop below is done. Rounding y puts texts of one row together even if they differ
    // slightly: 99.8 and 100.3 both go under 100.
    std::map<long, std::vector<const eng::DrawCall*>> rows;
    for (const eng::DrawCall& call : recorder.calls())
        if (call.kind == eng::DrawCall::Kind::Text && call.overlay)
            rows[std::lround(call.y)].push_back(&call);
    // Widths are measured with the current font, so it has to be chosen before the calls to
    // textWidth.
    rt().draw().setFont(0);
    int checked = 0;
    for (const auto& [y, texts] : rows) {
        const eng::DrawCall* label = nullptr;
        const eng::DrawCall* value = nullptr;
        for (const eng::DrawCall* t : texts) {
            // A text ending in a colon and a space is the label. Any other is a value: before the
            // label only the first is kept, after it the latest wins. For the texts A, "Kills: "
            // and 5 the value ends up as 5.
            if (t->text.size() > 2 && t->text.ends_with(": "))
                label = t;
            else if (label || !value)
                value = t;
        }
        if (!label || !value || value == label) continue;
        // Labels grow to the right from their x and values to the left from theirs. A label at
        // 100, 80 wide at half scale, ends at 140; a value at 300, 60 wide at full scale, begins
        // at 240, so the two are clear of each other.
        const double labelRight = label->x + rt().draw().textWidth(label->text) * label->xscale;
        const double valueLeft = value->x - rt().draw().textWidth(value->text) * value->xscale;
        EXPECT_LE(labelRight, valueLeft) << label->text << " and " << value->text;
        ++checked;
    }
    // Without a lowest count the test would pass even if no row had been recognised.
    EXPECT_GE(checked, 5);
}

// However the run was left, and however far along its floor the camera had gone, the main screen shows
// the pig standing in view.
TEST_F(Menus, BothWaysBackShowThePigInView) {
    for (const bool fromRunEnd : {false, true}) {
        SCOPED_TRACE(fromRunEnd ? "LEAVE at the run's end" : "EXIT from the pause");
        click("START GAME");
        click("SURVIVAL", TestWorld::kChangeFrames);
        auto* hero = rt().find<Character>(Singleton<Game>()->player[0]);
        ASSERT_NE(hero, nullptr);
        // Moves the hero far along the floor and then gives the camera two seconds' worth of
        // frames at 60 a second to follow, so the view is well away from where the run began.
        hero->basex += 1800;
        world.step(120);
        if (fromRunEnd) {
            GameEnd(GameStateId::Over);
            world.step(kSlideFrames);
            click("LEAVE", TestWorld::kChangeFrames);
        } else {
            world.tapKey(eng::Key::P);
            world.step(kSlideFrames);
            click("EXIT", TestWorld::kChangeFrames);
        }
        world.step(kSlideFrames);
        ASSERT_EQ(rt().room(), RoomMain);
        // Looked up again, because the hero of the run belonged to the room that was left.
        const PlayerFighter* pig = rt().first<PlayerFighter>();
        ASSERT_NE(pig, nullptr);
        const eng::View& view = rt().view();
        EXPECT_TRUE(pig->visible);
        EXPECT_GT(pig->x, view.x);
        EXPECT_LT(pig->x, view.x + view.w);
    }
}

TEST_F(Menus, TouchPressesButtonsToo) {
    const auto [wx, wy] = windowPointOf(rt(), button("START GAME"));
    std::ostringstream script;
    // The same window point as a mouse click would use, pressed on frame 0 and released on frame
    // 1, so touch has to pass through the same scaling to reach the button.
    script << "0 touch down 0 " << wx << " " << wy << "\n1 touch up 0 " << wx << " " << wy << "\n";
    world.runScript(script.str(), 2);
    world.step(kSlideFrames);
    EXPECT_EQ(shownCaptions(rt()).front(), "SURVIVAL");
}

}  // namespace
