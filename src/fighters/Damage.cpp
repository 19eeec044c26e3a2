/*
 * Resolves damage from the moment a blow, shot or status effect reaches a character through to its
 * death and the rewards. CharGetsHitByWeapon looks both sides up by id, has the attacker's side
 * packed into a Hit, and passes that to the defender's side, which throws and locks the body
 * before taking the damage. A hero's damage then goes through the run's statistics, while other
 * characters lose their own hp and end in EnemyDestroy. Effect damage and damage returned to an
 * attacker bypass the throw and give a small bounce instead. The god, dmgCooldown and dead fields
 * link one hit to the next: they are set while a hit resolves and tested before another may land.
 */
#include "fighters/Damage.hpp"

#include "fighters/Effects.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "core/Boom.hpp"
#include "core/Camera.hpp"
#include "core/Config.hpp"
#include "core/Game.hpp"
#include "core/MathHelpers.hpp"
#include "core/Misc.hpp"
#include "core/Mods.hpp"
#include "core/Named.hpp"
#include "core/Particles.hpp"
#include "core/Singletons.hpp"
#include "core/Stats.hpp"
#include "engine/Runtime.hpp"
#include "fighters/Ai.hpp"
#include "fighters/Buffs.hpp"
#include "fighters/Character.hpp"
#include "fighters/ChatBubble.hpp"
#include "fighters/Coin.hpp"
#include "fighters/Enemy.hpp"
#include "fighters/EnemyKinds.hpp"
#include "fighters/HeroLanding.hpp"
#include "fighters/Indicator.hpp"
#include "fighters/Player.hpp"
#include "fighters/PlayerFighter.hpp"
#include "fighters/Popups.hpp"
#include "fighters/Projectile.hpp"
#include "fighters/Rig.hpp"
#include "fighters/Shadows.hpp"
#include "fighters/Vehicle.hpp"
#include "fighters/Weapon.hpp"
#include "fighters/Zombies.hpp"
#include "items/Items.hpp"

