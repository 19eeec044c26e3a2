#pragma once

#include <cstdlib>

// Whether a window can be opened: the window benches skip themselves without one rather than fail.
inline bool hasDisplay() {
    const char* display = std::getenv("DISPLAY");
    return display && *display;
}
