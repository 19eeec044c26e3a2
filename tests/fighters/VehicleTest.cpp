// The bomber plane: boarding, the rider's controls, the ways off, the pilot's bombing, the wreck, the
// engine sound and its one release, the spawner's one-plane rule and the bought ride.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>

#include "core/Game.hpp"
#include "core/Mods.hpp"
#include "core/Rooms.hpp"
#include "core/Singletons.hpp"
#include "core/Stats.hpp"
#include "engine/Keys.hpp"
#include "fighters/ChatBubble.hpp"
#include "fighters/Coin.hpp"
#include "fighters/Damage.hpp"
#include "fighters/Enemy.hpp"
#include "fighters/PlayerFighter.hpp"
#include "fighters/Projectile.hpp"
#include "fighters/Vehicle.hpp"
#include "items/Unlocks.hpp"
#include "support/TestWorld.hpp"
#include "world/Floors.hpp"
#include "world/LevelControl.hpp"
#include "world/RunFixture.hpp"
#include "world/Spawner.hpp"

namespace {

using eng::Key;

// A survival run on its first floor with the waves stopped, so only what a test places is in the air.
template <bool Phone>
class PlaneRunT : public ::testing::Test {
  protected:
    // The tutorial attempt is counted and the unlocks are checked before the run starts. The room
    // is asserted at once, because a run that did not start would leave the helpers with nothing
    // to find.
    void SetUp() override {
        StatTotalChange("tutorialAttempts", 1, true);
        FeatureCheckUnlocks();
        world.startRun("gsw_survival");
        ASSERT_EQ(world.rt().room(), RoomGame);
        quiet();
        ASSERT_NE(hero(), nullptr);
    }
    // Clears the room of what would disturb a test: the camp is dismissed, the alarm is switched
    // off and the enemies already there are destroyed. A test that moves on to another floor has
    // to call it again.
    void quiet() {
        DismissCamp(world);
        control()->alarm[2] = -1;
        for (Enemy& e : world.rt().each<Enemy>())
            e.destroy();
    }
    // This and the two lookups below search anew on each call, so they still fit after a room
    // change, where a stored pointer would not. They give null when there is nothing to find.
    LevelControl* control() { return world.rt().first<LevelControl>(); }
    PlayerFighter* hero() { return world.rt().find<PlayerFighter>(Singleton<Game>()->player[0]); }
    Vehicle* plane() { return world.rt().first<Vehicle>(); }

    // A free plane just taking off under the hero: it touches the hero in its first frame of flight.
    Vehicle* freePlaneAtHero() {
        Vehicle* p = SpawnObjectAtLevel<Vehicle>(*LevelDataCurrent(), 2);
        p->x = p->basex = hero()->x;
        return p;
    }
    Vehicle* boarded() {
        Vehicle* p = freePlaneAtHero();
        world.step(3);
        // EXPECT rather than ASSERT, since gtest's fatal macros return without a value and so do
        // not compile in a function that returns one.
        EXPECT_EQ(hero()->hookedTo, p->id);
        return p;
    }
    void press(Key key) {
        // One step per tap puts the presses in separate frames, so that two in a row count as two.
        world.tapKey(key);
        world.step(1);
    }
    int projectilesOf(std::string_view kind) {
        int n = 0;
        for (const Projectile& p : world.rt().each<Projectile>())
            n += p.ID == kind ? 1 : 0;
        return n;
    }

