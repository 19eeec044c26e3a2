// The camp panels in a booted survival run: the rides and their locks, the medic's healing and potion, the
// chicken's hire, and what each purchase leaves in the settings file and on the HUD.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "core/Game.hpp"
#include "core/Rooms.hpp"
#include "core/Singletons.hpp"
#include "core/Stats.hpp"
#include "engine/Files.hpp"
#include "fighters/ChatBubble.hpp"
#include "fighters/Enemy.hpp"
#include "fighters/Follower.hpp"
#include "fighters/Npc.hpp"
#include "fighters/PlayerFighter.hpp"
#include "fighters/Popups.hpp"
#include "fighters/Vehicle.hpp"
#include "interface/NPCButton.hpp"
#include "items/Unlocks.hpp"
#include "support/TestWorld.hpp"
#include "world/CampFixture.hpp"
#include "world/Floors.hpp"
#include "world/LevelControl.hpp"

namespace {

// A survival run of a player past the tutorial, on the camp of floor 1 or, resumed there, of floor 3.
class PanelRun {
  public:
    // floorIndex counts from zero, so 2 means floor 3. The tutorial attempt is counted and the
    // unlocks are refreshed before the run starts, so the run begins with both in place.
    explicit PanelRun(TestWorld& world, int floorIndex = 0) : world_(world) {
        StatTotalChange("tutorialAttempts", 1, true);
        FeatureCheckUnlocks();
        world.startRun("gsw_survival");
        if (floorIndex == 0) return;
        LevelTransitionToLevel(floorIndex);
        // The change of floor plays out over frames. Callers may look for characters of the new
        // floor only after this wait.
        world.step(2 * TestWorld::kChangeFrames);
    }
    eng::Runtime& rt() { return world_.rt(); }
    // Looked up afresh on each call, because a change of room replaces the hero. Don't keep the
    // pointer across one.
    PlayerFighter* hero() { return rt().find<PlayerFighter>(Singleton<Game>()->player[0]); }
    LevelControl* control() { return rt().first<LevelControl>(); }
    Npc* npcOfKind(int kind) { return CampNpcOfKind(world_, kind); }
    eng::Vec2 windowAt(double x, double y) { return CampWindowAt(world_, x, y); }
    void tapAt(double x, double y) { CampTapAt(world_, x, y); }
    void tap(const NPCButton& b) { tapAt(b.x, b.y); }
    // The close button tapped, and time for the character to let the hero go (at most 400 frames).
    void closePanel(const Npc& npc) {
        // The panel must be open: the close button is dereferenced without a check. The loop ends
        // as soon as engaged drops to 0.
        tap(*button("btnClose"));
        for (int i = 0; i < 40 && npc.engaged; ++i)
            world_.step(10);
    }
    // Engaged by a tap, every line skipped by a press, until its panel is open and grown in.
    void openPanel(Npc& npc) {
        tapAt(npc.x, npc.y);
        for (int i = 0; i < 40 && !npc.waiting; ++i) {
            world_.tapKey(eng::Key::Up);
            world_.step(10);
        }
        // ASSERT needs a void function and, on failure, returns from this helper alone; the
        // calling test carries on with the failure recorded.
        ASSERT_EQ(npc.waiting, 1);
        world_.step(25);
    }
    // Inactive buttons are skipped, so a panel that is shrinking away counts as closed. The title
    // tells apart buttons that share an ID, such as the two rides; left empty, the first match is
    // returned, or null if there is none.
    NPCButton* button(const std::string& id, const std::string& title = "") {
        for (NPCButton& b : rt().each<NPCButton>())
            if (b.active && b.ID == id && (title.empty() || b.title == title)) return &b;
        return nullptr;
    }
    // Leaves the mouse down, so a test that goes on with other input must call release first.
    void holdOn(const NPCButton& b, int frames) {
        const eng::Vec2 w = windowAt(b.x, b.y);
        world_.input().mouseDown(eng::MouseButton::Left, w.x, w.y);
        world_.step(frames);
    }
    void release() {
        // The position does not matter here: a release anywhere drops the hold.
        world_.input().mouseUp(eng::MouseButton::Left, 0, 0);
        world_.step();
    }
    double coinsInFile() {
        // A new Ini is opened on every call, so the value is what has been saved by now. The
        // default of -1 tells a missing key from a balance of 0.
        eng::Ini ini(rt().files(), "mud.ini");
        return ini.readReal("stats", "coins", -1);
    }
    // Sets the balance in memory and writes it out, so both start equal and a later difference
    // comes from the purchase under test.
    void setCoins(double coins) {
        StatTotalSet("coins", coins);
        StatsWriteTotal();
    }

