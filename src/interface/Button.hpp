#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Value.hpp"
#include "engine/Collision.hpp"
#include "engine/Color.hpp"
#include "engine/Instance.hpp"
#include "engine/Render.hpp"

// A stored reference to a script, run later with one argument; the empty reference runs nothing.
using ScriptRef = std::function<void(const Value&)>;
// References to the scripts that take no argument or a text one (a preset id, an enemy id).
ScriptRef ScriptOf(void (*script)());
ScriptRef ScriptOf(void (*script)(std::string_view));
void ScriptRun(const ScriptRef& script, const Value& argument);

namespace eng {
class Draw;
}

// Menus and buttons are laid out in a rectangle the size of the world view, anchored at 0,0, and drawn in
// the screen overlay scaled to fit it: so the layout keeps its proportions at every camera zoom.
eng::View MenuView();
// A pointer's window position in menu units.
eng::Vec2 MenuPointFromWindow(double wx, double wy);
// The pointers that went down, or came up, this frame, in menu units.
std::vector<eng::Vec2> MenuPointerPresses();
std::vector<eng::Vec2> MenuPointerReleases();

// A pointer that is down, in menu units: a touch point (the left mouse button is touch 0 on a desktop),
// or the mouse itself where it is not a touch. `pressed`: it went down in this frame.
struct MenuPointer {
    double x = 0, y = 0;
    bool pressed = false;
};
std::vector<MenuPointer> MenuPointersDown();

// Every button with the id takes the on state (the sound and music toggles follow their levels).
void ButtonsSetOn(std::string_view buttonId, bool on);

// Draws in menu units onto the overlay, with the shared drawing state (colour, alpha, font, alignment).
class MenuPen {
  public:
    MenuPen();
    eng::Draw& state() { return draw_; }
    void sprite(eng::SpriteId sprite, double frame, double x, double y, double scale, double angle = 0,
                eng::Color blend = eng::kWhite, double alpha = 1);
    void spriteScaled(eng::SpriteId sprite, double frame, double x, double y, double xscale, double yscale);
    void text(double x, double y, std::string_view s, double scale);
    void stroked(double x, double y, std::string_view s, double scale);
    void rect(double x1, double y1, double x2, double y2);
    // The sprite's frame stretched over the box from (x, y), w by h.
    void stretched(eng::SpriteId sprite, double frame, double x, double y, double w, double h);
    double textWidth(std::string_view s, double scale) const;
    double textHeight(std::string_view s, double scale) const;

  private:
    eng::Draw& draw_;
    double k_;
};

// The layer of the menus' buttons, in front of the world and its popups; the menus' widgets, rows and share
// buttons are drawn on it or right beside it.
inline constexpr int kButtonDepth = -9999;

// The icon button of every menu and screen. It acts the moment a pointer goes down on it.
class Button : public eng::Object<Button> {
  public:
    std::string ID = "btnNone";
    std::string type = "btnNone";
    std::string text;
    Value value = -1;
    ScriptRef callback;
    ScriptRef onSelect;
    int selectBefore = 0;
    int selectable = 0;
    int selected = 0;
    int group = 0;
    int on = 0;
    int active = 1;
    int locked = 0;
    std::string lockedMsg;  // "" shows no bubble
    int icon = 0;
    eng::SpriteId iconSet = eng::kNoSprite;
    eng::Color iconBlend = eng::kWhite;
    double iconRotate = 0;
    double iconAngle = 0;
    double iconAngleSpd = 20;
    int bg = 0;
    std::string bubble;
    int bounce = 0;
    int shake = 0;
    double scale = 0.1;
    double scaleBase = 0.9;
    eng::InstanceId menu = eng::kNoone;
    int hookedPos = 1;
    double left = 0;
    double top = 0;
    int bdir = 1;
    double chatBubbleDist = 44;
    double size = 1;

    void onCreate() override;
    void onStep() override;
    void onEndStep() override;
    void onDrawOverlay() override;

    // The scale the button is drawn at this frame.
    double drawnScale() const;
    // Whether an overlay point lies on the button's picture.
    bool contains(double ox, double oy) const;
    // What a pointer going down on the button does.
    void press();

  private:
    void takePointerPresses();
    void animate();
    void drawLayers(double cx, double cy, double s, double opacity);
    void drawCaption(double opacity);
    void drawBadge(double cx, double cy, double s);
    bool shown_ = false;
    double jitterX_ = 0, jitterY_ = 0;
    double lockTilt_ = 0;  // a locked button's padlock rattles with the shake
};
