/*
 * Checks the weapon's strike cycle, from set-up through swing or shot and recovery back to idle.
 * Most tests call WeaponDoStrike and then run WeaponUpdate by hand, without stepping the world, so
 * that a phase can be measured as an exact number of updates. Those counts depend on the shared
 * speed factor in Misc, which the fixture sets to 1 and the slow-motion test halves. An equipped
 * weapon needs a couple of world steps before it is set up, so the helpers and tests step the
 * world before they strike. One test outside the fixture plays a resumed run through real input
 * instead.
 */
#include "fighters/Weapon.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/Game.hpp"
#include "core/Misc.hpp"
#include "core/Settings.hpp"
#include "core/Singletons.hpp"
#include "engine/Collision.hpp"
#include "fighters/Enemy.hpp"
#include "fighters/Inventory.hpp"
#include "fighters/Player.hpp"
#include "fighters/PlayerFighter.hpp"
#include "fighters/Projectile.hpp"
#include "fighters/Rig.hpp"
#include "items/Items.hpp"
#include "support/TestWorld.hpp"
#include "world/LevelControl.hpp"
#include "world/RunFixture.hpp"
#include "world/Spawner.hpp"

namespace {

class WeaponTest : public ::testing::Test {
  protected:
    void SetUp() override {
        world.step(40);
        misc = Singleton<Misc>();
        ASSERT_NE(misc, nullptr);
        misc->spd = 1;
    }

    // A hero holding the items, set up.
    Player* hero(const char* melee, const char* gun = nullptr) {
        // The items go on before the two steps, which give the weapon time to set itself up with
        // both of them.
        Player* h = world.rt().create<Player>(400, 310);
        ItemEquip(*h, ItemGetById(melee));
        if (gun) ItemEquip(*h, ItemGetById(gun));
        world.step(2);
        return h;
    }
    // The character must hold a living weapon, because the result of the lookup is dereferenced at
    // once.
    Weapon& weaponOf(const Character& c) { return *world.rt().find<Weapon>(c.weapon); }

    // Updates until the weapon leaves `state`; the count, or -1 when it never does.
    int updatesWhile(Weapon& w, WeaponState state, int limit = 200) {
        // The state is read after each update, so the update that changes it is counted and the
        // smallest answer is 1. The limit turns a stuck state into -1 instead of an endless loop.
        for (int n = 1; n <= limit; ++n) {
            WeaponUpdate(w);
            if (w.state != state) return n;
        }
        return -1;
    }
    int projectiles() { return world.rt().count<Projectile>(); }

