// The settings-and-progress file as the game reads it at start-up: settings, statistics, best values and
// the saved outfits.
#include "FuzzGame.hpp"
#include "core/Settings.hpp"
#include "core/Stats.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzGame game;
    game.put(kSettingsFile, data, size);
    DefaultsInit();
    StatsInit();
    StatUpdateStrings();
    return 0;
}
