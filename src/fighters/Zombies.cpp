#include "fighters/Zombies.hpp"

#include <array>
#include <string>
#include <string_view>

#include "core/Boom.hpp"
#include "core/LevelData.hpp"
#include "core/Named.hpp"
#include "core/Particles.hpp"
#include "engine/Runtime.hpp"
#include "fighters/Damage.hpp"
#include "fighters/Effects.hpp"
#include "fighters/EnemyKinds.hpp"
#include "fighters/HeroLanding.hpp"
#include "fighters/PlayerFighter.hpp"
#include "fighters/Projectile.hpp"
#include "fighters/Rig.hpp"
#include "fighters/Vehicle.hpp"
#include "fighters/Weapon.hpp"
#include "items/Items.hpp"

namespace {

constexpr double kBuriedHeight = 10;
constexpr int kRiseFrames = 60;
constexpr double kDropHeight = 128;
constexpr double kOutOfBoundsBonus = 3;
constexpr int kHatCount = 6;
constexpr int kNeckCount = 2;
constexpr double kBomberDamage = 10;

double randomReal(double below) {
    return eng::Runtime::current().random().real(below);
}

int randomWhole(int from, int to) {
    return static_cast<int>(eng::Runtime::current().random().range(from, to));
}

void standUp(Character& self) {
    self.heightFix = kStandingHeight;
    self.sprite = SpriteNamed(kSpriteZombieBody);
    self.legSprite = SpriteNamed(kSpriteZombieLeg);
}

void bury(EnemyZombie& self) {
    self.heightFix = kBuriedHeight;
    self.static_ = 1;
    self.sprite = SpriteNamed(kSpriteZombieHeadSpawn);
    self.legSprite = eng::kNoSprite;
}

void face(Character& self, std::string_view eye, std::string_view snout, std::string_view ear) {
    self.eyeSprite = SpriteNamed(eye);
    self.snoutSprite = SpriteNamed(snout);
    self.earSprite = ear.empty() ? eng::kNoSprite : SpriteNamed(ear);
}

void zombieFace(Character& self) {
    face(self, "sprite_zombie_eye", "sprite_zombie_snout", "sprite_zombie_ear");
}

// A random outfit: each of the six hats or none with equal odds; no neck piece three times in five.
void dressRandomly(Character& self) {
    const int hat = randomWhole(0, kHatCount);
    const eng::SpriteId hatSprite =
        hat < kHatCount ? SpriteNamed("sprite_zombie_hat_" + std::to_string(hat)) : eng::kNoSprite;
    const int neck = randomWhole(0, 4);
    const eng::SpriteId neckSprite =
        neck < kNeckCount ? SpriteNamed("sprite_zombie_neck_" + std::to_string(neck)) : eng::kNoSprite;
    RigDressUp(self, hatSprite, eng::kNoSprite, neckSprite, eng::kNoSprite);
}

// Hands the weapon its item, to be set up next frame unless `now`.
Weapon& arm(Character& self, std::string_view itemId, bool now = false) {
    Weapon* w = self.rt().find<Weapon>(self.weapon);
    w->visible = false;
    w->data = ItemGetById(itemId);
    w->depth -= 1;
    w->hasHitbox = 0;
    w->meleeTrail = 0;
    if (now) {
        WeaponSetup(*w);
    } else {
        w->alarm[0] = 1;
    }
    return *w;
}

void rise(EnemyZombie& self) {
    bury(self);
    ZombieSpawnParticles(self);
    self.alarm[1] = kRiseFrames;
}

void dropIn(EnemyZombie& self) {
    self.basey = self.ground - kStandingHeight - kDropHeight + self.groundDistFix;
    RigRoll(self, 360, -10 * self.bdir);
    RigJump(self, -11, 0);
    self.thSpeed = 0;
    // Keeps the common set-up from putting it straight back on the ground.
    self.delay = 10;
    self.depth = 999;
    self.depthOnPeek = -1;
    PartCircleTop(psFront, self.x, self.basey - 32, pLeaves, 12);
    PartCircleTop(psFront, self.x, self.basey - 64, pLeaves, 4);
}

void common(EnemyZombie& self) {
    self.canBeKnocked = 1;
    self.kbDuringAttack = 1;
    self.size = 1;
    self.attackDist = 256;
}

// One zombie kind: the kind's row, its own set-up after the common one, and whether a head knocked off
// flies as a bouncing bomb instead of as a dead head.
struct ZombieKind {
    EnemyKind enemy;
    void (*setUp)(EnemyZombie&);
    bool headIsBomb = false;
};

// The zombie: rises from the ground in a random outfit and claws with its hand.
void setUpZombie(EnemyZombie& self) {
    self.type = EnemyType::Zombie;
    self.hSpeedMax = 2 + randomReal(2);
    zombieFace(self);
    dressRandomly(self);
    arm(self, "weaponZombieHand", true);
    self.weaponDrawOnChar = 1;
    rise(self);
}

// A zombie blown up by an explosive shot.
void zombieKnockedBack(Character& self, const Projectile* shot, double) {
    if (shot && shot->explosive) EnemyExplode(self);
}

constexpr EnemyKindHooks kZombieHooks = {.knockedBack = zombieKnockedBack};

constexpr ZombieKind kZombie = {
    .enemy = {.id = "enemyZombie",
              .name = "Zombie",
              .type = "charger",
              .portrait = 1,
              .hp = 20,
              .dmg = 5,
              .arrival = {.walksIn = true},
              .hooks = &kZombieHooks},
    .setUp = setUpZombie,
};

// The bomber ("Bombie"): runs at the hero with a bomb for a head and blows up on touching it.
void setUpBomber(EnemyZombie& self) {
    self.type = EnemyType::Kamikaze;
    self.hSpeedMax = 5;
    self.diesOnExplode = 1;
    self.canBeDodged = 0;
    self.mask = SpriteNamed("sprite_zombie_bomber_mask");
    self.depth -= 1;
    standUp(self);
    self.static_ = 0;
    face(self, "sprite_zombie_bomber_eye", "sprite_zombie_bomber_snout", "");
    RigDressUp(self, SpriteNamed("sprite_zombie_hat_bomb"), eng::kNoSprite, eng::kNoSprite, eng::kNoSprite);
    self.hatDepth = 0;
    arm(self, "weaponZombieHand");
    self.weaponDrawOnChar = 1;
}

// A shot sets the bomb off; a blow knocks the bomb-head away, and what is left is a plain zombie.
void bomberKnockedBack(Character& self, const Projectile* shot, double headDir) {
    if (shot) {
        EnemyExplode(self);
        return;
    }
    EnemyPopHead(self, headDir, 14);
    self.ID = "enemyZombie";
    self.type = EnemyType::Zombie;
}

// The bomber blows up on the hero and throws it high.
void bomberTouchesHero(Character& self, PlayerFighter& hero) {
    const double atX = self.x, atY = self.y;
    EnemyExplode(self);
    KnockBackHard(hero, self.dirToTarget, -11, 6);
    hero.jumpCount = 0;
    HeroTakesBodyBlow(hero, kBomberDamage);
    PartCircle(psFront, atX, atY, starParticle, 6);
}

constexpr EnemyKindHooks kBomberHooks = {.knockedBack = bomberKnockedBack, .touchesHero = bomberTouchesHero};

constexpr ZombieKind kBomber = {
    .enemy = {.id = "enemyZombieBomber",
              .name = "Bombie",
              .type = "charger",
              .portrait = 3,
              .hp = 20,
              .dmg = 10,
              .arrival = {.nearest = 5, .farthest = 6},
              .hooks = &kBomberHooks},
    .setUp = setUpBomber,
    .headIsBomb = true,
};

// The ninja: drops in from above close to the hero and fights with a sword.
void setUpNinja(EnemyZombie& self) {
    self.type = EnemyType::Fighter;
    self.value = 2;
    self.hSpeedMax = 4;
    self.attackDist = 128;
    self.windupDist = 756;
    self.range = 900;
    self.chargeToAttack = 15;
    self.windupMoveSpd = 1.3 + randomReal(0.2);
    self.strikeOnCharge = 0;
    self.canRage = 1;
    standUp(self);
    self.static_ = 0;
    zombieFace(self);
    RigDressUp(self, eng::kNoSprite, SpriteNamed("sprite_zombie_pants_ninja"), eng::kNoSprite,
               SpriteNamed("sprite_zombie_glasses_ninja"));
    Weapon& w = arm(self, "weaponSwordx");
    w.comboSet = kComboOverheadSwing;
    w.hasHitbox = 1;
    w.swingSmoothing = 1;
    w.strikeSpeed = 20;
    dropIn(self);
    w.depth = self.depth - 1;
}

constexpr ZombieKind kNinja = {
    .enemy = {.id = "enemyNinja",
              .name = "Ninja",
              .type = "enemyFighter",
              .portrait = 2,
              .hp = 35,
              .dmg = 7,
              .arrival = {.nearest = 1, .farthest = 2}},
    .setUp = setUpNinja,
};

// The bazooka zombie ("Zooker"): rises from the ground and shoots rockets from afar.
void setUpBazooka(EnemyZombie& self) {
    self.type = EnemyType::Fighter;
    self.hSpeedMax = 2 + randomReal(0.5);
    self.windupDist = 256;
    self.range = 900 + 64 * randomWhole(0, 3);
    self.ranged = 1;
    self.rangeMin = 512;
    self.chargeToAttack = 60;
    zombieFace(self);
    RigDressUp(self, SpriteNamed("sprite_zombie_hat_bazooka"), SpriteNamed("sprite_zombie_pants_bazooka"),
               eng::kNoSprite, eng::kNoSprite);
    arm(self, "weaponBazooka").meleeBlast = 1;
    rise(self);
}

constexpr ZombieKind kBazooka = {
    .enemy = {.id = "enemyBazooka",
              .name = "Zooker",
              .type = "enemyFighter",
              .portrait = 4,
              .hp = 20,
              .dmg = 10,
              .arrival = {.nearest = 5, .farthest = 6}},
    .setUp = setUpBazooka,
};

// The plane pilot: flies in from past the floor's right bound; one plane at a time.

// The plane starts at the floor's last spot and takes the pilot where the pilot was set up. The pilot stays
// rooted: once its plane is shot down it falls and stands until a hit raises it.
void ridePlane(EnemyZombie& self) {
    LevelData* floor = LevelDataCurrent();
    if (!floor) return;
    Vehicle* plane = SpawnObjectAtLevel<Vehicle>(*floor, 10);
    plane->x = plane->basex = self.x;
    plane->y = plane->basey = self.y;
    plane->owner = self.id;
    plane->state = CharacterState::Idle;
    self.hookedTo = plane->id;
    self.hookedAngle = 85;
    self.hookedLen = 44;
}

void setUpPilot(EnemyZombie& self) {
    self.type = EnemyType::Zombie;
    self.value = 6;
    self.hSpeedMax = 2 + randomReal(2);
    standUp(self);
    face(self, "sprite_zombie_eye", "sprite_zombie_snout", "");
    RigDressUp(self, SpriteNamed("sprite_zombie_hat_pilot"), eng::kNoSprite, eng::kNoSprite, eng::kNoSprite);
    self.hatDepth = -1;
    WeaponEquip(self, "weaponZombieHand");
    self.weaponDrawOnChar = 1;
    ridePlane(self);
}

constexpr ZombieKind kPilot = {
    .enemy = {.id = "enemyPlanePilot",
              .name = "Pilot",
              .type = "enemyZombie",
              .portrait = 5,
              .hp = 15,
              .dmg = 5,
              .arrival = {.nearest = 0,
                          .farthest = 0,
                          .side = ArrivalSide::PastRightBound,
                          .whilePlaneFlies = "enemyZombie"}},
    .setUp = setUpPilot,
};

constexpr std::array<ZombieKind, 5> kKinds = {kZombie, kBomber, kNinja, kBazooka, kPilot};

const ZombieKind* kindOf(std::string_view id) {
    for (const ZombieKind& kind : kKinds) {
        if (kind.enemy.id == id) return &kind;
    }
    return nullptr;
}

void setUpKind(EnemyZombie& self) {
    const std::string id = self.ID.text();
    if (const ZombieKind* kind = kindOf(id)) {
        common(self);
        kind->setUp(self);
        self.visible = true;
        return;
    }
    self.rt().debug().write("Unknown zombie kind: " + id);
    self.visible = true;
}

// The head bomb is the projectile kind's own set-up; only its flight comes from the pop.
void throwHeadBomb(Character& self, double direction, double speed) {
    if (Projectile* bomb = SpawnProjectile("projectileHeadBomb", self.id, self.x, self.y, -1))
        bomb->setMotion(direction, speed);
}

// The head is a value copy of the body, so it must not keep the body's weapon or effects: the weapon goes
// with the head, and a body that loses its head this way strikes no more.
void dropHead(EnemyZombie& self) {
    if (self.effects) self.effects->clear();
    auto* head = static_cast<EnemyZombie*>(self.rt().copy(self, self.x, self.y));
    if (!head) return;
    head->effects.emplace();
    head->weapon = eng::kNoone;
    head->alarm.fill(-1);
    head->sprite = SpriteNamed(kSpriteZombieHead);
    head->legSprite = eng::kNoSprite;
    head->dead = 1;
    head->altitude = 80;
    head->basey -= 64;
    head->y -= 64;
    head->heightFix = 40;
    head->bodyPart = 1;
    head->depth = self.depth - 1;
    KnockBackHard(*head, -self.bdir, -(7 + randomWhole(0, 4)), 5 + randomWhole(0, 2), true);
    if (eng::Instance* w = self.rt().find(self.weapon)) w->destroy();
    self.weapon = eng::kNoone;
}

void turnHeadless(Character& self) {
    self.sprite = SpriteNamed(kSpriteZombieHeadless);
    self.eyeSprite = self.snoutSprite = self.earSprite = eng::kNoSprite;
    self.hatSprite = self.neckSprite = self.glassSprite = eng::kNoSprite;
    self.canBeDodged = 1;
}

}  // namespace

