#pragma once

#include <string>
#include <vector>

#include "core/Value.hpp"
#include "engine/Instance.hpp"
#include "engine/Render.hpp"

class Widget;
// Run with the widget itself after every change; the callback reads what it needs from it.
using WidgetCallback = void (*)(Widget& widget);

// The base of the settings and custom-training controls. Laid out in menu units by the panel that owns it
// (`menu`), which sets x, y and `width` every frame; each kind computes its own hit bounds.
class Widget : public eng::Object<Widget> {
  public:
    Value ID = -1;  // a settings widget number or a rule-preset key
    WidgetCallback callback = nullptr;
    double value = 0;
    std::string label = "TEST WIDGET";
    double labelHeight = 74;
    double scale = 0.1, targetScale = 1;
    double width = 512, height = 128;
    double widthScale = 1, roomPadd = 128;
    double left = 0, right = 0, top = 0, bottom = 0;
    eng::InstanceId menu = eng::kNoone;

  protected:
    void changed();
};

// A captioned control with an optional icon, pressed anywhere on its row.
class WidgetButton : public eng::Object<WidgetButton, Widget> {
  public:
    eng::SpriteId iconSprite = eng::kNoSprite;
    int iconIndex = 20;
    double iconScale = 0.8;
    double labelScale = 0.8;

    void onStep() override;
    void onDrawOverlay() override;

  private:
    void ease();
};

// A tick box: `value` follows `checked` after every press.
class WidgetCheckbox : public eng::Object<WidgetCheckbox, WidgetButton> {
  public:
    int checked = 0;

    void onCreate() override;
    void onStep() override;
    void onUser(int n) override;
};

// A stepped slider: minus and plus arrows at the ends (held, they repeat after a pause), and a track
// between them that takes the pointer's position.
class WidgetSlider : public eng::Object<WidgetSlider, Widget> {
  public:
    double valueMin = 0;
    double valueMax = 100;
    double valueStep = 10;
    double valueMod = 1;  // what a reader multiplies `value` by
    std::string valueUnit = "%";
    std::string titleMax;  // shown instead of the number at the maximum, when set
    int addMin = 0;        // a track position counts from `valueMin`
    int dots = 11;
    double steps = 10;
    double step = 0;
    double stepWidth = 0;
    double btnWidth = 0;
    double ctrlHeight = 92;
    int ctrlDelay = 5;
    int delay = 0;
    double minusScale = 1, plusScale = 0, handleScale = 2;
    double marksEvery = 1;

    void onCreate() override;
    void onUser(int n) override;
    void onAlarm(int n) override;
    void onBeginStep() override;
    void onDrawOverlay() override;

    // The caption as drawn: the label, a space, then `titleMax` at the maximum or the value and its unit.
    std::string caption() const;

  private:
    void relayout();
    void takePointer(double px, bool downNow);
    void arrow(double by);
    void track(double px);
    double snapped(double v) const;
    void clampValue();
};

// One cell of a grid: what it stands for, its caption (upper case), its picture and whether it is picked.
struct GridItem {
    std::string itemId;
    std::string itemTitle;
    eng::SpriteId itemSprite = eng::kNoSprite;
    int itemIcon = 0;
    int keySelected = 0;
    int pulse = 0;
    double titleFit = 0;  // the largest scale at which the caption fits inside the cell's frame
};

// A grid of pictures, four to a row under a caption band; a press toggles the cell under it. Laid out
// once, on its first frame, with the width it has then.
class WidgetGrid : public eng::Object<WidgetGrid, Widget> {
  public:
    std::vector<GridItem> items;
    int cols = 4;
    int rows = 0;
    int count = 0;
    double colWidth = 0;
    double rowHeight = 0;

    void onCreate() override;
    void onStep() override;
    void onDrawOverlay() override;

  private:
    void layOut();
    double frameSide() const;
    void take(double px, double py);
};

// Appends a cell to the grid; the caption is kept in upper case.
void WidgetGridAddItem(WidgetGrid& grid, const std::string& itemId, const std::string& title,
                       eng::SpriteId sprite, int icon, int selected);

// The experience bar of the main screen: slides down from the top, fills level by level from `a` to `b`
// and pays 10 coins for every level it passes. It writes what it has paid into "cfgLastXp" as it pays, so
// a bar that goes (or a game that quits) before it is full leaves the rest for the next bar.
class WidgetXpBar : public eng::Object<WidgetXpBar> {
  public:
    double a = 0, b = 0;
    int delay = 15;
    double yoff = 0;
    double targetOffset = 24;
    int wait = 1;
    int lvlStart = 0, lvlEnd = 0, lvl = 0;
    double step = 0, stepEnd = 0;
    double spd = 2;
    int freeze = 0;
    int shake = 0;
    std::string title;
    int paid = 0;                               // levels paid by this bar
    double joltX = 0, joltY = 0, joltTurn = 0;  // this frame's shake of the bar and tilt of its title

    void onUser(int n) override;
    void onEndStep() override;
    void onDrawEnd() override;

    // Levels this bar has still to pay.
    int levelsOwed() const;

  private:
    void slide();
    void fill();
    void passLevel();
    void stop();
    void jolt();
};
