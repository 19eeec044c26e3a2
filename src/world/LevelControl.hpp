#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Instance.hpp"

// The row of floors of the game room.
class LevelControl : public eng::Object<LevelControl> {
  public:
    int active = 0;
    int startLevel = 0;
    int level = 0;
    int maxLevels = 0;
    std::string biome;
    double levelHeight = 256;
    double levelLen = 2816;
    // The current floor's ground line; the camera's focus point stands on it.
    double ground = 0;
    double leftBound = 0;
    double rightBound = 2816;
    int endless = 0;
    int singleFloor = 0;
    int groundLayer = 0;
    // The enemy ids the spawner draws from; none: its own choice by floor and biome.
    std::optional<std::vector<std::string>> enemySet;

    void onCreate() override;
};

// Runs in the new controller right after `Game` has set its mode fields.
void LevelControlSetup(LevelControl& control);
