/*
 * Sets up a hostile fighter and runs its step: choose a target, advance the fight state, then do
 * the inherited step. Creation only sets starting values; the alarm one frame later calls
 * EnemySetup, so the base hit points and damage must be filled in before then.
 */
#include "fighters/Enemy.hpp"

#include "core/Game.hpp"
#include "engine/Runtime.hpp"
#include "fighters/Weapon.hpp"

void Enemy::onCreate() {
    Target::onCreate();
    isEnemy = 1;
    target = eng::kNoone;
    fightx = x;
    targetObject = TargetKind::Player;
    strikeID = StrikeIdNext();
    range = 192;
    // Stands in until EnemySetup copies hpBase; a hero's contact ignores an enemy with 0 hit
    // points.
    hp = 1;
    dmg = 1;
    attackDist = 384;
    state = CharacterState::Wait;
    depth = 2;
    alarm[0] = 1;
}

void Enemy::onAlarm(int n) {
    if (n == 0) EnemySetup(*this);
}

void Enemy::onStep() {
    RigTrackObject(*this, targetObject);
    if (!ignoreStep && !dead && GameRunning()) {
        if (state == CharacterState::Fight) angry = 1;
        CharStateStep(*this);
    }
    Target::onStep();
}

// The weapon runs it when a blow has fully ended: the enemy turns to face its target again.
void Enemy::onUser(int n) {
    if (n == 0) bdir = dirToTarget;
}

void Enemy::onDraw() {
    if (sprite == eng::kNoSprite) return;
    const double s = scale + scaleWiggle;
    rt().draw().sprite(sprite, frame, x, y, s * bdir, s, angle, blend, alpha);
}

void EnemySetup(Enemy& self) {
    self.hp = self.hpBase;
    self.dmg = self.dmgBase;
    if (self.delay <= 0) self.basey = self.ground - self.heightFix + self.groundDistFix;
}

const EnemyKindHooks* EnemyKindHooksOf(const Character& ch) {
    // The type check is what makes the static_cast below valid.
    if (!ch.rt().isA<Enemy>(ch)) return nullptr;
    return static_cast<const Enemy&>(ch).kindHooks();
}
