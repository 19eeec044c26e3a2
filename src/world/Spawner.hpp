#pragma once

#include <string>
#include <string_view>
#include <vector>

class Enemy;
class LevelControl;
struct LevelData;
enum class Biome;

// Budget (summed worth of the living enemies) and quota (what the floor may still spawn) of the current
// floor; run on every floor entry.
void LevelControlSpawnUpdate(LevelControl& control);
// Creates the catalogue row's enemy at the spot of the floor with the row's id, type, name, hit points and
// damage; nullptr for an id the catalogue lacks. The enemy finishes its set-up a frame later.
Enemy* SpawnEnemy(LevelData& record, double spot, std::string_view enemyId);
// The wave check, every `spawnCheckSteps` frames: at most one enemy more near the hero, and the end of the
// wave once the quota is spent and the floor is empty.
void LevelControlWaveCheck(LevelControl& control);
// The kinds a survival floor draws from, each entry as likely as the others.
const std::vector<std::string>& SpawnerPool(Biome biome, int floorIndex);
