#include "fighters/Follower.hpp"

#include <string>

#include "core/Game.hpp"
#include "core/Named.hpp"
#include "engine/Runtime.hpp"
#include "fighters/Effects.hpp"
#include "fighters/Npc.hpp"
#include "fighters/Player.hpp"
#include "fighters/Rig.hpp"
#include "fighters/Weapon.hpp"

namespace {

constexpr double kCatchUpBonus = 1.3;
constexpr double kEscapeSpeed = 1.3;

// A follower that walked over to a hero keeps that hero as its target; an enemy that shows up afterwards
// must still win it over, or a single enemy on the floor would never be fought.
void dropFollowedHeroForEnemy(FollowerBase& self) {
    const Character* target = self.rt().find<Character>(self.target);
    if (!target || !CharIsKind(*target, self.followObject)) return;
    if (RigFindClosestValidTarget(self, self.targetObject)) self.target = eng::kNoone;
}

void track(FollowerBase& self) {
    if (self.expired) {
        self.state = CharacterState::Escape;
        self.target = eng::kNoone;
        return;
    }
    dropFollowedHeroForEnemy(self);
    RigTrackObject(self, self.targetObject);
    if (self.target == eng::kNoone) RigTrackObject(self, self.followObject);
}

// Runs away from the first hero, and is gone once nobody can see it.
void escape(FollowerBase& self) {
    if (const Character* hero = GameFirstHero(self.rt())) self.bdir = self.x < hero->x ? -1 : 1;
    self.thSpeed = (self.hSpeedMax + self.hSpeedBonus) * self.bdir * kEscapeSpeed;
    if (!self.inView) self.destroy();
}

constexpr const char* kHeroFarewells[] = {"Chicken escaped!", "No more chicken.."};

}  // namespace

void FollowerBase::onCreate() {
    Character::onCreate();
    isEnemy = 1;
    canBeAimedAt = 0;
    targetObject = enemyObject = TargetKind::Player;
    levelDuration = 1;
    expired = 0;
    strikeID = StrikeIdNext();
    lvl = 0;
    buffLvl = 0;
    range = 192;
    hpBase = 0;
    dmgBase = 0;
    windupDist = 128;
    attackDist = 384;
    state = CharacterState::Idle;
    depth = 2;
    Weapon* w = rt().create<Weapon>(x, y);
    w->owner = id;
    w->autoaim = 0;
    weapon = w->id;
}

void FollowerBase::onAlarm(int n) {
    if (n != 0) return;
    hp = scaleHp ? hpBase * (1 + 0.55 * lvl) + 0.3 * buffLvl * hpBase : hpBase;
    dmg = dmgBase;
    if (delay <= 0) basey = ground - heightFix + groundDistFix;
    setUp = 1;
}

void FollowerBase::onStep() {
    track(*this);
    // Until its set-up has run the follower has not yet looked at the view.
    if (setUp && !inView) hSpeedBonus = kCatchUpBonus;
    if (!dead && GameRunning()) {
        if (state == CharacterState::Escape) {
            escape(*this);
            if (!alive()) return;
        } else {
            CharStateStep(*this);
        }
    }
    Character::onStep();
}

// The weapon runs it when a blow has fully ended.
void FollowerBase::onUser(int n) {
    if (n == 0) bdir = dirToTarget;
}

void Follower::onCreate() {
    FollowerBase::onCreate();
    isFriend = 1;
    isEnemy = 0;
    isFollower = 1;
    targetObject = enemyObject = TargetKind::Enemy;
    followObject = TargetKind::Player;
    rig = 1;
}

void Follower::onAlarm(int n) {
    if (n == 0) {
        levelDuration = 3;
        value = 2;
        type = EnemyType::Zombie;
        attackType = 0;
        attackDist = 256;
        chargeToAttack = 20;
        hSpeedMax = 6 + 0.05 * static_cast<double>(rt().random().range(0, 10));
        windupMoveSpd = 1.1;
        strikeOnCharge = canRage = canDodge = 0;
        canBeInterrupted = canBeKnocked = kbDuringAttack = canBeFlipped = 1;
        lockOnHit = 15;
        hpBase = 60;
        dmgBase = 3;
        scaleDmg = 0;
        size = scale = 1;
        weight = 1.5;
        heightFix = kStandingHeight;
        fightxoffset = 192;
        RigInit(*this);
        sprite = SpriteNamed("sprite_chicken");
        legSprite = SpriteNamed("sprite_chicken_leg");
        eyeSprite = snoutSprite = earSprite = eng::kNoSprite;
        dust = 0;
        WeaponEquip(*this, "weaponChickenHead");
        weaponDrawOnChar = 1;
        wpnOffLen = 16;
        wpnOffAngle = -45;
    }
    FollowerBase::onAlarm(n);
}

void Follower::onEndStep() {
    Character::onEndStep();
    WeaponAlign(*this);
}

void Follower::onDraw() {
    RigDraw(*this);
}

// The character's own weapon and effects go with it: the new type arms itself afresh, and the old
// object's records are freed with it at the end of the frame.
Follower* FollowerFromNpc(Npc& npc) {
    eng::Runtime& rt = npc.rt();
    if (eng::Instance* w = rt.find(npc.weapon)) w->destroy();
    npc.weapon = eng::kNoone;
    if (npc.effects) npc.effects->clear();
    return rt.changeType<Follower>(npc);
}

void FollowersCountFloor() {
    eng::Runtime& rt = eng::Runtime::current();
    for (FollowerBase& follower : rt.each<FollowerBase>()) {
        if (--follower.levelDuration > 0) continue;
        follower.expired = 1;
        Chat(follower, "Bawk!");
        for (Player& hero : rt.each<Player>()) {
            Chat(hero, kHeroFarewells[rt.random().range(0, 1)]);
        }
    }
}