void EnemyZombie::onCreate() {
    Enemy::onCreate();
    Weapon* w = rt().create<Weapon>(x, y);
    w->owner = id;
    w->autoaim = 0;
    weapon = w->id;
    rig = 1;
    hasHead = 1;
    scaleHp = 0;
    scaleDmg = 0;
    heightFix = kBuriedHeight;
    scale = 1;
    size = 2;
    kbDuringAttack = 0;
    startTheFight = 1;
    range = 640;
    state = CharacterState::Hold;
    static_ = 1;
    visible = false;
    sprite = SpriteNamed("sprite_skeleton_body");
    legSprite = SpriteNamed("sprite_skeleton_leg");
    lockOnHit = 15;
    ID = "enemyRig";
    type = EnemyType::Bumper;
}

void EnemyZombie::onAlarm(int n) {
    if (n == 0) setUpKind(*this);
    if (n == 1) ZombieGetUp(*this);
    Enemy::onAlarm(n);
}

// Zombies left behind the camera's stops hurry to catch up.
void EnemyZombie::onBeginStep() {
    Enemy::onBeginStep();
    hSpeedBonus = !dead && !inBounds ? kOutOfBoundsBonus : 0;
}

void EnemyZombie::onStep() {
    Enemy::onStep();
    if (state == CharacterState::Hold) hSpeed = 0;
}

