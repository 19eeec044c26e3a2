/*
 * Sets up a hero with its weapon and camera focus, and handles its death, revival, hit point limit
 * and ammunition. Health and ammunition live in the run's stats, with copies in the hero, so the
 * code changes both sides and then refreshes the texts. PlayerDie and PlayerRevive mirror each
 * other: one marks the hero dead and ends the run, the other restores the hero and sets the run
 * going again.
 */
#include "fighters/Player.hpp"

#include <cmath>

#include "core/Camera.hpp"
#include "core/Config.hpp"
#include "core/Game.hpp"
#include "core/Misc.hpp"
#include "core/Mods.hpp"
#include "core/Named.hpp"
#include "core/Rooms.hpp"
#include "core/Settings.hpp"
#include "core/Singletons.hpp"
#include "core/Stats.hpp"
#include "engine/Runtime.hpp"
#include "fighters/Buffs.hpp"
#include "fighters/Enemy.hpp"
#include "fighters/Rig.hpp"
#include "fighters/TrackBall.hpp"
#include "fighters/Vehicle.hpp"
#include "fighters/Weapon.hpp"

namespace {

const NamedSound kSoundReload{"snd_reload"};

constexpr int kFirstInvulnerableFrames = 10;
constexpr int kHoverFrames = 30;
constexpr double kHopSpeed = -6;

Player* playerOf(Character& ch) {
    return ch.rt().as<Player>(&ch);
}

double maxAmmo() {
    return Default("defaultMaxAmmo").number();
}

// Enemies forgive a revived hero for a second; a plane stops whatever it was doing.
// The enemies (and only they: a follower on the enemy side is not one) stand idle a second before they fight
// on; the planes fly on.
void calmTheWorld(eng::Runtime& rt) {
    for (Enemy& enemy : rt.each<Enemy>()) {
        enemy.state = CharacterState::Idle;
        // The 60 frame delay is the pause before an enemy acts again.
        enemy.delay = 60;
        enemy.rage = 0;
        enemy.angry = 1;
    }
    for (Vehicle& plane : rt.each<Vehicle>())
        plane.state = CharacterState::Idle;
}

}  // namespace

void Player::onCreate() {
    Character::onCreate();
    const Config* config = Singleton<Config>(rt());
    controls = config ? config->defaultScheme : 0;
    device = 0;
    index = 0;
    rig = 1;
    nextTap = 1;
    god = kFirstInvulnerableFrames;
    state = CharacterState::Hold;
    hSpeedMax = 4;
    range = 156;
    hp = 100;
    hpMax = 100;
    isPlayer = 1;
    focusCamera();
    Weapon* w = rt().create<Weapon>(x, y);
    // Weapon and hero refer to each other by id; equipping and dying both look the weapon up
    // through the hero's side.
    w->owner = id;
    weapon = w->id;
    alarm[0] = 1;
    RigInit(*this);
}

// Only the first hero in the game room brings the focus point; later heroes share it.
void Player::focusCamera() {
    if (rt().room() != RoomGame || rt().exists<TrackBall>()) return;
    TrackBall* ball = rt().create<TrackBall>(x, y);
    ball->track = id;
    tracker = ball->id;
    if (Camera* camera = Singleton<Camera>(rt())) {
        // The camera follows the ball and not the hero, so a change of the ball's type can shift
        // the view during a conversation.
        camera->track = ball->id;
        camera->left = ball->x;
    }
}

void Player::onEndStep() {
    Character::onEndStep();
    // Runs after the body's end step, so the weapon is aligned to where the body ended up this
    // frame.
    WeaponAlign(*this);
}

void PlayerDie(Character& hero) {
    Player* player = playerOf(hero);
    if (!player) return;
    player->dead = 1;
    player->vSpeed = kHopSpeed;
    player->hang = kHoverFrames;
    player->hSpeed = 0;
    player->state = CharacterState::Idle;
    player->onGround = 0;
    player->pwscale = 0;
    player->heightFix = 38;
    if (Weapon* w = player->rt().find<Weapon>(player->weapon)) w->charge = 0;
    GameEnd(GameStateId::Over);
}

void PlayerRevive(eng::InstanceId hero) {
    eng::Runtime& rt = eng::Runtime::current();
    Player* player = rt.find<Player>(hero);
    if (!player) return;
    // Counted before the save at the end, so a reloaded run still knows its revival is spent. The
    // limit itself is not checked here; callers ask PlayerCanBeRevived first.
    StatInc("revivesUsed");
    player->heightFix = kStandingHeight;
    RigOnGround(*player);
    // Undoes the grounded state at once, because the hero hops up and hovers.
    player->onGround = 0;
    player->vSpeed = kHopSpeed;
    player->hang = kHoverFrames;
    player->delay = kHoverFrames;
    player->hSpeed = player->thSpeed = 0;
    player->dead = 0;
    player->state = CharacterState::Idle;
    // Emptied first so the pool ends on the amount added below: a leftover of -15 would otherwise
    // give 85 instead of 100.
    StatRunSet("hp", 0);
    StatHpChange(*player, 100);
    StatRunSet("propAmmo", maxAmmo());
    player->ammo = maxAmmo();
    GameSetState(GameStateId::Running);
    calmTheWorld(rt);
    StatUpdateStrings();
    // Saved last, when health, ammunition and game state are already restored.
    GameSave(1);
}

bool PlayerCanBeRevived(eng::InstanceId hero) {
    if (!eng::Runtime::hasCurrent()) return false;
    const Player* player = eng::Runtime::current().find<Player>(hero);
    return player && player->dead && StatRun("revivesUsed").number() < 1;
}

double PlayerMaxHP() {
    // Rounded down, so a preset of 100 with a buff of 12.7 gives 112.
    return std::floor(Mod("mPlayerMaxHp").number() + BuffValue("propMaxHp"));
}

void PlayerReloadAmmo(Character& hero) {
    StatRunSet("propAmmo", maxAmmo());
    hero.ammo = maxAmmo();
    PlaySoundAtGain(kSoundReload, 0.5);
    StatUpdateStrings();
}

void PlayerInput(Character& hero, InputCode code) {
    // Without a registered hook the input is dropped.
    if (const auto input = FloorHooksOf(hero.rt()).heroInput) input(hero, code);
}