    TestWorld world{TestWorld::Options{.mobile = Phone}};
};

using PlaneTest = PlaneRunT<false>;
using PhonePlaneTest = PlaneRunT<true>;

TEST_F(PlaneTest, TouchingAFreePlaneBoardsItAndTheHeroCheers) {
    // The total may already be above zero, so the gain is measured against this value.
    const double stolen = StatTotal("vehiclesStolen").number();
    Vehicle* p = boarded();
    EXPECT_EQ(p->owner, hero()->id);
    EXPECT_DOUBLE_EQ(p->targetAltitude, 272);
    EXPECT_EQ(p->hitable, 0);
    EXPECT_EQ(p->hijacked, 1);
    EXPECT_EQ(p->playerControlled, 1);
    EXPECT_DOUBLE_EQ(p->hSpeedMax, 8);
    EXPECT_EQ(hero()->hookedLen, 64);
    EXPECT_LT(p->depth, hero()->depth) << "the plane hides the rider's legs";
    EXPECT_DOUBLE_EQ(StatTotal("vehiclesStolen").number() - stolen, 1);
    const std::set<std::string> cheers{"Awesome!", "Woooo!", "I'm a pilot now!", "Justice rains from above!"};
    bool cheered = false;
    for (const ChatBubble& b : world.rt().each<ChatBubble>())
        cheered = cheered || (b.owner == hero()->id && cheers.contains(b.text));
    EXPECT_TRUE(cheered);
    world.step(120);
    EXPECT_GT(hero()->altitude, 150) << "the rider sits on the plane as it climbs";
}

TEST_F(PlaneTest, AHeroJumpsOntoAShotDownPlaneFlyingOverIt) {
    Vehicle* p = SpawnObjectAtLevel<Vehicle>(*LevelDataCurrent(), 2);
    p->hSpeedMax = 0;
    // 200 up, out of reach from the ground. y and basey are set to match myAltitude, and the speed
    // limit of 0 keeps the plane from flying off.
    p->myAltitude = p->targetAltitude = 292 - 92;
    p->y = p->basey = p->ground - p->myAltitude;
    auto overHero = [&](int frames) {
        for (int i = 0; i < frames && hero()->hookedTo == eng::kNoone; ++i) {
            // The hero keeps moving, so the plane is pulled over it before each step; the loop
            // ends as soon as the hero is hooked.
            p->basex = hero()->x;
            world.step(1);
        }
    };
    overHero(30);
    EXPECT_EQ(hero()->hookedTo, eng::kNoone) << "out of reach on the ground";
    world.tapKey(Key::Up);
    overHero(14);
    // The second press follows 14 frames after the first, and the hero then has up to 40 frames to
    // touch the plane.
    world.tapKey(Key::Up);
    overHero(40);
    EXPECT_EQ(hero()->hookedTo, p->id);
}

TEST_F(PlaneTest, ForTheFirstSecondEveryInputIsIgnoredAndTheHeroStillMakesNoMove) {
    Vehicle* p = boarded();
    const int jumps = hero()->jumpCount;
    // Boarding took three frames, so both presses fall well within the first 60. A Down that
    // counted would lower the target to 122.
    press(Key::Up);
    press(Key::Down);
    EXPECT_DOUBLE_EQ(p->targetAltitude, 272);
    EXPECT_EQ(hero()->jumpCount, jumps);
    EXPECT_EQ(hero()->hookedTo, p->id);
}

TEST_F(PlaneTest, DownPressesSinkThePlaneAndTheThirdAtTheBottomEjectsAfterTheArrowWarned) {
    Vehicle* p = boarded();
    // Lets the first second after boarding pass, in which input is ignored.
    world.step(60);
    struct Case {
        double altitude;
        int trigger, icon;
    };
    // Down lowers the target by 150, from 272 to 122, and then stops at 92 instead of going below
    // zero. Presses that find the plane already at 92 raise ejectTrigger; at 2 the arrow shows,
    // and one more throws the rider off.
    for (const Case c : {Case{122, 0, 0}, Case{92, 0, 0}, Case{92, 1, 0}, Case{92, 2, 1}}) {
        press(Key::Down);
        EXPECT_DOUBLE_EQ(p->targetAltitude, c.altitude);
        EXPECT_EQ(p->ejectTrigger, c.trigger);
        EXPECT_EQ(p->ejectIcon, c.icon);
        EXPECT_EQ(hero()->hookedTo, p->id);
    }
    press(Key::Up);
    EXPECT_EQ(p->ejectTrigger, 0) << "going up starts the count again";
    // This press spends the climb and brings the plane back to the bottom without counting; the
    // three after it are the ones that eject.
    press(Key::Down);
    for (int i = 0; i < 3; ++i)
        press(Key::Down);
    EXPECT_EQ(hero()->hookedTo, eng::kNoone);
    EXPECT_EQ(p->state, CharacterState::Die);
    EXPECT_EQ(p->used, 1);
    EXPECT_EQ(p->owner, eng::kNoone);
    EXPECT_LT(hero()->vSpeed, 0) << "the rider jumps off";
    EXPECT_GT(hero()->roll, 0) << "with a backflip";
}

TEST_F(PlaneTest, HoldingRightFiresEveryTenFramesAndTheLastBulletThrowsTheHeroOff) {
    Vehicle* p = boarded();
    world.step(60);
    world.input().keyDown(Key::Right);
    world.step(1);
    EXPECT_EQ(projectilesOf("projectileRocket"), 1) << "the press itself drops a rocket";
    world.step(1);
    EXPECT_EQ(p->shots, 79);
    EXPECT_DOUBLE_EQ(p->targetDir, 0);
    // One shot has gone and the next follows ten frames later: still 79 after nine frames, 78
    // after the tenth.
    world.step(9);
    EXPECT_EQ(p->shots, 79);
    world.step(1);
    EXPECT_EQ(p->shots, 78);
    const Projectile* bullet = nullptr;
    for (const Projectile& b : world.rt().each<Projectile>())
        if (b.ID == "projectileBullet") bullet = &b;
    ASSERT_NE(bullet, nullptr);
    EXPECT_DOUBLE_EQ(bullet->fixedDamage, 5);
    EXPECT_EQ(bullet->owner, hero()->id);
    EXPECT_EQ(bullet->hitsEnemies, 1);
    const eng::SpriteId rifle = world.rt().sprites().find("sprite_casing_rifle");
    bool rifleCasing = false;
    for (const Coin& c : world.rt().each<Coin>())
        rifleCasing = rifleCasing || (c.coin == 0 && c.sprite == rifle);
    EXPECT_TRUE(rifleCasing) << "the plane's gun throws rifle casings whatever the rider holds";
    // 78 shots at ten frames each take 780 frames. One frame short of that a single bullet is left
    // and the rider still sits; the last frame fires it and throws the hero off.
    world.step(78 * 10 - 1);
    EXPECT_EQ(p->shots, 1);
    EXPECT_EQ(hero()->hookedTo, p->id);
    world.step(1);
    EXPECT_EQ(p->shots, 0);
    EXPECT_EQ(hero()->hookedTo, eng::kNoone);
    EXPECT_EQ(p->state, CharacterState::Die);
    world.input().keyUp(Key::Right);
}

TEST_F(PlaneTest, AKeyPressDropsARocketAtMostEveryThirtyFrames) {
    Vehicle* p = boarded();
    world.step(60);
    // Picks the key that points against the flight, the direction in which a swipe on a phone
    // would eject.
    const bool flyingRight = RealEqual(p->targetDir, 0);
    const Key against = flyingRight ? Key::Left : Key::Right;
    press(against);
    EXPECT_EQ(hero()->hookedTo, p->id) << "on a keyboard no press ejects";
    EXPECT_EQ(projectilesOf("projectileRocket"), 1);
    const Projectile* rocket = world.rt().first<Projectile>();
    EXPECT_DOUBLE_EQ(rocket->fixedDamage, 10);
    EXPECT_EQ(rocket->hitsEnemies, 1);
    EXPECT_EQ(rocket->homing, 0);
    // The next frame is far inside the thirty, so this press leaves the count at one.
    press(against);
    EXPECT_EQ(projectilesOf("projectileRocket"), 1);
}

TEST_F(PhonePlaneTest, ASwipeAgainstTheFlightEjectsAndOneAlongItDropsARocket) {
    Vehicle* p = boarded();
    world.step(60);
    // A touch held on the right half also holds right: the plane turns right before the swipe counts.
    world.runScript("0 touch down 0 1000 400\n1 touch move 0 1100 400\n2 touch up 0 1100 400", 3);
    EXPECT_EQ(hero()->hookedTo, p->id);
    EXPECT_DOUBLE_EQ(p->targetDir, 0);
    EXPECT_EQ(projectilesOf("projectileRocket"), 1);
    // Both ends of the swipe still lie on the right half, so the plane goes on flying right and
    // the move from 1100 to 1000 runs against it.
    world.runScript("0 touch down 0 1100 400\n1 touch move 0 1000 400\n2 touch up 0 1000 400", 3);
    EXPECT_EQ(hero()->hookedTo, eng::kNoone);
    EXPECT_EQ(p->state, CharacterState::Die);
}

TEST_F(PlaneTest, ARidingHeroIsNotHurtButThrownOff) {
    Vehicle* p = boarded();
    const double hp = StatRun("hp").number();
    // With god left on, the zero damage could come from that instead of from the ride.
    hero()->god = 0;
    EXPECT_EQ(PlayerReceivesDamage(hero()->id, 10), 0);
    EXPECT_DOUBLE_EQ(StatRun("hp").number(), hp);
    EXPECT_EQ(hero()->hookedTo, eng::kNoone);
    EXPECT_EQ(p->state, CharacterState::Die);
}

TEST_F(PlaneTest, AnEjectedPlaneDivesAndExplodesAtTheGroundAndNobodyBoardsItAgain) {
    Vehicle* p = boarded();
    // Kept because the plane is gone after the crash and p must not be read then; the loop asks
    // for the id instead.
    const eng::InstanceId id = p->id;
    VehicleEject(*p);
    bool crashed = false;
    for (int i = 0; i < 600 && !crashed; ++i) {
        world.step(1);
        crashed = !world.rt().exists(id);
        if (!crashed) {
            EXPECT_EQ(hero()->hookedTo, eng::kNoone) << "frame " << i;
        }
    }
    EXPECT_TRUE(crashed);
}

TEST_F(PlaneTest, InputForAPlaneWhoseRiderIsGoneIsIgnored) {
    Vehicle* p = boarded();
    world.step(60);
    // An id meant to match no instance. The event is run directly and after the first second, so a
    // missing rider is what stops the input; a Down that counted would bring the target to 122.
    p->owner = 999999;
    p->input = InputCode::Down;
    p->eventUser(0);
    EXPECT_DOUBLE_EQ(p->targetAltitude, 272);
}

TEST_F(PlaneTest, TheEngineIsHeardFullyNearTheFirstHeroAndNotAtAll512Away) {
    Vehicle* p = SpawnObjectAtLevel<Vehicle>(*LevelDataCurrent(), 2);
    // Keeps the plane from being boarded while it is held close to the hero.
    p->ignorePlayer = 100000;
    eng::Audio& mixer = world.rt().audio();
    ASSERT_TRUE(mixer.emitterExists(p->sound));
    struct Case {
        double dx;
        double gain;
    };
    for (const Case c : {Case{100, 0.2}, Case{300, 0.1}, Case{600, 0}}) {
        for (int i = 0; i < 45; ++i) {
            p->basex = hero()->x + c.dx;
            // The plane is held at the hero's own height, so that the distance between them comes
            // from dx. The gain is read after 45 frames of this.
            p->myAltitude = p->targetAltitude = hero()->ground - hero()->y;
            world.step(1);
        }
        EXPECT_NEAR(mixer.emitterGain(p->sound), c.gain, 1e-9) << c.dx;
    }
}

TEST_F(PlaneTest, TheEmitterIsFreedOnceWhenTheRoomEndsDuringACrash) {
    Vehicle* p = boarded();
    const eng::EmitterId sound = p->sound;
    eng::Audio& mixer = world.rt().audio();
    ASSERT_TRUE(mixer.emitterExists(sound));
    VehicleEject(*p);
    world.step(5);
    // Marks the end of the log so far, so that only lines written from the restart on are
    // searched. Looking for "mitter" finds the word with a capital or a small e.
    const std::size_t lines = world.rt().debug().lines().size();
    world.rt().restartRoom();
    world.step(2);
    EXPECT_FALSE(mixer.emitterExists(sound));
    const auto& log = world.rt().debug().lines();
    EXPECT_TRUE(std::none_of(log.begin() + static_cast<long>(lines), log.end(),
                             [](const std::string& l) { return l.find("mitter") != std::string::npos; }));
    EXPECT_EQ(world.rt().count<Vehicle>(), 0);
}

TEST_F(PlaneTest, TheRunEndHoldsThePlaneAndSilencesItForGood) {
    Vehicle* p = boarded();
    const eng::EmitterId sound = p->sound;
    GameEnd(GameStateId::Over);
    EXPECT_EQ(p->state, CharacterState::Hold);
    EXPECT_FALSE(world.rt().audio().emitterExists(sound));
    // The emitter is already gone here, so the plane's own clean-up has to cope with a sound that
    // was released before.
    p->destroy();
    world.step(1);
}

class PilotTest : public PlaneTest {
  protected:
    // A pilot set up at the hero's spot, so its plane is in view from the start.
    Enemy* pilot() {
        Enemy* e = SpawnEnemy(*LevelDataCurrent(), 2, "enemyPlanePilot");
        e->x = hero()->x;
        // Two frames are enough for the pilot to be given its plane, which plane() then finds.
        world.step(2);
        return e;
    }
};

TEST_F(PilotTest, APilotRidesANewPlaneThatBombsEveryNinetyFramesFromHighEnough) {
    Enemy* e = pilot();
    Vehicle* p = plane();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->owner, e->id);
    EXPECT_EQ(e->hookedTo, p->id);
    EXPECT_DOUBLE_EQ(e->hookedLen, 44);
    EXPECT_EQ(p->ID.text(), "enemyBomberPlane");
    EXPECT_DOUBLE_EQ(p->hp, 25);
    p->hSpeedMax = 0;  // it stays over the running hero, in view, without turning
    struct Case {
        double altitude;
        int rockets;
    };
    // 270 frames are three times ninety: at 292 three rockets fall, at 180 none.
    for (const Case c : {Case{180, 0}, Case{292, 3}}) {
        p->targetAltitude = p->myAltitude = c.altitude;
        for (Projectile& r : world.rt().each<Projectile>())
            r.destroy();
        // Ids are collected rather than counted at the end, because a rocket may be gone before
        // the 270 frames are over, and one that lasts is seen in many frames but must count once.
        std::set<eng::InstanceId> seen;
        for (int i = 0; i < 270; ++i) {
            p->basex = hero()->x;
            world.step(1);
            for (const Projectile& r : world.rt().each<Projectile>())
                if (r.ID == "projectileRocket") seen.insert(r.id);
        }
        EXPECT_EQ(static_cast<int>(seen.size()), c.rockets) << "flying at " << c.altitude;
    }
    const Projectile* rocket = world.rt().first<Projectile>();
    ASSERT_NE(rocket, nullptr);
    EXPECT_EQ(rocket->hitsEnemies, 0) << "a pilot's rocket is for heroes";
    EXPECT_EQ(rocket->owner, e->id);
}

