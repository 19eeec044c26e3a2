#include "engine/SdlDisplay.hpp"

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>

// D-Bus keeps a read buffer of SDL's session link for the life of the process; it is not ours to free.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
#endif

namespace eng {
namespace {

#if defined(__SANITIZE_ADDRESS__)
// The leak checker only sees memory referenced from libraries still mapped at exit; graphics drivers keep
// their one-time allocations in globals and are unloaded when SDL quits. Keeping them mapped lets those
// allocations count as reachable.
void keepLoadedLibraries() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            if (info->dlpi_name && info->dlpi_name[0])
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}
#else
void keepLoadedLibraries() {}
#endif

SDL_Renderer* createRenderer(SDL_Window* window, bool vsync, bool& accelerated) {
    const Uint32 sync = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    if (SDL_Renderer* r =
            SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | sync)) {
        accelerated = true;
        return r;
    }
    accelerated = false;
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
}

}  // namespace

void setSdlHints() {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
}

void quitSdlWhenUnused() {
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

std::shared_ptr<SdlDisplay> SdlDisplay::open(const Options& options, std::string& error) {
    setSdlHints();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("SDL video does not start: ") + SDL_GetError();
        return nullptr;
    }
    std::shared_ptr<SdlDisplay> display(new SdlDisplay());
    const Uint32 flags =
        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (options.hidden ? SDL_WINDOW_HIDDEN : 0);
    display->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       options.width, options.height, flags);
    if (!display->window) {
        error = std::string("cannot create the window: ") + SDL_GetError();
        return nullptr;
    }
    display->renderer = createRenderer(display->window, options.vsync, display->accelerated);
    if (!display->renderer) {
        error = std::string("cannot create a renderer: ") + SDL_GetError();
        return nullptr;
    }
    display->vsync = options.vsync && display->accelerated;
    keepLoadedLibraries();
    return display;
}

SdlDisplay::~SdlDisplay() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    quitSdlWhenUnused();
}

}  // namespace eng
