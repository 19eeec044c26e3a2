// Starting runs, the game states, pausing by key and by focus, the back key, and the end of a run.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/Game.hpp"
#include "core/Mods.hpp"
#include "core/Rooms.hpp"
#include "core/Singletons.hpp"
#include "core/Stats.hpp"
#include "core/Transition.hpp"
#include "fighters/BossPart.hpp"
#include "fighters/Character.hpp"
#include "fighters/ChatBubble.hpp"
#include "fighters/Enemy.hpp"
#include "fighters/HeroLanding.hpp"
#include "fighters/Player.hpp"
#include "fighters/Projectile.hpp"
#include "fighters/Vehicle.hpp"
#include "fighters/Weapon.hpp"
#include "fighters/WeaponTrail.hpp"
#include "interface/Button.hpp"
#include "interface/Menu.hpp"
#include "interface/MenuScore.hpp"
#include "interface/ShareButton.hpp"
#include "items/Unlocks.hpp"
#include "support/TestWorld.hpp"
#include "support/WholeFile.hpp"
#include "world/LevelControl.hpp"
#include "world/RunFixture.hpp"
#include "world/Spawner.hpp"

namespace {

std::vector<std::string> buttonIds(eng::Runtime& rt) {
    std::vector<std::string> ids;
    for (Button& button : rt.each<Button>())
        ids.push_back(button.ID);
    return ids;
}

bool hasButton(eng::Runtime& rt, const std::string& id) {
    const auto ids = buttonIds(rt);
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

long countLines(eng::Runtime& rt, const std::string& line) {
    const auto& lines = rt.debug().lines();
    return std::count(lines.begin(), lines.end(), line);
}

// What the hero says now: the text of its one bubble that is not shrinking away.
std::string heroSays(eng::Runtime& rt, const Player& hero) {
    for (ChatBubble& bubble : rt.each<ChatBubble>()) {
        if (bubble.owner == hero.id && !bubble.hide) return bubble.text;
    }
    return "";
}

bool oneOf(const std::string& text, const std::vector<std::string>& lines) {
    return std::find(lines.begin(), lines.end(), text) != lines.end();
}

// A booted world, taken to the main screen or into a survival run.
class Flow : public ::testing::Test {
  protected:
    void SetUp() override { world.step(TestWorld::kBootFrames); }
    void startSurvival() {
        world.runScript("0 start gsw_survival", TestWorld::kChangeFrames);
        ASSERT_EQ(world.rt().room(), RoomGame);
    }
    TestWorld world;
};

TEST_F(Flow, SurvivalStartFromAScriptReachesTheGameRoomOnFloorOne) {
    startSurvival();
    eng::Runtime& rt = world.rt();
    EXPECT_TRUE(rt.debug().contains("START ROOM GAME MODE: modeZombieSurvival BIOME: forest"));
    const auto report = world.report();
    EXPECT_EQ(report["room"], "RoomGame");
    EXPECT_EQ(report["state"], "gameRunning");
    EXPECT_EQ(report["mode"], "modeZombieSurvival");
    EXPECT_EQ(report["floor"], 1);
    ASSERT_NE(rt.first<LevelControl>(), nullptr);
    EXPECT_EQ(rt.first<LevelControl>()->maxLevels, 999);
    EXPECT_EQ(Singleton<Game>()->coinDrops, 1);
}

TEST_F(Flow, UnknownModeShowsInvalidGameModeAndHasNoLevelController) {
    Mods mods = GameModsDefault();
    ModSet(mods, "mGameMode", "modeNope");
    GameStart(mods);
    world.step(TestWorld::kChangeFrames);
    eng::Runtime& rt = world.rt();
    EXPECT_EQ(rt.room(), RoomGame);
    EXPECT_TRUE(rt.debug().contains("INVALID GAME MODE"));
    const auto* platform = dynamic_cast<const eng::HeadlessPlatform*>(rt.platform());
    ASSERT_NE(platform, nullptr);
    EXPECT_EQ(platform->lastMessage(), "INVALID GAME MODE");
    EXPECT_EQ(rt.first<LevelControl>(), nullptr);
}

// The custom training plays the mode its file names; one the game room does not know shows its message, the
// room stays empty of floors, and the back key still pauses and then leaves.
TEST(CustomModeFile, SetsTheModeOfTheCustomTraining) {
    const struct {
        const char* mode;
        bool handled;
    } cases[] = {{"modeNowhere", false}, {"modeZombieSurvival", true}, {"modeGeneral", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        TestWorld world({.boot = false});
        eng::Runtime& rt = world.rt();
        rt.files().writeText("mods_gsw_custom.ini", std::string(R"({"mGameMode":")") + c.mode + "\"}");
        GameBoot(rt);
        world.startRun("gsw_custom");
        world.step(300);
        ASSERT_EQ(rt.room(), RoomGame);
        EXPECT_EQ(world.report()["mode"], c.mode);
        const auto* platform = dynamic_cast<const eng::HeadlessPlatform*>(rt.platform());
        ASSERT_NE(platform, nullptr);
        EXPECT_EQ(platform->lastMessage() == "INVALID GAME MODE", !c.handled);
        EXPECT_EQ(rt.first<LevelControl>() != nullptr, c.handled);

        world.tapKey(eng::Key::Escape);
        EXPECT_TRUE(GamePaused());
        world.tapKey(eng::Key::Escape);
        world.step(TestWorld::kChangeFrames);
        EXPECT_EQ(rt.room(), RoomMain);
        EXPECT_FALSE(rt.ended());
    }
}

// The resume hides every menu; the main screen, which has no other way on, then builds its own again.
TEST_F(Flow, PauseKeyTogglesInEveryRoomAndResumeHidesEveryMenuButTheMainScreens) {
    for (bool inGame : {false, true}) {
        if (inGame) startSurvival();
        eng::Runtime& rt = world.rt();
        world.tapKey(eng::Key::P);
        EXPECT_TRUE(GamePaused()) << inGame;
        EXPECT_TRUE(hasButton(rt, "btnResume"));
        EXPECT_TRUE(hasButton(rt, "btnBack"));

        world.tapKey(eng::Key::P);
        world.step(40);  // the menus slide out before they go
        EXPECT_TRUE(GameRunning()) << inGame;
        EXPECT_EQ(rt.count<Menu>(), inGame ? 0 : 2) << "the main menu and its statistics panel";
        EXPECT_EQ(hasButton(rt, "btnItemSelectMenu"), !inGame);
        EXPECT_FALSE(hasButton(rt, "btnResume"));
    }
}

TEST_F(Flow, BackKeyPausesARunningGameThenLeavesForTheMainScreen) {
    for (eng::Key key : {eng::Key::Escape, eng::Key::Backspace}) {
        startSurvival();
        eng::Runtime& rt = world.rt();
        world.tapKey(key);
        EXPECT_TRUE(GamePaused());
        EXPECT_EQ(rt.room(), RoomGame);

        world.tapKey(key);
        world.tapKey(key);  // refused while the curtain runs
        world.step(TestWorld::kChangeFrames);
        EXPECT_EQ(rt.room(), RoomMain);
        EXPECT_TRUE(GameRunning());
        EXPECT_FALSE(rt.ended());
    }
}

TEST_F(Flow, BackKeyLeavesAnEndedRunAtOnce) {
    for (GameStateId end : {GameStateId::Over, GameStateId::Completed}) {
        startSurvival();
        GameEnd(end);
        EXPECT_TRUE(GameState(end));
        world.tapKey(eng::Key::Escape);
        world.step(TestWorld::kChangeFrames);
        EXPECT_EQ(world.rt().room(), RoomMain) << GameStateName(end);
    }
}

TEST_F(Flow, BackKeyClosesABackClosableMenuBeforeAnythingElse) {
    startSurvival();
    eng::Runtime& rt = world.rt();
    Menu* menu = rt.create<Menu>(0, 0);
    menu->hideWithBack = 1;
    int previousScreens = 0;
    menu->prevMenuCall = [&](const Value&) { ++previousScreens; };

    world.tapKey(eng::Key::Escape);
    EXPECT_EQ(previousScreens, 1);
    EXPECT_TRUE(GameRunning());
    EXPECT_EQ(rt.room(), RoomGame);
}

TEST_F(Flow, FocusLossPausesOnlyARunningGameInTheGameRoom) {
    eng::Runtime& rt = world.rt();
    world.runScript("0 focus lost\n5 focus gained", 10);
    EXPECT_TRUE(GameRunning());
    EXPECT_EQ(countLines(rt, "PAUSE THE GAME"), 0);

    startSurvival();
    world.runScript("0 focus lost\n10 focus gained", 20);
    EXPECT_TRUE(GamePaused());
    EXPECT_EQ(countLines(rt, "PAUSE THE GAME"), 1);

    GameEnd(GameStateId::Over);
    world.runScript("0 focus lost\n5 focus gained", 10);
    EXPECT_TRUE(GameState(GameStateId::Over));
    EXPECT_EQ(countLines(rt, "PAUSE THE GAME"), 1);
}

TEST(RunEnd, ShowsScoreStatisticsAndTheRunEndButtonsOfThePlatform) {
    struct Case {
        bool mobile;
        std::vector<std::string> buttons;
        int shareButtons;
    };
    for (const Case& c :
         {Case{false, {"btnRestart", "btnBack"}, 0}, Case{true, {"btnRestart", "btnRevive", "btnBack"}, 1}}) {
        TestWorld world({.mobile = c.mobile});
        world.startRun("gsw_survival");
        eng::Runtime& rt = world.rt();
        GameEnd(GameStateId::Over);
        EXPECT_EQ(buttonIds(rt), c.buttons) << c.mobile;
        EXPECT_EQ(rt.count<ShareButton>(), c.shareButtons);
        EXPECT_EQ(rt.count<MenuScore>(), 1);
        EXPECT_EQ(rt.count<MenuStats>(), 1);
        EXPECT_FALSE(GamePause());
        EXPECT_TRUE(GameState(GameStateId::Over));
    }
}

class RunFlow : public Flow {
  protected:
    void SetUp() override {
        Flow::SetUp();
        startSurvival();
        hero = world.rt().first<Player>();
        ASSERT_NE(hero, nullptr);
        weapon = world.rt().find<Weapon>(hero->weapon);
        ASSERT_NE(weapon, nullptr);
    }
    Player* hero = nullptr;
    Weapon* weapon = nullptr;
};

TEST_F(RunFlow, RunEndStopsTheHeroHoldsTheLivingAndEndsEveryTrail) {
    eng::Runtime& rt = world.rt();
    Character* corpse = rt.create<Character>(hero->x + 64, hero->y);
    corpse->dead = 1;
    corpse->state = CharacterState::Die;
    Vehicle* plane = rt.create<Vehicle>(hero->x, hero->y - 200);
    hero->hSpeed = 3;
    hero->flashTimes = 4;
    hero->imageBlend = -1;
    hero->selfDestruct = 1;
    weapon->state = WeaponState::Windup;
    WeaponTrail* trail = rt.create<WeaponTrail>(hero->x, hero->y);

    GameEnd(GameStateId::Over);
    EXPECT_EQ(hero->hSpeed, 0);
    EXPECT_EQ(hero->state, CharacterState::Hold);
    EXPECT_EQ(weapon->state, WeaponState::Idle);
    EXPECT_EQ(hero->flashTimes, 0);
    EXPECT_EQ(hero->imageBlend, hero->blendColor);
    EXPECT_EQ(hero->selfDestruct, 0);
    EXPECT_EQ(corpse->state, CharacterState::Die);
    EXPECT_EQ(plane->state, CharacterState::Hold);
    EXPECT_EQ(trail->endTracking, 1);
    EXPECT_EQ(trail->trackEnd, 30);
    EXPECT_EQ(trail->expire, 1);
}

TEST_F(RunFlow, PauseStillsTheWeaponAndTheHeroSpeaksOnPauseAndOnResumeOnly) {
    const std::vector<std::string> pauseLines{"This feels weird..", "Awkward pause!", "Time to rest!"};
    const std::vector<std::string> resumeLines{"Back in action!", "Woooo!", "Free again!", "Aw, my joints...",
                                               "Let it go!#Let it gooo!"};
    eng::Runtime& rt = world.rt();
    weapon->shake = 6;
    ASSERT_TRUE(GamePause());
    EXPECT_EQ(weapon->shake, 0);
    EXPECT_TRUE(oneOf(heroSays(rt, *hero), pauseLines)) << heroSays(rt, *hero);

    ASSERT_TRUE(GamePause());
    EXPECT_TRUE(oneOf(heroSays(rt, *hero), resumeLines)) << heroSays(rt, *hero);

    // A revival resumes from the run's end, not from a pause: no resume line.
    GameEnd(GameStateId::Over);
    ChatHide(rt);
    GameSetState(GameStateId::Running);
    EXPECT_EQ(heroSays(rt, *hero), "");
}

TEST_F(RunFlow, RoomEndDestroysEveryCharacterEvenAPersistentOneAndLogsEachHero) {
    eng::Runtime& rt = world.rt();
    Character* keeper = rt.create<Character>(hero->x, hero->y);
    keeper->persistent = true;
    const eng::InstanceId keeperId = keeper->id;
    const eng::InstanceId heroId = hero->id;
    const long before = countLines(rt, "DESTROY PLAYER OBJECT");

    TransitionToRoom(RoomMain);
    world.step(TestWorld::kChangeFrames);
    ASSERT_EQ(rt.room(), RoomMain);
    EXPECT_FALSE(rt.exists(keeperId));
    EXPECT_FALSE(rt.exists(heroId));
    // Only the main screen's dressed hero is left, and it never fights.
    for (const Player& left : rt.each<Player>())
        EXPECT_EQ(left.dummy, 1);
    EXPECT_EQ(countLines(rt, "DESTROY PLAYER OBJECT") - before, 1);
}

}  // namespace

namespace {

// Points a shot along its angle (0: to the right) whatever the shooter's weapon does.
class Aim : public eng::Object<Aim> {};

// What a run's end leaves: the score screen it made, every file in the data folder and the statistics.
struct EndState {
    int plates = 0, panels = 0, menus = 0;
    std::map<std::string, std::string> files;
    nlohmann::json run, total, best;
};

EndState endState(TestWorld& world) {
    EndState state{world.rt().count<MenuScore>(), world.rt().count<MenuStats>(), world.rt().count<Menu>()};
    for (const auto& entry : std::filesystem::directory_iterator(world.rt().files().dataDir())) {
        state.files[entry.path().filename().string()] = FileText(entry.path());
    }
    const nlohmann::json report = world.report();
    state.run = report["run"];
    state.total = report["total"];
    state.best = report["best"];
    return state;
}

// A run past the lesson with the camp gone and no waves: only what a case puts there fights.
void startQuietRun(TestWorld& world, const Mods& mods) {
    StatTotalChange("tutorialAttempts", 1, true);
    FeatureCheckUnlocks();
    world.step(TestWorld::kBootFrames);
    GameStart(mods);
    world.step(TestWorld::kChangeFrames);
    DismissCamp(world);
    HoldTheFloor(world, /*keepBosses=*/true);
}

Character* heroOf(TestWorld& world, int index) {
    return world.rt().find<Character>(Singleton<Game>()->player[static_cast<std::size_t>(index)]);
}

// A shot of `owner`'s flying right from `dx` pixels left of `target` (a shooter facing left turns its aim
// half round).
Projectile* shootAt(TestWorld& world, const Character& owner, const Character& target, double dx) {
    Aim* aim = world.rt().create<Aim>(0, 0);
    aim->visible = false;
    aim->angle = owner.bdir < 0 ? 180 : 0;
    return SpawnProjectile("projectileBullet", owner.id, target.x - dx, target.y, 1024, aim);
}

// The first hero is one hit point from death and a zombie's bullet is upon it.
void killFirstHero(TestWorld& world, const Character& zombie) {
    StatRunSet("hp", 1);
    shootAt(world, zombie, *heroOf(world, 0), 0);
}

// A zombie risen at the floor's second spot, one hit point from death.
Enemy* zombieFar(TestWorld& world) {
    Enemy* zombie = SpawnEnemy(*Singleton<LevelControl>()->current, 2, "enemyZombie");
    world.step(90);
    zombie->hp = 1;
    zombie->ghost = zombie->god = 0;
    return zombie;
}

struct AfterTheEnd {
    const char* what;
    std::function<Mods()> preset;
    // Sets up what comes after the end and brings the end about: the first hero's death is due.
    std::function<void(TestWorld&)> play;
    // What happens in every frame after the end, if anything.
    std::function<void(TestWorld&)> after = [](TestWorld&) {};
};

}  // namespace

// The first hero's death ends the run: the score screen shows once, the statistics are written once, and
// nothing that lands later (a bullet still on its way to the second hero or to an enemy, the body lying on a
// boss's blade) ends the run again or changes a file or a statistic.
TEST(RunEnd, ARunEndsOnceAndNothingAfterItChangesWhatItWrote) {
    const AfterTheEnd cases[] = {
        {"a bullet on its way to the second hero", [] { return GameMods("gsw_survival_coop"); },
         [](TestWorld& world) {
             Enemy* zombie = zombieFar(world);
             shootAt(world, *zombie, *heroOf(world, 1), 200);
             killFirstHero(world, *zombie);
         }},
        {"the second hero's chain still running", [] { return GameMods("gsw_survival_coop"); },
         [](TestWorld& world) {
             for (int hit = 0; hit < 12; ++hit)
                 PlayerAddComboHit(heroOf(world, 1)->id);
             killFirstHero(world, *zombieFar(world));
         }},
        {"a hero's bullet on its way to an enemy", [] { return GameMods("gsw_survival"); },
         [](TestWorld& world) {
             Character* hero = heroOf(world, 0);
             Enemy* zombie = zombieFar(world);
             zombie->x = zombie->basex = hero->x + 300;
             shootAt(world, *hero, *zombie, 280);
             killFirstHero(world, *zombie);
         }},
        {"the dead hero on a boss's blade",
         [] {
             Mods mods = GameMods("gsw_custom");
             ModSetEnemySet(mods, {"bossStomper"});
             return mods;
         },
         [](TestWorld& world) {
             for (int i = 0; i < 600 && !world.rt().exists<BossPart>(); ++i)
                 world.step();
             killFirstHero(world, *zombieFar(world));
         },
         // Each frame the body lies on a part that strikes anew.
         [](TestWorld& world) {
             Character* hero = heroOf(world, 0);
             BossPart* part = world.rt().first<BossPart>();
             part->doesBodyDamage = part->hasHitbox = 1;
             part->canBeDodged = 0;
             part->strikeID += 1;
             hero->x = hero->basex = part->x;
             hero->y = hero->basey = part->y;
         }},
    };
    for (const AfterTheEnd& c : cases) {
        SCOPED_TRACE(c.what);
        TestWorld world;
        startQuietRun(world, c.preset());
        ASSERT_EQ(world.rt().room(), RoomGame);
        c.play(world);
        for (int i = 0; i < 30 && GameRunning(); ++i)
            world.step();
        ASSERT_TRUE(GameState(GameStateId::Over));
        const EndState atTheEnd = endState(world);
        EXPECT_EQ(atTheEnd.plates, 1);
        EXPECT_EQ(atTheEnd.panels, 1);
        // Long enough for a chain struck just before the end to lapse.
        for (int i = 0; i < 150; ++i) {
            c.after(world);
            world.step();
        }
        const EndState later = endState(world);
        EXPECT_EQ(later.plates, 1);
        EXPECT_EQ(later.menus, atTheEnd.menus);
        EXPECT_EQ(later.files, atTheEnd.files);
        EXPECT_EQ(later.run, atTheEnd.run);
        EXPECT_EQ(later.total, atTheEnd.total);
        EXPECT_EQ(later.best, atTheEnd.best);
    }
}
