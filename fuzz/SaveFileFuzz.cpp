// A survival run's save file as the game reads it when the mode starts: the saved run, the mode's
// statistics and the saved floor the mode menu shows.
#include "FuzzGame.hpp"
#include "core/Game.hpp"
#include "core/Mods.hpp"
#include "core/Singletons.hpp"
#include "core/Stats.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzGame game;
    const Mods survival = GameMods("gsw_survival");
    const std::string file = Mod(survival, "mSaveFile").text();
    game.put(file, data, size);
    Singleton<Game>()->mods = survival;
    RunStatsLoad(true);
    StatUpdateStrings();
    StatsLoadModeStats(file);
    StatFromFile(file, "saved", "currentLevel");
    return 0;
}
