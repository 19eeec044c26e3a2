/*
 * Sets up the fields that brains and parts share, and carries a hero's blow on a part through to
 * its brain. The blow gets its strength from the weapon or shot, is then taken by the part's own
 * hit points or the brain's, and last makes the part spray and flash. A brain left without hit
 * points ends within that same call, so nothing after it may rely on the brain.
 */
#include "fighters/BossPart.hpp"

#include <cmath>
#include <string>

#include "core/Config.hpp"
#include "core/Game.hpp"
#include "core/Misc.hpp"
#include "core/Mods.hpp"
#include "core/Particles.hpp"
#include "core/Singletons.hpp"
#include "core/Value.hpp"
#include "engine/Runtime.hpp"
#include "fighters/Boss.hpp"
#include "fighters/Buffs.hpp"
#include "fighters/Character.hpp"
#include "fighters/Damage.hpp"
#include "fighters/HeroLanding.hpp"
#include "fighters/PlayerFighter.hpp"
#include "fighters/Popups.hpp"
#include "fighters/Projectile.hpp"
#include "fighters/Rig.hpp"
#include "fighters/Weapon.hpp"
#include "items/Items.hpp"

namespace {

constexpr int kWhite = static_cast<int>(eng::kWhite);
constexpr int kHitFlashFrames = 10;
constexpr int kSprayBase = 4;
constexpr double kSprayReach = 32;
constexpr double kPopAbove = 64;

int colorRed() {
    const Config* config = Singleton<Config>();
    return config ? static_cast<int>(config->colorRed) : 0;
}

// The fields a brain and a part have in common; `angle` and the strike id differ in where they live.
template <class T>
void initPiece(T& self) {
    // Creation clears the owner, so whoever creates a part must name its brain afterwards; until
    // then a blow finds no brain to take it.
    self.owner = eng::kNoone;
    self.hp = 0;
    self.dead = 0;
    self.order = BossOrder::Idle;
    self.orderVar = 0;
    self.orderTimer = 0;
    // Differs from the starting order, so a brain's first running end step sees a change and
    // starts orderTimer at 0.
    self.orderPrev = BossOrder::None;
    self.hookTo = eng::kNoone;
    self.receiver = eng::kNoone;
    self.signal = BossOrder::None;
    self.ground = self.y;
    self.basex = self.x;
    self.basey = self.y;
    self.dir = 1;
    self.delay = 0;
    self.shake = 0;
    self.accel = 0;
    self.hSpeed = 0;
    self.vSpeed = 0;
    self.hasHitbox = 1;
    self.doesBodyDamage = 0;
    self.damage = 5;
    self.kbPower = 1;
    self.canBeHit = 1;
    self.canBeAimedAt = 0;
    self.canBeDodged = 1;
    self.canBeKnocked = 0;
    self.lastHit = -1;
    self.weapon = eng::kNoone;
    self.flashTimes = 0;
    self.flashColor = colorRed();
    self.blendColor = kWhite;
    self.flashDur = 7;
    self.isPlayer = 0;
}

void setBlend(BossPart& part, int colour) {
    part.imageBlend = colour;
    if (colour >= 0) part.blend = static_cast<eng::Color>(colour);
}

double weaponDamage(const Item* item) {
    return item ? ItemProp(item, 0) : 0;
}

// Unlike a blow on a character there is no damage buff factor, no critical hit and no knockback: the parts
// of a boss stand where its brain puts them.
double attackerSide(Character& attacker, const Projectile* shot) {
    const Weapon* w = attacker.rt().find<Weapon>(attacker.weapon);
    double base = w ? weaponDamage(w->data) : 0;
    HeroHopsOnStrike(attacker);
    // A shot's fixed damage replaces the weapon's; failing that, a shot from a weapon with an alt
    // item uses that item's damage.
    if (shot && shot->fixedDamage != 0) {
        base = shot->fixedDamage;
    } else if (shot && w && w->alt) {
        base = weaponDamage(w->alt);
    }
    if (attacker.isPlayer) PlayerAddComboHit(attacker.id);
    // Rounded up before the player modifier, not after it: 7.2 with a bonus of 1 becomes 9, and a
    // modifier of 1.5 then makes 13.5.
    const double damage = std::ceil(base + BuffValue("dmgBonus"));
    return attacker.isPlayer ? damage * Mod("mPlayerDmgMod").number() : damage;
}

void popOverPart(Boss& brain, const BossPart& part, double damage) {
    const Game* game = Singleton<Game>(brain.rt());
    if (!game || !game->showDamage) return;
    PopDmgText* number = PopDamage(brain, damage, false);
    if (!number) return;
    number->x = number->basex = part.x + part.dir * part.hSpeed;
    number->y = part.y - kPopAbove;
}

void brainSide(Boss& brain, BossPart& part, double damage) {
    popOverPart(brain, part, damage);
    PlayPunchSound();
    // A blow is not split: the part absorbs all of it or lets all of it through. With 10 left, a
    // blow of 4 leaves 6, and a following 12 takes the full 12 from the brain while the part keeps
    // its 6.
    if (part.hp >= damage) {
        part.hp -= damage;
        return;
    }
    brain.hp -= damage;
    if (brain.hp <= 0) {
        brain.hp = 0;
        BossDie(brain);
        return;
    }
    brain.hpStage = BossHpStage(brain);
    // Compared with the last stage so that hpChange is raised once per crossing, not on each hit.
    // With hpMax 200 and 4 stages, falling from 155 to 145 goes from 4 - 4 = 0 to 4 - 3 = 1.
    if (brain.hpStage != brain.hpStagePrev) {
        brain.hpStagePrev = brain.hpStage;
        brain.hpChange = 1;
    }
}

void partSide(BossPart& part, const Character* attacker) {
    eng::Random& random = part.rt().random();
    // The spray starts up to 32 pixels from the part's x on the side the attacker faces, or to the
    // right when there is no attacker.
    const int face = attacker ? attacker->bdir : 1;
    const double from = part.x + face * static_cast<double>(random.range(0, static_cast<int>(kSprayReach)));
    PartCircleInRange(psFront, from, part.y, starBlood, kSprayBase + static_cast<int>(random.range(0, 3)),
                      -20, 45);
    BossPartFlash(part, colorRed(), 1, kHitFlashFrames);
}

}  // namespace