    TestWorld world;
    Misc* misc = nullptr;
};

TEST_F(WeaponTest, HeroCombosSwingForTheirUpdatesThenRecover) {
    struct Case {
        StrikeRow move;
        StrikeType kind;
        int updatesToEnd;  // the two hit-stop updates included
        double turned;
        int recovery;
    };
    // The expected turn is 30 degrees for every swing update but one: 8 updates give 7 * 30 = 210
    // and 14 give 13 * 30 = 390.
    const Case cases[] = {
        {StrikeRow::Downswing, StrikeType::Default, 2 + 8, 210, 10},
        {StrikeRow::Upswing, StrikeType::Uppercut, 2 + 11, 300, 10},
        {StrikeRow::Frontflip, StrikeType::Frontflip, 2 + 14, 390, 10},
        {StrikeRow::BackflipUppercut, StrikeType::BackflipUppercut, 2 + 13, 360, 10},
    };
    for (const Case& k : cases) {
        Player* h = hero("weaponSwordx");
        Weapon& w = weaponOf(*h);
        ASSERT_EQ(w.setup, 1);
        EXPECT_EQ(WeaponDoStrike(*h, k.move, k.kind), 1);
        EXPECT_EQ(w.state, WeaponState::Strike) << static_cast<int>(k.kind);
        EXPECT_EQ(updatesWhile(w, WeaponState::Strike), k.updatesToEnd) << static_cast<int>(k.kind);
        EXPECT_NEAR(w.strikeTurn, k.turned, 1e-6) << static_cast<int>(k.kind);
        EXPECT_NEAR(w.handAngle, w.strikeAngle[static_cast<std::size_t>(StrikeRowIndex(k.move))], 1e-6)
            << static_cast<int>(k.kind);
        // These are read just after the swing ends. The lock of 10 matches the ten updates of
        // recovery that follow, and doesDamage must be back at 0 once the weapon is idle.
        EXPECT_EQ(w.doesDamage, 8) << static_cast<int>(k.kind);
        EXPECT_EQ(w.lock, 10) << static_cast<int>(k.kind);
        EXPECT_EQ(updatesWhile(w, WeaponState::StrikeEnd), k.recovery) << static_cast<int>(k.kind);
        EXPECT_EQ(w.state, WeaponState::Idle);
        EXPECT_EQ(w.doesDamage, 0);
        h->destroy();
    }
}

TEST_F(WeaponTest, SlowMotionSlowsTheSwingOnly) {
    Player* h = hero("weaponSwordx");
    Weapon& w = weaponOf(*h);
    misc->spd = 0.5;
    WeaponDoStrike(*h, StrikeRow::Downswing);
    // The two hit-stop updates do not stretch, but the 8 swing updates become 16. Each turns 15
    // degrees instead of 30, again with one that adds nothing: 15 * 15 = 225.
    EXPECT_EQ(updatesWhile(w, WeaponState::Strike), 2 + 16);
    EXPECT_NEAR(w.strikeTurn, 16 * 15 - 15, 1e-6);
}

TEST_F(WeaponTest, SmoothedSwingRampsUpOverTenUpdates) {
    Player* h = hero("weaponSwordx");
    Weapon& w = weaponOf(*h);
    w.swingSmoothing = 1;
    WeaponDoStrike(*h, StrikeRow::Frontflip);
    // These two updates use up the hit-stop, so the next one is the first that turns the weapon.
    WeaponUpdate(w);
    WeaponUpdate(w);
    double before = w.strikeTurn;
    WeaponUpdate(w);
    EXPECT_NEAR(w.strikeTurn - before, 3, 1e-6);
    // The first turning update adds 3 degrees and the tenth the full 30. Even ten full updates
    // would turn 300 degrees, short of the frontflip's 390, so the swing cannot finish before the
    // tenth is measured.
    for (int n = 2; n <= 10; ++n) {
        before = w.strikeTurn;
        WeaponUpdate(w);
    }
    EXPECT_NEAR(w.strikeTurn - before, 30, 1e-6);
}

TEST_F(WeaponTest, RangedBurstFiresItsShotsAndDrainsAmmunition) {
    struct Case {
        const char* gun;
        // It is 1 while the burst has shots left and 0 on its last one, so the length of the list
        // is also the expected number of shots: {1, 1, 0} means three projectiles and ammunition
        // falling from 100 to 97.
        std::vector<int> more;  // WeaponDoStrike's answer shot by shot
    };
    const Case cases[] = {
        {"weaponPistol", {0}},
        {"weaponUzi", {1, 1, 0}},
        {"weaponMinigun", {1, 1, 1, 1, 0}},
    };
    for (const Case& k : cases) {
        Player* h = hero("weaponSwordx", k.gun);
        Weapon& w = weaponOf(*h);
        h->ammo = 100;
        // Shots from earlier cases may still be in the world, so only the difference is compared.
        const int before = projectiles();
        std::vector<int> answers;
        for (std::size_t shot = 0; shot < k.more.size(); ++shot) {
            answers.push_back(WeaponDoStrike(*h, StrikeRow::Ranged, StrikeType::Ranged));
            EXPECT_EQ(updatesWhile(w, WeaponState::Strike), 1) << k.gun << ": a shot leaves at once";
        }
        EXPECT_EQ(answers, k.more) << k.gun;
        EXPECT_EQ(projectiles() - before, static_cast<int>(k.more.size())) << k.gun;
        EXPECT_DOUBLE_EQ(h->ammo, 100 - static_cast<double>(k.more.size())) << k.gun;
        // The remainder stays below the number of melee rows, so the next strike cannot land on
        // the gun's row: with 4 rows, 5 strikes give row 1.
        EXPECT_EQ(w.comboIndex, w.strikes % w.count[0]) << "back on a melee row";
        h->destroy();
    }
}

TEST_F(WeaponTest, EmptyGunFiresNothingUntilReloaded) {
    Player* h = hero("weaponSwordx", "weaponPistol");
    Weapon& w = weaponOf(*h);
    h->ammo = 0;
    const int before = projectiles();
    WeaponDoStrike(*h, StrikeRow::Ranged, StrikeType::Ranged);
    updatesWhile(w, WeaponState::Strike);
    EXPECT_EQ(projectiles(), before);
    EXPECT_EQ(w.doesDamage, 0);
    EXPECT_EQ(updatesWhile(w, WeaponState::StrikeEnd), 10 + 30) << "the lock, then the twirl";

    PlayerReloadAmmo(*h);
    const double loaded = h->ammo;
    // The burst counter is cleared by hand, so this strike starts a new burst whatever the last
    // one left in it.
    w.rangedShots = 0;
    WeaponDoStrike(*h, StrikeRow::Ranged, StrikeType::Ranged);
    updatesWhile(w, WeaponState::Strike);
    EXPECT_EQ(projectiles(), before + 1);
    EXPECT_DOUBLE_EQ(h->ammo, loaded - 1);

    // This is the game's own ammo setting, not the hero's supply. With the hero emptied as well,
    // the same strike that fired nothing at the start must now fire.
    Singleton<Game>()->ammo = 0;
    h->ammo = 0;
    w.rangedShots = 0;
    WeaponDoStrike(*h, StrikeRow::Ranged, StrikeType::Ranged);
    updatesWhile(w, WeaponState::Strike);
    EXPECT_EQ(projectiles(), before + 2) << "a mode that does not count ammunition always fires";
}

// A run resumed with its ammunition spent: the held direction still swings the gun up to fire, and no shot
// leaves it.
TEST(EmptyGunInPlay, AHeroResumedWithoutAmmunitionFiresNothing) {
    // The world is created without booting so that both files are in place before GameBoot reads
    // them.
    TestWorld world({.boot = false});
    world.rt().files().writeText(kSettingsFile, "[stats]\ntutorialAttempts = 1\n");
    world.rt().files().writeText("save_gsw_survival.ini", "[saved]\npropAmmo = 0\n");
    GameBoot(world.rt());
    world.startRun("gsw_survival");
    DismissCamp(world);
    LevelControl* control = HoldTheFloor(world);
    ASSERT_NE(control, nullptr);
    const auto* hero = world.rt().find<PlayerFighter>(Singleton<Game>()->player[0]);
    ASSERT_NE(hero, nullptr);
    EXPECT_DOUBLE_EQ(hero->ammo, 0);
    Enemy* target = SpawnEnemy(*control->current, 0, "enemyZombie");
    world.step(70);                             // set up and risen
    target->x = target->basex = hero->x + 480;  // beyond the hero's blows, within its gun's reach
    const Weapon* gun = world.rt().find<Weapon>(hero->weapon);
    ASSERT_NE(gun, nullptr);
    // Remembers whether a ranged strike was seen in any frame. Without it the test would also pass
    // if the hero never raised the gun, since no projectile would appear then either.
    bool swung = false;
    world.input().keyDown(eng::Key::Right);  // a held direction fires the gun
    for (int frame = 0; frame < 60; ++frame) {
        world.step();
        swung = swung || gun->strikeType == StrikeType::Ranged;
        // Checked in every frame, so a shot that appeared and vanished before the loop ended would
        // still be caught.
        EXPECT_EQ(world.rt().count<Projectile>(), 0) << frame;
    }
    world.input().keyUp(eng::Key::Right);
    EXPECT_TRUE(swung);
    EXPECT_DOUBLE_EQ(hero->ammo, 0);
}

TEST_F(WeaponTest, StrikeIdsNeverRepeatAcrossWeapons) {
    Player* a = hero("weaponSwordx");
    Player* b = hero("weaponAxe");
    // The set drops duplicates, so its size equals the number of strikes only if every id is new:
    // 25 rounds with two heroes must leave 50 entries.
    std::set<double> seen;
    int releases = 0;
    for (int round = 0; round < 25; ++round) {
        for (Player* h : {a, b}) {
            WeaponDoStrike(*h, round % 2 ? StrikeRow::Upswing : StrikeRow::Downswing);
            seen.insert(weaponOf(*h).strikeID);
            ++releases;
        }
    }
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(releases));
    // Both weapons are held to the bound taken from the second hero's weapon. With an instance id
    // of 300, for example, each strikeID would have to exceed 3025.
    for (Player* h : {a, b})
        EXPECT_GT(weaponOf(*h).strikeID, 10.0 * world.rt().find<Weapon>(b->weapon)->id + 25)
            << "clear of identifiers derived from instance ids";
}

