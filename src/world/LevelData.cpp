/*
 * Turns a floor spot into room coordinates: spot 5.5 of a standard floor lies 1408 pixels in.
 */
#include "world/LevelData.hpp"

SpotPosition LevelSpotPosition(const LevelData& record, double spot) {
    return {record.startx + spot * record.dist / record.spawns, record.y};
}
