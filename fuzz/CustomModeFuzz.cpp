// The custom training game's file, decoded and merged into its preset as at start-up.
#include "FuzzGame.hpp"
#include "core/Mods.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzGame game;
    game.put(CustomModsFile(GameMods("gsw_custom")), data, size);
    const Mods custom = GameModsCustom();
    GameModSave(custom);
    return 0;
}