  private:
    TestWorld& world_;
};

TEST(RidePanel, WithSixtyCoinsBothRidesOpenButLevelTenWaitsForABestRunOfTenFloors) {
    for (const bool tenFloorsDone : {false, true}) {
        SCOPED_TRACE(tenFloorsDone);
        TempDir dir;
        // The file has to exist before the world is made on its directory. The temporary stream
        // closes at the end of the statement, which flushes it in time.
        if (tenFloorsDone) std::ofstream(dir.path() / "mud.ini") << "[best]\nlevelsCompleted = 10\n";
        TestWorld world({.dataDir = dir.path()});
        PanelRun run(world);
        // Sixty coins are enough for either ride, so a lock on LEVEL 10 can come only from the
        // best run.
        run.setCoins(60);
        Npc* pilot = run.npcOfKind(kNpcPilot);
        ASSERT_NE(pilot, nullptr);
        run.openPanel(*pilot);
        const NPCButton* five = run.button("btnTypeRide", "LEVEL 5");
        const NPCButton* ten = run.button("btnTypeRide", "LEVEL 10");
        ASSERT_NE(five, nullptr);
        ASSERT_NE(ten, nullptr);
        EXPECT_EQ(five->locked, 0);
        EXPECT_EQ(ten->locked, tenFloorsDone ? 0 : 1);
        EXPECT_NE(run.button("btnClose"), nullptr);
    }
}

TEST(RidePanel, BuyingLevelFiveLeavesTheRestInTheFileAndStartsFloorFiveInAPlane) {
    TestWorld world;
    PanelRun run(world);
    run.setCoins(30);
    run.openPanel(*run.npcOfKind(kNpcPilot));
    const NPCButton* five = run.button("btnTypeRide", "LEVEL 5");
    ASSERT_NE(five, nullptr);
    // Ride buttons fire while held, so the hold is kept for three frames instead of a tap. The
    // price is 25: 30 - 25 leaves the 5 expected in the file.
    run.holdOn(*five, 3);
    EXPECT_DOUBLE_EQ(run.coinsInFile(), 5) << "written before the room restarts";
    EXPECT_EQ(Singleton<Game>()->coinStr, "005") << "the HUD shows the new balance";
    run.release();
    world.step(2 * TestWorld::kChangeFrames);
    ASSERT_NE(run.control(), nullptr);
    // Levels count from zero, so floor 5 is 4 here.
    EXPECT_EQ(run.control()->level, 4);
    ASSERT_NE(run.hero(), nullptr);
    EXPECT_NE(VehicleRiddenBy(*run.hero()), nullptr);
    // Read again after the restart: the new run has neither charged a second time nor put the old
    // balance back.
    EXPECT_DOUBLE_EQ(run.coinsInFile(), 5);
}

TEST(RidePanel, ARideRefusedWhileACurtainRunsTakesNoCoins) {
    TestWorld world;
    PanelRun run(world);
    run.setCoins(30);
    run.openPanel(*run.npcOfKind(kNpcPilot));
    const NPCButton* five = run.button("btnTypeRide", "LEVEL 5");
    ASSERT_NE(five, nullptr);
    // This starts a change of floor first, so the ride's own transition is refused. The same hold
    // with the same 30 coins buys the ride when no curtain is running.
    ASSERT_TRUE(LevelTransitionToLevel(2));
    run.holdOn(*five, 3);
    EXPECT_DOUBLE_EQ(StatTotal("coins").number(), 30);
    EXPECT_DOUBLE_EQ(run.coinsInFile(), 30);
}

TEST(CampOfFloorThree, ItsCharactersStandWithTheWavesHeldAndUpOpensTheWeaponSeller) {
    TestWorld world;
    PanelRun run(world, 2);
    ASSERT_EQ(run.control()->level, 2);
    for (const int kind : {kNpcWeaponSeller, kNpcClothingSeller, kNpcMedic, kNpcChicken})
        EXPECT_NE(run.npcOfKind(kind), nullptr) << kind;
    EXPECT_EQ(run.npcOfKind(kNpcPilot), nullptr);
    // A long wait, so that a wave starting late would show up in the count of enemies.
    world.step(200);
    EXPECT_EQ(run.rt().count<Enemy>(), 0);
    Npc* seller = run.npcOfKind(kNpcWeaponSeller);
    // The hero is put 150 to the seller's right, with basex moved along so that both positions
    // agree. No tap is involved: the Up key alone has to engage the seller.
    run.hero()->x = run.hero()->basex = seller->x + 150;
    world.step(3);
    world.tapKey(eng::Key::Up);
    EXPECT_EQ(seller->engaged, 1);
}

TEST(MedicPanel, HealingIsLockedAtFullHealthAndFromNinetyHealsToAHundredAndSendsTheMedicAway) {
    TestWorld world;
    PanelRun run(world, 2);
    // Healing costs 100, so with 250 coins the lock found first comes from full health and not
    // from the price.
    run.setCoins(250);
    Npc* medic = run.npcOfKind(kNpcMedic);
    ASSERT_NE(medic, nullptr);
    run.openPanel(*medic);
    const NPCButton* full = run.button("btnTypeHealing");
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->locked, 1);
    run.tap(*full);
    EXPECT_DOUBLE_EQ(StatTotal("coins").number(), 250);
    run.closePanel(*medic);
    ASSERT_EQ(medic->engaged, 0);
    // The damage is done between two conversations. The panel is then opened anew and its button
    // fetched again, since the earlier one belonged to the closed panel.
    StatHpChange(*run.hero(), -10);
    ASSERT_DOUBLE_EQ(StatRun("hp").number(), 90);
    world.step(40);
    run.openPanel(*medic);
    const NPCButton* healing = run.button("btnTypeHealing");
    ASSERT_NE(healing, nullptr);
    EXPECT_EQ(healing->locked, 0);
    run.tap(*healing);
    EXPECT_DOUBLE_EQ(StatRun("hp").number(), 100);
    // 250 - 100 = 150; the refused tap before it cost nothing.
    EXPECT_DOUBLE_EQ(run.coinsInFile(), 150);
    EXPECT_EQ(Singleton<Game>()->coinStr, "150");
    // Healing ends the medic's stay, whereas selling the potion keeps the panel open.
    EXPECT_EQ(medic->active, 0);
    EXPECT_EQ(medic->waiting, 0);
    EXPECT_EQ(run.button("btnTypePotion"), nullptr) << "the panel has closed";
}

