/*
 * Handles what happens to the hero at the end of a step and on contact with enemies and boss
 * parts. The end step turns hard slams into a roll, makes dust and trails, runs down the combo
 * timer and eases the halo that the draw event shows. Contacts compare the hero's lastHit with the
 * other side's strikeID, so that one strike does not count again on every frame of overlap. Hits
 * refill the combo timer, and its running out closes the chain and stores the results.
 */
#include "fighters/HeroLanding.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/Camera.hpp"
#include "core/Config.hpp"
#include "core/Game.hpp"
#include "core/Misc.hpp"
#include "core/Mods.hpp"
#include "core/Named.hpp"
#include "core/Particles.hpp"
#include "core/Singletons.hpp"
#include "core/Stats.hpp"
#include "core/Value.hpp"
#include "engine/Runtime.hpp"
#include "fighters/BossPart.hpp"
#include "fighters/Buffs.hpp"
#include "fighters/Damage.hpp"
#include "fighters/Enemy.hpp"
#include "fighters/EnemyKinds.hpp"
#include "fighters/Popups.hpp"
#include "fighters/Rig.hpp"
#include "fighters/Shadows.hpp"
#include "fighters/Weapon.hpp"
#include "fighters/Zombies.hpp"

namespace {

const NamedSprite kCharRollSprite{kSpriteCharRoll};
const NamedSprite kCharHaloSprite{kSpriteCharHalo};
const NamedSprite kCharHaloDeadSprite{kSpriteCharHaloDead};

const NamedSound kSoundHit{"snd_hit"};

constexpr double kHardLanding = 19;
constexpr double kSlamLanding = 10;
constexpr double kLandingShake = 25;
constexpr int kHoverDepth = -100;
constexpr double kHaloMax = 1.2;
constexpr double kHaloStep = 0.1;
constexpr double kTrailHeight = 60;
// A roll with more than this left passes through a boss part that can be dodged; the last stretch
// of the roll no longer protects.
constexpr double kDodgeLeft = 10;
constexpr int kBodyBlowNoControl = 30;
constexpr int kBodyBlowKbCooldown = 60;
// A boss part pushes the hero only at or below this cooldown. A hurting blow sets it to 60, so
// further contact does not push again until it has run down to 10.
constexpr int kPushableKbCooldown = 10;
constexpr double kAirborne = 10;
constexpr double kFastFall = 15;

// Tests the shared step counter, so effects with the same n fire on the same frames; n must not be
// 0.
bool everyNth(int n) {
    return static_cast<long long>(MiscStep()) % n == 0;
}

double enemyDamage(double damage) {
    return damage * Mod("mEnemyDmgMod").number();
}

// Facing from `from` to `to`: +1 when `to` lies to the right.
int facing(const eng::Instance& from, const eng::Instance& to) {
    return to.x > from.x ? 1 : -1;
}

void stars(double x, double y) {
    PartCircle(psFront, x, y, starParticle, 6);
}

// The damage number appears only when the hit was really taken, not when PlayerReceivesDamage
// turned it down.
void hurtHero(PlayerFighter& hero, double damage) {
    if (PlayerReceivesDamage(hero.id, damage) && GameShowsDamage()) PopDamage(hero, damage, false);
}

// Accepts null, so a hero whose weapon is not found simply has no slam.
bool isSlam(const Weapon* w) {
    return w && (w->strikeType == StrikeType::DownSlamHard || w->strikeType == StrikeType::DownSlam);
}

}  // namespace

void PlayerFighter::onEndStep() {
    // Chosen anew every end step, so the rolling shape goes away by itself once the roll is over.
    mask = roll > 0 ? kCharRollSprite.id() : eng::kNoSprite;
    slamLanding();
    Player::onEndStep();
    runningDust();
    flightTrail();
    countCombo();
    if (visible) easeHalo();
}

// A slam that hits the ground hard enough stops the hero for a moment and rolls it on.
void PlayerFighter::slamLanding() {
    if (!justLanded || !isSlam(rt().find<Weapon>(weapon))) return;
    int frames = 0;
    double vertical = 0;
    // Both limits are strict: a landing speed of 20 freezes 5 frames, 19 or 12 freezes 2, and
    // exactly 10 does nothing.
    if (landingSpeed > kHardLanding) {
        frames = 5;
        vertical = 3;
    } else if (landingSpeed > kSlamLanding) {
        frames = 2;
        vertical = 2;
    } else {
        return;
    }
    freeze = frames;
    RigRoll(*this, 360, -10 * bdir);
    CameraShake(kLandingShake, 1, vertical);
    ZombieSpawnParticles(*this);
    // Replaces whatever speed the fall had with a full roll the way the body faces; clearing kb
    // below ends any knockback still in progress.
    thSpeed = hSpeed = rollingSpeed * bdir;
    dir = bdir;
    kb = 0;
}

