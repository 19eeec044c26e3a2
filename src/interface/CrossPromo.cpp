#include "interface/CrossPromo.hpp"

#include "shell/Stats.hpp"

// The popup's layout, which the font metrics feed, comes with the popup itself.
void CrossPromo::onUser(int) {}

double PromoShouldShow() {
    return StatTotal("enemiesKilled").number() > 30 ? 1 : 0;
}
