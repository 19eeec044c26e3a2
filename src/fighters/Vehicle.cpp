/*
 * Flies a plane that a character can board, steer, shoot from and be thrown off. On each running
 * step the plane's state picks level flight or the fall to a crash, and the shared tail then turns
 * the nose and runs the delays down. A rider's key travels from HookableConsumesInput through the
 * plane's input field and user event 0 to riderInput. Plane and rider know each other by two ids,
 * the plane's owner and the rider's hookedTo, which VehicleEnter sets and VehicleEject clears
 * together. The engine sound has its own emitter, which has to be freed when the plane goes.
 */
#include "fighters/Vehicle.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/Boom.hpp"
#include "core/Camera.hpp"
#include "core/Config.hpp"
#include "core/Game.hpp"
#include "core/MathHelpers.hpp"
#include "core/Misc.hpp"
#include "core/Named.hpp"
#include "core/Particles.hpp"
#include "core/Settings.hpp"
#include "core/Singletons.hpp"
#include "core/Stats.hpp"
#include "engine/Runtime.hpp"
#include "fighters/Effects.hpp"
#include "fighters/Player.hpp"
#include "fighters/Projectile.hpp"
#include "fighters/Rig.hpp"

namespace {

constexpr const char* kSpritePlane = "sprite_vehicle_plane";
const NamedSprite kEjectArrowSprite{"sprite_vehicle_eject_arrow"};
const NamedSound kSoundEngine{"snd_plane_engine"};
const NamedSound kSoundBoard{"snd_plane_board"};
const NamedSound kSoundEject{"snd_plane_eject"};

constexpr int kEnginePriority = 3;
constexpr int kBombEvery = 90;
constexpr double kBombAltitude = 128;
constexpr double kEdgeMargin = 192;
constexpr double kEdgeMarginHero = 64;
constexpr double kNoseTilt = 10;
constexpr double kNoseTurn = 3;
constexpr double kAltitudeStep = 150;
constexpr double kEngineGain = 0.2;
constexpr double kEngineFalloff = 0.05;
constexpr double kEngineStep = 128;
constexpr int kEngineEvery = 30;
constexpr int kBoardingDelay = 60;
constexpr int kShotEvery = 10;
constexpr int kBombPressEvery = 30;
constexpr int kIgnoreAfterEject = 60;

Character* ownerOf(const Vehicle& plane) {
    // The owner is kept as an id and looked up on every use, because the character can vanish
    // while the plane flies on; callers must expect nullptr.
    return plane.rt().find<Character>(plane.owner);
}

bool heroOwned(const Vehicle& plane) {
    const Character* owner = ownerOf(plane);
    return owner && owner->isPlayer;
}

void startEngine(Vehicle& plane) {
    eng::Audio& mixer = plane.rt().audio();
    plane.sound = mixer.createEmitter();
    // The loop starts silent and becomes audible once engineFollowsHero sets a gain. With the
    // sound level at 0 the emitter still exists, but no voice plays on it.
    mixer.setEmitterGain(plane.sound, 0);
    const double level = Cfg("cfgSoundLevel").number();
    if (RealEqual(level, 0)) return;
    const eng::SoundId loop = kSoundEngine.id();
    if (loop != eng::kNoSound) plane.engine = mixer.play(loop, kEnginePriority, true, level, plane.sound);
}

void setEngineGain(Vehicle& plane, double gain) {
    eng::Audio& mixer = plane.rt().audio();
    if (mixer.emitterExists(plane.sound)) mixer.setEmitterGain(plane.sound, gain);
}

// Full within one step of the first hero, a quarter less every step further, silent from four.
void engineFollowsHero(Vehicle& plane) {
    const Player* hero = plane.rt().first<Player>();
    if (!hero) return;
    // At a distance of 300 this gives 2 whole steps and a gain of 0.2 - 0.1 = 0.1. The min below
    // keeps the gain from dropping under zero further out.
    const double steps = std::floor(std::hypot(plane.x - hero->x, plane.y - hero->y) / kEngineStep);
    setEngineGain(plane, kEngineGain - std::min(kEngineGain, kEngineFalloff * steps));
}

Projectile* dropRocket(Vehicle& plane) {
    Character* owner = ownerOf(plane);
    Projectile* rocket =
        SpawnProjectile("projectileRocket", plane.owner, plane.x + 64 * plane.bdir, plane.y, 512, &plane);
    rocket->range = 512;
    rocket->depth = plane.depth + 1;
    // Headings run counter-clockwise from 0 at the right, so this is 300 for a plane facing right
    // and 240 for one facing left: downwards and ahead in both cases.
    rocket->setMotion(270 + 30 * plane.bdir, rocket->speed());
    rocket->hitsEnemies = owner && owner->isPlayer ? 1 : 0;
    rocket->homing = 0;
    rocket->homeFor = 0;
    rocket->homingIn = 0;
    return rocket;
}

void fireGun(Vehicle& plane) {
    Projectile* bullet = SpawnProjectile("projectileBullet", plane.owner, plane.x, plane.y + 32, 768, &plane);
    bullet->depth = plane.depth + 1;
    // The angle belongs to a sprite that is mirrored when facing left, so half a turn is added
    // there: angle 0 with bdir -1 fires at 180.
    bullet->setMotion(plane.angle + (plane.bdir < 0 ? 180 : 0), 20);
    bullet->hitsEnemies = 1;
    bullet->fixedDamage = 5;
}

void turnTo(Vehicle& plane, double heading) {
    plane.hSpeed = 0;
    plane.targetDir = heading;
    plane.setDirection(heading);
    ActionTimerReset(plane);
}

// Past the view's edge a plane turns back in; one that nobody flies is gone instead.
bool keepInView(Vehicle& plane) {
    const eng::View& view = plane.rt().view();
    // With the view's left edge at 1000, a hero's plane turns back below 936 and others below 808.
    const double margin = heroOwned(plane) ? kEdgeMarginHero : kEdgeMargin;
    // Minus one means no turn, since 0 is itself a heading. The heading tests below keep a plane
    // that is already on its way back from being turned again on every step.
    double turn = -1;
    if (plane.x < view.x - margin && !RealEqual(plane.direction(), 0)) turn = 0;
    if (plane.x > view.x + view.w + margin && !RealEqual(plane.direction(), 180)) turn = 180;
    if (turn < 0) return true;
    if (!ownerOf(plane)) {
        plane.destroy();
        // False tells the caller that the plane is destroyed and must not be used further.
        return false;
    }
    turnTo(plane, turn);
    return true;
}

void aimNose(Vehicle& plane) {
    const double heading = plane.direction();
    double goal = heading;
    // The same 10 is the height difference that is ignored and the tilt in degrees. Multiplying by
    // bdir raises the nose on either side: a climb aims at 10 when flying right and at 170 when
    // flying left.
    if (plane.targetAltitude > plane.myAltitude + kNoseTilt) goal = heading + kNoseTilt * plane.bdir;
    if (plane.targetAltitude < plane.myAltitude - kNoseTilt) goal = heading - kNoseTilt * plane.bdir;
    plane.targetAngle = ImageAngleFromDirection(plane, goal);
}

void flyIdle(Vehicle& plane) {
    // Dropping the id of a vanished owner matters because onCollision lets a hero board only when
    // owner is kNoone.
    if (plane.owner != eng::kNoone && !ownerOf(plane)) plane.owner = eng::kNoone;
    // The rider's up and down inputs add or take 150 unchecked and rely on this clamp: from 292,
    // one press up gives 442, which becomes 364.
    plane.targetAltitude = std::clamp(plane.targetAltitude, plane.minAltitude, plane.maxAltitude);
    // Covers 7 percent of the remaining height each step, so a new plane bound for 292 rises about
    // 20 on its first step.
    plane.myAltitude += (plane.targetAltitude - plane.myAltitude) * 0.07;
    plane.bdir = DirFromAngle(plane.direction());
    plane.basey = plane.ground - plane.myAltitude;
    plane.thSpeed = plane.hSpeedMax;
    const bool due = ActionTimer(plane);
    if (due && ownerOf(plane) && plane.altitude > kBombAltitude && plane.inView) dropRocket(plane);
    if (!keepInView(plane)) return;
    aimNose(plane);
}

// Going down: smoke behind, nose turning toward the ground, and a crash at the ground line.
void flyDown(Vehicle& plane) {
    if (plane.step % 5 == 0) ParticlesCreate(psBack, plane.x - 48 * plane.bdir, plane.y, cloudParticle, 1);
    plane.thSpeed = 2 * plane.hSpeedMax;
    plane.targetAltitude = 0;
    // One degree per step towards the ground: a plane facing right goes 0, -1, -2, one facing left
    // 180, 181, 182.
    plane.targetDir -= plane.bdir;
    // Both angles are set at once, so the gradual turn in onStep has nothing left to do during a
    // fall.
    plane.targetAngle = plane.angle = ImageAngleFromDirection(plane, plane.targetDir);
    if (plane.altitude < 0) {
        MakeBoom(plane.x, plane.y, 2, 3);
        plane.destroy();
    }
}

void riderInput(Vehicle& plane, InputCode code);

void upInput(Vehicle& plane) {
    plane.ejectTrigger = 0;
    plane.targetAltitude += kAltitudeStep;
}

// Three presses in a row at the bottom throw the rider off; the icon warns before the last.
void downInput(Vehicle& plane) {
    // The press that reaches the bottom is not counted: it takes the target below the minimum, and
    // flyIdle then clamps it to exactly this value. Counting starts with the next press.
    if (RealEqual(plane.targetAltitude, plane.minAltitude)) {
        if (++plane.ejectTrigger > plane.ejectTriggerMax) VehicleEject(plane);
        return;
    }
    plane.ejectTrigger = 0;
    plane.targetAltitude -= kAltitudeStep;
}

void gunInput(Vehicle& plane, double heading) {
    if (plane.shotDelay == 0) {
        fireGun(plane);
        plane.shotDelay = kShotEvery;
        // With 80 shots and 10 steps between them, holding fire lasts about 800 steps before the
        // last shot throws the rider off.
        if (--plane.shots <= 0) VehicleEject(plane);
    }
    if (!RealEqual(plane.targetDir, heading) || plane.hSpeed != 0) {
        // Firing brakes the plane, and flyIdle sets thSpeed to hSpeedMax again on its next step.
        plane.thSpeed = plane.hSpeed = 0;
        plane.targetDir = heading;
    }
}

// On a phone a swipe against the flight is the way out; a key press, like a swipe along it, drops a rocket.
void pressInput(Vehicle& plane, double along) {
    plane.ejectTrigger = 0;
    const Config* config = Singleton<Config>(plane.rt());
    if (config && config->touch && !RealEqual(plane.targetDir, along)) {
        VehicleEject(plane);
        return;
    }
    if (plane.bombDelay != 0) return;
    // Only rockets dropped by a press get this damage; those from the timer in flyIdle keep what
    // they were spawned with.
    dropRocket(plane)->fixedDamage = 10;
    plane.bombDelay = kBombPressEvery;
}

void riderInput(Vehicle& plane, InputCode code) {
    switch (code) {
        case InputCode::Left:
            pressInput(plane, 180);
            break;
        case InputCode::Right:
            pressInput(plane, 0);
            break;
        case InputCode::Up:
            upInput(plane);
            break;
        case InputCode::Down:
            downInput(plane);
            break;
        case InputCode::LeftHeld:
            gunInput(plane, 180);
            break;
        case InputCode::RightHeld:
            gunInput(plane, 0);
            break;
        case InputCode::None:
            break;
    }
}

constexpr const char* kBoardingLines[] = {"Awesome!", "Woooo!", "I'm a pilot now!",
                                          "Justice rains from above!"};

}  // namespace

