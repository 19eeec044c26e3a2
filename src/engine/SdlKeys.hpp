#pragma once

#include <cstdint>
#include <string_view>

#include "engine/Keys.hpp"

namespace eng {

// Our key for an SDL key code (SDL_Keycode); Key::Unknown for keys the game has no name for.
Key keyFromSdlKeycode(std::int32_t code);
// Our key for an SDL key name, through SDL's own name table (for checking the two agree).
Key keyFromSdlName(std::string_view name);

}  // namespace eng
