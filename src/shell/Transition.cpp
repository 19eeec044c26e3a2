/*
 * Changes rooms behind a curtain that closes, switches the room at full cover, opens again and
 * then destroys itself. tranDir is the state: 1 closes, -1 opens and 0 holds a picture, which is
 * where TransitionSplash starts. TransitionToRoom refuses to raise a second curtain while one
 * exists.
 */
#include "shell/Transition.hpp"

#include "interface/Menu.hpp"
#include "shell/Misc.hpp"
#include "shell/Particles.hpp"

namespace {

RoomTransition* raiseCurtain(eng::RoomId room) {
    RoomTransition* curtain = eng::Runtime::current().create<RoomTransition>(0, 0);
    curtain->nextRoom = room;
    return curtain;
}

void clearParticles() {
    eng::ParticleWorld& particles = GameParticles();
    for (eng::ParticleSystemId system : {ps, psFront, psPlayerFront, psBack})
        particles.clear(system);
}

}  // namespace

void RoomTransition::onCreate() {
    persistent = true;
    alpha = 1;
    tranDir = 1;
    alarm[0] = 1;
}

void RoomTransition::onAlarm(int n) {
    if (n == 0) active = 1;
}

void RoomTransition::onEndStep() {
    if (!active) return;
    if (wait > 0) {
        --wait;
        return;
    }
    ++step;
    if (tranDir == 1) close();
    // Opening waits for the shake of 25 to run out, which onDrawOverlay counts down, so it takes
    // 25 drawn frames.
    if (tranDir == -1 && shake == 0) open();
    if (tranDir == 0) waitOnPicture();
}

// Starting from 0 at rest, the speed grows by 0.03 a step, and the eighth step reaches 1.08, which
// is held to 1.
void RoomTransition::close() {
    tranSpd += 0.03;
    transition += tranSpd;
    if (transition < 1) return;
    transition = 1;
    tranDir = -1;
    shake = 25;
    tranSpd = 0;
    PlaySound("snd_curtain_slam", 0.7);
    PlaySound("snd_hit", 0.8);
    rt().gotoRoom(nextRoom);
}

// From 1 at rest it takes 32 steps to pass -0.5 and end the curtain.
void RoomTransition::open() {
    tranSpd -= 0.003;
    transition += tranSpd;
    if (transition < -0.5) destroy();
}

void RoomTransition::waitOnPicture() {
    if (alpha <= 0.9) {
        alpha += 0.1;
        return;
    }
    if (delay > 0) {
        --delay;
        if (spritea <= 0.9) spritea += 0.1;
    }
    // A negative delay holds the picture until the field is changed.
    if (delay != 0) return;
    if (spritea >= 0.05) {
        spritea -= 0.05;
    } else {
        spritea = 0;
        tranDir = 1;
    }
}

// The swords are drawn with the transition art; the shake runs down per drawn frame either way.
void RoomTransition::onDrawOverlay() {
    if (shake > 0) --shake;
}

bool TransitionToRoom(eng::RoomId room, int ad) {
    eng::Runtime& rt = eng::Runtime::current();
    // Runs even when a curtain is already up and the call returns false.
    clearParticles();
    if (rt.exists<RoomTransition>()) return false;
    rt.with<Menu>([](Menu& menu) { menu.hide = 1; });
    raiseCurtain(room)->showAd = ad;
    return true;
}

void TransitionSplash(eng::RoomId room) {
    RoomTransition* curtain = raiseCurtain(room);
    curtain->transition = 1;
    curtain->alpha = 0;
    curtain->tranDir = 0;
    curtain->sprite = curtain->rt().sprites().find("sprite_splash");
    curtain->spritea = 1;
    curtain->delay = 1;
}