void Vehicle::onCreate() {
    // The base set-up goes first so that the values below are the ones that stand.
    Character::onCreate();
    owner = eng::kNoone;
    startEngine(*this);
    inputDelay = 0;
    shots = 80;
    shotDelay = bombDelay = 0;
    targetAltitude = 292;
    myAltitude = 0;
    minAltitude = 92;
    maxAltitude = 364;
    autoAngle = 0;
    flying = 1;
    isVehicle = 1;
    homing = 0;
    hSpeedMax = 5;
    ejectTrigger = 0;
    ejectTriggerMax = 2;
    ejectIcon = 0;
    movement = 1;
    playerControlled = hijacked = 0;
    canBeGrabbed = canBeUsed = 1;
    used = 0;
    canBeKnocked = 0;
    ID = "enemyBomberPlane";
    hp = 25;
    sprite = SpriteNamed(kSpritePlane);
    alarm[0] = 1;
    rt().registerCollision<Vehicle, Player>();
}

void Vehicle::onDestroy() {
    Character::onDestroy();
    VehicleReleaseSound(*this);
}

// A plane boarded in its first frame (a bought ride) has had its bombing switched off already: only its
// rider drops rockets.
void Vehicle::onAlarm(int n) {
    if (n == 0 && !hijacked) ActionTimerSet(*this, kBombEvery, 0);
}

