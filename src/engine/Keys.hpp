#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace eng {

// Our own key codes; back ends map their codes onto these. Names follow SDL's key names ("Left", "A",
// "Keypad 4", "Return") so scripts can use them.
enum class Key : int {
    Unknown = 0,
    Left, Right, Up, Down,
    Escape, Backspace, Return, Space, Tab, Delete, Insert, Home, End, PageUp, PageDown,
    LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
    KeypadEnter, KeypadPlus, KeypadMinus, KeypadPeriod,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Minus, Equals, Comma, Period, Slash,
    Count
};

inline constexpr int kKeyCount = static_cast<int>(Key::Count);

std::string_view keyName(Key key);
// Case-insensitive; accepts the SDL names.
std::optional<Key> keyFromName(std::string_view name);

}  // namespace eng
