// Shots in flight: each kind's path, the ground bounce, homing with and without a target, the unlimited
// range, one hit per shot, and the beam that ends its scan at the first body it strikes.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <string_view>

#include "core/MathHelpers.hpp"
#include "core/Particles.hpp"
#include "fighters/Coin.hpp"
#include "fighters/Damage.hpp"
#include "fighters/Effects.hpp"
#include "fighters/Enemy.hpp"
#include "fighters/Projectile.hpp"
#include "fighters/Zombies.hpp"
#include "world/RunFixture.hpp"
#include "world/Spawner.hpp"

namespace {

constexpr double kRad = std::numbers::pi / 180;

// Aims a shot at a fixed drawn angle, whatever the hero's weapon does meanwhile.
class Aim : public eng::Object<Aim> {};

class ProjectileTest : public SurvivalRun {
  protected:
    void SetUp() override {
        SurvivalRun::SetUp();
        control()->alarm[2] = -1;
        clearEnemies();
        hero()->bdir = 1;
        aim = world.rt().create<Aim>(0, 0);
        aim->visible = false;
    }
    void clearEnemies() {
        for (Enemy& e : world.rt().each<Enemy>())
            e.destroy();
    }
    Projectile* fire(const char* kind, double x, double y, double range = 512) {
        return SpawnProjectile(kind, hero()->id, x, y, range, aim);
    }
    Enemy* enemyAt(double spot, const char* id = "enemyZombie") {
        Enemy* e = SpawnEnemy(*control()->current, spot, id);
        e->hp = 1000;
        e->basey = e->ground - e->heightFix;
        e->onGround = 1;
        e->hitable = 1;
        e->ghost = e->god = 0;
        return e;
    }
    bool alive(eng::InstanceId id) { return world.rt().find<Projectile>(id) != nullptr; }
    int beamSparks() {
        int n = 0;
        for (const eng::Particle& p : GameParticles().particles(ps))
            n += p.type == pBrizoBeam ? 1 : 0;
        return n;
    }
    double heroGround() { return hero()->ground; }

