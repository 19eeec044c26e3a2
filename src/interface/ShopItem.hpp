#pragma once

#include <string>

#include "core/Value.hpp"
#include "engine/Instance.hpp"
#include "interface/Button.hpp"

struct Item;

// What an item button is: a slot cell round the dressed hero, an item cell of a grid, or a camp panel's
// button.
enum class CellType { Slot, Item, Npc };

// The ring of an outfit or camp panel: how far its slot cells and buttons stand from the character they
// hook to.
inline constexpr double kButtonRing = 164;

// The base of the item-button family: the fields the item cells, the slot cells and the panel buttons
// share. A release of the mouse button anywhere drops a hold, so a hold that slides off starts over.
class ShopItem : public eng::Object<ShopItem> {
  public:
    std::string ID;  // the item id of an item cell, the slot of a slot cell, a panel button's action
    const Item* item = nullptr;            // the catalogue record shown; never written through
    eng::InstanceId owner = eng::kNoone;   // the character dressed (item cells) or whose target is (slots)
    eng::InstanceId hookTo = eng::kNoone;  // the instance followed
    double hookAngle = 0;                  // degrees counter-clockwise
    double hookDist = 0;
    double icon = 0;
    std::string slot;
    int bg = 0;  // background frame: 0 normal, 1 unavailable, 2 empty
    int typeIcon = 0;
    int price = 0;
    std::string title;
    int level = 0;
    int active = 1;  // 0: shrinks away and vanishes
    int available = 1;
    int locked = 0;
    int confirm = 0;    // buying asks for a second tap
    int confirmed = 1;  // the first tap has been made
    int selected = 0;
    int hold = 0;
    int holdMax = 60;
    int ignore = 0;
    int shake = 0;
    double scale = 0.75;
    int index = 0;
    Value value = -1;
    ScriptRef callback;
    ScriptRef onSelect;
    int selectBefore = 0;
    int bdir = 1;
    double chatBubbleDist = 44;
    double size = 1;

    void onCreate() override;
    void onGlobalMouseReleased() override;
};

// An item cell of a grid or a slot cell round the dressed hero. A tap on an item cell equips a free or
// owned item, or asks first and buys on the second tap; a tap on a slot cell opens that slot's grid.
class ItemSelectButton : public eng::Object<ItemSelectButton, ShopItem> {
  public:
    std::string lockedMsg;  // said when a locked panel button is released on; "" says nothing
    CellType type = CellType::Slot;
    double scaleBase = 0.8;
    int page = 0;
    int paged = 0;  // the grid's paging shows and hides the cell
    // Where and how large this frame draws the cell: its shake and its pulse while selected.
    double shakeX = 0, shakeY = 0, drawnScale = 0;

    void onCreate() override;
    void onAlarm(int n) override;
    void onStep() override;
    void onEndStep() override;
    void onMousePressed() override;
    void onDraw() override;

    // Icon, price, lock and background from the record in `item`.
    void setUp();
    // What a tap on the cell does.
    void press();

  protected:
    // This frame's growth, shake and size, worked out before drawing.
    virtual void animate();
    // Follows `hookTo` at the hook's angle and distance from the point given.
    void followHook(double fromX, double fromY);
    // Counts `ignore` down; an inactive button shrinks and goes with a puff. False once it has gone.
    bool shrinkOrGrow(double below);
    // This frame's shake offset; the shake wears off by one.
    void takeShake(double& dx, double& dy);

  private:
    void pressSlot();
    void pressEmpty();
    void pressItem();
    void drawCell(double cx, double cy, double s);
};

// Every button of the family but the video cell takes its availability from the balance again.
void ShopItemsRecomputeAvailable();
