#include "world/Floors.hpp"

#include <algorithm>

#include "fighters/PlayerFighter.hpp"
#include "shell/Camera.hpp"
#include "shell/Game.hpp"
#include "shell/Singletons.hpp"
#include "shell/Stats.hpp"
#include "world/LevelControl.hpp"
#include "world/Spawner.hpp"

namespace {

constexpr int kFirstWaveCheck = 30;
constexpr double kSurvivalStartSpot = 2;

void followBounds(LevelControl& control, const LevelData& record) {
    control.leftBound = std::max(0.0, record.startx);
    control.rightBound = record.startx + record.dist;
    control.ground = record.floor;
    Camera* camera = Singleton<Camera>();
    if (!camera) return;
    camera->leftBound = control.leftBound;
    camera->rightBound = control.rightBound;
    camera->boundlerp = 1;
}

}  // namespace

// The plates, camps and doors of a survival floor come with the floor progression.
void LevelControlUpdate(LevelControl& control) {
    const auto record = control.levels.find(control.level);
    if (record == control.levels.end()) return;
    control.current = &record->second;
    StatRunSet("currentLevel", control.level);
    StatRunSet("currentLevelDirection", control.current->dir);
    StatRunSet("currentLevelBiome", control.current->biome);
    followBounds(control, *control.current);
    control.alarm[2] = kFirstWaveCheck;
}

// Counting the floor, its experience and the save come with the floor progression.
void MoveToNextLevel(LevelControl& control) {
    if (control.level + 1 >= control.maxLevels) {
        GameEnd(kGameCompleted);
        return;
    }
    control.spawnHold = 0;
    control.level += 1;
    ++control.generate;
    if (!control.levels.contains(control.level)) LevelGenerate(control, control.level, control.biome);
    LevelControlUpdate(control);
    LevelControlSpawnUpdate(control);
}

void PopulateLevel(LevelControl& control, LevelData& record) {
    if (record.populated) return;
    record.populated = 1;
    if (record.level != control.startLevel) return;
    const double spot = GameMode(kModeGeneral) ? 0 : kSurvivalStartSpot;
    PlayerFighter* hero = SpawnObjectAtLevel<PlayerFighter>(record, spot);
    if (Game* game = Singleton<Game>()) game->player[0] = hero->id;
    PlayerSetLevel(*hero, record.level);
}
