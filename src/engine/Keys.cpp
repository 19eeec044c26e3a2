/*
 * Translates between key codes and their names through one table indexed by the code. keyName()
 * reads it directly, and keyFromName() searches it in order, ignoring case, after trying two short
 * aliases.
 */
#include "engine/Keys.hpp"

#include <array>
#include <cctype>

namespace eng {
namespace {

// Entries must stand in the order of the Key enum. A key added there needs its name at the same
// place here, or the later names shift; a missing entry would still compile and leave an empty
// name at the end.
constexpr std::array<std::string_view, kKeyCount> kNames = {
    "Unknown",   "Left",       "Right",
    "Up",        "Down",       "Escape",
    "Backspace", "Return",     "Space",
    "Tab",       "Delete",     "Insert",
    "Home",      "End",        "PageUp",
    "PageDown",  "Left Shift", "Right Shift",
    "Left Ctrl", "Right Ctrl", "Left Alt",
    "Right Alt", "A",          "B",
    "C",         "D",          "E",
    "F",         "G",          "H",
    "I",         "J",          "K",
    "L",         "M",          "N",
    "O",         "P",          "Q",
    "R",         "S",          "T",
    "U",         "V",          "W",
    "X",         "Y",          "Z",
    "0",         "1",          "2",
    "3",         "4",          "5",
    "6",         "7",          "8",
    "9",         "Keypad 0",   "Keypad 1",
    "Keypad 2",  "Keypad 3",   "Keypad 4",
    "Keypad 5",  "Keypad 6",   "Keypad 7",
    "Keypad 8",  "Keypad 9",   "Keypad Enter",
    "Keypad +",  "Keypad -",   "Keypad .",
    "F1",        "F2",         "F3",
    "F4",        "F5",         "F6",
    "F7",        "F8",         "F9",
    "F10",       "F11",        "F12",
    "-",         "=",          ",",
    ".",         "/",
};

bool equalsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // tolower is undefined for negative values other than EOF, hence the casts for bytes above
        // 127.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string_view keyName(Key key) {
    const int index = static_cast<int>(key);
    // Codes outside the table, Key::Count included, read as "Unknown".
    return index >= 0 && index < kKeyCount ? kNames[index] : kNames[0];
}

std::optional<Key> keyFromName(std::string_view name) {
    if (equalsNoCase(name, "Enter")) return Key::Return;
    if (equalsNoCase(name, "Esc")) return Key::Escape;
    // Starting at 1 keeps the name "Unknown" from matching, so it gives nullopt like other
    // unlisted names.
    for (int i = 1; i < kKeyCount; ++i) {
        if (equalsNoCase(name, kNames[i])) return static_cast<Key>(i);
    }
    return std::nullopt;
}

}  // namespace eng