namespace {

const NamedSound kSoundEnemyDie{"snd_enemy_die"};
const NamedSound kSoundEnemyDie2{"snd_enemy_die2"};
const NamedSound kSoundEnemyDieBig{"snd_enemy_die_big"};
const NamedSound kSoundKill{"snd_kill"};
const NamedSound kSoundLand{"snd_land"};

constexpr int kDeadGrey = 8421504;
constexpr int kFlashFrames = 7;
constexpr int kHeroGod = 25;
// Given to a struck non-hero as its god value; CharGetsHitByWeapon refuses further hits while that
// is above zero.
constexpr int kEnemyGod = 10;
// Goes into dmgCooldown of an interruptible enemy that was struck. While it is above zero the
// blows and shots of that enemy are refused, so hitting first also disarms it for a while.
constexpr int kHitCooldown = 20;
constexpr double kCritFactor = 1.5;

int colorRed() {
    const Config* config = Singleton<Config>();
    return config ? static_cast<int>(config->colorRed) : 0;
}

// Null both for a missing character and for one whose weapon id finds nothing, so callers can pass
// an absent attacker and test one result.
Weapon* weaponOf(const Character* ch) {
    return ch ? ch->rt().find<Weapon>(ch->weapon) : nullptr;
}

// Property 0 of an item is read as its damage; an absent item or an item without that property
// counts as 0.
double itemDamage(const Item* item) {
    if (!item) return 0;
    const auto found = item->itemProperties.find(0);
    return found == item->itemProperties.end() ? 0 : found->second;
}

// Everything a hit is made of, worked out on the attacker's side.
struct Hit {
    double damage = 0;
    bool critical = false;
    double id = -1;
    double weight = 1;
    bool starsAtTip = false;
    bool starsAhead = false;
};

// The percentage buff scales the base, the flat bonus is added after it, and the critical factor
// and the mod multiply the sum. With item damage 10, a damage buff of 20 and a bonus of 3, a
// critical gives (12 + 3) * 1.5 = 22.5 before the mod.
double heroDamage(const Character& hero, const Projectile* shot, bool critical) {
    const double boost = 1 + BuffValue("damage") / 100;
    const Weapon* w = weaponOf(&hero);
    double base = (w ? itemDamage(w->data) : 0) * boost;
    // A shot's own nonzero damage replaces the weapon's. Zero means the shot relies on the weapon,
    // and then the weapon's alternate item counts if it has one.
    if (shot && shot->fixedDamage != 0) {
        base = shot->fixedDamage * boost;
    } else if (shot && w && w->alt) {
        base = itemDamage(w->alt) * boost;
    }
    return (base + BuffValue("dmgBonus")) * (critical ? kCritFactor : 1) * Mod("mPlayerDmgMod").number();
}

bool variesBlows(const Character& attacker) {
    const Enemy* enemy = attacker.rt().as<Enemy>(&attacker);
    return enemy && enemy->scaleDmg;
}

// Only an Enemy with scaleDmg gets a varied blow and has the hero's defense applied; other
// attackers deal their plain dmg. The spread runs from 10% below dmg to 20% above it, so 100 lands
// between 90 and 120.
double enemyDamage(const Character& attacker) {
    if (!variesBlows(attacker)) return attacker.dmg;
    eng::Random& random = attacker.rt().random();
    const double dmg = attacker.dmg;
    const double raw = dmg - random.real(0.1 * dmg) + random.real(0.2 * dmg);
    const double defense = BuffValue("defense");
    // Defense takes off 0.8 of itself, capped at 80% of the blow: raw 100 against defense 25
    // leaves 80, and defense 100 or more leaves 20. The test for zero guards the division, and
    // rounding up keeps a small positive blow from vanishing.
    if (defense > 0 && raw != 0) return std::ceil(raw - 0.8 * std::min(defense / raw, 1.0) * raw);
    return raw;
}

double ownStrikeId(Character& ch) {
    const FighterBrain* brain = BrainOf(ch);
    return brain ? brain->strikeID : -1;
}

// Besides filling the Hit this changes the attacker: it enters the Fight state, a hero may hop and
// gains a combo hit, and an enemy may take damage back. It must therefore run once per hit.
Hit attackerSide(Character* attacker, const Projectile* shot) {
    Hit hit;
    Weapon* w = weaponOf(attacker);
    if (attacker) {
        attacker->state = CharacterState::Fight;
        if (attacker->isPlayer) {
            // The strict comparison means a chance of zero never gives a critical, as the roll is
            // at least 0.
            hit.critical = attacker->rt().random().range(0, 100) < BuffValue("criticalChance");
            hit.damage = heroDamage(*attacker, shot, hit.critical);
            HeroHopsOnStrike(*attacker);
            PlayerAddComboHit(attacker->id);
        } else {
            hit.damage = enemyDamage(*attacker);
            CharGetsDamageOnHit(*attacker, BuffValue("propDmgOnHit"));
        }
    } else if (shot) {
        // With the shooter gone there is no weapon or buff to ask, so the shot deals its fixed
        // damage unscaled.
        hit.damage = shot->fixedDamage;
    }
    // The strike id comes from the most direct source: the shot, then the held weapon, then the
    // fighter's brain. Shots leave weight at 1 and ask for no stars.
    if (shot) {
        hit.id = shot->strikeID;
    } else if (w) {
        hit.id = w->strikeID;
        hit.weight = w->weight;
        hit.starsAtTip = true;
    } else if (attacker) {
        hit.id = ownStrikeId(*attacker);
        hit.starsAhead = true;
    }
    return hit;
}

// The vertical and horizontal fields multiply the base speeds in knockBack. headDir is an angle in
// degrees handed to the enemy kind's hook, and bloodOffset turns the cone of the blood spray.
struct Knock {
    double vertical = 1, horizontal = 1;
    double headDir = 0;
    double bloodOffset = 0;
};

// The upward swing throws by the attacker's own heft, not its weapon's.
Knock weaponKnock(const Character& defender, const Weapon* w, double attackerWeight, int dir) {
    eng::Random& random = defender.rt().random();
    Knock k;
    // Angles mirror around 90 with the side of the throw: dir 1 gives 45 and dir -1 gives 135. The
    // later cases only change how far they lean.
    k.headDir = 90 - dir * 45;
    k.bloodOffset = static_cast<double>(random.range(0, 20));
    // Without a weapon the multipliers stay at 1.
    if (!w) return k;
    if (w->adir == 1) {
        // Heft above 1.5 adds nothing more: weight 1 gives 2.5, while weight 2 gives 3.75, the
        // same as 1.5 would.
        k.vertical = 2.5 * std::min(1.5, attackerWeight);
        k.horizontal = 1.5;
        k.headDir = 90 - dir * 40;
        k.bloodOffset = 20 + static_cast<double>(random.range(0, 30));
    } else {
        k.horizontal = 1.5;
        k.headDir = 90 - dir * 65;
    }
    const StrikeType kind = w->strikeType;
    // These strike kinds come after the swing direction and override its throw and head angle, so
    // the order of the two blocks matters. Only the blood offset chosen above is carried over.
    if (kind == StrikeType::Uppercut) k = {3.8, 1.3, 90.0 - dir * 30, k.bloodOffset};
    if (kind == StrikeType::BackflipUppercut) k = {4.8, 1.6, 90.0 - dir * 30, k.bloodOffset};
    if (kind == StrikeType::DownSlam)
        k = {2.6, 1.9 + (defender.altitude > 30 ? 0.2 : 0), 90.0 - dir * 60, k.bloodOffset};
    return k;
}

// The value outlives the hit, because placeCorpse reads it to decide where the body comes to rest.
// A hit with no weapon behind it leaves the earlier value in place.
void setKbvDir(Character& defender, const Weapon* w) {
    if (w) defender.kbvDir = w->adir == 1 ? -1 : 0;
}

// A hit fighter's shots in flight can hurt nobody any more.
void strayShots(Character& defender) {
    if (defender.isPlayer) return;
    for (Projectile& shot : defender.rt().each<Projectile>()) {
        if (shot.owner != defender.id || shot.stray) continue;
        shot.stray = 1;
        shot.owner = eng::kNoone;
    }
}

// What a shot adds to the throw: a shot with direct knockback shoves the body along its flight and lifts
// it off the floor; heavy blasts throw higher.
struct ShotPush {
    double vertical = 0, horizontal = 0;
};

ShotPush pushByShot(Character& defender, const Projectile& shot, Knock& k, double& factor) {
    ShotPush extra;
    if (shot.directKb) {
        // The flight angle is in degrees, and y grows downwards, hence the minus on basey. A shot
        // at speed 10 with kbMod 1 flying at angle 0 moves the body 20 along x at once and adds 2
        // to the horizontal throw.
        const double rad = shot.direction() * std::numbers::pi / 180;
        extra.vertical = std::fabs(2 * std::sin(rad));
        extra.horizontal = std::fabs(2 * std::cos(rad));
        const double shove = shot.speed() * 2 * shot.kbMod;
        defender.basex += shove * std::cos(rad);
        defender.basey -= shove * std::sin(rad);
        if (defender.onGround) {
            defender.basey -= 12;
            defender.vSpeed = -3;
        }
        defender.delay = 30;
    }
    k.vertical += ProjectileTraitsOf(shot).hitLift;
    // The vertical throw is scaled by kbMod here and again through factor, the horizontal one
    // through factor alone. A kbMod of 0.5 thus leaves a quarter of the lift but half of the
    // sideways push; the extra push returned here is not scaled.
    k.vertical *= shot.kbMod;
    factor *= shot.kbMod;
    return extra;
}

void effectsOfShot(Character& defender, const Projectile& shot) {
    // An affliction of 0 means the shot carries none. Otherwise the effect is added with three
    // applications of value 1, replacing a running one of the same kind.
    if (const int affliction = ProjectileTraitsOf(shot).affliction) EffectAdd(defender, affliction, 3, 1);
}

// A shot throws by its shooter's weapon as a blow does (its last hand movement and strike kind); only the
// weapon's heft stays with blows, `weight` being 1 for shots.
void knockBack(Character& defender, Character* attacker, const Projectile* shot, double weight, int dir) {
    eng::Random& random = defender.rt().random();
    strayShots(defender);
    const Weapon* w = weaponOf(attacker);
    Knock k = weaponKnock(defender, w, attacker ? attacker->weight : 1, dir);
    setKbvDir(defender, w);
    if (defender.altitude > 30) k.horizontal += 0.3 + random.real(0.1);
    double factor = weight;
    const ShotPush extra = shot ? pushByShot(defender, *shot, k, factor) : ShotPush{};
    // A roll in progress is cut short by the hit, but a body already in knockback keeps tumbling.
    if (defender.roll > 0 && !defender.kb) {
        defender.roll = 0;
        defender.angle = 0;
    }
    // A hero's throw has no random part of its own; others get a spread. With factor and
    // multipliers at 1 and no extra push, a hero is thrown at -2 and 2.2, another character at -2
    // to -4 and 2.2 to 4.2.
    if (defender.isPlayer) {
        KnockBackHard(defender, dir, -2 * factor * k.vertical + extra.vertical,
                      2.2 * factor * k.horizontal + extra.horizontal);
    } else {
        const double vert = -2 * factor * k.vertical - random.real(2) + extra.vertical;
        const double hor = (2.2 + random.real(2)) * factor * k.horizontal + extra.horizontal;
        KnockBackHard(defender, dir, vert, hor);
        // Rage of 100 is the line between being interrupted and fighting on. defenderSide adds 40
        // before this runs, so a raging character starting at 0 stands at 40, 80 and then 120, and
        // crosses it on the third hit if nothing else changes its rage.
        if (defender.rage < 100 && defender.canBeInterrupted) CharStateChange(defender, CharacterState::Idle);
        if (defender.rage >= 100) CharStateChange(defender, CharacterState::Fight);
    }
    defender.pin = 2;
    if (const EnemyKindHooks* hooks = EnemyKindHooksOf(defender); hooks && hooks->knockedBack)
        hooks->knockedBack(defender, shot, k.headDir);
    if (!PerformanceMode()) {
        const int face = attacker ? attacker->bdir : -dir;
        BloodSplat(defender.x + static_cast<double>(random.range(0, 24)) * face, defender.ground);
        BloodSplat(defender.x + static_cast<double>(random.range(0, 64)) * face,
                   defender.ground - static_cast<double>(random.range(0, 24)) +
                       static_cast<double>(random.range(0, 32)));
        const double from = defender.x - dir * static_cast<double>(random.range(0, 32));
        PartCircleInRange(ps, from, defender.y, blood, 4 + static_cast<int>(random.range(0, 3)),
                          -20 + k.bloodOffset, 45 + k.bloodOffset);
    }
    if (shot) effectsOfShot(defender, *shot);
}

void heroDefender(Character& defender, const Hit& hit) {
    const double damage = hit.damage * Mod("mEnemyDmgMod").number();
    // The number pops up only if the hero really took the damage; a ridden plane or a hero that
    // cannot be hurt returns 0 and shows nothing.
    if (PlayerReceivesDamage(defender.id, damage) && GameShowsDamage())
        PopDamage(defender, damage, hit.critical);
}

// Wipes the holds this same hit has just put on the defender: the pin from knockBack, the lock
// from defenderSide and the cooldown from otherDefender. It has to run after them, or the
// counterblow would be held up.
void strikeBack(Character& defender) {
    defender.pin = defender.dmgCooldown = defender.delay = defender.lock = defender.freeze = 0;
    defender.fightState = FightState::Strike;
    defender.state = CharacterState::Fight;
    if (Weapon* w = weaponOf(&defender)) w->lock = 0;
}

void otherDefender(Character& defender, const Hit& hit, bool byProjectile) {
    if (GameShowsDamage()) PopDamage(defender, hit.damage, hit.critical);
    if (defender.canBeInterrupted) defender.dmgCooldown = kHitCooldown;
    defender.god = kEnemyGod;
    if (defender.static_) defender.shake = 10;
    const bool fighter = FightsThroughHits(defender);
    // Characters in the middle of a strike or a dodge are not knocked out of it, nor are those
    // that fight through hits or cannot be interrupted.
    if (!fighter && defender.fightState != FightState::Strike && defender.state != CharacterState::Dodge &&
        defender.canBeInterrupted)
        CharStateChange(defender, CharacterState::Idle, 10);
    if (fighter && defender.rage > 100) strikeBack(defender);
    defender.hp -= hit.damage;
    // Exactly 0 hp is death. The kill is credited to the first hero, not to the attacker, and it
    // goes down as ranged or melee by whether a shot was involved.
    if (defender.hp > 0) return;
    defender.pin = 0;
    EnemyDestroy(defender, GameFirstHeroId(defender.rt()), 1);
    StatInc(byProjectile ? "rangedKills" : "meleeKills");
}

// Rage rises before the throw, as knockBack already tests it, and lock and lastHit are written
// before the damage, which may end in the defender's death.
void defenderSide(Character& defender, Character* attacker, const Projectile* shot, const Hit& hit) {
    if (defender.canRage) defender.rage += 40;
    PlayPunchSound();
    EffectsRigFlash(defender, colorRed(), 4, kFlashFrames);
    if (attacker && !attacker->isPlayer && !FightsThroughHits(*attacker))
        CharStateChange(*attacker, CharacterState::Idle, 45);
    if (defender.static_) ZombieGetUp(defender);
    if (CanBeKnockbacked(defender)) {
        // The body flies away from the attacker: 1 when the attacker stands to the left, -1 when
        // it stands to the right or at the same x. With no attacker it is thrown opposite to its
        // own facing.
        const int dir = attacker ? (attacker->x < defender.x ? 1 : -1) : -defender.bdir;
        knockBack(defender, attacker, shot, hit.weight, dir);
    }
    defender.lock = defender.lockOnHit;
    defender.lastHit = hit.id;
    // Counts the whole hit, even the part beyond the hp the defender had left.
    if (attacker && attacker->isPlayer) StatChange("dmgDealt", hit.damage);
    if (defender.isPlayer) {
        heroDefender(defender, hit);
    } else {
        otherDefender(defender, hit, shot != nullptr);
    }
}

// Stars burst at the weapon's tip for an armed blow. For an unarmed one they appear 64 units from
// the attacker on the line towards the defender.
void hitStars(const Character* attacker, const Character& defender, const Hit& hit) {
    const Weapon* w = weaponOf(attacker);
    if (hit.starsAtTip && w) PartCircle(psFront, w->tx, w->ty, starParticle, 6);
    if (hit.starsAhead && attacker) {
        const double a = std::atan2(defender.y - attacker->y, defender.x - attacker->x);
        PartCircle(psFront, attacker->x + 64 * std::cos(a), attacker->y + 64 * std::sin(a), starParticle, 6);
    }
}

// The small bounce of damage that is not a blow, away from what the character fights.
void smallBounce(Character& ch) {
    if (!CanBeKnockbacked(ch)) return;
    int away = -ch.bdir;
    // Without a target to move away from, the character bounces backwards relative to its facing.
    if (const Character* target = ch.rt().find<Character>(ch.target)) away = target->x > ch.x ? -1 : 1;
    ch.vSpeed = -0.9;
    ch.hSpeed = ch.thSpeed = 0.6 * away;
    ch.kb = 1;
}

void tumble(Character& self) {
    if (self.flying || self.bodyPart) return;
    self.roll += 270;
    self.rollSpeed = 10 * self.bdir;
    self.heightFix = 40;
    self.hSpeed *= 1.2;
    self.vSpeed = self.vSpeed * 1.2 - self.rt().random().real(2);
}

void placeCorpse(Character& self) {
    const int r = static_cast<int>(self.rt().random().range(0, 12));
    // A body last hit by an upward swing settles higher and behind, others lower and in front, as
    // a smaller depth is nearer the viewer. With r = 5 the first case moves ground up 23 and adds
    // 29 to depth, the second moves ground down 65 and takes 29 off.
    if (self.kbvDir == -1) {
        self.ground -= 28 - r;
        self.depthOnPeek = self.depthDead = self.depth + 24 + r;
    } else {
        self.ground += 60 + r;
        self.depthOnPeek = self.depthDead = self.depth - (24 + r);
    }
}

void releaseHooked(const Character& self) {
    for (Character& other : self.rt().each<Character>()) {
        if (other.hookedTo == self.id) other.hookedTo = eng::kNoone;
    }
}

void markDead(Character& self) {
    // The running hit flash is cancelled and the body's own colour restored before the grey flash
    // starts, so that the two do not mix.
    self.flashTimes = 0;
    RigSetBlend(self, self.blendColor);
    RigFlash(self, kDeadGrey, 1, 90);
    Indicator* marker = self.rt().create<Indicator>(self.x, self.y - 64);
    marker->bdir = self.bdir;
    marker->depth = self.depth - 1;
    if (self.eyeSprite != eng::kNoSprite) self.eyeSprite = SpriteNamed(kSpriteCharEyeDead);
    tumble(self);
    // Set before the rest of EnemyDestroy goes on, so that a nested call for the same character
    // returns at once and EffectAdd refuses new effects.
    self.dead = 1;
    self.kb = 1;
    EffectsClear(self);
    if (Weapon* w = weaponOf(&self)) {
        w->state = WeaponState::Idle;
        w->depth = self.depth - 1;
    }
}

// A plane whose pilot died flies on without anyone, out of reach of blows; the body falls out of it rather
// than ride on into the hands of the hero who takes the plane over.
void releaseOwnedPlanes(Character& self) {
    for (Vehicle& plane : self.rt().each<Vehicle>()) {
        if (plane.owner != self.id) continue;
        if (self.hookedTo == plane.id) self.hookedTo = eng::kNoone;
        plane.owner = eng::kNoone;
        plane.hitable = 0;
        plane.dead = 0;
    }
}

// A destroyed plane is a wreck that falls on: it stays, unhitable, and is no kill. Its pilot falls out alive.
void wreckPlane(Character& self) {
    MakeBoom(self.x, self.y, 1, 3);
    StatInc("vehiclesDestroyed");
    if (auto* plane = self.rt().as<Vehicle>(&self)) {
        // The pilot has to be looked up before the owner is cleared below. It carries on with 5 hp
        // and a value of 1, which is what its own later death is paid by.
        if (Character* rider = self.rt().find<Character>(plane->owner)) {
            rider->state = CharacterState::Idle;
            rider->value = 1;
            rider->hp = 5;
        }
        plane->owner = eng::kNoone;
        plane->ignorePlayer = 60;
        plane->targetAltitude -= 92;
    }
    // Takes back the kb and dead flags that markDead has just set, so this must run after it.
    self.kb = 0;
    self.dead = 0;
    self.hitable = 0;
    self.hSpeedMax -= 1;
}

// The worth of the enemy picks the sound: below 3 one of two small cries at a random volume or
// pitch setting, from 3 up the big cry together with a landing thud.
void deathSounds(const Character& self) {
    eng::Random& random = self.rt().random();
    if (self.value < 3) {
        PlaySound(*random.choose({&kSoundEnemyDie, &kSoundEnemyDie2}), random.choose({0.9, 0.7, 0.8}));
    } else {
        PlaySound(kSoundEnemyDieBig, 0.8);
        PlaySound(kSoundLand, 0.8);
    }
}

void hideBubbles(const Character& self) {
    for (ChatBubble& bubble : self.rt().each<ChatBubble>()) {
        if (bubble.owner == self.id) bubble.hide = 1;
    }
}

}  // namespace

