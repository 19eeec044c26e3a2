#pragma once

#include <optional>
#include <string>
#include <vector>

class LevelControl;
struct LevelData;
enum class Biome;

// What a survival floor holds besides its wave, by floor number (index + 1).
enum class FloorContent { Waves, Camp, Door };
struct FloorPlan {
    FloorContent content = FloorContent::Waves;
    bool boss = false;
};
FloorPlan FloorSchedule(int floorNumber);

// One character of a camp: an `NpcSpawn` kind (0 pilot, 1 weapon seller, 2 clothing seller, 3 medic) or the
// chicken, at its spot.
struct CampPlace {
    int kind = 0;
    bool chicken = false;
    double spot = 0;
};
std::vector<CampPlace> CampCast(int floorNumber, bool singlePlayer, bool transfer, bool healer);

// Entering a floor: its record becomes current, the bounds follow it, the first wave check comes 30 frames
// later, and a survival floor gets its plate and its camp or door.
void LevelControlUpdate(LevelControl& control);
// Moves the run to the next floor, or ends it after the last one.
void MoveToNextLevel(LevelControl& control);
// The hero passed the end-of-floor marker.
void MarkerReached();
// Saves the run for the other biome at the floor given (else the current one) and restarts the room.
void LevelTransitionToBiome(Biome biome, std::optional<int> floorIndex = std::nullopt);
// Saves the run at the floor given and restarts the room; the biome stays. False, with nothing changed,
// while a curtain already runs.
bool LevelTransitionToLevel(int floorIndex);
// Places the heroes on the start floor, once per record.
void PopulateLevel(LevelControl& control, LevelData& record);

// Places the extra players of a run one spot after another from the first hero's spot on the current floor,
// each with its own control scheme, frames them all with the camera, and hands every player its own copies
// of the runes carried over from the last room.
void CoopSetup(int playerCount, double p1Slot);
