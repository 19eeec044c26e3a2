#include "items/Unlocks.hpp"

// The catalogues are still empty: every set-up and unlock pass has nothing to do yet.
void RunesInit() {}
void ItemsInit() {}
void FeaturesInit() {}
void ItemsCheckUnlocks() {}
void FeatureCheckUnlocks() {}
