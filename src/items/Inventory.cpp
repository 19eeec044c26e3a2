#include "items/Inventory.hpp"

#include "shell/Stats.hpp"

// No character type wears items yet.
std::string ItemIdInSlotOfChar(const eng::Instance&, std::string_view) {
    return kItemNone;
}

bool CharOutfitEquipped(const eng::Instance&) {
    return false;
}
