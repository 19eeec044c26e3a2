#pragma once

#include <array>
#include <bitset>

#include "engine/Keys.hpp"

namespace eng {

enum class MouseButton : int { Left = 0, Right = 1, Middle = 2 };
inline constexpr int kTouchPoints = 2;

// Input state of one frame. Back ends (and the script runner) feed events between frames; the game reads
// edges (pressed/released this frame) and levels (held). endFrame() forgets this frame's edges.
class Input {
  public:
    // Feeding.
    void keyDown(Key key);
    void keyUp(Key key);
    void mouseMove(double wx, double wy);
    void mouseDown(MouseButton button, double wx, double wy);
    void mouseUp(MouseButton button, double wx, double wy);
    void wheel(int steps);  // positive is away from the player (up)
    void touchDown(int n, double wx, double wy);
    void touchMove(int n, double wx, double wy);
    void touchUp(int n, double wx, double wy);
    void setFocus(bool focused) { focus_ = focused; }
    void setDpi(double dpi) { dpi_ = dpi; }
    // On a desktop the left mouse button doubles as touch 0.
    void setMouseIsTouch(bool on) { mouseIsTouch_ = on; }
    bool mouseIsTouch() const { return mouseIsTouch_; }
    void endFrame();
    // Clears this frame's presses and releases so that later readers in the frame see none; held stays.
    void clear();

    // Keyboard.
    bool keyPressed(Key key) const { return pressed_.test(index(key)); }
    bool keyHeld(Key key) const { return held_.test(index(key)); }
    bool keyReleased(Key key) const { return released_.test(index(key)); }
    bool anyKeyPressed() const { return pressed_.any(); }
    bool anyKeyHeld() const { return held_.any(); }
    Key lastKey() const { return lastKey_; }
    void setLastKey(Key key) { lastKey_ = key; }

    // Mouse, in window coordinates.
    bool mousePressed(MouseButton b) const { return mouse_[idx(b)].pressed; }
    bool mouseHeld(MouseButton b) const { return mouse_[idx(b)].held; }
    bool mouseReleased(MouseButton b) const { return mouse_[idx(b)].released; }
    double mouseX() const { return mouseX_; }
    double mouseY() const { return mouseY_; }
    bool wheelUp() const { return wheel_ > 0; }
    bool wheelDown() const { return wheel_ < 0; }

    // Touch points 0 and 1, in window coordinates.
    bool touchPressed(int n) const { return valid(n) && touch_[n].pressed; }
    bool touchHeld(int n) const { return valid(n) && touch_[n].held; }
    bool touchReleased(int n) const { return valid(n) && touch_[n].released; }
    double touchX(int n) const { return valid(n) ? touch_[n].x : 0.0; }
    double touchY(int n) const { return valid(n) ? touch_[n].y : 0.0; }

    double dpi() const { return dpi_; }
    bool hasFocus() const { return focus_; }

  private:
    struct Button {
        bool pressed = false, held = false, released = false;
        double x = 0, y = 0;
    };
    static std::size_t index(Key key) { return static_cast<std::size_t>(key); }
    static std::size_t idx(MouseButton b) { return static_cast<std::size_t>(b); }
    static bool valid(int n) { return n >= 0 && n < kTouchPoints; }
    static void press(Button& b, double x, double y);
    static void release(Button& b, double x, double y);

    std::bitset<kKeyCount> pressed_, held_, released_;
    Key lastKey_ = Key::Unknown;
    std::array<Button, 3> mouse_{};
    std::array<Button, kTouchPoints> touch_{};
    double mouseX_ = 0, mouseY_ = 0;
    int wheel_ = 0;
    double dpi_ = 96.0;
    bool focus_ = true;
    bool mouseIsTouch_ = true;
};

}  // namespace eng