TEST_F(WeaponTest, SetUpReadsTheCatalogueWithoutChangingIt) {
    const Item* sword = ItemGetById("weaponSwordx");
    const Item* uzi = ItemGetById("weaponUzi");
    // These are copies by value, while sword and uzi still point into the catalogue. Comparing
    // them after both a hero and an NPC have equipped the items shows whether either way of
    // setting up wrote to the shared entries.
    const Item swordBefore = *sword;
    const Item uziBefore = *uzi;
    Player* h = hero("weaponSwordx", "weaponUzi");
    Character* npc = world.rt().create<Character>(600, 310);
    Weapon* held = WeaponEquip(*npc, "weaponSwordx");
    world.step(2);

    const Weapon& w = weaponOf(*h);
    // The hero's five rows are four for the melee weapon and one for the gun. The NPC's weapon is
    // made from the same sword but has three.
    EXPECT_EQ(w.comboCount, 5);
    EXPECT_EQ(w.count[0], 4);
    EXPECT_EQ(w.count[1], 1);
    EXPECT_DOUBLE_EQ(w.length[0], ItemProp(sword, kPropLength));
    EXPECT_EQ(w.rangedShotsMax, 3);
    EXPECT_DOUBLE_EQ(w.rangedShotAngleStart, -3 * 0.1 * 3);
    EXPECT_EQ(w.ID[1], "weaponUzi");
    EXPECT_TRUE(world.rt().exists(w.extension)) << "a hero's weapon gets its tip hitbox";
    EXPECT_EQ(held->comboCount, 3) << "an NPC swings the item's own set";
    EXPECT_EQ(held->hasHitbox, 0);

    for (const auto& [now, before] : {std::pair{sword, &swordBefore}, std::pair{uzi, &uziBefore}}) {
        EXPECT_EQ(now->wpnComboSet, before->wpnComboSet) << before->itemId;
        EXPECT_EQ(now->itemProperties, before->itemProperties) << before->itemId;
        EXPECT_EQ(now->wpnSpriteMelee, before->wpnSpriteMelee) << before->itemId;
        EXPECT_EQ(now->wpnProjectile, before->wpnProjectile) << before->itemId;
        EXPECT_DOUBLE_EQ(now->wpnWeight, before->wpnWeight) << before->itemId;
    }
}