TEST_F(PilotTest, APlaneFliesOnWithoutItsDeadPilotAndAHeroCanTakeIt) {
    Enemy* e = pilot();
    Vehicle* p = plane();
    EnemyDestroy(*e, hero()->id, 1);
    EXPECT_EQ(p->owner, eng::kNoone);
    EXPECT_EQ(p->hitable, 0);
    EXPECT_EQ(p->dead, 0);
    EXPECT_EQ(e->hookedTo, eng::kNoone) << "the dead pilot falls out";
    // Brings the plane down to the ground, where the hero touches it without jumping.
    p->myAltitude = p->targetAltitude = 0;
    p->x = p->basex = hero()->x;
    world.step(3);
    EXPECT_EQ(hero()->hookedTo, p->id);
}

TEST_F(PilotTest, AShotDownPlaneLetsItsPilotFallWithFiveHitPointsAndIgnoresHeroesForASecond) {
    Enemy* e = pilot();
    Vehicle* p = plane();
    const double destroyed = StatRun("vehiclesDestroyed").number();
    const double kills = StatRun("enemiesKilled").number();
    // With one hit point and no god mode a single hit brings the plane down. The checks follow
    // without a step, because the hit itself unseats the pilot and settles the stats.
    p->hp = 1;
    p->god = 0;
    CharGetsHitByWeapon(hero()->id, p->id);
    EXPECT_DOUBLE_EQ(StatRun("vehiclesDestroyed").number() - destroyed, 1);
    EXPECT_DOUBLE_EQ(StatRun("enemiesKilled").number(), kills);
    EXPECT_EQ(p->owner, eng::kNoone);
    EXPECT_EQ(p->hitable, 0);
    EXPECT_EQ(p->ignorePlayer, 60);
    EXPECT_DOUBLE_EQ(p->hSpeedMax, 4);
    EXPECT_EQ(e->hookedTo, eng::kNoone);
    EXPECT_DOUBLE_EQ(e->hp, 5);
    EXPECT_DOUBLE_EQ(e->value, 1);
    EXPECT_EQ(e->state, CharacterState::Idle);
    EXPECT_EQ(e->dead, 0);
}

