/*
 * Turns key, mouse, wheel and touch events into per-frame edges and lasting held levels. Events
 * pile up until endFrame(), which drops edges and wheel steps but keeps held states and positions.
 * While mouseIsTouch_ is on, the left button also drives touch point 0.
 */
#include "engine/Input.hpp"

namespace eng {

void Input::keyDown(Key key) {
    if (key == Key::Unknown) return;
    // A repeated key down while the key is held adds no second press.
    if (!held_.test(index(key))) pressed_.set(index(key));
    held_.set(index(key));
    lastKey_ = key;
}

void Input::keyUp(Key key) {
    if (key == Key::Unknown || !held_.test(index(key))) return;
    held_.reset(index(key));
    released_.set(index(key));
}

void Input::press(Button& b, double x, double y) {
    if (!b.held) b.pressed = true;
    b.held = true;
    b.x = x;
    b.y = y;
}

void Input::release(Button& b, double x, double y) {
    // A release without an earlier press sets no edge, but the position is still taken.
    if (b.held) b.released = true;
    b.held = false;
    b.x = x;
    b.y = y;
}

void Input::mouseMove(double wx, double wy) {
    mouseX_ = wx;
    mouseY_ = wy;
    // The mirrored touch moves only while the button is down, so after release it keeps the
    // release position.
    if (mouseIsTouch_ && mouse_[idx(MouseButton::Left)].held) touchMove(0, wx, wy);
}

void Input::mouseDown(MouseButton button, double wx, double wy) {
    mouseX_ = wx;
    mouseY_ = wy;
    press(mouse_[idx(button)], wx, wy);
    if (mouseIsTouch_ && button == MouseButton::Left) press(touch_[0], wx, wy);
}

void Input::mouseUp(MouseButton button, double wx, double wy) {
    mouseX_ = wx;
    mouseY_ = wy;
    release(mouse_[idx(button)], wx, wy);
    if (mouseIsTouch_ && button == MouseButton::Left) release(touch_[0], wx, wy);
}

void Input::wheel(int steps) {
    wheel_ += steps;
}

void Input::touchDown(int n, double wx, double wy) {
    if (valid(n)) press(touch_[n], wx, wy);
}

void Input::touchMove(int n, double wx, double wy) {
    if (!valid(n)) return;
    touch_[n].x = wx;
    touch_[n].y = wy;
}

void Input::touchUp(int n, double wx, double wy) {
    if (valid(n)) release(touch_[n], wx, wy);
}

void Input::clear() {
    pressed_.reset();
    released_.reset();
    // held is left alone here, so a button kept down over several frames reports one press.
    for (auto& b : mouse_)
        b.pressed = b.released = false;
    for (auto& t : touch_)
        t.pressed = t.released = false;
    wheel_ = 0;
}

void Input::endFrame() {
    clear();
}

}  // namespace eng
