#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/LevelData.hpp"
#include "engine/Runtime.hpp"

class Character;

// The row of floors of the game room: builds each floor's record shortly before the hero can reach it, lays
// the ground under it, dresses the backdrop for the room's one biome, keeps the run's one-second clock and
// calls the enemies of each floor's wave in (Spawner.cpp).
class LevelControl : public eng::Object<LevelControl>, public FloorRow {
  public:
    int active = 0;
    int startLevel = 0;
    int level = 0;
    int maxLevels = 0;
    Biome biome = Biome::Forest;
    std::string biomeWord = "forest";  // the room's biome as the preset names it, kept for a word of no biome
    std::map<int, LevelData> levels;   // by floor index; a record keeps its address while the room lives
    double levelHeight = 256;
    double tileSize = 64;
    double spawnDist = 256;
    double levelLen = kFloorLength;
    double push = 0;
    int generated = 0;
    int generate = 2;
    int tiled = 0;
    int endless = 0;
    int singleFloor = 0;
    int groundLayer = 0;

    // The wave spawner.
    int spawnCheckSteps = 60;
    double maxSpawnedBase = 3;
    double maxSpawnedPerStage = 0.4;
    double enemyCountBase = 2;
    double enemyCountPerStage = 1.5;
    int unlimitedWaveSpawns = 0;
    double maxSpawned = 3;
    double stageEnemyCount = 2;
    int enemyCount = 0;
    double enemyValue = 0;
    int stageClear = 0;
    int spawnHold = 0;
    // The enemy ids the spawner draws from; none: its own choice by floor and biome.
    std::optional<std::vector<std::string>> enemySet;
    std::string lastZid;

    void onCreate() override;
    void onAlarm(int n) override;
    void onBeginStep() override;

  private:
    void levelStart();
    void prepareStartFloors();
    void seatBoughtRide(Character* hero);
    void writeRunKeys();
    void secondTick();
    void layGround(const LevelData& record);
};

// The ground pieces of every floor laid so far, drawn behind everything else.
class GroundTiles : public eng::Object<GroundTiles> {
  public:
    struct Piece {
        eng::SpriteId sprite = eng::kNoSprite;
        eng::Rect source;
        double x = 0, y = 0;
    };
    std::vector<Piece> pieces;

    void onCreate() override;
    void onDraw() override;

  private:
    // Pieces by the column of the ground their left edge stands in, so a frame draws only the pieces
    // under the view; built from `pieces` as they are added.
    std::unordered_map<std::int64_t, std::vector<std::size_t>> columns_;
    std::size_t indexed_ = 0;
    // The pieces of the columns in view, row by row and within a row as they were laid, gathered again when
    // the view reaches other columns or pieces are added.
    std::vector<std::size_t> inView_;
    std::int64_t shownFirst_ = 0, shownLast_ = -1;
    // Whether pieces were indexed since the last call.
    bool indexPieces();
    void gatherInView(std::int64_t first, std::int64_t last);
};

// The biome's picture behind the world, filling the view.
class Backdrop : public eng::Object<Backdrop> {
  public:
    void onCreate() override;
    void onDraw() override;
};

// Runs in the new controller right after `Game` has set its mode fields.
void LevelControlSetup(LevelControl& control);
// Builds the record of a floor (replacing any record of that index) and returns it.
LevelData& LevelGenerate(LevelControl& control, int index, Biome biome);
// Generates the floors still missing below `generate`, within the floor limit unless endless.
void GenerateLevelBlocks(LevelControl& control);
// How the floor row of the room is found: its controller.
FloorRow* LevelControlFloorRow(eng::Runtime& rt);
// The fractional spot of an x on the current floor, always in intervals of `spawnDist`.
double LevelSpotFromDist(const LevelControl& control, double x);
// Gives a player the floor's index, ground line and direction.
void PlayerSetLevel(Character& player, int index);
// The word the run's keys hold for a floor's biome: for Other, the word the room's biome was given as.
std::string LevelBiomeWord(const LevelControl& control, Biome biome);
// The backdrop, the dust and the camera's ground fill of the biome; Other has the forest's backdrop and
// leaves the dust and the ground fill as they are.
void LevelSetBiomeBackground(Biome biome);
