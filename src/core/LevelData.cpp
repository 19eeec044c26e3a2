/*
 * Converts biomes to names and back, places spots on a floor, and finds the room's floor row
 * through a function pointer kept in the runtime's game data. Until a finder is registered,
 * lookups give nullptr.
 */
#include "core/LevelData.hpp"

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

SpotPosition LevelSpotPosition(const LevelData& record, double spot) {
    // On a standard floor starting at x 0, spot 5.5 lies at 5.5 * 2816 / 11 = 1408.
    return {record.startx + spot * record.dist / record.spawns, record.y};
}

namespace {

struct FloorRowSource {
    FloorRowFinder find = nullptr;
};

}  // namespace

void LevelRegisterFloorRow(eng::Runtime& rt, FloorRowFinder find) {
    rt.gameData<FloorRowSource>().find = find;
}

FloorRow* FloorRowOf(eng::Runtime& rt) {
    const FloorRowFinder find = rt.gameData<FloorRowSource>().find;
    return find ? find(rt) : nullptr;
}

LevelData* LevelDataCurrent() {
    if (!eng::Runtime::hasCurrent()) return nullptr;
    const FloorRow* row = FloorRowOf(eng::Runtime::current());
    return row ? row->current : nullptr;
}
