#pragma once

#include "art/Registry.hpp"

namespace art {

// The floors' pictures: the forest and dungeon tile sets (surface variants side by side in the first row,
// the fill piece at the start of the second, 32 px margins and gutters around 256 x 256 pieces), the
// backdrops behind the world and the dungeon's ground fill.
void addWorldSprites(SpriteSink& sink);

}  // namespace art
