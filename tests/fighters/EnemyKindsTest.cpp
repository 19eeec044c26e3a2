// The zombie kinds and the rig fighters: each kind's set-up from its catalogue row, the head pop and the
// bomber's explosion.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/MathHelpers.hpp"
#include "core/Particles.hpp"
#include "core/Stats.hpp"
#include "engine/HeadlessRenderer.hpp"
#include "fighters/Damage.hpp"
#include "fighters/Effects.hpp"
#include "fighters/EnemyKinds.hpp"
#include "fighters/Projectile.hpp"
#include "fighters/RigFighters.hpp"
#include "fighters/Weapon.hpp"
#include "fighters/Zombies.hpp"
#include "items/Items.hpp"
#include "world/RunFixture.hpp"
#include "world/Spawner.hpp"

namespace {

// Spawns enemies on the current floor of a survival run, lets them set themselves up on the next
// frame, and compares the result with a table of expected values. The remaining tests take single
// kinds further: rising from the ground, losing the head, exploding, drawing a weapon and raising
// dust. Enemies refer to their weapons by instance id, so a test that expects a weapon to vanish
// keeps the id beforehand. Several checks hold only at a given frame after spawning, so extra
// steps can change their outcome.
class EnemyKindsTest : public SurvivalRun {
  protected:
    // A kind spawned at a spot and set up (its set-up runs on the next frame).
    Enemy* spawnSetUp(const std::string& id, double spot = 6) {
        Enemy* e = SpawnEnemy(*control()->current, spot, id);
        // An id that spawns nothing gives null and no step, so callers who need the enemy check
        // the result first.
        if (e) world.step(1);
        return e;
    }
    // Null when the id no longer leads to a weapon, which is how a kind without one shows itself.
    Weapon* weaponOf(const Character& ch) { return world.rt().find<Weapon>(ch.weapon); }
    // Read from the world's report, where a type with no entry counts as 0.
    int count(const std::string& what) { return world.report()["instances"].value(what, 0); }
};

// What a kind is right after its set-up. A weapon item "" means a weapon that never gets one; "-" none.
struct KindRow {
    // The object is the class name the instance reports, while the type is the name of its
    // EnemyType value; kinds of one class can differ in type.
    std::string id, object, type;
    // Speed and range are inclusive spans, because some kinds vary from one spawn to the next.
    // Equal ends demand an exact value: the bazooka's speed may lie from 2 to 2.5, the ninja's
    // must be 4.
    double value, speedFrom, speedTo, attackDist, windupDist, rangeFrom, rangeTo, heightFix;
    // The state right after set-up, not for good: a buried zombie starts at 1 and drops to 0 when
    // it rises.
    int isStatic;
    std::string item;
};

// Values are matched to the fields by position, so a field added in the middle of the struct needs
// a value at the same place in each row.
const KindRow kKindRows[] = {
    {"enemyZombie", "EnemyZombie", "enemyTypeZombie", 1, 2, 4, 256, 128, 640, 640, 10, 1, "weaponZombieHand"},
    {"enemyZombieBomber", "EnemyZombie", "kamikaze", 1, 5, 5, 256, 128, 640, 640, 58, 0, "weaponZombieHand"},
    {"enemyNinja", "EnemyZombie", "enemyFighter", 2, 4, 4, 128, 756, 900, 900, 58, 0, "weaponSwordx"},
    {"enemyBazooka", "EnemyZombie", "enemyFighter", 1, 2, 2.5, 256, 256, 900, 1092, 10, 1, "weaponBazooka"},
    {"enemyPlanePilot", "EnemyZombie", "enemyTypeZombie", 6, 2, 4, 256, 128, 640, 640, 58, 1,
     "weaponZombieHand"},
    {"enemyBoneThrower", "EnemyRig", "enemyFighter", 3, 4, 4, 896, 1024, 1024, 1024, 87, 0,
     "weaponThrowingBone"},
    {"enemyShroomie", "EnemyRig", "enemyFighter", 2, 5, 5, 144, 668, 640, 640, 50, 0, ""},
    {"enemyWoodie", "EnemyRig", "enemyFighter", 2, 6, 6, 192, 668, 640, 640, 58, 0, "weaponBeeSpear"},
    {"enemyHedgehog", "EnemyRig", "enemyFighter", 2, 4, 4, 340, 384, 9999, 9999, 48, 0, "-"},
    {"enemySkeletonSmallr", "EnemyRig", "enemyFighter", 3, 4.5, 4.5, 232, 512, 640, 640, 84, 0, "weaponBone"},
    {"enemyHog", "EnemyRig", "enemyFighter", 5, 5, 5, 256, 456, 640, 640, 80, 0, "weaponHogBat"},
    {"enemyRig", "EnemyRig", "enemyFighter", 5, 3, 3, 256, 512, 640, 640, 116, 0, "doubleBladeAxe"},
};

TEST_F(EnemyKindsTest, EachKindSetsItselfUpFromItsCatalogueRow) {
    for (const KindRow& row : kKindRows) {
        SCOPED_TRACE(row.id);
        // Earlier kinds stay in the world while the loop runs, so the weapon is found through this
        // enemy's own id and not as the first one around.
        Enemy* e = spawnSetUp(row.id);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->typeName(), row.object);
        EXPECT_EQ(e->ID.text(), row.id);
        EXPECT_EQ(EnemyTypeName(e->type), row.type);
        EXPECT_DOUBLE_EQ(e->value, row.value);
        EXPECT_GE(e->hSpeedMax, row.speedFrom);
        EXPECT_LE(e->hSpeedMax, row.speedTo);
        EXPECT_DOUBLE_EQ(e->attackDist, row.attackDist);
        EXPECT_DOUBLE_EQ(e->windupDist, row.windupDist);
        EXPECT_GE(e->range, row.rangeFrom);
        EXPECT_LE(e->range, row.rangeTo);
        EXPECT_DOUBLE_EQ(e->heightFix, row.heightFix);
        EXPECT_EQ(e->static_, row.isStatic);
        EXPECT_TRUE(e->visible);
        EXPECT_NE(e->sprite, eng::kNoSprite);
        Weapon* w = weaponOf(*e);
        if (row.item == "-") {
            EXPECT_EQ(w, nullptr);
            continue;
        }
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->owner, e->id);
        // Compares pointers: the weapon must refer to the catalogue's own entry, not to a copy of
        // it.
        EXPECT_EQ(w->data, row.item.empty() ? nullptr : ItemGetById(row.item));
        // The weapon's set-up is checked a frame later than its owner's. A weapon without an item
        // must still not be set up by then, and stay hidden.
        world.step(1);
        EXPECT_EQ(w->setup, row.item.empty() ? 0 : 1);
        if (row.item.empty()) {
            EXPECT_FALSE(w->visible);
        }
    }
}

