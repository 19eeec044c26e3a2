#pragma once

#include <string>
#include <vector>

#include "engine/Instance.hpp"

struct Item;

// A floating announcement. For now it only holds its text for its time; growing, rising and drawing come
// with the feedback texts.
class PopDmgText : public eng::Object<PopDmgText> {
  public:
    std::string txt = "0";
    int stroked = 0;
    int center = 0;
    int delay = 15;

    void onStep() override;
};

// The plate announcing one unlocked item. For now it waits its turn, stays its time and goes; the plate's
// drop and drawing come with the unlock popups.
class PopupUnlock : public eng::Object<PopupUnlock> {
  public:
    const Item* data = nullptr;
    std::string title = "Item title";
    int icon = 1;
    eng::SpriteId iconSet = eng::kNoSprite;
    int delay = 0;
    int hold = 70;

    void onStep() override;
};

// A centred, stroked announcement ("#" breaks lines); the caller may move it.
PopDmgText* PopUnlock(const std::string& text);
// One plate per item, 90 frames apart, the first in front, with one fanfare; nothing for an empty list.
void PopUnlocks(const std::vector<const Item*>& list);
