#pragma once

// Catalogue set-up at start-up, in this order: runes, items, features.
void RunesInit();
void ItemsInit();
void FeaturesInit();
// The unlock passes: statistics turn into unlocked items and features.
void ItemsCheckUnlocks();
void FeatureCheckUnlocks();