TEST_F(EnemyKindsTest, KindsDifferInWeightReachAndFeel) {
    Enemy* hog = spawnSetUp("enemyHog");
    EXPECT_DOUBLE_EQ(hog->count, 3);
    EXPECT_EQ(hog->canDodge, 1);
    EXPECT_EQ(hog->dust, 1);
    EXPECT_EQ(hog->canBeFlipped, 0);
    EXPECT_DOUBLE_EQ(hog->accel, 0.3);
    EXPECT_EQ(weaponOf(*hog)->meleeTrail, 0);
    Enemy* thrower = spawnSetUp("enemyBoneThrower");
    EXPECT_EQ(thrower->ranged, 1);
    EXPECT_DOUBLE_EQ(thrower->rangeMin, 256);
    EXPECT_EQ(weaponOf(*thrower)->comboSet, kComboOverheadSwing);
    Enemy* hedgehog = spawnSetUp("enemyHedgehog");
    EXPECT_EQ(hedgehog->attackType, 2);
    EXPECT_DOUBLE_EQ(hedgehog->attackRange, 368);
    Enemy* bazooka = spawnSetUp("enemyBazooka");
    // Together with the table's limits this leaves four ranges: 900, 964, 1028 and 1092.
    EXPECT_EQ(static_cast<int>(bazooka->range - 900) % 64, 0);
    EXPECT_EQ(weaponOf(*bazooka)->meleeBlast, 1);
    Enemy* ninja = spawnSetUp("enemyNinja");
    // Over a ground of 368 the standing line is at 310, so the ninja must still be above 210 one
    // frame after spawning.
    EXPECT_LT(ninja->basey, ninja->ground - 58 - 100);  // dropping in from above
    EXPECT_EQ(weaponOf(*ninja)->hasHitbox, 1);
}

TEST_F(EnemyKindsTest, ABuriedZombieRisesAfterItsTimeOrWhenHit) {
    Enemy* timed = spawnSetUp("enemyZombie");
    world.step(60);
    EXPECT_EQ(timed->static_, 0);
    EXPECT_DOUBLE_EQ(timed->heightFix, 58);
    Enemy* hit = spawnSetUp("enemyBazooka", 4);
    ASSERT_EQ(hit->static_, 1);
    // Rising through a hit must also stop the alarm of the timed rise, or the zombie would get up
    // a second time.
    ZombieGetUp(*hit);
    EXPECT_EQ(hit->static_, 0);
    EXPECT_EQ(hit->alarm[1], -1);
}

