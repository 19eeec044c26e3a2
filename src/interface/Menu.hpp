#pragma once

#include <string>
#include <vector>

#include "core/Value.hpp"
#include "engine/Instance.hpp"
#include "interface/Button.hpp"

// The container of every menu and side panel: it owns the instances it lays out, slides in from a side of
// the screen and out again when hidden, remembers the screen the back key returns to, and scrolls.
class Menu : public eng::Object<Menu> {
  public:
    Value ID = 0;
    std::vector<eng::InstanceId> items;
    int animation = 0;  // the side it slides from: 0 bottom, 1 right, 2 left
    double width = 386;
    double padd = 144;
    double wpadd = 32;
    int valign = 2;
    double tx = 0, ty = 0;
    int delay = 0;
    int hide = 0;
    int didAppear = 0;
    int justAppear = 0;
    int hideWithBack = 0;
    ScriptRef prevMenuCall;
    std::string title = "Stats";
    int showTitle = 0;
    double titleHeight = 58;
    int scrollable = 0;
    double listOffset = 0;
    double targetOffset = 0;
    double maxOff = 0;
    double minOff = 0;

    void onCreate() override;
    void onStep() override;
    void onEndStep() override;
    void onDestroy() override;

  private:
    // Runs once, on the first arrival at the shown position.
    void arrive();
    void aim(const eng::View& view);
    void scroll();
    void move();
    bool arrived() const;
};

// One row of a statistics panel.
class MenuStatsItem : public eng::Object<MenuStatsItem> {
  public:
    Value value = 0;
    std::string label;
    std::string unit;
    double height = 64;
    double width = 256;
    double scale = 0.8;
    int compared = 0;
    int better = 0;
    int star = 0;
    double starBounce = 0;
    int starDelay = 0;
    eng::InstanceId menu = eng::kNoone;
    int isTime = 0;          // the value is a time in seconds, shown as hours, minutes and seconds
    double backAlpha = 0.7;  // the opacity of the row's white band, given by its panel

    void onCreate() override;
    void onEndStep() override;
    void onDrawOverlay() override;

    // The value as the row shows it.
    std::string valueText() const;

  private:
    void countStar();
    void drawStar(double cx, double cy) const;
    // The texts drawn, kept so that their storage outlives the frame, and their widths, measured again only
    // when a text changes: a run-end screen stands still for many frames.
    std::string shown_, caption_, next_;
    double shownWidth_ = 0, captionWidth_ = 0;  // at scale 1
    bool measured_ = false;
    void layOutTexts(const MenuPen& pen);
};

// A statistics panel: a heading and rows, laid out downward, with its share button outside the game room.
class MenuStats : public eng::Object<MenuStats, Menu> {
  public:
    double top = 0;
    eng::InstanceId shareBtn = eng::kNoone;
    // The rows' bands let the main screen show through; the run's end panel stands over the fighters and
    // makes them opaque, so its results read clean.
    double rowAlpha = 0.7;

    void onCreate() override;
    void onEndStep() override;
    void onDestroy() override;
    void onDrawOverlay() override;
};

// The outfit screen's bottom menu.
class MenuOutfit : public eng::Object<MenuOutfit, Menu> {};

// A bottom menu 128 px below the screen, and a button of it (on, with its caption and icon).
Menu* MenuCreateBottom();
Button* MenuAddButton(Menu& menu, const std::string& text, int icon);

// Hides the menu and opens the screen its back key returns to.
void MenuHide(Menu& menu);
// Every menu slides away, opening nothing (a room change is coming).
void MenusHideAll(eng::Runtime& rt);
// Appends a row showing the map's value for the key; the label defaults to the key's display string.
void MenuAddStatsItem(MenuStats& menu, const ValueMap& stats, const std::string& key, int compare = 0,
                      std::string label = "");
