/*
 * Turns contact between a weapon's extra box and an enemy into a weapon hit. The collision handler
 * finds the weapon and then its owner by id, and drops the contact if either is gone or the hero
 * faces away.
 */
#include "fighters/WeaponHitbox.hpp"

#include "core/Named.hpp"
#include "core/Value.hpp"
#include "engine/Runtime.hpp"
#include "fighters/Character.hpp"
#include "fighters/Damage.hpp"
#include "fighters/Weapon.hpp"

namespace {

// The hitbox has no looks, only a box; it is entered in the sprite table the first time one is made.
eng::SpriteId hitboxSprite(eng::Runtime& rt) {
    const eng::SpriteId known = SpriteNamed(kSpriteWeaponHitbox);
    if (known != eng::kNoSprite) return known;
    eng::SpriteInfo info;
    info.name = kSpriteWeaponHitbox;
    info.width = info.height = kWeaponHitboxSize;
    info.xorigin = info.yorigin = kWeaponHitboxSize / 2.0;
    info.box = {0, 0, kWeaponHitboxSize, kWeaponHitboxSize};
    return rt.sprites().add(info);
}

bool canBeStruck(const Character& enemy) {
    return enemy.isEnemy && enemy.hasHitbox && !enemy.dead &&
           (enemy.hookedTo == eng::kNoone || enemy.hookedDamage);
}

// A melee weapon still counts after leaving the Strike state while its doesDamage is above zero.
bool swinging(const Weapon& w) {
    return w.strikeType != StrikeType::Ranged && (w.state == WeaponState::Strike || w.doesDamage > 0);
}

}  // namespace

void WeaponHitbox::onCreate() {
    sprite = hitboxSprite(rt());
    visible = false;
}

void WeaponHitbox::onCollision(eng::Instance& other) {
    auto* enemy = rt().as<Character>(&other);
    Weapon* w = rt().find<Weapon>(weapon);
    // An enemy whose lastHit already equals this swing's strikeID is passed over, so lasting
    // contact does not strike it again.
    if (!enemy || !w || !canBeStruck(*enemy) || !swinging(*w) || RealEqual(enemy->lastHit, w->strikeID))
        return;
    const Character* hero = rt().find<Character>(w->owner);
    // An enemy at exactly the hero's x counts as on the -1 side.
    if (!hero || hero->bdir != (enemy->x > hero->x ? 1 : -1)) return;
    CharGetsHitByWeapon(hero->id, enemy->id);
    w->freeze = 2;
}
