/*
 * Destroys each marker when its countdown of frames runs out.
 */
#include "interface/KillMarker.hpp"

void Indicator::onStep() {
    if (--time <= 0) destroy();
}

void DropPopCoins(double, double, double) {}
