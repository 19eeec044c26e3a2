#pragma once

// The hero's landing, contact and combo live with PlayerFighter (PlayerFighter.hpp): the end step's slam
// landings, running dust and combo timer, the halo drawn behind a hovering hero, and the combo scripts
// PlayerAddComboHit and PlayerComboSet.
#include "fighters/PlayerFighter.hpp"

// The picture the hero collides with while it somersaults; the body's own while it does not.
inline constexpr const char* kSpriteCharRoll = "sprite_char_roll";
