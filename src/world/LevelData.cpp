/*
 * Translates biomes to and from their words and turns a spot on a floor into a position.
 */
#include "world/LevelData.hpp"

const char* BiomeName(Biome biome) {
    switch (biome) {
        case Biome::Forest:
            return "forest";
        case Biome::Dungeon:
            return "dungeon";
        case Biome::Other:
            break;
    }
    return "";
}

std::optional<Biome> BiomeNamed(std::string_view name) {
    if (name == BiomeName(Biome::Forest)) return Biome::Forest;
    if (name == BiomeName(Biome::Dungeon)) return Biome::Dungeon;
    return std::nullopt;
}

// Spots divide the floor evenly: 0 is its left edge, `spawns` its right.
SpotPosition LevelSpotPosition(const LevelData& record, double spot) {
    return {record.startx + spot * record.dist / record.spawns, record.y};
}
