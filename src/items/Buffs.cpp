#include "items/Buffs.hpp"

// No hero carries buffs yet, so every buff reads as none.
double BuffValue(std::string_view) {
    return 0;
}