// A hero striking from higher than this hops on.
constexpr double kHopAbove = 25;

void HeroHopsOnStrike(Character& hero) {
    const Weapon* w = weaponOf(&hero);
    const StrikeType kind = w ? w->strikeType : StrikeType::Default;
    const bool grounded =
        kind == StrikeType::DownSlam || kind == StrikeType::DownSlamHard || kind == StrikeType::Ranged;
    // Slams and ranged strikes are excluded, so the hero's fall or aim is not disturbed by the
    // hop. The jump carries it on in the direction it faces.
    if (hero.altitude > kHopAbove && !grounded) RigJump(hero, -4.5, 4 * hero.bdir, false);
}

int CharGetsHitByWeapon(eng::InstanceId attackerId, eng::InstanceId defenderId,
                        eng::InstanceId projectileId) {
    eng::Runtime& rt = eng::Runtime::current();
    Character* attacker = rt.find<Character>(attackerId);
    Character* defender = rt.find<Character>(defenderId);
    const Projectile* shot = rt.find<Projectile>(projectileId);
    // A shot still in flight or a blow still under way when the run ends lands nothing.
    if (GameEnded()) return 0;
    if (defender && (defender->god > 0 || defender->ghost)) return 0;
    // The cooldown belongs to the attacker, so it also turns away shots whose owner was struck a
    // moment ago.
    if (attacker && attacker->dmgCooldown > 0) return 0;
    CameraShake(20, 1, 1);
    // The attacker's side runs before the defender is checked. A blow on a missing or dead
    // defender still shakes the camera and has its effects on the attacker, though 0 is returned.
    const Hit hit = attackerSide(attacker, shot);
    if (!defender || defender->dead) return 0;
    defenderSide(*defender, attacker, shot, hit);
    // Looked up again by id, as the attacker may have ceased to exist while the defender's side
    // ran.
    hitStars(rt.find<Character>(attackerId), *defender, hit);
    return 1;
}

