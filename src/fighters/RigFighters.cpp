#include "fighters/RigFighters.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <string_view>

#include "core/Boom.hpp"
#include "core/Config.hpp"
#include "core/MathHelpers.hpp"
#include "core/Misc.hpp"
#include "core/Named.hpp"
#include "core/Particles.hpp"
#include "core/Singletons.hpp"
#include "engine/Runtime.hpp"
#include "fighters/Effects.hpp"
#include "fighters/EnemyKinds.hpp"
#include "fighters/HeroLanding.hpp"
#include "fighters/Projectile.hpp"
#include "fighters/Rig.hpp"
#include "fighters/Weapon.hpp"
#include "fighters/Zombies.hpp"
#include "items/Items.hpp"

namespace {

// What a kind's weapon is: an item, an item never given (the weapon stays hidden), or no weapon at all.
enum class Arms { Item, Unarmed, None };

// The values EnemyRig's create handler and the common set-up give every kind.
constexpr double kRigValue = 5;
constexpr double kRigHeight = 116;
constexpr double kRigSize = 2;
constexpr double kRigRange = 640;
// How far toward its target a kind keeps its fight point; the hog keeps the fighters' default.
constexpr double kFightLead = 192;

// The rig's parts by sprite name; an empty name leaves the part off.
struct RigLook {
    std::string_view body, leg, eye, snout, ear, hat;
};

// The kind's weapon: its item (for `Arms::Item`), the combo set written into it, and its trail.
struct RigWeapon {
    Arms arms = Arms::Item;
    std::string_view item, comboSet;
    int meleeTrail = 1;
};

// One kind: its row, and the values its set-up writes, every one of them for every kind. A row leaves out
// what it shares with the small kinds, which close in quickly, swing as soon as they have charged a little,
// can be stopped mid-blow and knocked about while attacking; the heavy ones (the hog and the big skeleton)
// write their own.
struct RigKind {
    EnemyKind enemy;
    EnemyType fightsAs = EnemyType::None;  // the type its set-up gives it; None: the catalogue's
    double value = kRigValue;
    double count = 1;
    int attackType = kAttackAtReach;
    double windupDist, attackDist;
    double range = kRigRange;
    int ranged = 0;
    double rangeMin = 0;
    double attackRange = 512;
    double hSpeedMax = 3;
    double windupMoveSpd = 1.1;
    int strikeOnCharge = 0;
    double chargeToAttack = 20;
    int canRage = 0, canDodge = 0, canBeInterrupted = 1, kbDuringAttack = 1;
    double size = 1, scale = 1, weight = 1, heightFix = kRigHeight;
    int canBeFlipped = 1, dust = 0;
    double fightxoffset = kFightLead;
    int nearer = 0;  // drawn this many layers in front
    RigLook look;
    RigWeapon weapon;
    void (*gait)(EnemyRig&) = nullptr;  // a walk of its own
};

// The bone thrower ("Boner"): a skeleton in a hat that keeps its distance and throws bones.
constexpr RigKind kBoneThrower = {
    .enemy = {.id = "enemyBoneThrower",
              .name = "Boner",
              .type = "enemyFighter",
              .portrait = 11,
              .hp = 15,
              .dmg = 5,
              .arrival = {.nearest = 6, .farthest = 7, .side = ArrivalSide::AwayFromHero}},
    .value = 3,
    .windupDist = 1024,
    .attackDist = 896,
    .range = 1024,
    .ranged = 1,
    .rangeMin = 256,
    .hSpeedMax = 4,
    .windupMoveSpd = 1,
    .scale = 1.5,
    .weight = 1.5,
    .heightFix = 87,
    .look = {.body = "sprite_skeleton_body_thrower",
             .leg = "sprite_skeleton_leg_thin",
             .eye = "sprite_skeleton_eye",
             .hat = "sprite_thrower_hat"},
    .weapon = {.item = "weaponThrowingBone", .comboSet = kComboOverheadSwing},
};

// The shroomie: a mushroom that leaps at the hero and bursts into poison on touching it or dying.

// It bursts into a poison ring where `cause` stands and is gone at once: no kill, no drop.
void shroomieBursts(Character& self, const eng::Instance& cause) {
    SpellBlast* ring = self.rt().create<SpellBlast>(cause.x, cause.y);
    ring->blend = kPoisonColour;
    PartCircle(psFront, cause.x, cause.y, starParticle, 6);
    ParticlesCreate(psFront, self.x, self.y, pFadeUp, 5);
    MakeBoom(self.x, self.y, 1, 0);
    self.destroy();
}

// Touching the hero poisons it, and the shroomie bursts; one being knocked about does not.
void shroomieTouchesHero(Character& self, PlayerFighter& hero) {
    if (self.kb) return;
    HeroTakesBodyBlow(hero, self.dmg);
    EffectAdd(hero, kEffectPoison, 2, 1);
    EnemyExplode(self, &hero);
    KnockBackHard(hero, hero.x > self.x ? 1 : -1, -3, 1.5);
}

// A dying shroomie lets go a poison spore in the killer's name, thrown on along its own fall and a little
// upward, and bursts.
void shroomieDies(Character& self, eng::InstanceId killer) {
    const double motion = std::atan2(-self.vSpeed, self.hSpeed) * 180 / std::numbers::pi;
    const double speed = std::min(15.0, 1.2 * std::hypot(self.hSpeed, self.vSpeed));
    SpawnProjectileAtAngle("projectileShroom", killer, self.x, self.y, AngleCloser(motion, 90, 5), speed);
    EnemyExplode(self);
}

constexpr EnemyKindHooks kShroomieHooks = {
    .touchesHero = shroomieTouchesHero,
    .explodes = shroomieBursts,
    .dies = shroomieDies,
};

constexpr RigKind kShroomie = {
    .enemy = {.id = "enemyShroomie",
              .name = "Shroomie",
              .type = "enemyFighter",
              .portrait = 8,
              .hp = 3,
              .dmg = 3,
              .arrival = {.nearest = 6, .farthest = 7, .side = ArrivalSide::AwayFromHero},
              .hooks = &kShroomieHooks},
    .value = 2,
    .attackType = kAttackLeap,
    .windupDist = 668,
    .attackDist = 144,
    .hSpeedMax = 5,
    .weight = 0.8,
    .heightFix = 50,
    .nearer = 2,
    .look = {.body = "sprite_shroomie", .leg = "sprite_shroomie_leg", .eye = "sprite_shroomie_eye"},
    .weapon = {.arms = Arms::Unarmed},
};

// The woodie: a leafy log that leaps at the hero with a bee spear.
constexpr RigKind kWoodie = {
    .enemy = {.id = "enemyWoodie",
              .name = "Woodie",
              .type = "enemyFighter",
              .portrait = 7,
              .hp = 20,
              .dmg = 5,
              .arrival = {.nearest = 5, .farthest = 6}},
    .value = 2,
    .attackType = kAttackLeap,
    .windupDist = 668,
    .attackDist = 192,
    .hSpeedMax = 6,
    .weight = 1.5,
    .heightFix = 58,
    .look = {.body = "sprite_woodie",
             .leg = "sprite_woodie_leg",
             .eye = "sprite_woodie_eye",
             .hat = "sprite_woodie_leaves"},
    .weapon = {.item = "weaponBeeSpear", .comboSet = kComboOverheadSwing},
};

// The hedgehog ("Hedge"): hops and rolls into the hero as a spiny ball, and has no weapon to be stopped in.
constexpr RigKind kHedgehog = {
    .enemy = {.id = "enemyHedgehog",
              .name = "Hedge",
              .type = "enemyFighter",
              .portrait = 9,
              .hp = 12,
              .dmg = 5,
              .arrival = {.nearest = 5, .farthest = 6}},
    .value = 2,
    .attackType = kAttackRoll,
    .windupDist = 384,
    .attackDist = 340,
    .range = 9999,
    .attackRange = 368,
    .hSpeedMax = 4,
    .canBeInterrupted = 0,
    .weight = 0.9,
    .heightFix = 48,
    .nearer = 3,
    .look = {.body = "sprite_hedgehog",
             .leg = "sprite_hedgehog_leg",
             .eye = "sprite_zombie_bomber_eye",
             .snout = "sprite_hedgehog_snout"},
    .weapon = {.arms = Arms::None},
};

// The small skeleton ("Skeletonlet"): a quick melee fighter with a bone.
constexpr RigKind kSmallSkeleton = {
    .enemy = {.id = "enemySkeletonSmallr",
              .name = "Skeletonlet",
              .type = "enemyFighter",
              .portrait = 0,
              .hp = 20,
              .dmg = 5},
    .value = 3,
    .windupDist = 512,
    .attackDist = 232,
    .hSpeedMax = 4.5,
    .scale = 1.5,
    .heightFix = 84,
    .look = {.body = "sprite_skeleton_body_small",
             .leg = "sprite_skeleton_leg_thin",
             .eye = "sprite_skeleton_eye"},
    .weapon = {.item = "weaponBone", .comboSet = kComboOverheadSwing},
};

// The hog ("Hogster"): a helmeted boar with a bat, heavy, raging and dodging; it counts as three.

// Its heavy trot.
void hogGait(EnemyRig& self) {
    self.legMoveMod = 8;
    self.legRangeMax = 60;
    self.legStartAngle = 255;
    self.maxBodyLean = -10;
    self.accel = 0.3;
}

constexpr RigKind kHog = {
    .enemy = {.id = "enemyHog",
              .name = "Hogster",
              .type = "kamikaze",
              .portrait = 6,
              .hp = 50,
              .dmg = 10,
              .arrival = {.nearest = 6, .farthest = 7}},
    .fightsAs = EnemyType::Fighter,
    .count = 3,
    .windupDist = 456,
    .attackDist = 256,
    .hSpeedMax = 5,
    .windupMoveSpd = 0.5,
    .strikeOnCharge = 1,
    .chargeToAttack = 30,
    .canRage = 1,
    .canDodge = 1,
    .canBeInterrupted = 0,
    .kbDuringAttack = 0,
    .size = 1.5,
    .weight = 1.5,
    .heightFix = 80,
    .canBeFlipped = 0,
    .dust = 1,
    .fightxoffset = 92,
    .look = {.body = "sprite_hog",
             .leg = "sprite_hog_leg",
             .eye = "sprite_hog_eye",
             .snout = "sprite_hog_snout",
             .ear = "sprite_hog_ear",
             .hat = "sprite_hog_helmet"},
    .weapon = {.item = "weaponHogBat", .meleeTrail = 0},
    .gait = hogGait,
};

// The big skeleton ("Skelington"): a horned skeleton with a double axe, heavy and raging; it counts as
// three.
constexpr RigKind kBigSkeleton = {
    .enemy = {.id = "enemyRig",
              .name = "Skelington",
              .type = "enemyFighter",
              .portrait = 10,
              .hp = 50,
              .dmg = 12,
              .arrival = {.nearest = 6, .farthest = 7}},
    .count = 3,
    .windupDist = 512,
    .attackDist = 256,
    .windupMoveSpd = 0.5,
    .strikeOnCharge = 1,
    .chargeToAttack = 30,
    .canRage = 1,
    .canBeInterrupted = 0,
    .kbDuringAttack = 0,
    .size = kRigSize,
    .weight = 2,
    .canBeFlipped = 0,
    .dust = 1,
    .look = {.body = "sprite_skeleton_body",
             .leg = "sprite_skeleton_leg",
             .eye = "sprite_skeleton_eye",
             .hat = "sprite_skeleton_horns"},
    .weapon = {.item = "doubleBladeAxe"},
};

constexpr std::array<RigKind, 7> kKinds = {kBoneThrower,   kShroomie, kWoodie,     kHedgehog,
                                           kSmallSkeleton, kHog,      kBigSkeleton};

const RigKind* kindOf(std::string_view id) {
    for (const RigKind& kind : kKinds) {
        if (kind.enemy.id == id) return &kind;
    }
    return nullptr;
}

void tune(EnemyRig& self, const RigKind& k) {
    if (k.fightsAs != EnemyType::None) self.type = k.fightsAs;
    self.value = k.value;
    self.count = k.count;
    self.attackType = k.attackType;
    self.windupDist = k.windupDist;
    self.attackDist = k.attackDist;
    self.range = k.range;
    self.ranged = k.ranged;
    self.rangeMin = k.rangeMin;
    self.attackRange = k.attackRange;
    self.hSpeedMax = k.hSpeedMax;
    self.windupMoveSpd = k.windupMoveSpd;
    self.strikeOnCharge = k.strikeOnCharge;
    self.chargeToAttack = k.chargeToAttack;
    self.canRage = k.canRage;
    self.canDodge = k.canDodge;
    self.canBeInterrupted = k.canBeInterrupted;
    self.canBeKnocked = 1;
    self.kbDuringAttack = k.kbDuringAttack;
    self.size = k.size;
    self.scale = k.scale;
    self.weight = k.weight;
    self.heightFix = k.heightFix;
    self.canBeFlipped = k.canBeFlipped;
    self.dust = k.dust;
    self.fightxoffset = k.fightxoffset;
    self.depth -= k.nearer;
}

void dress(EnemyRig& self, const RigKind& k) {
    self.sprite = SpriteNamed(k.look.body);
    self.legSprite = SpriteNamed(k.look.leg);
    self.eyeSprite = SpriteNamed(k.look.eye);
    self.snoutSprite = SpriteNamed(k.look.snout);
    self.earSprite = SpriteNamed(k.look.ear);
    RigDressUp(self, SpriteNamed(k.look.hat), eng::kNoSprite, eng::kNoSprite, eng::kNoSprite);
}

void arm(EnemyRig& self, const RigWeapon& k) {
    Weapon* w = self.rt().find<Weapon>(self.weapon);
    if (!w) return;
    if (k.arms == Arms::None) {
        w->destroy();
        self.weapon = eng::kNoone;
        return;
    }
    if (k.arms == Arms::Unarmed) return;
    w->data = ItemGetById(k.item);
    w->comboSet = std::string(k.comboSet);
    w->swingSmoothing = 1;
    w->visible = false;
    w->meleeTrail = k.meleeTrail;
    w->depth -= 1;
    w->alarm[0] = 1;
}

void setUpKind(EnemyRig& self) {
    self.canBeInterrupted = 0;
    self.scaleDmg = 0;
    self.value = kRigValue;
    const std::string id = self.ID.text();
    const RigKind* k = kindOf(id);
    if (!k) {
        self.rt().debug().write("Unknown rig fighter kind: " + id);
        return;
    }
    tune(self, *k);
    dress(self, *k);
    arm(self, k->weapon);
    if (k->gait) k->gait(self);
}

int sign(double v) {
    return (v > 0) - (v < 0);
}

// Heavy kinds kick up dust while they run fast, turn or stand.
void kickDust(EnemyRig& self) {
    if (!self.onGround || !self.dust || self.frozen) return;
    if (!(std::fabs(self.hSpeed) > 3 || sign(self.hSpeed) != self.bdir)) return;
    if (std::fmod(MiscStep(), 3) != 0 || PerformanceMode()) return;
    const auto rise = static_cast<double>(self.rt().random().range(0, 12));
    ParticlesCreate(psBack, self.x + 32 * self.bdir, self.ground - rise, dustParticle, 1);
}

}  // namespace

