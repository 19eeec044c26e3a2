#include "world/LevelObject.hpp"

void LevelObjectTrigger(LevelObject&, Character&) {}
