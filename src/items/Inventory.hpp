#pragma once

#include <string>
#include <string_view>

#include "engine/Instance.hpp"

// The item id a character wears in a slot, "itemNone" when empty.
std::string ItemIdInSlotOfChar(const eng::Instance& character, std::string_view slot);
// Whether a player has put on its saved outfit (its `equipped`), so its slots may be saved.
bool CharOutfitEquipped(const eng::Instance& character);
