#pragma once

#include "fighters/Character.hpp"

// The bomber plane: a body that flies straight, carries riders and can be taken over by a hero.
class Vehicle : public eng::Object<Vehicle, Character> {
  public:
    eng::InstanceId owner = eng::kNoone;  // the pilot, or the hero after a take-over
};

// Run in a hero with its input code: 1 when the hero rides a plane it has taken over and the code is not 0,
// after handing the code to the plane (the hero then makes no move); else 0.
int HookableConsumesInput(Character& hero, int code);
