#pragma once

#include <string_view>

#include "engine/Sprites.hpp"

// The sprite of that name in the current game's table; kNoSprite for a name the table does not hold, an empty
// name or none at all (a look or kind that leaves a slot bare).
eng::SpriteId SpriteNamed(std::string_view name);
eng::SpriteId SpriteNamed(const char* name);
