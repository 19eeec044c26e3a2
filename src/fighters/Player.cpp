#include "fighters/Player.hpp"

#include <cmath>

#include "items/Buffs.hpp"
#include "shell/Mods.hpp"

// No hero exists before the fighters do, so none can be revived.
bool PlayerCanBeRevived(eng::InstanceId) {
    return false;
}

double PlayerMaxHP() {
    return std::floor(Mod("mPlayerMaxHp").number() + BuffValue("propMaxHp"));
}
