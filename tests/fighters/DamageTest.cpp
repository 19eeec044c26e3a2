// Hits on characters: damage from the hero's weapon and buffs or an enemy's blow, criticals, the spread of
// a boss's blows, knockback by strike kind, invulnerability, and the death of an enemy with its pay.
#include <gtest/gtest.h>

#include "core/Camera.hpp"
#include "core/Stats.hpp"
#include "fighters/ChatBubble.hpp"
#include "fighters/Damage.hpp"
#include "fighters/Effects.hpp"
#include "fighters/Enemy.hpp"
#include "fighters/Inventory.hpp"
#include "fighters/Projectile.hpp"
#include "fighters/Weapon.hpp"
#include "world/RunFixture.hpp"
#include "world/Spawner.hpp"

namespace {

// A survival run cleared of its own enemies, with a hero whose blade deals exactly 10. Tests call
// the hit functions directly, mostly without stepping the world, so cooldowns set by one hit stay
// in force until a test resets them.
class DamageTest : public SurvivalRun {
  protected:
    void SetUp() override {
        SurvivalRun::SetUp();
        // With this alarm off and the present enemies destroyed, a test works with the enemies it
        // adds itself.
        control()->alarm[2] = -1;
        for (Enemy& e : world.rt().each<Enemy>())
            e.destroy();
        sword.itemProperties[0] = 10;
        // The weapon refers to the fixture's own item instead of a catalogue one, so the expected
        // numbers do not depend on the game's data.
        heroWeapon()->data = &sword;
        // The base chance would turn some hits into criticals at random and spoil the exact
        // numbers.
        setHeroBuff("criticalChance", 0);
    }
    Weapon* heroWeapon() { return world.rt().find<Weapon>(hero()->weapon); }
    // Writes straight into the hero's buff table, with no item or rune behind the value.
    void setHeroBuff(const char* id, double value) { HeroGearOf(*hero())->buffs[id] = value; }
    Enemy* enemyAt(double spot, const char* id = "enemyZombie") {
        Enemy* e = SpawnEnemy(*control()->current, spot, id);
        // Health and damage go back to the kind's base values, and the body is put on its floor
        // line. The enemy can then be hit at once, without the frames it would need to arrive and
        // land.
        e->hp = e->hpBase;
        e->dmg = e->dmgBase;
        e->basey = e->ground - e->heightFix;
        e->onGround = 1;
        e->static_ = 0;  // risen already, so a hit does not first lift it out of the ground
        return e;
    }
    Item sword;
};

TEST_F(DamageTest, AHeroBladeOfTenTakesTenAndTheVictimRecovers) {
    Enemy* e = enemyAt(4);
    e->hp = 25;
    // An arbitrary mark that must come back in lastHit, which shows that the victim remembers the
    // swing that struck it.
    heroWeapon()->strikeID = 777;
    const double dealt = StatRun("dmgDealt").number();
    EXPECT_EQ(CharGetsHitByWeapon(hero()->id, e->id), 1);
    EXPECT_DOUBLE_EQ(e->hp, 15);
    EXPECT_EQ(e->god, 10);
    // The victim cannot be hurt again for 10 frames and cannot land a blow of its own for 20.
    EXPECT_EQ(e->dmgCooldown, 20);
    EXPECT_EQ(e->lock, e->lockOnHit);
    EXPECT_DOUBLE_EQ(e->lastHit, 777);
    EXPECT_EQ(e->kb, 1);
    EXPECT_EQ(e->pin, 2);
    EXPECT_EQ(hero()->state, CharacterState::Fight);
    // Run totals are compared as differences here and below, since a run need not start them at
    // zero.
    EXPECT_DOUBLE_EQ(StatRun("dmgDealt").number() - dealt, 10);
}

TEST_F(DamageTest, BuffsAndCriticalsScaleTheHeroDamage) {
    struct Case {
        double crit, damageBuff, bonus, hpLost;
    };
    // Each of the first three rows changes one thing: a critical makes 10 into 15, a damage buff
    // of 50 adds half, and a bonus of 2 adds 2. In the last row 10 * 1.5 * 1.5 + 5 would be 27.5;
    // the 30 shows that the bonus is itself raised by a multiplier.
    for (const Case& c : {Case{100, 0, 0, 15}, Case{0, 50, 0, 15}, Case{0, 0, 2, 12}, Case{100, 50, 5, 30}}) {
        setHeroBuff("criticalChance", c.crit);
        setHeroBuff("damage", c.damageBuff);
        setHeroBuff("dmgBonus", c.bonus);
        Enemy* e = enemyAt(4);
        e->hp = 100;
        CharGetsHitByWeapon(hero()->id, e->id);
        EXPECT_DOUBLE_EQ(100 - e->hp, c.hpLost) << c.crit << " " << c.damageBuff << " " << c.bonus;
    }
}

TEST_F(DamageTest, WithTheBaseChanceFewHitsAreCritical) {
    setHeroBuff("criticalChance", 5);
    int criticals = 0;
    constexpr int kHits = 2020;
    for (int i = 0; i < kHits; ++i) {
        Enemy* e = enemyAt(4);
        e->hp = 100;
        CharGetsHitByWeapon(hero()->id, e->id);
        // An ordinary hit leaves 90 and a critical 85, so 89 tells the two apart.
        criticals += e->hp < 89 ? 1 : 0;
        e->destroy();
    }
    // 5 of 101 draws: about 100 of 2020.
    EXPECT_GT(criticals, 60);
    // The limits lie about four standard deviations, of nearly 10 hits each, from the expected
    // 100, so chance alone will hardly ever fail the test.
    EXPECT_LT(criticals, 140);
}

TEST_F(DamageTest, InvulnerableOrCoolingDownRefusesEverything) {
    Enemy* e = enemyAt(4);
    e->hp = 25;
    // Protection is checked on the victim, while the cooldown further down is checked on the
    // attacker. Either one makes the call return 0 before health or camera shake changes.
    e->god = 3;
    Camera* camera = Singleton<Camera>();
    camera->shake = 0;
    EXPECT_EQ(CharGetsHitByWeapon(hero()->id, e->id), 0);
    EXPECT_DOUBLE_EQ(e->hp, 25);
    EXPECT_DOUBLE_EQ(camera->shake, 0);
    e->god = 0;
    hero()->dmgCooldown = 1;
    EXPECT_EQ(CharGetsHitByWeapon(hero()->id, e->id), 0);
    EXPECT_DOUBLE_EQ(e->hp, 25);
}

TEST_F(DamageTest, EnemyBlowsOnTheHeroExactOrSpreadWithinNinetyToOneTwentyPercent) {
    Enemy* e = enemyAt(4);
    e->dmg = 10;
    for (int scale : {0, 1}) {
        e->scaleDmg = scale;
        for (int i = 0; i < 50; ++i) {
            // The hero's health is kept in the run's stats, not on the character. It is refilled
            // for every blow, and both protections are lifted because no frames pass in which they
            // could run out.
            StatRunSet("hp", 100);
            hero()->god = 0;
            e->dmgCooldown = 0;
            CharGetsHitByWeapon(e->id, hero()->id);
            const double lost = 100 - StatRun("hp").number();
            if (scale) {
                EXPECT_GT(lost, 9);
                EXPECT_LT(lost, 12);
            } else {
                EXPECT_DOUBLE_EQ(lost, 10);
            }
        }
    }
    // The hero is protected for 25 frames after a blow, against 10 for an enemy.
    EXPECT_EQ(hero()->god, 25);
    // The zombie kind goes idle for 45 frames after landing a blow.
    EXPECT_EQ(e->state, CharacterState::Idle);
    EXPECT_EQ(e->delay, 45);
}

// A fighter fights on through blows, taken or landed, and in a rage strikes straight back; the zombie
// kinds are sent idle either way. The kinds are set up, since the set-up gives the fighting type.
TEST_F(DamageTest, FightersFightOnThroughBlowsWhereZombiesStop) {
    struct Case {
        const char* id;
        bool fightsOn;
    };
    for (const Case& c :
         {Case{"enemyNinja", true}, Case{"enemySkeletonSmallr", true}, Case{"enemyZombie", false}}) {
        Enemy* e = enemyAt(4, c.id);
        e->onAlarm(0);
        e->static_ = 0;
        // Enough health to outlive the hero's blow, since the same enemy has to strike back
        // afterwards.
        e->hp = 1000;
        e->canBeInterrupted = 1;
        e->rage = 150;
        e->state = CharacterState::Move;
        ASSERT_EQ(CharGetsHitByWeapon(hero()->id, e->id), 1) << c.id;
        EXPECT_EQ(e->fightState == FightState::Strike, c.fightsOn) << c.id;
        EXPECT_EQ(e->delay, c.fightsOn ? 0 : 10) << c.id;

        StatRunSet("hp", 100);
        hero()->god = 0;
        // The hit just taken started the enemy's own damage cooldown, which would make the blow
        // below return 0.
        e->dmgCooldown = 0;
        ASSERT_EQ(CharGetsHitByWeapon(e->id, hero()->id), 1) << c.id;
        EXPECT_EQ(e->state, c.fightsOn ? CharacterState::Fight : CharacterState::Idle) << c.id;
        e->destroy();
    }
}

TEST_F(DamageTest, KnockbackByStrikeKind) {
    struct Case {
        StrikeType strike;
        int adir;
        double heroWeight;  // the upward swing throws by the striker's own weight, never above 1.5
        double vertical, horizontal;
        int kbvDir;
    };
    // For the upward default swing the vertical factor is 2.5 times the striker's weight, with the
    // weight capped at 1.5: 2.5 * 1.2 = 3, while a weight of 3 gives 2.5 * 1.5 = 3.75.
    const Case cases[] = {
        {StrikeType::Default, -1, 1, 1, 1.5, 0},    {StrikeType::Default, 1, 1, 2.5, 1.5, -1},
        {StrikeType::Default, 1, 1.2, 3, 1.5, -1},  {StrikeType::Default, 1, 3, 3.75, 1.5, -1},
        {StrikeType::Uppercut, -1, 1, 3.8, 1.3, 0}, {StrikeType::BackflipUppercut, 1, 1, 4.8, 1.6, -1},
        {StrikeType::DownSlam, -1, 1, 2.6, 1.9, 0}};
    for (const Case& c : cases) {
        heroWeapon()->strikeType = c.strike;
        heroWeapon()->adir = c.adir;
        hero()->weight = c.heroWeight;
        // Puts the striker to the left of the victim, so the push goes right and hSpeed and dir
        // come out positive.
        hero()->x = 0;
        Enemy* e = enemyAt(4);
        e->hp = 100;
        CharGetsHitByWeapon(hero()->id, e->id);
        // Others get up to 2 more upward and up to 2 more of the 2.2 sideways, both at random.
        EXPECT_LE(e->vSpeed, -2 * c.vertical) << static_cast<int>(c.strike);
        // The random part is added to the upward throw as it is, but sideways it is multiplied by
        // the factor. An uppercut therefore gives a vSpeed between -9.6 and -7.6 and an hSpeed
        // between 2.86 and 5.46.
        EXPECT_GT(e->vSpeed, -2 * c.vertical - 2) << static_cast<int>(c.strike);
        EXPECT_GE(e->hSpeed, 2.2 * c.horizontal) << static_cast<int>(c.strike);
        EXPECT_LT(e->hSpeed, 4.2 * c.horizontal) << static_cast<int>(c.strike);
        EXPECT_EQ(e->kbvDir, c.kbvDir) << static_cast<int>(c.strike);
        EXPECT_EQ(e->dir, 1) << static_cast<int>(c.strike);
    }
}

TEST_F(DamageTest, AHitWithoutAttackerPushesAgainstTheFacing) {
    Enemy* e = enemyAt(4);
    e->hp = 10;
    e->bdir = 1;
    // With no attacker there is no side to be pushed away from, so the victim goes backward from
    // where it faces. A missing victim, in contrast, makes the call return 0.
    EXPECT_EQ(CharGetsHitByWeapon(eng::kNoone, e->id), 1);
    EXPECT_EQ(e->dir, -1);
    EXPECT_EQ(CharGetsHitByWeapon(hero()->id, eng::kNoone), 0);
}

TEST_F(DamageTest, AKillOnFloorSevenPaysValuePlusOneAndCountsTheKill) {
    setHeroBuff("criticalChance", 0);
    Enemy* e = enemyAt(4, "enemyNinja");
    e->level = 7;
    e->hp = 5;
    const double xp = StatRun("propxp").number();
    const double kills = StatRun("enemiesKilled").number();
    const double ninjas = StatRun("enemyNinja").number();
    const double melee = StatRun("meleeKills").number();
    CharGetsHitByWeapon(hero()->id, e->id);
    EXPECT_EQ(e->dead, 1);
    EXPECT_DOUBLE_EQ(StatRun("propxp").number() - xp, 2);
    EXPECT_DOUBLE_EQ(StatRun("enemiesKilled").number() - kills, 1);
    EXPECT_DOUBLE_EQ(StatRun("enemyNinja").number() - ninjas, 1);
    EXPECT_DOUBLE_EQ(StatRun("meleeKills").number() - melee, 1);
    // An enemy that is already dead is refused, so a second call for the same kill cannot count or
    // pay it twice.
    EXPECT_EQ(EnemyDestroy(*e, hero()->id, 1), 0);
    EXPECT_DOUBLE_EQ(StatRun("enemiesKilled").number() - kills, 1);
}

TEST_F(DamageTest, TheFirstHeroIsCreditedAndAnExplosionPaysNoExperience) {
    Enemy* e = enemyAt(4);
    Enemy* other = enemyAt(5);
    const double xp = StatRun("propxp").number();
    e->hp = 1;
    e->scaleDmg = 0;
    // The killer is another enemy, yet the experience is still paid to the hero.
    CharGetsHitByWeapon(other->id, e->id);
    EXPECT_EQ(e->dead, 1);
    EXPECT_DOUBLE_EQ(StatRun("propxp").number() - xp, 1);
    Enemy* blown = enemyAt(6);
    const double kills = StatRun("enemiesKilled").number();
    // Without a killer the death is counted but the experience stays where it was, so the
    // difference below is still 1.
    EnemyDestroy(*blown, eng::kNoone, 1);
    EXPECT_DOUBLE_EQ(StatRun("propxp").number() - xp, 1);
    EXPECT_DOUBLE_EQ(StatRun("enemiesKilled").number() - kills, 1);
}

TEST_F(DamageTest, BossAndPlaneKills) {
    Enemy* boss = enemyAt(4, "bossStomper");
    const double bossKills = StatRun("bossKills").number();
    EnemyDestroy(*boss, hero()->id, 1);
    EXPECT_DOUBLE_EQ(StatRun("bossKills").number() - bossKills, 1);
    Enemy* plane = enemyAt(5);
    // A vehicle does not die in this call: it can no longer be hit, but it is not marked dead and
    // adds nothing to the kills.
    plane->isVehicle = 1;
    const double kills = StatRun("enemiesKilled").number();
    EnemyDestroy(*plane, hero()->id, 1);
    EXPECT_EQ(plane->dead, 0);
    EXPECT_EQ(plane->hitable, 0);
    EXPECT_DOUBLE_EQ(StatRun("enemiesKilled").number(), kills);
}

TEST_F(DamageTest, AVictimRemovedByItsOwnDeathLeavesTheHitSafe) {
    Enemy* e = enemyAt(4, "enemyShroomie");
    // This kind is removed within the hit itself, so the id is kept and the pointer is not used
    // after the call.
    const eng::InstanceId id = e->id;
    e->hp = 1;
    EXPECT_EQ(CharGetsHitByWeapon(hero()->id, id), 1);
    EXPECT_FALSE(world.rt().exists(id));
    const Projectile* spore = world.rt().first<Projectile>();
    ASSERT_NE(spore, nullptr);
    EXPECT_EQ(spore->ID, "projectileShroom");
    // The spore left behind belongs to the killer, not to the enemy that has just gone.
    EXPECT_EQ(spore->owner, hero()->id);
    world.step(2);
}

TEST_F(DamageTest, ADyingEnemyStopsTalking) {
    Enemy* e = enemyAt(4);
    ChatBubble* bubble = Chat(*e, "Braaains", -1, 0);
    ASSERT_NE(bubble, nullptr);
    EnemyDestroy(*e, hero()->id, 1);
    // The bubble is told to hide within the same call and still exists, so it can be read without
    // a step.
    EXPECT_EQ(bubble->hide, 1);
}

TEST_F(DamageTest, EffectDamageNeverTakesTheHerosLastHitPoint) {
    StatRunSet("hp", 5);
    CharGetsEffectDamage(*hero(), 20, 43588);
    // A loss of 20 from 5 stops at 1. The enemy below has no such floor: 3 - 3 leaves nothing, and
    // its death counts as a spell kill.
    EXPECT_DOUBLE_EQ(StatRun("hp").number(), 1);
    EXPECT_EQ(hero()->dead, 0);
    Enemy* e = enemyAt(4);
    e->hp = 3;
    const double spells = StatRun("spellKills").number();
    CharGetsEffectDamage(*e, 3, 43588);
    EXPECT_EQ(e->dead, 1);
    EXPECT_DOUBLE_EQ(StatRun("spellKills").number() - spells, 1);
}

TEST_F(DamageTest, ADeadHeroEndsTheRun) {
    Enemy* e = enemyAt(4);
    e->scaleDmg = 0;
    e->dmg = 1000;
    CharGetsHitByWeapon(e->id, hero()->id);
    // A blow, unlike effect damage, can take the last point. The run's end is checked a few frames
    // later.
    world.step(5);
    EXPECT_EQ(Singleton<Game>()->state, GameStateId::Over);
    EXPECT_EQ(hero()->dead, 1);
}

}  // namespace
