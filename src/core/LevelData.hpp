#pragma once

#include <optional>
#include <string_view>

#include "engine/Runtime.hpp"

// The two lands a run walks through. Presets, saved runs and the report name them "forest" and "dungeon".
// Other stands for a word an altered saved run holds that names neither: it has no name of its own, the
// floor controller keeps the word, and its floors look like the forest.
enum class Biome { Forest, Dungeon, Other };
const char* BiomeName(Biome biome);                      // "" for Other
std::optional<Biome> BiomeNamed(std::string_view name);  // nothing for a name of no biome

// A standard floor: 11 intervals of 256 pixels between its spots.
inline constexpr int kFloorIntervals = 11;
inline constexpr double kFloorLength = 2816;

// The record of one floor. Floors lie side by side from x 0, all on one ground line; a spot is a position
// along a floor counted in intervals from its left edge (spot s at "startx" + s * "dist" / "spawns").
struct LevelData {
    int level = 0;  // floor index; the player sees index + 1
    Biome biome = Biome::Forest;
    double startx = 0;
    double dist = kFloorLength;
    int spawns = kFloorIntervals;
    double size = 1;
    double height = 256;
    double y = 320;      // where placed instances are created
    double floor = 368;  // the ground line characters stand on
    int dir = 1;         // walking direction
    int populated = 0;
};

struct SpotPosition {
    double x = 0, y = 0;
};
// A spot may be fractional, negative or past the floor's end: the position is then off the floor.
SpotPosition LevelSpotPosition(const LevelData& record, double spot);

// Gives an instance the floor's fields (ground line, floor index, biome, direction, ceiling and the record
// itself), as far as its type has them; not its facing nor its spot.
template <class T>
void LevelDataInject(T& inst, LevelData& record) {
    if constexpr (requires { inst.ground = record.floor; }) inst.ground = record.floor;
    if constexpr (requires { inst.level = record.level; }) inst.level = record.level;
    if constexpr (requires { inst.biome = record.biome; }) inst.biome = record.biome;
    if constexpr (requires { inst.ldir = record.dir; }) inst.ldir = record.dir;
    if constexpr (requires { inst.ceiling = record.y; }) inst.ceiling = record.y - record.height;
    if constexpr (requires { inst.map = &record; }) inst.map = &record;
}

// The fields a placed instance gets: those of LevelDataInject, its spot, and a facing against the floor's
// direction, so it first looks back toward where the hero comes from.
template <class T>
void LevelFieldsWrite(T& inst, LevelData& record, double spot) {
    LevelDataInject(inst, record);
    if constexpr (requires { inst.dir = -record.dir; }) inst.dir = -record.dir;
    if constexpr (requires { inst.bdir = -record.dir; }) inst.bdir = -record.dir;
    if constexpr (requires { inst.slot = spot; }) inst.slot = static_cast<decltype(inst.slot)>(spot);
}

// Creates an instance of T at the spot of the floor and gives it the floor's fields; its create handler has
// run by then, so a type that sets itself up a frame later sees them.
template <class T>
T* SpawnObjectAtLevel(LevelData& record, double spot) {
    const SpotPosition at = LevelSpotPosition(record, spot);
    T* inst = eng::Runtime::current().create<T>(at.x, at.y);
    LevelFieldsWrite(*inst, record, spot);
    return inst;
}

// Where the room's row of floors stands now: the current floor's record, its ground line (the camera's
// focus point stands on it) and the bounds of the walk. Mixed into the room's floor controller
// (LevelControl), which registers at boot how it is found.
struct FloorRow {
    LevelData* current = nullptr;
    double ground = 0;
    double leftBound = 0;
    double rightBound = kFloorLength;
};
using FloorRowFinder = FloorRow* (*)(eng::Runtime& rt);
void LevelRegisterFloorRow(eng::Runtime& rt, FloorRowFinder find);
// The room's floor row; nullptr while the room has none (outside the game room, before the run starts).
FloorRow* FloorRowOf(eng::Runtime& rt);
LevelData* LevelDataCurrent();