TEST_F(PilotTest, WhileAPlaneFliesTheSpawnerSendsAZombieInsteadOfAPilot) {
    pilot();
    // The set holds nothing but pilots, so a zombie can only have come in a pilot's place.
    control()->enemySet = std::vector<std::string>{"enemyPlanePilot"};
    control()->stageEnemyCount = 5;
    control()->maxSpawned = 100;
    LevelControlWaveCheck(*control());
    EXPECT_EQ(control()->lastZid, "enemyZombie");
    EXPECT_EQ(world.rt().count<Vehicle>(), 1);
}

TEST_F(PlaneTest, TheFloorsEndThrowsTheRiderOff) {
    Vehicle* p = boarded();
    MoveToNextLevel(*control());
    // No step lies in between: the ride has to end within the call itself.
    EXPECT_EQ(hero()->hookedTo, eng::kNoone);
    EXPECT_EQ(p->state, CharacterState::Die);
}

TEST_F(PlaneTest, ABoughtRideSeatsTheHeroInANewPlaneAtTheNextStartOnce) {
    Singleton<Game>()->equipVehicle = 1;
    LevelTransitionToLevel(4);
    world.step(TestWorld::kChangeFrames);
    ASSERT_EQ(world.rt().room(), RoomGame);
    EXPECT_EQ(control()->level, 4);
    ASSERT_NE(plane(), nullptr);
    EXPECT_EQ(hero()->hookedTo, plane()->id);
    EXPECT_EQ(plane()->owner, hero()->id);
    // The bought ride is used up when the plane is handed out; otherwise the restart below would
    // seat the hero again.
    EXPECT_EQ(Singleton<Game>()->equipVehicle, 0);
    world.rt().restartRoom();
    world.step(TestWorld::kChangeFrames);
    EXPECT_EQ(hero()->hookedTo, eng::kNoone);
}

