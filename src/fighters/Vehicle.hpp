#pragma once

#include "engine/Audio.hpp"
#include "fighters/Character.hpp"

// The bomber plane: a body in straight flight that carries a rider. A pilot flies it back and forth over the
// floor and bombs the heroes; without its pilot it flies on until a hero boards it or it leaves the view.
// A hero who boards it steers it up and down, fires its machine gun and drops rockets until it is thrown off.
class Vehicle : public eng::Object<Vehicle, Character> {
  public:
    eng::InstanceId owner = eng::kNoone;  // the pilot, or the hero after a take-over
    eng::EmitterId sound = eng::kNoEmitter;
    eng::VoiceId engine = eng::kNoVoice;
    int inputDelay = 0;  // frames before a rider's input is accepted
    int shots = 80;      // machine-gun bullets left
    int shotDelay = 0;
    int bombDelay = 0;
    double targetAltitude = 0;  // wanted height above the ground line
    double myAltitude = 0;      // height above the ground line, easing toward `targetAltitude`
    double minAltitude = 92;
    double maxAltitude = 364;
    int ejectTrigger = 0;  // down presses counted at the lowest height
    int ejectTriggerMax = 2;
    int ejectIcon = 0;  // the next down press at the lowest height throws the rider off
    int canBeGrabbed = 1;
    int canBeUsed = 1;
    int used = 0;              // once thrown off, nobody boards it again
    int playerControlled = 0;  // 1 once a hero has taken it over, as is `hijacked`
    int hijacked = 0;
    int ignorePlayer = 0;  // frames in which no hero boards it

    void onCreate() override;
    void onDestroy() override;
    void onAlarm(int n) override;
    void onStep() override;
    void onUser(int n) override;
    void onDraw() override;
    void onCollision(eng::Instance& other) override;
};

// Seats a character in a plane: a hero takes it over, the pilot flies it.
void VehicleEnter(Character& rider, Vehicle& plane);
// Throws the plane's rider off and sends the plane down.
void VehicleEject(Vehicle& plane);
// The plane a character rides; nullptr when it rides none.
Vehicle* VehicleRiddenBy(const Character& ch);
// Throws every hero off the plane it rides and clears the hero's target (a floor's end, a boss's arrival).
void VehicleEjectHeroes();
// Frees the plane's engine emitter; any later call does nothing.
void VehicleReleaseSound(Vehicle& plane);

// Run in a hero with its input code: 1 when the hero rides a plane it has taken over and the code is not 0,
// after handing the code to the plane (the hero then makes no move); else 0.
int HookableConsumesInput(Character& hero, InputCode code);
