/*
 * Translates SDL key codes to the engine's keys through a hash table that is built on the first
 * lookup and then kept. Keys without a regular order are listed one by one, and runs of
 * consecutive codes are filled in by addRun. Lookup by name asks SDL for the code and then takes
 * the same path.
 */
#include "engine/SdlKeys.hpp"

#include <SDL.h>

#include <string>
#include <unordered_map>

namespace eng {
namespace {

// Both enums must number the run without gaps and in the same order: with first SDLK_a and
// firstKey Key::A, i = 2 maps SDLK_c to the key two after Key::A. A code already in the map keeps
// its entry.
template <class Code>
void addRun(std::unordered_map<SDL_Keycode, Key>& map, Code first, Key firstKey, int count) {
    for (int i = 0; i < count; ++i) {
        map.emplace(static_cast<SDL_Keycode>(first + i), static_cast<Key>(static_cast<int>(firstKey) + i));
    }
}

std::unordered_map<SDL_Keycode, Key> buildTable() {
    std::unordered_map<SDL_Keycode, Key> map = {
        {SDLK_LEFT, Key::Left},
        {SDLK_RIGHT, Key::Right},
        {SDLK_UP, Key::Up},
        {SDLK_DOWN, Key::Down},
        {SDLK_ESCAPE, Key::Escape},
        {SDLK_BACKSPACE, Key::Backspace},
        {SDLK_RETURN, Key::Return},
        {SDLK_SPACE, Key::Space},
        {SDLK_TAB, Key::Tab},
        {SDLK_DELETE, Key::Delete},
        {SDLK_INSERT, Key::Insert},
        {SDLK_HOME, Key::Home},
        {SDLK_END, Key::End},
        {SDLK_PAGEUP, Key::PageUp},
        {SDLK_PAGEDOWN, Key::PageDown},
        {SDLK_LSHIFT, Key::LeftShift},
        {SDLK_RSHIFT, Key::RightShift},
        {SDLK_LCTRL, Key::LeftCtrl},
        {SDLK_RCTRL, Key::RightCtrl},
        {SDLK_LALT, Key::LeftAlt},
        {SDLK_RALT, Key::RightAlt},
        {SDLK_KP_0, Key::Keypad0},
        {SDLK_KP_ENTER, Key::KeypadEnter},
        {SDLK_KP_PLUS, Key::KeypadPlus},
        {SDLK_KP_MINUS, Key::KeypadMinus},
        {SDLK_KP_PERIOD, Key::KeypadPeriod},
        {SDLK_MINUS, Key::Minus},
        {SDLK_EQUALS, Key::Equals},
        {SDLK_COMMA, Key::Comma},
        {SDLK_PERIOD, Key::Period},
        {SDLK_SLASH, Key::Slash},
    };
    addRun(map, SDLK_a, Key::A, 26);
    addRun(map, SDLK_0, Key::Num0, 10);
    addRun(map, SDLK_KP_1, Key::Keypad1, 9);  // SDL puts keypad 0 after 9
    addRun(map, SDLK_F1, Key::F1, 12);
    return map;
}

}  // namespace

Key keyFromSdlKeycode(std::int32_t code) {
    static const std::unordered_map<SDL_Keycode, Key> table = buildTable();
    auto found = table.find(static_cast<SDL_Keycode>(code));
    return found == table.end() ? Key::Unknown : found->second;
}

Key keyFromSdlName(std::string_view name) {
    // SDL needs a terminated string, hence the copy; a name it does not know ends as Key::Unknown.
    return keyFromSdlKeycode(SDL_GetKeyFromName(std::string(name).c_str()));
}

}  // namespace eng