TEST(MedicPanel, ThePotionSellsOnceToThisMedicAndAgainAtALaterCamp) {
    TestWorld world;
    PanelRun run(world, 2);
    run.setCoins(250);
    Npc* medic = run.npcOfKind(kNpcMedic);
    run.openPanel(*medic);
    NPCButton* potion = run.button("btnTypePotion");
    ASSERT_NE(potion, nullptr);
    run.tap(*potion);
    EXPECT_DOUBLE_EQ(run.coinsInFile(), 150);
    // The sale is remembered on the medic, not on the button. That is why the button of a reopened
    // panel comes up locked as well.
    EXPECT_EQ(medic->usedFlag1, 1);
    EXPECT_EQ(potion->locked, 1);
    EXPECT_FALSE(potion->lockedMsg.empty());
    EXPECT_EQ(medic->waiting, 1) << "the panel stays open";
    const PlayerFighter& hero = *run.hero();
    // The potion may give either of two runes, so the test accepts both.
    EXPECT_TRUE(hero.runes.contains("runeDamage") || hero.runes.contains("runeCritical"));
    run.tap(*potion);
    EXPECT_DOUBLE_EQ(StatTotal("coins").number(), 150) << "a locked potion sells nothing";
    run.closePanel(*medic);
    world.step(40);
    run.openPanel(*medic);
    // A new button, made for the second conversation, that has to take its lock from the medic's
    // flag.
    ASSERT_NE(run.button("btnTypePotion"), nullptr);
    EXPECT_EQ(run.button("btnTypePotion")->locked, 1);
    EXPECT_FALSE(run.button("btnTypePotion")->lockedMsg.empty());
    // A freshly spawned medic stands in for the one at a later camp. The flag belongs to the
    // single character, so this one starts with 0.
    const Npc* later = NpcSpawn(kNpcMedic, *LevelDataCurrent(), 5);
    EXPECT_EQ(later->usedFlag1, 0);
}

TEST(ChickenPanel, HiringWithTooFewCoinsDoesNothingAndWithTenMakesAFollowerInPlace) {
    TestWorld world;
    PanelRun run(world, 2);
    // One coin short of the price of 10.
    run.setCoins(9);
    Npc* chicken = run.npcOfKind(kNpcChicken);
    ASSERT_NE(chicken, nullptr);
    // The id outlives the change of type: the same instance is first found as an Npc and later as
    // a Follower. After the hire, look it up by id and leave the chicken pointer alone.
    const eng::InstanceId id = chicken->id;
    run.openPanel(*chicken);
    NPCButton* hire = run.button("btnTypeHire");
    ASSERT_NE(hire, nullptr);
    run.tap(*hire);
    EXPECT_EQ(run.rt().find<Npc>(id), chicken);
    EXPECT_EQ(chicken->waiting, 1);
    EXPECT_DOUBLE_EQ(run.coinsInFile(), 9);
    EXPECT_FALSE(run.rt().audio().isSoundPlaying(run.rt().audio().findSound("snd_purchase")));
    run.setCoins(10);
    // The same button is tapped again without reopening the panel, so the balance is checked at
    // the tap and not fixed when the button was made.
    run.tap(*hire);
    const Follower* follower = run.rt().find<Follower>(id);
    ASSERT_NE(follower, nullptr);
    EXPECT_EQ(run.rt().find<Npc>(id), nullptr);
    EXPECT_DOUBLE_EQ(run.coinsInFile(), 0);
    EXPECT_EQ(follower->level, 2);
    EXPECT_EQ(run.hero()->state, CharacterState::Idle) << "the conversation has ended";
    // Long enough to show that the hired chicken stays on and does not leave as an unhired camp
    // character might.
    world.step(300);
    EXPECT_NE(run.rt().find<Follower>(id), nullptr);
}

}  // namespace
