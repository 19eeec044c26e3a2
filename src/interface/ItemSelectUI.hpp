#pragma once

#include <string>
#include <string_view>

#include "engine/Instance.hpp"

// The outfit screen's builder: four slot cells on a ring round the dressed hero, and the grid of the slot
// opened last in this visit of the main room.
class ItemSelectUI : public eng::Object<ItemSelectUI> {
  public:
    std::string slotSelected;  // the slot whose grid shows; "" for none
    eng::InstanceId hookTo = eng::kNoone;

    void onCreate() override;
    void onAlarm(int n) override;
    void onDestroy() override;

  private:
    void setUp();
};

// The page arrows under an item grid; a press left of it turns back, right of it on, both wrapping.
class ItemSelectPager : public eng::Object<ItemSelectPager> {
  public:
    int page = 0;
    int pageCount = 0;
    std::string pageStr;
    double leftScale = 1;
    double rightScale = 1;

    void onBeginStep() override;
    void onDraw() override;
};

// Builds the outfit screen: the hero's slot cells, the camera on it, and a bottom menu with BACK (and, on
// phones, GET COINS!).
void MenuShowOutfitMenu();
// Lays out the grid of a slot's catalogue items beside the character (the `hookTo` instance instead, when
// set): the empty and video cells first on cosmetic slots, 16 cells a page, a pager past one page. 0 for
// no slot.
int ItemSelectSlot(eng::InstanceId hookTo, eng::InstanceId character, const std::string& slot);
// Shows one page of the grid, wrapping past either end; returns 1.
int ItemChangePage(int page);
// Puts the item on the character (or, for "itemNone", takes the slot's item off) and saves the outfit;
// the slot's cells show the change one frame later.
void ItemSelect(eng::InstanceId character, std::string_view itemId, std::string_view slot);
// Removes the outfit screen: its builder, every item and panel button and the pager.
void ItemSelectHideAll();
