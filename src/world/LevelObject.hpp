#pragma once

#include <string>

#include "core/LevelData.hpp"
#include "engine/Instance.hpp"
#include "fighters/InputCodes.hpp"
#include "fighters/Triggers.hpp"

class Character;
struct LevelData;

// What a level object is, numbered as the level design numbers its props.
enum class LevelObjectType {
    Plain = 0,
    Sign = 4,
    Door = 5,
};

// A prop on a floor that a hero's input can fire: the camp sign and the door. Those with the `Input` trigger
// wait for the input code `triggerInput` of a hero they reach (`reaches`: by default one within
// `triggerRange`), or for a tap on them. The kinds
// finish their set-up a frame after creation, once the placing script has given them the floor's fields.
class LevelObject : public eng::Object<LevelObject> {
  public:
    LevelObjectType type = LevelObjectType::Plain;
    int active = 1;
    TriggerKind trigger = TriggerKind::None;
    InputCode triggerInput = InputCode::None;
    double triggerRange = kTriggerRange;
    int canBeTriggered = 0;
    int showIcon = 0;
    double iconScale = 1;
    double iconIndex = 0;
    double iconOffset = 0;
    int ID = -1;
    double offset = 0;
    double chatBubbleDist = 64;
    double scale = 1;
    double size = 1;
    int bdir = 1;

    // The floor's fields, from the placing script.
    double ground = 0;
    int level = 0;
    Biome biome = Biome::Forest;
    int dir = 1;
    int ldir = 1;
    double ceiling = 0;
    double slot = 0;
    LevelData* map = nullptr;

    void onCreate() override;
    // What firing it does; a plain prop does nothing.
    virtual void fire() {}
    // Whether the hero stands where its input fires the object: within `triggerRange` on either side.
    virtual bool reaches(const Character& hero) const;
};

// Fires the object (the hero is not used): 0 and nothing happens unless it can be triggered now.
int LevelObjectTrigger(LevelObject& object, Character& hero);

// Hands a hero's input code to the first level object in reach that waits for it.
void LevelObjectsTakeInput(Character& hero, InputCode code);