void Vehicle::onStep() {
    Character::onStep();
    if (!GameState(GameStateId::Running)) {
        // The return also freezes the delays below while play is halted. The sound comes back at
        // the next running step divisible by 30, when engineFollowsHero sets the gain again.
        setEngineGain(*this, 0);
        return;
    }
    if (bombDelay > 0) --bombDelay;
    if (shotDelay > 0) --shotDelay;
    xscale = bdir;
    if (state == CharacterState::Hold) {
        thSpeed = 0;
    } else if (state == CharacterState::Idle) {
        flyIdle(*this);
    } else if (state == CharacterState::Die) {
        flyDown(*this);
    }
    // Both flyIdle and flyDown can destroy the plane, so nothing below may run for one that is
    // gone.
    if (!alive()) return;
    angle = AngleCloser(angle, targetAngle, kNoseTurn);
    if (step % kEngineEvery == 0) engineFollowsHero(*this);
    if (inputDelay > 0) --inputDelay;
    if (ignorePlayer > 0) --ignorePlayer;
    ejectIcon = ownerOf(*this) && ejectTrigger >= 2 ? 1 : 0;
}

// A rider's input; nothing while the boarding delay runs or after its rider has gone.
void Vehicle::onUser(int n) {
    if (n != 0 || inputDelay != 0 || !ownerOf(*this)) return;
    riderInput(*this, input);
}