int PlayerReceivesDamage(eng::InstanceId heroId, double damage) {
    Character* hero = eng::Runtime::current().find<Character>(heroId);
    if (!hero || GameEnded()) return 0;
    // Invulnerability starts even if a plane absorbs the blow or the hero cannot be hurt, so the
    // next hit has to wait in those cases too.
    hero->god = kHeroGod;
    PlayerComboSet(heroId);
    if (Vehicle* plane = VehicleRiddenBy(*hero)) {
        VehicleEject(*plane);
        return 0;
    }
    EffectsRigFlash(*hero, colorRed(), 4, kFlashFrames);
    if (!hero->canGetHurt) return 0;
    if (Player* player = hero->rt().as<Player>(hero)) StatHpChange(*player, -damage);
    StatChange("dmgReceived", damage);
    // A hero's life is the run's "hp" statistic, not the hp field that other characters lose. It
    // is set to 0 so that it never stays negative after death.
    if (StatRun("hp").number() <= 0) {
        StatRunSet("hp", 0);
        PlayerDie(*hero);
    }
    return 1;
}

void CharGetsEffectDamage(Character& ch, double damage, int colour) {
    if (GameEnded()) return;
    EffectsRigFlash(ch, colorRed(), 2, kFlashFrames);
    smallBounce(ch);
    if (GameShowsDamage()) {
        if (PopDmgText* text = PopDamage(ch, damage, false))
            text->strokeColor = static_cast<eng::Color>(colour);
    }
    if (ch.isPlayer) {
        // Below one hit point there is nothing left to take: a tick must not heal or undo the count.
        const double taken = std::max(0.0, std::min(damage, StatRun("hp").number() - 1));
        if (Player* player = ch.rt().as<Player>(&ch)) StatHpChange(*player, -taken);
        StatChange("dmgReceived", taken);
        if (StatRun("hp").number() <= 0) PlayerDie(ch);
        return;
    }
    // Unlike a hero, another character can die of the effect, and the kill is counted as a spell
    // kill.
    ch.hp -= damage;
    if (ch.hp > 0) return;
    ch.pin = 0;
    EnemyDestroy(ch, GameFirstHeroId(ch.rt()), 1);
    StatInc("spellKills");
}

