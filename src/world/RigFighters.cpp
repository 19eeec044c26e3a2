/*
 * Sets up and draws seven kinds of enemy that share one rigged body and differ by a row of a
 * constant table. Creation gives a fighter the big skeleton's look and a weapon object. Alarm 0
 * then finds the row by `ID` and copies its numbers, sprites and weapon settings over those
 * defaults, so the id has to be written before that alarm runs. From then on the end step lines
 * the weapon up with the body and may raise dust. A row can also carry a gait function and hooks
 * for behaviour that numbers cannot express.
 */
#include "world/RigFighters.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <string_view>

#include "engine/Runtime.hpp"
#include "fighters/Effects.hpp"
#include "fighters/HeroLanding.hpp"
#include "fighters/Projectile.hpp"
#include "fighters/Rig.hpp"
#include "fighters/Weapon.hpp"
#include "items/Items.hpp"
#include "shell/Boom.hpp"
#include "shell/Config.hpp"
#include "shell/MathHelpers.hpp"
#include "shell/Misc.hpp"
#include "shell/Named.hpp"
#include "shell/Particles.hpp"
#include "shell/Singletons.hpp"
#include "world/Zombies.hpp"

namespace {

// What a kind's weapon is: an item, an item never given (the weapon stays hidden), or no weapon at all.
enum class Arms { Item, Unarmed, None };

// The shroomie bursts into a poison ring where `cause` stands and is gone at once: no kill, no drop.
void shroomieBursts(Character& self, const eng::Instance& cause) {
    // The ring and the stars go where `cause` stands, while the rising particles and the boom stay
    // at the shroomie's own place.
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
    // `vSpeed` is negated because y grows downward while the angle counts upward: a fall with both
    // speeds at 3 gives -45 degrees.
    const double motion = std::atan2(-self.vSpeed, self.hSpeed) * 180 / std::numbers::pi;
    // A body falling at 3 across and 4 down moves at 5 and throws the spore at 6; from a body
    // speed of 12.5 the cap of 15 holds.
    const double speed = std::min(15.0, 1.2 * std::hypot(self.hSpeed, self.vSpeed));
    SpawnProjectileAtAngle("projectileShroom", killer, self.x, self.y, AngleCloser(motion, 90, 5), speed);
    EnemyExplode(self);
}

// Only the shroomie's row points here; the other six leave `hooks` null, and `kindHooks` hands
// that null on.
constexpr EnemyKindHooks kShroomieHooks = {
    .touchesHero = shroomieTouchesHero,
    .explodes = shroomieBursts,
    .dies = shroomieDies,
};

// The hog's heavy trot.
void hogGait(EnemyRig& self) {
    // Runs last in `setUpKind`. None of these fields is a table column, so a kind without a gait
    // keeps what its base class set.
    self.legMoveMod = 8;
    self.legRangeMax = 60;
    self.legStartAngle = 255;
    self.maxBodyLean = -10;
    self.accel = 0.3;
}

// One kind's set-up values; every column is complete, with the values a kind keeps written out.
struct RigKind {
    // Rows are filled by position, so a column put in the middle shifts the values after it in all
    // seven rows. An optional one belongs at the end with a default, like `meleeTrail`.
    std::string_view id;
    std::string_view type;  // empty: the catalogue's
    // The wave check sums `value` over the living enemies and holds it against its spawn limit;
    // `count` is what `RigFighterWaveCount` answers.
    double value, count;
    int attackType;
    double windupDist, attackDist, range;
    int ranged;
    double rangeMin, attackRange, hSpeedMax, windupMoveSpd;
    int strikeOnCharge;
    double chargeToAttack;
    int canRage, canDodge, canBeInterrupted, kbDuringAttack;
    double size, scale, weight, heightFix;
    int canBeFlipped, dust;
    double fightxoffset;
    int nearer;  // drawn this many layers in front
    std::string_view body, leg, eye, snout, ear, hat;
    Arms arms;
    std::string_view item, comboSet;
    int meleeTrail = 1;
    void (*gait)(EnemyRig&) = nullptr;  // a walk of its own
    const EnemyKindHooks* hooks = nullptr;
};

// clang-format off
constexpr std::array<RigKind, 7> kKinds = {{
    {"enemyBoneThrower", "", 3, 1, 0, 1024, 896, 1024, 1, 256, 512, 4, 1, 0, 20, 0, 0, 1, 1, 1, 1.5, 1.5, 87,
     1, 0, 192, 0, "sprite_skeleton_body_thrower", "sprite_skeleton_leg_thin", "sprite_skeleton_eye", "", "",
     "sprite_thrower_hat", Arms::Item, "weaponThrowingBone", kComboOverheadSwing},
    {"enemyShroomie", "", 2, 1, 1, 668, 144, 640, 0, 0, 512, 5, 1.1, 0, 20, 0, 0, 1, 1, 1, 1, 0.8, 50,
     1, 0, 192, 2, "sprite_shroomie", "sprite_shroomie_leg", "sprite_shroomie_eye", "", "", "", Arms::Unarmed,
     "", "", 1, nullptr, &kShroomieHooks},
    {"enemyWoodie", "", 2, 1, 1, 668, 192, 640, 0, 0, 512, 6, 1.1, 0, 20, 0, 0, 1, 1, 1, 1, 1.5, 58,
     1, 0, 192, 0, "sprite_woodie", "sprite_woodie_leg", "sprite_woodie_eye", "", "", "sprite_woodie_leaves",
     Arms::Item, "weaponBeeSpear", kComboOverheadSwing},
    {"enemyHedgehog", "", 2, 1, 2, 384, 340, 9999, 0, 0, 368, 4, 1.1, 0, 20, 0, 0, 0, 1, 1, 1, 0.9, 48,
     1, 0, 192, 3, "sprite_hedgehog", "sprite_hedgehog_leg", "sprite_zombie_bomber_eye", "sprite_hedgehog_snout",
     "", "", Arms::None, "", ""},
    {"enemySkeletonSmallr", "", 3, 1, 0, 512, 232, 640, 0, 0, 512, 4.5, 1.1, 0, 20, 0, 0, 1, 1, 1, 1.5, 1, 84,
     1, 0, 192, 0, "sprite_skeleton_body_small", "sprite_skeleton_leg_thin", "sprite_skeleton_eye", "", "", "",
     Arms::Item, "weaponBone", kComboOverheadSwing},
    {"enemyHog", "enemyFighter", 5, 3, 0, 456, 256, 640, 0, 0, 512, 5, 0.5, 1, 30, 1, 1, 0, 0, 1.5, 1, 1.5, 80,
     0, 1, 92, 0, "sprite_hog", "sprite_hog_leg", "sprite_hog_eye", "sprite_hog_snout", "sprite_hog_ear",
     "sprite_hog_helmet", Arms::Item, "weaponHogBat", "", 0, hogGait},
    {"enemyRig", "", 5, 3, 0, 512, 256, 640, 0, 0, 512, 3, 0.5, 1, 30, 1, 0, 0, 0, 2, 1, 2, 116,
     0, 1, 192, 0, "sprite_skeleton_body", "sprite_skeleton_leg", "sprite_skeleton_eye", "", "",
     "sprite_skeleton_horns", Arms::Item, "doubleBladeAxe", ""},
}};
// clang-format on

const RigKind* kindOf(std::string_view id) {
    for (const RigKind& kind : kKinds) {
        if (kind.id == id) return &kind;
    }
    // Callers must expect null: the set-up logs it, the hooks stay null and the wave count falls
    // back to 1.
    return nullptr;
}

void tune(EnemyRig& self, const RigKind& k) {
    // An empty type keeps the one `SpawnEnemy` wrote from the catalogue row.
    if (!k.type.empty()) self.type = std::string(k.type);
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
    // Relative to the depth already set, unlike the plain assignments above, so running `tune`
    // twice would bring the fighter forward twice.
    self.depth -= k.nearer;
}

// Writes the body and leg sprites over those from `onCreate`, and passes only a hat to the
// dress-up; its other three slots stay empty for every kind.
void dress(EnemyRig& self, const RigKind& k) {
    self.sprite = SpriteNamed(k.body);
    self.legSprite = SpriteNamed(k.leg);
    self.eyeSprite = SpriteNamed(k.eye);
    self.snoutSprite = SpriteNamed(k.snout);
    self.earSprite = SpriteNamed(k.ear);
    RigDressUp(self, SpriteNamed(k.hat), eng::kNoSprite, eng::kNoSprite, eng::kNoSprite);
}

// `onCreate` made a weapon for each fighter before its kind was known; here it is fitted out, left
// as it is, or removed.
void arm(EnemyRig& self, const RigKind& k) {
    Weapon* w = self.rt().find<Weapon>(self.weapon);
    if (!w) return;
    if (k.arms == Arms::None) {
        w->destroy();
        // The handle is cleared with the weapon so that later lookups do not go after a destroyed
        // object.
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
    // The weapon's own alarm comes after the item and combo set above are in place.
    w->alarm[0] = 1;
}

// The first and third values are fallbacks that a known row overwrites; `scaleDmg` is not in the
// table, so its 0 stays for every kind.
void setUpKind(EnemyRig& self) {
    self.canBeInterrupted = 0;
    self.scaleDmg = 0;
    self.value = 5;
    const std::string id = self.ID.text();
    const RigKind* k = kindOf(id);
    if (!k) {
        // The fighter lives on with the skeleton look and defaults from `onCreate`, and its weapon
        // gets no item here.
        self.rt().debug().write("Unknown rig fighter kind: " + id);
        return;
    }
    tune(self, *k);
    dress(self, *k);
    arm(self, *k);
    if (k->gait) k->gait(self);
}

// Zero speed gives 0, which differs from a facing of 1 or -1; that is how `kickDust` counts
// standing still.
int sign(double v) {
    return (v > 0) - (v < 0);
}

// Heavy kinds kick up dust while they run fast, turn or stand.
void kickDust(EnemyRig& self) {
    if (!self.onGround || !self.dust || self.frozen) return;
    // Facing right, a speed of 2 raises nothing, while 4, 0 or -2 does.
    if (!(std::fabs(self.hSpeed) > 3 || sign(self.hSpeed) != self.bdir)) return;
    if (std::fmod(MiscStep(), 3) != 0 || PerformanceMode()) return;
    const auto rise = static_cast<double>(self.rt().random().range(0, 12));
    ParticlesCreate(psBack, self.x + 32 * self.bdir, self.ground - rise, dustParticle, 1);
}

}  // namespace

void EnemyRig::onCreate() {
    Enemy::onCreate();
    rig = 1;
    // Only a default: `SpawnEnemy` writes the real id after creation and before alarm 0 reads it.
    ID = "enemyRig";
    type = "enemyFighter";
    heightFix = 116;
    scale = 1;
    size = 2;
    kbDuringAttack = 0;
    startTheFight = 1;
    range = 640;
    Weapon* w = rt().create<Weapon>(x, y);
    // The link goes both ways: the weapon knows its owner's id, and the fighter keeps the weapon's
    // id for `arm` to find it.
    w->owner = id;
    w->autoaim = 0;
    weapon = w->id;
    sprite = SpriteNamed("sprite_skeleton_body");
    legSprite = SpriteNamed("sprite_skeleton_leg");
    lockOnHit = 15;
}

void EnemyRig::onAlarm(int n) {
    // The kind's values go in before the base alarm, which then works with them and not with the
    // defaults.
    if (n == 0) setUpKind(*this);
    Enemy::onAlarm(n);
}

void EnemyRig::onEndStep() {
    Enemy::onEndStep();
    // Comes after the base end step, so the weapon follows where the body ended up.
    WeaponAlign(*this);
    kickDust(*this);
}

void EnemyRig::onDraw() {
    RigDraw(*this);
}

const EnemyKindHooks* EnemyRig::kindHooks() const {
    const RigKind* kind = kindOf(ID.text());
    return kind ? kind->hooks : nullptr;
}

double RigFighterWaveCount(std::string_view id) {
    const RigKind* kind = kindOf(id);
    return kind ? kind->count : 1;
}