void Vehicle::onDraw() {
    eng::Draw& draw = rt().draw();
    if (sprite != eng::kNoSprite) draw.sprite(sprite, frame, x, y, xscale, yscale, angle, blend, alpha);
    if (ejectIcon) draw.sprite(kEjectArrowSprite.id(), 0, x, y + 64, 1, 1, 270);
}

void Vehicle::onCollision(eng::Instance& other) {
    auto* hero = rt().as<Player>(&other);
    // A hero must be hooked to nothing and the plane must have no owner. VehicleEject also marks
    // the plane used, which keeps heroes from boarding it again on its way down.
    if (!hero || hero->hookedTo != eng::kNoone || owner != eng::kNoone || ignorePlayer != 0) return;
    if (!canBeGrabbed || used || !canBeUsed) return;
    VehicleEnter(*hero, *this);
    eng::Random& random = rt().random();
    // The range includes both ends, so it has to change with the number of lines.
    Chat(*hero, kBoardingLines[random.range(0, 3)]);
}

void VehicleEnter(Character& rider, Vehicle& plane) {
    PlaySound(kSoundBoard);
    ActionTimerReset(plane);
    ActionTimerSet(plane, 0, 0);
    CameraShake(20);
    plane.owner = rider.id;
    // Without playerControlled, HookableConsumesInput refuses the input, so a plane boarded by a
    // non-player character does not take keys.
    if (rider.isPlayer) {
        plane.hitable = 0;
        plane.playerControlled = 1;
        StatInc("vehiclesStolen");
    }
    plane.inputDelay = kBoardingDelay;
    plane.targetAltitude -= 20;
    plane.hijacked = 1;
    plane.hSpeedMax = 8;
    plane.thSpeed = 3;
    plane.flying = 0;
    rider.hookedTo = plane.id;
    rider.hookedAngle = 90;
    rider.hookedLen = 64;
    // A smaller depth is drawn in front, which puts the plane over its rider.
    plane.depth = rider.depth - 1;
}

void VehicleEject(Vehicle& plane) {
    PlaySound(kSoundBoard);
    PlaySound(kSoundEject);
    plane.used = 1;
    // Leaving gives up the plane: from the next running step onStep calls flyDown until it
    // crashes. This holds even when there was no rider to throw off.
    plane.state = CharacterState::Die;
    // The rider has to be found before owner is cleared below. Unhooking it comes before the jump,
    // and the speed of -2 times bdir sends it backwards.
    if (Character* rider = ownerOf(plane)) {
        rider->hookedTo = eng::kNoone;
        rider->thSpeed = -2 * rider->bdir;
        RigJump(*rider, -10, rider->thSpeed);
        RigRoll(*rider, 360, 10 * rider->bdir);
    }
    plane.ignorePlayer = kIgnoreAfterEject;
    plane.owner = eng::kNoone;
}

Vehicle* VehicleRiddenBy(const Character& ch) {
    if (ch.hookedTo == eng::kNoone) return nullptr;
    return ch.rt().find<Vehicle>(ch.hookedTo);
}

void VehicleEjectHeroes() {
    for (Player& hero : eng::Runtime::current().each<Player>()) {
        if (Vehicle* plane = VehicleRiddenBy(hero)) VehicleEject(*plane);
        // Every hero loses its target here, whether it was riding or not.
        hero.target = eng::kNoone;
    }
}

void VehicleReleaseSound(Vehicle& plane) {
    eng::Audio& mixer = plane.rt().audio();
    if (plane.sound != eng::kNoEmitter && mixer.emitterExists(plane.sound)) mixer.freeEmitter(plane.sound);
    // With the ids cleared, a second call finds no emitter and frees nothing.
    plane.sound = eng::kNoEmitter;
    plane.engine = eng::kNoVoice;
}

int HookableConsumesInput(Character& hero, InputCode code) {
    if (code == InputCode::None) return 0;
    Vehicle* plane = VehicleRiddenBy(hero);
    if (!plane || !plane->hijacked || !plane->playerControlled) return 0;
    // The code has to be stored before the event, because onUser reads it from there.
    plane->input = code;
    plane->eventUser(0);
    // The key counts as consumed even when onUser ignores it during the 60 steps of boarding
    // delay, so the caller is told 1 and not 0.
    return 1;
}