    Aim* aim = nullptr;
};

double angleGap(double a, double b) {
    return std::remainder(a - b, 360.0);
}

TEST_F(ProjectileTest, EachKindFliesItsOwnPath) {
    struct Case {
        const char* kind;
        int frames;
        double dx, dy;  // from the start after `frames` frames
    };
    const double bone = 12 * std::cos(55 * kRad), boneUp = 12 * std::sin(55 * kRad);
    const Case cases[] = {
        {"projectileBullet", 10, 160, 0},
        {"projectileIceShard", 10, 140, 0},
        {"projectileRocket", 10, 100, 0},  // a hero's rocket flies at 10
        {"projectileToast", 5, 70, 0.1 * 15},
        // Gravity is added before each move: 0.2 (1 + 2 + ... + 10) pixels of fall after ten frames.
        {"projectileBone", 10, 10 * bone, -10 * boneUp + 0.2 * 55},
    };
    for (const Case& c : cases) {
        const double x = hero()->x + 40, y = heroGround() - 200;
        Projectile* p = fire(c.kind, x, y);
        const eng::InstanceId id = p->id;
        world.step(c.frames);
        p = world.rt().find<Projectile>(id);
        ASSERT_NE(p, nullptr) << c.kind;
        EXPECT_NEAR(p->x - x, c.dx, 1e-6) << c.kind;
        EXPECT_NEAR(p->y - y, c.dy, 1e-6) << c.kind;
        EXPECT_TRUE(p->visible) << c.kind;
        p->destroy();
    }
}

TEST_F(ProjectileTest, TheHandsStrikeLeavesAheadOfTheBodyAndEndsAfterItsReach) {
    const double hx = hero()->x, hy = hero()->y;
    Projectile* p = fire("projectileStrike", hx - 500, hy - 500, 64);
    const eng::InstanceId id = p->id;
    EXPECT_DOUBLE_EQ(p->x, hx + 64);
    EXPECT_DOUBLE_EQ(p->y, hy);
    world.step(2);
    ASSERT_TRUE(alive(id));
    EXPECT_NEAR(p->x, hx + 64 + 48, 1e-6);
    EXPECT_FALSE(p->visible);
    world.step(1);
    EXPECT_FALSE(alive(id));
}

TEST_F(ProjectileTest, TheHedgehogBallRollsLevelAboveItsGround) {
    Projectile* p = fire("projectileHedgehog", hero()->x, 0, 368);
    const eng::InstanceId id = p->id;
    const double x = p->x;
    world.step(10);
    ASSERT_TRUE(alive(id));
    EXPECT_NEAR(p->x - x, 110, 1e-6);
    EXPECT_DOUBLE_EQ(p->y, heroGround() - 32);
}

TEST_F(ProjectileTest, ABulletEndsWhenItsRangeRunsOutButANegativeRangeNeverDoes) {
    Projectile* limited = fire("projectileBullet", hero()->x, heroGround() - 200, 64);
    Projectile* unlimited = fire("projectileBullet", hero()->x, heroGround() - 150, -1);
    const eng::InstanceId a = limited->id, b = unlimited->id;
    world.step(1);
    EXPECT_TRUE(alive(a));
    EXPECT_TRUE(alive(b));
    world.step(3);
    EXPECT_FALSE(alive(a));
    ASSERT_TRUE(alive(b));
    EXPECT_DOUBLE_EQ(unlimited->range, -1);
}

TEST_F(ProjectileTest, AShotBouncesOffTheGroundWhileItHasBouncesAndLandsForGoodAfter) {
    struct Case {
        const char* kind;
        bool survives;
    };
    for (const Case c : {Case{"projectileGrenade", true}, Case{"projectileIceShard", false}}) {
        const double line = heroGround() - 16;
        Projectile* p = fire(c.kind, hero()->x + 40, line - 4);
        const eng::InstanceId id = p->id;
        const int bounces = p->bounces;
        p->setMotion(270, 10);
        world.step(2);
        ASSERT_EQ(alive(id), c.survives) << c.kind;
        if (!c.survives) continue;
        EXPECT_EQ(p->bounces, bounces - 1);
        EXPECT_LT(p->vspeed(), 0);
        EXPECT_NEAR(p->speed(), (10 + 0.2 + 0.2) * 0.8, 1e-6);
        EXPECT_NEAR(p->y, line - p->speed(), 1e-6);
        p->destroy();
    }
}

// A shot steers for its target, and once the target is gone for the spot where it was last seen; only a
// shot that never had a target keeps its course.
TEST_F(ProjectileTest, AHomingShotTurnsTowardItsTargetOrWhereItWasLostAndWithoutOneFliesStraight) {
    enum class Target { None, Alive, Lost };
    struct Case {
        const char* kind;
        Target target;
        int homingFrom;  // the frame after which it starts to steer
        double speedAfter;
    };
    const Case cases[] = {
        {"projectileRocket", Target::Alive, 30, 11},
        {"projectileRocket", Target::None, 30, 11},
        {"projectileRocket", Target::Lost, 30, 11},
        {"projectileBee", Target::Alive, 15, 11},
        {"projectileBee", Target::Lost, 15, 11},
        {"projectileBee", Target::None, 15, 11},  // no enemy ahead to pick: it keeps its course
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind + std::string(c.target == Target::Lost ? " lost" : ""));
        clearEnemies();
        Projectile* p = fire(c.kind, hero()->x, heroGround() - 400, -1);
        const eng::InstanceId id = p->id;
        Enemy* target = c.target == Target::None ? nullptr : enemyAt(9);  // far ahead and below
        if (target) p->target = target->id;
        world.step(c.homingFrom + 2);
        if (c.target == Target::Lost) target->destroy();
        world.step(3);
        p = world.rt().find<Projectile>(id);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->homing, 1);
        EXPECT_NEAR(p->speed(), c.speedAfter, 1e-6);
        EXPECT_NEAR(angleGap(p->direction(), 0), c.target == Target::None ? 0 : -10, 1e-6);
        p->destroy();
    }
}

TEST_F(ProjectileTest, AHerosShotLandsOncePerStrikeAndLeavesOneFrameOfInvulnerability) {
    Enemy* e = enemyAt(5);
    world.step(1);
    Projectile* first = fire("projectileBullet", e->x, e->y);
    Projectile* second = fire("projectileBullet", e->x, e->y);
    const eng::InstanceId firstId = first->id;
    EXPECT_NE(first->strikeID, second->strikeID);
    EXPECT_EQ(ProjectileHitsCharacter(*first, *e), 1);
    EXPECT_DOUBLE_EQ(e->lastHit, first->strikeID);
    EXPECT_EQ(e->god, 1);
    EXPECT_FALSE(alive(firstId));
    EXPECT_EQ(ProjectileHitsCharacter(*second, *e), 0);
    e->god = 0;
    second->strikeID = first->strikeID;
    EXPECT_EQ(ProjectileHitsCharacter(*second, *e), 0);
}

