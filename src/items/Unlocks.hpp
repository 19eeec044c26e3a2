#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Files.hpp"
#include "items/Items.hpp"

namespace eng {
class Runtime;
}

// The section of the settings file that keeps every unlocked item and feature id, with the value 1.
inline constexpr const char* kUnlocksSection = "itemunlocks";

// Catalogue set-up at start-up, in this order: runes (RunesInit), items (ItemsInit), features.
void FeaturesInit();

UnlockCondition ItemCreateUnlockCondition(std::string_view stat, double value);
// Makes the record lockable; it starts unlocked only when the settings file holds exactly 1 for its id.
void ItemSetUnlockCondition(Item& item, UnlockCondition condition, int statSource = kLockStatsTotal);
// While one lives, the lock set-ups read the settings file held when the scope began, instead of checking
// the file on disk again for every record.
class UnlockFlagsScope {
  public:
    UnlockFlagsScope();
    ~UnlockFlagsScope();
    UnlockFlagsScope(const UnlockFlagsScope&) = delete;
    UnlockFlagsScope& operator=(const UnlockFlagsScope&) = delete;
    const eng::Ini& settings() const { return settings_; }

  private:
    const eng::Ini& settings_;
    const eng::Ini* outer_;
};

// Game modes and training entries that open like items; their records carry only the id, title and lock.
const std::unordered_map<std::string, Item>& features();
Item& FeatureCreate(std::string_view id, std::string_view title);
// 1 for a known, lockable feature that is still locked; an unknown id counts as unlocked.
int FeatureIsLocked(std::string_view featureId);

// Write the opening to the settings file at once.
void ItemUnlock(std::string_view id);
void FeatureUnlock(std::string_view id);

// How the unlock passes announce what opened: the items, or a line of text for the features. The popups
// register it at boot; without it nothing is shown.
struct UnlockAnnouncer {
    void (*items)(const std::vector<const Item*>& unlocked) = nullptr;
    void (*text)(const std::string& text) = nullptr;
};
void UnlocksRegisterAnnouncer(eng::Runtime& rt, const UnlockAnnouncer& announcer);

// The unlock passes: statistics turn into unlocked items and features, announced with popups.
void ItemsCheckUnlocks();
void FeatureCheckUnlocks();