void EnemyZombie::onEndStep() {
    Enemy::onEndStep();
    if (inView) WeaponAlign(*this);
}

void EnemyZombie::onDraw() {
    RigDraw(*this);
}

void ZombieGetUp(Character& self) {
    ZombieSpawnParticles(self);
    standUp(self);
    self.state = CharacterState::Idle;
    self.static_ = 0;
    Delay(self, 30);
    RigJump(self, -2, 0);
    self.alarm[1] = -1;
}

const EnemyKindHooks* EnemyZombie::kindHooks() const {
    const ZombieKind* kind = kindOf(ID.text());
    return kind ? kind->enemy.hooks : nullptr;
}

const EnemyKind* ZombieKindOf(std::string_view id) {
    const ZombieKind* kind = kindOf(id);
    return kind ? &kind->enemy : nullptr;
}

int EnemyPopHead(Character& self, double direction, double speed) {
    if (!self.rt().isA<EnemyZombie>(self)) return 0;
    auto& zombie = static_cast<EnemyZombie&>(self);
    if (!zombie.hasHead) return 0;
    zombie.hasHead = 0;
    const ZombieKind* kind = kindOf(self.ID.text());
    if (kind && kind->headIsBomb) {
        throwHeadBomb(self, direction, speed);
    } else {
        dropHead(zombie);
    }
    turnHeadless(self);
    return 1;
}

void EnemyExplode(Character& self, const eng::Instance* cause) {
    if (const EnemyKindHooks* hooks = EnemyKindHooksOf(self); hooks && hooks->explodes) {
        hooks->explodes(self, cause ? *cause : self);
        return;
    }
    EnemyPopHead(self, 90 + 20 * self.bdir, 15);
    self.pin = 6;
    self.shake = 20;
    KnockBackHard(self, -self.bdir, -10, 3);
    if (!self.diesOnExplode) return;
    MakeBoom(self.x, self.y, 1, 5);
    EnemyDestroy(self, eng::kNoone, 1);
}
