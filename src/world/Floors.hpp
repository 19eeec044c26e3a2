#pragma once

class LevelControl;
struct LevelData;

// Entering a floor: its record becomes current, the bounds follow it and the first wave check comes 30
// frames later.
void LevelControlUpdate(LevelControl& control);
// Moves the run to the next floor, or ends it after the last one.
void MoveToNextLevel(LevelControl& control);
// Places the first hero on the start floor, once per record.
void PopulateLevel(LevelControl& control, LevelData& record);