TEST_F(EnemyKindsTest, APoppedHeadIsADeadCopyThatSharesNothingWithItsBody) {
    Enemy* body = spawnSetUp("enemyZombie");
    // Kept now because popping the head clears the body's own reference, and the test still has to
    // see that the weapon itself is gone.
    const eng::InstanceId bodyWeapon = body->weapon;
    ASSERT_TRUE(world.rt().exists(bodyWeapon));
    ASSERT_EQ(count("EnemyZombie"), world.rt().count<EnemyZombie>());
    const int before = world.rt().count<EnemyZombie>();
    EXPECT_EQ(EnemyPopHead(*body, 90, 10), 1);
    ASSERT_EQ(world.rt().count<EnemyZombie>(), before + 1);
    EnemyZombie* head = nullptr;
    // The head is an EnemyZombie like its body, so only the bodyPart flag tells them apart.
    for (EnemyZombie& z : world.rt().each<EnemyZombie>())
        if (z.bodyPart) head = &z;
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->dead, 1);
    EXPECT_EQ(head->weapon, eng::kNoone);
    ASSERT_TRUE(head->effects.has_value());
    // Compares addresses, not contents: with one shared list, an effect on the dead head would act
    // on the living body too.
    EXPECT_NE(&*head->effects, &*body->effects);
    EXPECT_EQ(body->weapon, eng::kNoone);
    EXPECT_FALSE(world.rt().exists(bodyWeapon));
    EXPECT_EQ(body->eyeSprite, eng::kNoSprite);
    EXPECT_EQ(body->canBeDodged, 1);
    // A head comes off once; a second try reports 0 and makes no further copy.
    EXPECT_EQ(EnemyPopHead(*body, 90, 10), 0);
    EXPECT_EQ(world.rt().count<EnemyZombie>(), before + 1);
    // Removing the copy and running on shows that its end takes nothing from the body, which must
    // still be alive.
    head->destroy();
    world.step(5);
    EXPECT_FALSE(body->dead);
}

TEST_F(EnemyKindsTest, ABomberExplodesThrowingItsHeadAsTheHerosBomb) {
    Enemy* bomber = spawnSetUp("enemyZombieBomber");
    const double kills = StatRun("enemiesKilled").number();
    EnemyExplode(*bomber);
    EXPECT_EQ(bomber->dead, 1);
    EXPECT_DOUBLE_EQ(StatRun("enemiesKilled").number(), kills + 1);
    Projectile* bomb = world.rt().first<Projectile>();
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(bomb->ID, "projectileHeadBomb");
    EXPECT_DOUBLE_EQ(bomb->fixedDamage, 10);
    // Once thrown, the bomb belongs to the hero and no longer to the bomber.
    EXPECT_EQ(bomb->owner, hero()->id);
    EXPECT_DOUBLE_EQ(bomb->range, -1);
    EXPECT_EQ(bomb->bounces, 1);
    EXPECT_EQ(bomb->trailIndex, cloudParticle);
    EXPECT_EQ(bomb->trailSteps, 4);
    EXPECT_EQ(bomb->slowmo, 1);
    EXPECT_EQ(bomb->stray, 1);
    EXPECT_EQ(bomb->ignoreAll, 30);
    EXPECT_DOUBLE_EQ(bomb->pgrav, 0.3);
    EXPECT_DOUBLE_EQ(bomb->speed(), 15);
    // Leans 20 degrees off 90 by the bomber's facing: 110 for a bdir of 1, 70 for -1.
    EXPECT_NEAR(bomb->direction(), 90 + 20 * bomber->bdir, 1e-6);
    EXPECT_DOUBLE_EQ(bomb->xscale, bomber->bdir);
    EXPECT_EQ(bomb->sprite, world.rt().sprites().find(kSpriteBombHead));

    Enemy* victim = spawnSetUp("enemyBazooka", 3);
    // Left on, this could keep the blow from landing, and the damage check would then say nothing
    // about the bomb.
    victim->god = 0;
    const double hp = victim->hp;
    // No attacker is given, so the damage has to come from the bomb, and it must be exactly its
    // fixed 10.
    ASSERT_EQ(CharGetsHitByWeapon(eng::kNoone, victim->id, bomb->id), 1);
    EXPECT_DOUBLE_EQ(hp - victim->hp, 10);
}