TEST_F(PlaneTest, ABoughtRideDropsRocketsOnlyWhenItsRiderPresses) {
    Singleton<Game>()->equipVehicle = 1;
    LevelTransitionToLevel(4);
    world.step(TestWorld::kChangeFrames);
    ASSERT_NE(plane(), nullptr);
    // The change of floor came after SetUp had cleared the room, so enemies and waves have to be
    // stopped once more.
    quiet();
    std::set<eng::InstanceId> rockets;
    const auto watch = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            world.step(1);
            for (const Projectile& r : world.rt().each<Projectile>())
                if (r.ID == "projectileRocket") rockets.insert(r.id);
        }
    };
    // Longer than three of the 90-frame gaps at which a pilot's plane bombs, so a plane that
    // bombed by itself would have shown it.
    watch(300);
    EXPECT_TRUE(rockets.empty()) << "no rockets of its own";
    world.tapKey(Key::Right);
    watch(1);
    EXPECT_EQ(rockets.size(), 1u) << "the rider's press drops one";
}

// The custom training's enemy set as its screen stores it: a game of pilots shows their plane bombing.
TEST(CustomPilots, ACustomGameOfPilotsShowsAPlaneBombing) {
    TestWorld world;
    world.step(TestWorld::kBootFrames);
    ModSetEnemySet(Singleton<Game>()->custom, {"enemyPlanePilot"}, true);
    world.runScript("0 start gsw_custom", TestWorld::kChangeFrames);
    ASSERT_EQ(world.rt().room(), RoomGame);
    bool bombed = false;
    for (int i = 0; i < 1500 && !bombed; ++i) {
        world.step(1);
        for (const Projectile& r : world.rt().each<Projectile>()) {
            const Character* owner = world.rt().find<Character>(r.owner);
            // The owner may be gone when the rocket is seen, hence the null check. Asking whether
            // it rides a vehicle sets a plane's rocket apart from one fired on foot.
            bombed = bombed || (r.ID == "projectileRocket" && owner && VehicleRiddenBy(*owner));
        }
    }
    EXPECT_TRUE(bombed);
    EXPECT_EQ(world.rt().count<Vehicle>(), 1);
}

}  // namespace