TEST_F(WeaponTest, ComputerButtonWindsUpChargesAndHops) {
    Character* npc = world.rt().create<Character>(600, 310);
    Weapon* w = WeaponEquip(*npc, "weaponSwordx");
    EXPECT_EQ(WeaponButtonDown(*w), 0) << "inert before its set-up";
    world.step(2);
    // Starting from the idle angle fixes the number of presses counted below. From 270 round
    // through 360 to 130 is 220 degrees, so 22 presses of 10 cover the distance and the 23rd snaps
    // into Charge.
    w->handAngle = w->idleAngle;
    int presses = 0;
    while (w->state != WeaponState::Charge && presses < 100) {
        WeaponButtonDown(*w);
        ++presses;
    }
    EXPECT_EQ(presses, 23)
        << "270 on round to 130 in the row's own direction, 10 a press, snapping on the last";
    WeaponButtonDown(*w);
    EXPECT_DOUBLE_EQ(w->charge, 1);
    npc->onGround = 1;
    // The old id is kept because a release must start a strike of its own, with a new id.
    const double before = w->strikeID;
    WeaponButtonRelease(*w);
    EXPECT_EQ(w->state, WeaponState::Strike);
    EXPECT_NE(w->strikeID, before);
    EXPECT_DOUBLE_EQ(npc->hSpeed, 3) << "a melee release hops forward";
}

TEST_F(WeaponTest, CollisionBoxTurnsWithTheSwing) {
    Player* h = hero("weaponSwordx");
    Weapon& w = weaponOf(*h);
    struct Case {
        double handAngle;
        bool reachesRight, reachesUp;
    };
    const Case cases[] = {{0, true, false}, {90, false, true}};
    for (const Case& k : cases) {
        w.handAngle = k.handAngle;
        w.wpnAngle = 0;
        // The angles were written directly, so the weapon has to be aligned to them before its box
        // is read.
        WeaponAlign(*h, true);
        eng::OrientedBox box;
        ASSERT_TRUE(w.collisionBox(box));
        const eng::Rect r = box.bounds();
        // Each reach is compared with an expected true or false, so the box must also stay short
        // in the other direction. Up is a smaller y, hence the minus, and the margin of 40 rules
        // out a box that merely surrounds the grip.
        EXPECT_EQ(r.right > w.x + 40, k.reachesRight) << k.handAngle;
        EXPECT_EQ(r.top < w.y - 40, k.reachesUp) << k.handAngle;
    }
}

}  // namespace
