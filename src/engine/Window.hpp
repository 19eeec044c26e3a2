#pragma once

#include <memory>
#include <string>

#include "engine/Platform.hpp"

namespace eng {

class Runtime;

// Opens the game's window with real drawing, sound and input, and installs them in the runtime.
// Returns nullptr with a message when no window can be opened.
std::unique_ptr<Platform> createWindowPlatform(Runtime& rt, std::string& error);

}  // namespace eng