std::string_view BossOrderName(BossOrder order) {
    switch (order) {
        case BossOrder::Idle:
            return "IDLE";
        case BossOrder::Lift:
            return "LIFT";
        case BossOrder::Stomp:
            return "STOMP";
        case BossOrder::Jump:
            return "JUMP";
        case BossOrder::Step:
            return "STEP";
        case BossOrder::Attack:
            return "ATTACK";
        case BossOrder::Retract:
            return "RETRACT";
        case BossOrder::Track:
            return "TRACK";
        case BossOrder::Think:
            return "THINK";
        case BossOrder::Transform:
            return "TRANSFORM";
        case BossOrder::Lurk:
            return "LURK";
        case BossOrder::None:
            break;
    }
    return "NONE";
}

void BossPartInit(BossPart& self) {
    initPiece(self);
    self.partAngle = 0;
    // Ids start 10 apart, 70 for id 7 and 80 for id 8, so adding 1 to renew a strike does not at
    // once meet a neighbour's value.
    self.strikeID = 10.0 * static_cast<double>(self.id);
}

void BossPartInit(Boss& self) {
    initPiece(self);
    self.angle = 0;
    self.strikeID = 10.0 * static_cast<double>(self.id);
}

void BossPart::onCreate() {
    BossPartInit(*this);
}

void BossPart::onEndStep() {
    BossPartFlashing(*this);
}

void BossPart::onDraw() {
    drawSelf();
}

void BossPartFlash(BossPart& part, int colour, int times, int frames) {
    HitFlashStart(part, colour, times, frames);
    setBlend(part, colour);
}

void BossPartFlashing(BossPart& part) {
    HitFlashStep(part, MiscStep(), [&part](int colour) { setBlend(part, colour); });
}

void BossPartGetsHit(eng::InstanceId attackerId, eng::InstanceId partId, eng::InstanceId projectileId) {
    eng::Runtime& rt = eng::Runtime::current();
    BossPart* part = rt.find<BossPart>(partId);
    if (!part || GameEnded()) return;
    Character* attacker = rt.find<Character>(attackerId);
    const Projectile* shot = rt.find<Projectile>(projectileId);
    // Without an attacker only the shot's fixed damage counts. A plain shot then does 0, which a
    // part with 0 hit points absorbs, so the brain loses nothing.
    double damage = shot ? shot->fixedDamage : 0;
    if (attacker) damage = attackerSide(*attacker, shot);
    // A shot strikes a part once, however long it overlaps.
    if (shot) part->lastHit = shot->strikeID;
    // The brain's death removes the part, but its storage lasts the frame: the spray still comes from it.
    if (Boss* brain = rt.find<Boss>(part->owner)) brainSide(*brain, *part, damage);
    partSide(*part, attacker);
}