void CharGetsDamageOnHit(Character& ch, double damage) {
    // Fractions are dropped, so 2.9 takes 2 and 0.9 does nothing. When the remaining hp would not
    // survive the damage, the whole call is skipped, flash and bounce included.
    const double taken = std::floor(damage);
    if (taken == 0 || ch.hp <= taken) return;
    EffectsRigFlash(ch, colorRed(), 2, kFlashFrames);
    smallBounce(ch);
    if (GameShowsDamage()) PopDamage(ch, taken, false);
    ch.hp -= taken;
}

int EnemyDestroy(Character& self, eng::InstanceId killer, int counted) {
    if (self.dead) return 0;
    eng::Runtime& rt = self.rt();
    // An enemy that dies after the run's end (a bomb still going off) pays and counts nothing.
    const bool scores = !GameEnded();
    // The experience is the enemy's value plus a fifth of its level: value 3 at level 10 gives 5.
    if (scores && rt.exists(killer)) StatXpAdd(self.value + self.level / 5);
    const Game* game = Singleton<Game>(rt);
    if (scores && game && game->coinDrops)
        DropPopCoins(self.x - 16 * self.bdir, self.y - 64,
                     self.value + static_cast<double>(rt.random().range(0, 1)));
    // Whoever hangs on the dying character is freed first. markDead then has to precede
    // placeCorpse and wreckPlane, since the latter reverses some of its flags.
    releaseHooked(self);
    markDead(self);
    if (!self.isVehicle) placeCorpse(self);
    releaseOwnedPlanes(self);
    if (self.isVehicle) {
        wreckPlane(self);
        // A wreck thus makes no death cry and does not add to the enemies killed, while its
        // experience and coins have already been given.
        counted = 0;
    }
    if (scores && self.boss) StatInc("bossKills");
    hideBubbles(self);
    if (counted) deathSounds(self);
    if (counted && scores) {
        StatInc(self.ID.text());
        StatInc("enemiesKilled");
    }
    PlaySound(kSoundKill, 0.7);
    // The kind's own death behaviour comes last and sees the character already marked dead, with
    // its rewards paid.
    if (const EnemyKindHooks* hooks = EnemyKindHooksOf(self); hooks && hooks->dies) hooks->dies(self, killer);
    return 1;
}