TEST_F(EnemyKindsTest, AMeleeBlowTurnsABomberIntoAPlainZombieThatStillBlowsUp) {
    Enemy* bomber = spawnSetUp("enemyZombieBomber");
    // Enough to live through the blow; a bomber that died of it could not show the change of kind.
    bomber->hp = 1000;
    ASSERT_EQ(CharGetsHitByWeapon(hero()->id, bomber->id), 1);
    EXPECT_EQ(bomber->ID.text(), "enemyZombie");
    EXPECT_EQ(bomber->type, EnemyType::Zombie);
    // The blow itself sends the head off as a projectile. The weapon stays, unlike with a zombie
    // whose head is popped.
    EXPECT_EQ(world.rt().count<Projectile>(), 1);
    EXPECT_NE(bomber->weapon, eng::kNoone);
    // The head has already flown, so there is none left to pop and no second projectile appears.
    EXPECT_EQ(EnemyPopHead(*bomber, 90, 14), 0);
    EXPECT_EQ(world.rt().count<Projectile>(), 1);
    EnemyExplode(*bomber);
    EXPECT_EQ(bomber->dead, 1);
}

TEST_F(EnemyKindsTest, AShroomieBurstsWithoutCountingAKill) {
    Enemy* shroomie = spawnSetUp("enemyShroomie");
    const double kills = StatRun("enemiesKilled").number();
    EnemyExplode(*shroomie, hero());
    // The shroomie is removed within the call, whereas an exploded bomber stays as a dead body and
    // counts as a kill.
    EXPECT_FALSE(world.rt().exists(shroomie->id));
    EXPECT_DOUBLE_EQ(StatRun("enemiesKilled").number(), kills);
    const SpellBlast* ring = world.rt().first<SpellBlast>();
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->blend, static_cast<eng::Color>(kPoisonColour));
    EXPECT_DOUBLE_EQ(ring->x, hero()->x);  // where the one that set it off stands
}

// A zombie holds its hand in its own drawing: the hand shows once, right after the body's last part, in the
// body's layer wherever the weapon's own layer is; a ninja's sword draws itself.
TEST_F(EnemyKindsTest, AZombieDrawsItsHandWithItsBodyAndANinjaItsSwordItself) {
    Enemy* zombie = spawnSetUp("enemyZombie", 3);
    Enemy* ninja = spawnSetUp("enemyNinja", 3.5);
    // Long enough for the zombie to rise, which takes about 60 frames, and for the ninja to drop
    // into view.
    world.step(70);
    Weapon* hand = weaponOf(*zombie);
    Weapon* sword = weaponOf(*ninja);
    ASSERT_TRUE(hand && sword && zombie->inView && ninja->inView);
    hand->depth = zombie->depth + 5;  // behind the body: its own turn would come first
    auto& recorder = dynamic_cast<eng::HeadlessRenderer&>(world.rt().renderer());
    recorder.clearCalls();
    recorder.setRecording(true);
    world.step(1);
    recorder.setRecording(false);
    const std::vector<eng::DrawCall>& calls = recorder.calls();
    // Matches sprite and position together, so the same sprite drawn elsewhere by something else
    // isn't counted. The indexes keep the drawing order for the check that follows.
    auto drawsOf = [&](const Weapon& w) {
        std::vector<std::size_t> at;
        for (std::size_t i = 0; i < calls.size(); ++i) {
            if (calls[i].sprite == w.sprite && RealEqual(calls[i].x, w.x) && RealEqual(calls[i].y, w.y))
                at.push_back(i);
        }
        return at;
    };
    const std::vector<std::size_t> handDraws = drawsOf(*hand);
    ASSERT_EQ(handDraws.size(), 1u);
    // Index 0 has no call before it, and subtracting 1 from an unsigned 0 would wrap to a huge
    // index.
    ASSERT_GT(handDraws[0], 0u);
    EXPECT_EQ(calls[handDraws[0] - 1].sprite, zombie->snoutSprite);
    EXPECT_EQ(drawsOf(*sword).size(), 1u);
}

// The back system holds nothing else a standing fighter would add, so an emptied one shows the puffs.
TEST_F(EnemyKindsTest, AStandingHeavyKindPuffsDustEveryThirdFrame) {
    Enemy* hog = spawnSetUp("enemyHog");
    hog->ignoreStep = 1;
    world.step(30);
    ASSERT_EQ(hog->onGround, 1);
    // With dust off, three frames must add nothing. That proves the counts below come from the
    // puffs alone.
    hog->dust = 0;
    GameParticles().clear(psBack);
    world.step(3);
    EXPECT_EQ(GameParticles().count(psBack), 0);
    hog->dust = 1;
    int puffs = 0;
    // Six frames hold exactly two puffs wherever the three-frame cycle stands at the start: on
    // frames 1 and 4, 2 and 5, or 3 and 6.
    for (int frame = 0; frame < 6; ++frame) {
        const int before = GameParticles().count(psBack);
        world.step(1);
        if (GameParticles().count(psBack) > before) ++puffs;
    }
    EXPECT_EQ(puffs, 2);
}

}  // namespace
