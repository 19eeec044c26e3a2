#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

class Character;

inline constexpr const char* kRuneTypeTimed = "runeTypeTimed";
inline constexpr const char* kRuneIconSprite = "sprite_powerup_icons";

// A timed buff. The catalogue keeps one of each; every hero holds copies of its own that count its seconds.
struct Rune {
    std::string itemId;
    std::string itemProp;  // the buff it raises
    double itemValue = 0;  // added to that buff while held
    std::string itemType;  // "runeTypeTimed": counts down
    double itemUses = 0;   // seconds of running play left
    int itemIcon = 0;      // frame of the power-up icon sheet
};

// The current game's rune catalogue, in creation order and by id; never changed after start-up.
const std::vector<std::string>& runeList();
const std::map<std::string, Rune>& runeMap();

void RunesInit();
Rune& RuneCreate(std::string_view id, std::string_view buffId, double value, std::string_view type,
                 double seconds, int icon);
// The catalogue rune; nullptr for an unknown id.
const Rune* RuneGet(std::string_view runeId);
// Every hero gets a fresh copy (a held one starts over), then rebuilds its buffs.
void RuneActivate(std::string_view runeId);
// One second of running play: timed runes lose a second and the spent ones are dropped.
void PlayerRunesCountdown();