void EnemyRig::onCreate() {
    Enemy::onCreate();
    rig = 1;
    ID = "enemyRig";
    type = EnemyType::Fighter;
    heightFix = kRigHeight;
    scale = 1;
    size = kRigSize;
    kbDuringAttack = 0;
    startTheFight = 1;
    range = kRigRange;
    Weapon* w = rt().create<Weapon>(x, y);
    w->owner = id;
    w->autoaim = 0;
    weapon = w->id;
    sprite = SpriteNamed("sprite_skeleton_body");
    legSprite = SpriteNamed("sprite_skeleton_leg");
    lockOnHit = 15;
}

void EnemyRig::onAlarm(int n) {
    if (n == 0) setUpKind(*this);
    Enemy::onAlarm(n);
}

void EnemyRig::onEndStep() {
    Enemy::onEndStep();
    WeaponAlign(*this);
    kickDust(*this);
}

void EnemyRig::onDraw() {
    RigDraw(*this);
}

const EnemyKindHooks* EnemyRig::kindHooks() const {
    const RigKind* kind = kindOf(ID.text());
    return kind ? kind->enemy.hooks : nullptr;
}

const EnemyKind* RigFighterKindOf(std::string_view id) {
    const RigKind* kind = kindOf(id);
    return kind ? &kind->enemy : nullptr;
}

double RigFighterWaveCount(std::string_view id) {
    const RigKind* kind = kindOf(id);
    return kind ? kind->count : 1;
}
