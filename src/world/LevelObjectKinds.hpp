#pragma once

#include <string>

#include "world/LevelObject.hpp"

struct LevelData;

// The level objects the floors place. For now they stand where they are put and carry the floor's fields;
// what a hero does with them comes with the level objects.
class LevelObjectOnFloor : public eng::Object<LevelObjectOnFloor, LevelObject> {
  public:
    double ground = 0;
    int level = 0;
    std::string biome;
    int dir = 1;
    int bdir = 1;
    int ldir = 1;
    double ceiling = 0;
    double slot = 0;
    LevelData* map = nullptr;
};

// The end-of-floor marker: passing it moves the run to the next floor.
class Marker : public eng::Object<Marker, LevelObjectOnFloor> {};

// The door to the other biome.
class Door : public eng::Object<Door, LevelObjectOnFloor> {
  public:
    int ID = 0;
    std::string value;
};
