#include "items/Coins.hpp"

#include <cmath>

#include "shell/Stats.hpp"

void CoinsChange(double amount) {
    StatTotalChange("coins", std::floor(amount), true);
    StatUpdateStrings();
}
