#pragma once

#include <SDL.h>

#include <memory>
#include <string>

namespace eng {

// The window and its SDL renderer. Shared by the platform and the renderer so that textures are never
// freed after the renderer that made them, whichever of the two the program drops first.
struct SdlDisplay {
    struct Options {
        std::string title = "Grimsow";
        int width = 1280, height = 720;
        bool hidden = false;
        bool vsync = true;
    };
    static std::shared_ptr<SdlDisplay> open(const Options& options, std::string& error);
    ~SdlDisplay();
    SdlDisplay(const SdlDisplay&) = delete;
    SdlDisplay& operator=(const SdlDisplay&) = delete;

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool vsync = false;
    bool accelerated = false;

  private:
    SdlDisplay() = default;
};

// Hints that must be in place before SDL starts: the engine maps mouse and touch itself, and the renderer
// batches and filters.
void setSdlHints();
// Shuts SDL down (its D-Bus link and the rest) once no subsystem is in use any more.
void quitSdlWhenUnused();

}  // namespace eng