bool hasEffect(const Character& ch, int kind) {
    if (!ch.effects) return false;
    for (const EffectRecord& r : *ch.effects) {
        if (r.effectKind == kind) return true;
    }
    return false;
}

// What a shot does to the body it strikes besides the damage: a shot with direct knockback shoves the
// body along its flight by twice its speed (scaled by its knockback factor); ice freezes, spit poisons.
TEST_F(ProjectileTest, AShotsHitShovesAndAfflictsByItsKind) {
    struct Case {
        const char* kind;
        double shove;
        int effect;         // 0: none
        const char* enemy;  // the spore is explosive: it would blow a plain zombie's head off as well
    };
    const Case cases[] = {{"projectileBullet", 32, 0, "enemyZombie"},
                          {"projectileIceShard", 0, 1, "enemyZombie"},
                          {"projectileSnakeSpit", 14 * 2 * 0.2, 4, "enemyZombie"},
                          {"projectileShroom", 0, 4, "enemyHog"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        clearEnemies();
        Enemy* e = enemyAt(5, c.enemy);
        world.step(70);  // set up and risen
        Projectile* p = fire(c.kind, e->x - 60, e->y);
        if (std::string_view(c.kind) == "projectileShroom") p->setMotion(0, 14);
        const double before = e->basex;
        ASSERT_EQ(CharGetsHitByWeapon(hero()->id, e->id, p->id), 1);
        // Besides the shove, the throw itself moves the body two frames' worth of its new speed.
        EXPECT_NEAR(e->basex - before - 2 * e->thSpeed, c.shove, 1e-6);
        for (int kind : {1, 4})
            EXPECT_EQ(hasEffect(*e, kind), kind == c.effect) << kind;
    }
}

// A shot throws the body it strikes by its shooter's weapon, as a blow would: the hero's gun swings upward
// to fire, so a hero's shot throws upward (the corpse would come to rest behind the floor).
TEST_F(ProjectileTest, AHerosShotThrowsByTheLastMovementOfItsGun) {
    Enemy* e = enemyAt(0);
    world.step(70);  // set up and risen
    e->hp = 1000;
    e->x = e->basex = hero()->x + 480;  // beyond the reach of the hero's blows, within its gun's
    const Weapon* gun = world.rt().find<Weapon>(hero()->weapon);
    ASSERT_NE(gun, nullptr);
    world.input().keyDown(eng::Key::Right);  // a held direction fires the gun
    for (int frame = 0; frame < 90 && e->hp >= 1000; ++frame)
        world.step();
    world.input().keyUp(eng::Key::Right);
    ASSERT_LT(e->hp, 1000) << "nothing landed";
    EXPECT_EQ(gun->strikeType, StrikeType::Ranged);
    EXPECT_FALSE(RealEqual(e->lastHit, gun->strikeID)) << "a shot landed, not a blow";
    EXPECT_EQ(gun->adir, 1);
    EXPECT_EQ(e->kbvDir, -1);
}

TEST_F(ProjectileTest, AShardOrASpitBurstsIntoATintedRingAhead) {
    struct Case {
        const char* kind;
        eng::Color tint;
    };
    for (const Case& c :
         {Case{"projectileIceShard", kIceColour}, Case{"projectileSnakeSpit", kPoisonColour}}) {
        SCOPED_TRACE(c.kind);
        for (SpellBlast& old : world.rt().each<SpellBlast>())
            old.destroy();
        Projectile* p = fire(c.kind, 400, 200);
        const double x = p->x, y = p->y, rad = p->direction() * kRad;
        p->destroy();
        const SpellBlast* ring = world.rt().first<SpellBlast>();
        ASSERT_NE(ring, nullptr);
        EXPECT_EQ(ring->blend, c.tint);
        EXPECT_NEAR(ring->x, x + 16 * std::cos(rad), 1e-6);
        EXPECT_NEAR(ring->y, y - 16 * std::sin(rad), 1e-6);
        world.step(1);
    }
}

// Firing sounds by kind: the beam hums, a thrown star whooshes, the hand's invisible strike is silent and
// everything else is a gunshot with a puff at the muzzle.
TEST_F(ProjectileTest, EachKindSoundsItsOwnShot) {
    struct Case {
        const char* kind;
        const char* sound;  // nullptr: none
        bool puff;
    };
    const Case cases[] = {{"projectileBeam", "snd_beam", false},
                          {"projectileShuriken", "snd_throw", false},
                          {"projectileStrike", nullptr, false},
                          {"projectileBullet", "snd_shot", true},
                          {"projectileRocket", "snd_shot", true}};
    eng::Audio& mixer = world.rt().audio();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        for (const char* sound : {"snd_beam", "snd_throw", "snd_shot"})
            mixer.stopSound(mixer.findSound(sound));
        GameParticles().clear(ps);
        fire(c.kind, 400, 200);
        for (const char* sound : {"snd_beam", "snd_throw", "snd_shot"})
            EXPECT_EQ(mixer.isSoundPlaying(mixer.findSound(sound)),
                      c.sound && std::string_view(c.sound) == sound)
                << sound;
        int puffs = 0;
        for (const eng::Particle& p : GameParticles().particles(ps))
            puffs += p.type == shotgunShot ? 1 : 0;
        EXPECT_EQ(puffs > 0, c.puff);
        for (Projectile& shot : world.rt().each<Projectile>())
            shot.destroy();
        world.step(1);
    }
}