void PlayerFighter::runningDust() {
    if (!onGround || frozen || hSpeed == 0 || PerformanceMode()) return;
    const bool against = (hSpeed > 0 ? 1 : -1) != bdir;
    // Moving backwards raises dust at any speed, moving forwards only above 3.
    if (!(std::fabs(hSpeed) > 3 || against) || !everyNth(5)) return;
    eng::Random& random = rt().random();
    const double behindY = ground - static_cast<double>(random.range(0, 12)) - 6;
    ParticlesCreate(psBack, x + 24, behindY, dustParticle, 1);
    const double frontX = x + static_cast<double>(random.range(0, 16)) + 4;
    ParticlesCreate(psPlayerFront, frontX, ground + static_cast<double>(random.range(0, 6)), dustParticle, 1);
}

void PlayerFighter::flightTrail() {
    if (!kb || altitude <= kTrailHeight || dead || PerformanceMode() || !everyNth(2)) return;
    ParticlesCreate(psBack, x, y, cloudTrail, 1);
}

void PlayerFighter::countCombo() {
    if (comboTimer <= 0) return;
    // Closes the chain only on the frame the timer reaches 0; the check above keeps an idle timer
    // from closing it again.
    if (--comboTimer == 0) PlayerComboSet(id);
}

void PlayerFighter::onDraw() {
    drawHalo();
    RigDraw(*this);
}

// The halo grows behind a hero hovering after its death or revival and shrinks away after.
void PlayerFighter::easeHalo() {
    // Grows by 0.1 a frame to about 1.2 and shrinks at the same rate, so the halo takes about a
    // dozen frames each way.
    if (hang > 0) {
        depth = kHoverDepth;
        tmpAngle += 2;
        if (pwscale < kHaloMax) pwscale += kHaloStep;
    } else if (pwscale > 0) {
        pwscale -= kHaloStep;
    }
}

void PlayerFighter::drawHalo() const {
    eng::Draw& draw = rt().draw();
    if (hang > 0) {
        const eng::SpriteId halo = (dead ? kCharHaloDeadSprite : kCharHaloSprite).id();
        const double s = pwscale + 0.1 * MiscSin01();
        draw.sprite(halo, 0, x, y, s, s, tmpAngle, eng::kWhite, 1);
    } else if (pwscale > 0) {
        // While shrinking, the halo no longer turns or pulses, and uses the living hero's picture.
        draw.sprite(kCharHaloSprite.id(), 0, x, y, pwscale, pwscale, tmpAngle, eng::kWhite, 1);
    }
}

void HeroRegisterCollisions(eng::Runtime& rt) {
    rt.registerCollision<PlayerFighter, Enemy>();
    rt.registerCollision<PlayerFighter, BossPart>();
}

namespace {

// `away` is +1 or -1 and throws the splats to the side the hero is pushed toward.
void bodyBlowBlood(PlayerFighter& hero, int away) {
    if (PerformanceMode()) return;
    eng::Random& random = hero.rt().random();
    BloodSplat(hero.x + static_cast<double>(random.range(0, 24)) * away, hero.ground);
    BloodSplat(
        hero.x + static_cast<double>(random.range(0, 64)) * away,
        hero.ground - static_cast<double>(random.range(0, 24)) + static_cast<double>(random.range(0, 32)));
    PartCircleInRange(ps, hero.x, hero.y, blood, 4 + static_cast<int>(random.range(0, 3)), -20, 45);
}

// Storing the part's strikeID last marks this strike as spent; until the part gets a new one,
// touching it pushes but does not hurt.
void bodyBlow(PlayerFighter& hero, const BossPart& part, int away) {
    const double damage = enemyDamage(part.damage);
    PlayPunchSound();
    bodyBlowBlood(hero, away);
    hurtHero(hero, damage);
    hero.noControl = kBodyBlowNoControl;
    stars(part.x, part.y);
    hero.lastHit = part.strikeID;
}

}  // namespace

void HeroTouchesBossPart(PlayerFighter& hero, BossPart& part) {
    if (hero.dead || (hero.roll > kDodgeLeft && part.canBeDodged) || !part.hasHitbox) return;
    const int away = facing(part, hero);
    // Decided before anything changes, because bodyBlow overwrites lastHit and the cooldown at the
    // end needs the same answer.
    const bool hurts = part.doesBodyDamage && !RealEqual(hero.lastHit, part.strikeID);
    if (hurts) bodyBlow(hero, part, away);
    hero.roll = 0;
    hero.angle = 0;
    if (hero.kbCooldown <= kPushableKbCooldown)
        KnockBackHard(hero, away, -2 * part.kbPower, 2 * part.kbPower);
    // Set after the push: raised earlier, it would fail the test above and the hurting blow would
    // not throw the hero.
    if (hurts) hero.kbCooldown = kBodyBlowKbCooldown;
}

