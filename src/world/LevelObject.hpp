#pragma once

#include "engine/Instance.hpp"

class Character;

// A thing placed on a floor that a hero uses: the camp sign, the door, the end-of-floor marker. Those with
// `trigger` 5 wait for an input code of a hero within `triggerRange`. The kinds come with the floors.
class LevelObject : public eng::Object<LevelObject> {
  public:
    int active = 1;
    int trigger = 0;
    int triggerInput = 0;
    double triggerRange = 0;
};

// Uses the object on behalf of the hero. Until the kinds exist there is nothing to do.
void LevelObjectTrigger(LevelObject& object, Character& hero);