TEST_F(ProjectileTest, AShootersShotsFlyStrayOnceItIsGone) {
    Enemy* e = enemyAt(5);
    Projectile* p = SpawnProjectile("projectileBone", e->id, e->x, e->y - 64, 9999, aim);
    ASSERT_EQ(p->stray, 0);
    e->destroy();
    EXPECT_EQ(p->stray, 1);
}

// A bullet throws out its casing: a coin that is not one, with the gun's casing picture, in front of the
// fighters, on the shooter's floor line.
TEST_F(ProjectileTest, ABulletThrowsOutACasingThatIsACoinOfTheOtherSort) {
    for (Coin& old : world.rt().each<Coin>())
        old.destroy();
    fire("projectileBullet", 400, 200);
    const Coin* casing = world.rt().first<Coin>();
    ASSERT_NE(casing, nullptr);
    EXPECT_EQ(world.rt().count<Coin>(), 1);
    EXPECT_EQ(casing->coin, 0);
    EXPECT_EQ(casing->sprite, world.rt().sprites().find("sprite_casing_small"));  // the hero's pistol
    EXPECT_EQ(casing->depth, -98);
    EXPECT_DOUBLE_EQ(casing->ground, heroGround());
}

TEST_F(ProjectileTest, AnExplosiveShotBlowsAPlainZombiesHeadOff) {
    auto* e = dynamic_cast<EnemyZombie*>(enemyAt(5));
    ASSERT_NE(e, nullptr);
    world.step(70);
    ASSERT_EQ(e->hasHead, 1);
    e->x = e->basex = hero()->x + 300;
    Projectile* rocket = fire("projectileRocket", e->x - 60, e->y);
    rocket->ignoreAll = 0;
    rocket->homingIn = 0;
    for (int f = 0; f < 20 && e->hasHead; ++f)
        world.step(1);
    EXPECT_EQ(e->hasHead, 0);
    EXPECT_FALSE(e->dead);
}

TEST_F(ProjectileTest, ABeamScansItsLineOnceAndStopsAtTheFirstBodyItStrikes) {
    Projectile* open = fire("projectileBeam", hero()->x, heroGround() - 100, 512);
    const eng::InstanceId openId = open->id;
    world.step(1);
    EXPECT_EQ(beamSparks(), 0);
    world.step(1);
    EXPECT_FALSE(alive(openId));
    EXPECT_EQ(beamSparks(), 9);  // points 0 to 464 px along a range of 512
    world.step(6);

    Enemy* near = enemyAt(5);
    Enemy* far = enemyAt(6);
    near->basex = hero()->x + 200;
    far->basex = hero()->x + 320;
    world.step(1);
    near->god = far->god = 0;
    const double hpNear = near->hp, hpFar = far->hp;
    // Held above the floor line, where a shot would land at once.
    Projectile* beam = fire("projectileBeam", near->x - 120, near->y - 20, 512);
    const eng::InstanceId beamId = beam->id;
    world.step(2);
    EXPECT_FALSE(alive(beamId));
    EXPECT_LT(near->hp, hpNear);
    EXPECT_DOUBLE_EQ(far->hp, hpFar);
    EXPECT_LT(beamSparks(), 9);
}

}  // namespace