namespace {

// Unlike with boss parts, any roll still in progress is enough to pass through an enemy that can
// be dodged.
bool untouchable(const PlayerFighter& hero, const Enemy& enemy) {
    return enemy.ghost || !enemy.hasHitbox || enemy.dead || enemy.hp <= 0 || hero.dead ||
           (hero.roll > 0 && enemy.canBeDodged);
}

// Kinds that burst on contact (the shroomie, the bomber) do it first.
void burstingKinds(PlayerFighter& hero, Enemy& enemy) {
    if (const EnemyKindHooks* hooks = enemy.kindHooks(); hooks && hooks->touchesHero)
        hooks->touchesHero(enemy, hero);
}

// A blow in progress that has not yet met the hero pulls it into the fight and is spent.
void countStrike(PlayerFighter& hero, Enemy& enemy) {
    if (enemy.state != CharacterState::Fight || enemy.fightState != FightState::Strike ||
        RealEqual(hero.lastHit, enemy.strikeID))
        return;
    hero.state = CharacterState::Fight;
    enemy.strikeID += 1;
}

// An enemy rolling through the hero in a dodge throws it; true when it did, and nothing else happens then.
bool dodgeThrow(PlayerFighter& hero, const Enemy& enemy) {
    // Returns true even if this strike already threw the hero, so bumping and shoving stay off for
    // the whole dodge.
    if (enemy.roll <= 0 || enemy.state != CharacterState::Dodge) return false;
    if (!RealEqual(hero.lastHit, enemy.strikeID)) {
        PlaySound(kSoundHit, 0.8);
        stars(hero.x, hero.y);
        KnockBackHard(hero, facing(enemy, hero), -15, 1.5 * enemy.size, true);
    }
    hero.lastHit = enemy.strikeID;
    return true;
}

void bumpHero(PlayerFighter& hero, const Enemy& enemy) {
    if (hero.kb || hero.vSpeed >= kFastFall) return;
    // In the air the hero just loses its forward speed; nearer the ground it is knocked back,
    // harder by a larger enemy.
    if (hero.altitude > kAirborne) {
        hero.hSpeed = 0;
    } else {
        KnockBackHard(hero, facing(enemy, hero), -2, 1.5 * enemy.size);
    }
}

// A hero running into an enemy shoves it along; `run` is the hero's speed before the contact.
void shoveEnemy(const PlayerFighter& hero, Enemy& enemy, double run) {
    if (!enemy.canBeKnocked || enemy.kbCooldown != 0) return;
    const int ahead = facing(hero, enemy);
    // The product is positive only when the hero was moving toward the enemy. A run of 8 shoves
    // with 4.8, while a run of 2 gives 1.2 and is raised to 2.
    if (run * ahead > 0) KnockBackHard(enemy, ahead, -2, std::max(2.0, 0.6 * std::fabs(run)), false);
    enemy.kbCooldown = 1;
    // Contact wakes a waiting enemy even if the hero was standing still and no shove was given.
    if (enemy.state == CharacterState::Wait) enemy.state = CharacterState::Idle;
}

}  // namespace

// Deals damage only: no push and no lastHit, so the caller decides how often it may hurt.
void HeroTakesBodyBlow(PlayerFighter& hero, double damage) {
    hurtHero(hero, enemyDamage(damage));
}

void HeroTouchesEnemy(PlayerFighter& hero, Enemy& enemy) {
    if (untouchable(hero, enemy)) return;
    // Saved first because bumpHero can zero or reverse the hero's speed before shoveEnemy needs
    // it.
    const double run = hero.hSpeed;
    enemy.angry = 1;
    burstingKinds(hero, enemy);
    countStrike(hero, enemy);
    if (dodgeThrow(hero, enemy)) return;
    bumpHero(hero, enemy);
    shoveEnemy(hero, enemy, run);
}

void PlayerAddComboHit(eng::InstanceId hero) {
    PlayerFighter* h = eng::Runtime::current().find<PlayerFighter>(hero);
    if (!h) return;
    ++h->combo;
    if (h->comboScaleBump < 0) h->comboScaleBump = 0;
    // Two hits within one frame bump the number once.
    if (h->comboTimer != h->comboSpan) {
        double bump = 0.2;
        for (int over : {10, 25, 50})
            bump += h->combo > over ? 0.1 : 0;
        h->comboScaleBump = std::clamp(h->comboScaleBump + bump, 0.0, 0.6);
    }
    h->comboStr = std::to_string(h->combo);
    h->comboTimer = h->comboSpan;
}

void PlayerComboSet(eng::InstanceId hero) {
    PlayerFighter* h = eng::Runtime::current().find<PlayerFighter>(hero);
    if (!h) return;
    const double combo = h->combo;
    // Records change only when beaten. The count is cleared last, since the stats and experience
    // are read from it.
    if (combo > StatRun("combo").number()) StatRunSet("combo", combo);
    if (h->combo >= 10) StatXpAdd(h->combo / 10);
    if (combo > StatTotal("combo").number()) StatTotalSet("combo", combo);
    h->combo = 0;
}
