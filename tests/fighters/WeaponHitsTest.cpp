/*
 * Puts a real hero with an equipped sword into a test world and checks which of its strikes land
 * and what each does to the thing struck. The fixture steps the world until the weapon has set
 * itself up; the tests then place oversized targets in the path of the swing. Two tests start a
 * strike and let world steps find the overlaps, while the projectile test puts the weapon in
 * mid-strike by hand and calls its collision handler directly. Strike and victim are tied together
 * by the weapon's strikeID, which a struck character keeps as lastHit.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Audio.hpp"
#include "fighters/BossPart.hpp"
#include "fighters/Character.hpp"
#include "fighters/Inventory.hpp"
#include "fighters/Player.hpp"
#include "fighters/Projectile.hpp"
#include "fighters/Weapon.hpp"
#include "items/Items.hpp"
#include "support/TestWorld.hpp"

namespace {

// An enemy that stays put and is never invulnerable, so only the one-hit-per-strike rule can refuse a hit.
class Dummy : public eng::Object<Dummy, Character> {
  public:
    // The base runs first so that these values stand whatever it set. The huge hp keeps the dummy
    // alive, so every hit can show as a fall in hp.
    void onCreate() override {
        Character::onCreate();
        isEnemy = 1;
        hp = 1e6;
        canBeKnocked = 0;
        static_ = 1;
    }
    // Clearing god after the base step wipes any protection left from an earlier hit before the
    // rest of the frame runs.
    void onBeginStep() override {
        Character::onBeginStep();
        god = 0;
    }
};

class WeaponHitsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        world.step(40);
        hero = world.rt().create<Player>(400, 310);
        hero->ground = 368;
        ItemEquip(*hero, ItemGetById("weaponSwordx"));
        world.step(20);
        weapon = world.rt().find<Weapon>(hero->weapon);
        // A fatal failure here keeps the test body from running, so the tests may use weapon
        // without checking it.
        ASSERT_NE(weapon, nullptr);
        ASSERT_EQ(weapon->setup, 1);
    }
    // A wide box on the hero's right that every swing of move 0 passes through.
    template <class T>
    T* wideBox(double dx) {
        T* t = world.rt().create<T>(hero->x + dx, hero->y);
        t->sprite = world.rt().sprites().find("sprite_char");
        t->xscale = t->yscale = 4;
        return t;
    }
    // Frames in which the victim's hit points fell while the strike ran its course.
    int hitsDuringStrike(Character& victim, int frames = 40) {
        // The baseline moves every frame, so one loss counts once: hp of 100, 90, 90 gives 1,
        // where comparing with the starting value would give 2. Two hits within one frame would
        // also count as 1.
        int hits = 0;
        double hp = victim.hp;
        for (int f = 0; f < frames; ++f) {
            world.step();
            if (victim.hp < hp) ++hits;
            hp = victim.hp;
        }
        return hits;
    }

    TestWorld world;
    Player* hero = nullptr;
    Weapon* weapon = nullptr;
};

TEST_F(WeaponHitsTest, OneHitPerStrikeWhileTheOverlapLasts) {
    Dummy* d = wideBox<Dummy>(70);
    d->ground = hero->ground;
    for (int strike = 0; strike < 3; ++strike) {
        WeaponDoStrike(*hero, StrikeRow::Downswing);
        EXPECT_EQ(hitsDuringStrike(*d), 1) << "strike " << strike << ": the next strike is a new hit";
        EXPECT_DOUBLE_EQ(d->lastHit, weapon->strikeID);
    }
}

TEST_F(WeaponHitsTest, ABossStruckOnTwoPartsTakesOneHit) {
    Character* brain = world.rt().create<Character>(900, 100);
    BossPart* a = wideBox<BossPart>(70);
    BossPart* b = wideBox<BossPart>(80);
    a->owner = b->owner = brain->id;
    WeaponDoStrike(*hero, StrikeRow::Downswing);
    world.step(30);
    EXPECT_DOUBLE_EQ(brain->lastHit, weapon->strikeID);
    // Either part may be reached first, so the test counts the parts marked with this strike
    // instead of naming one.
    const int partsHit = (a->lastHit == weapon->strikeID) + (b->lastHit == weapon->strikeID);
    EXPECT_EQ(partsHit, 1);
}

TEST_F(WeaponHitsTest, MeleeStrikeKnocksBackOrSmashesProjectiles) {
    struct Case {
        const char* name;
        int destroyOnHit;
        const char* kind;
        double speedGain;
        double fixedDamage;
        int loose = 1;  // 0: still the shot of the one who fired it
    };
    const Case cases[] = {
        {"bounces", 0, "projectileBone", 2, 0},
        {"rocket flies faster", 0, "projectileRocket", 6, 10},
        {"smashed", 1, "projectileBone", 0, 0},
        {"a hedgehog flies back faster", 0, "projectileHedgehog", 6, 10, 0},
    };
    for (const Case& k : cases) {
        Character* shooter = world.rt().create<Character>(900, 310);
        Projectile* p = wideBox<Projectile>(70);
        // The id is copied while the projectile is alive, because a smashed one has to be looked
        // up by id and not through p.
        const eng::InstanceId shot = p->id;
        p->ID = k.kind;
        p->owner = shooter->id;
        p->stray = k.loose;
        p->ignoreAll = 0;
        p->destroyOnHit = k.destroyOnHit;
        // It flies left at speed 1, towards the hero. A batted bone must leave at 1 + 2 = 3 and a
        // rocket at 1 + 6 = 7.
        p->setMotion(180, 1);
        weapon->state = WeaponState::Strike;
        weapon->attack = 0;
        weapon->adir = -1;
        eng::Audio& mixer = world.rt().audio();
        // Both sounds are stopped first, so that one still playing from the previous case cannot
        // satisfy the checks below.
        mixer.stopSound(mixer.findSound("snd_hit"));
        mixer.stopSound(mixer.findSound("snd_block"));
        weapon->onCollision(*p);
        // A smashed shot sounds the punch; a batted one the punch and the block.
        EXPECT_TRUE(mixer.isSoundPlaying(mixer.findSound("snd_hit"))) << k.name;
        EXPECT_EQ(mixer.isSoundPlaying(mixer.findSound("snd_block")), !k.destroyOnHit) << k.name;
        if (k.destroyOnHit) {
            EXPECT_FALSE(world.rt().exists(shot)) << k.name;
            continue;
        }
        EXPECT_EQ(p->bouncedOffWpn, 1) << k.name;
        EXPECT_EQ(p->owner, hero->id) << k.name;
        EXPECT_NEAR(p->direction(), 15, 1e-6) << k.name << ": a downward swing sends it low";
        EXPECT_NEAR(p->speed(), 1 + k.speedGain, 1e-6) << k.name;
        EXPECT_DOUBLE_EQ(p->fixedDamage, k.fixedDamage) << k.name;
        EXPECT_EQ(p->ignoreAll, 20) << k.name;
        const double direction = p->direction();
        // The same shot touches the weapon again in the same strike; a second knock would show as
        // a changed direction.
        weapon->onCollision(*p);
        EXPECT_DOUBLE_EQ(p->direction(), direction) << k.name << ": knocked back once";
        p->destroy();
    }
}

}  // namespace
