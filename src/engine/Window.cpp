/*
 * Backs the Platform interface with an SDL window. createWindowPlatform opens the display,
 * installs the renderer and audio in the runtime, then returns the platform that shares that
 * display. pumpEvents passes SDL's events through handle, which sends keys, mouse and fingers to
 * Input and new sizes to the runtime. Window size lives in the runtime, so code here that resizes
 * the window must sync it, and touch positions are scaled by it.
 */
#include "engine/Window.hpp"

#include <SDL.h>

#include <array>
#include <chrono>

#include "engine/Input.hpp"
#include "engine/Runtime.hpp"
#include "engine/SdlAudio.hpp"
#include "engine/SdlDisplay.hpp"
#include "engine/SdlKeys.hpp"
#include "engine/SdlPacer.hpp"
#include "engine/SdlRenderer.hpp"

namespace eng {
namespace {

// Used when SDL reports no DPI or an unusable one; 96 is the usual desktop value for 100% scaling.
constexpr double kDefaultDpi = 96.0;

// A steady clock cannot jump when the wall clock is changed, so a frame deadline computed from it
// stays valid. waitForNextFrame feeds it to the pacer, and SleepUntilNs gets the result in the
// same time base.
std::int64_t nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Side buttons map to nullopt, which mouseEvent drops.
std::optional<MouseButton> mouseButton(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return MouseButton::Left;
        case SDL_BUTTON_RIGHT:
            return MouseButton::Right;
        case SDL_BUTTON_MIDDLE:
            return MouseButton::Middle;
        default:
            return std::nullopt;
    }
}

class SdlPlatform : public Platform {
  public:
    // Size and DPI are read here because the event handlers tell the runtime about later changes,
    // not about the starting values.
    SdlPlatform(Runtime& rt, std::shared_ptr<SdlDisplay> display) : rt_(rt), display_(std::move(display)) {
        int w = 0, h = 0;
        SDL_GetWindowSize(display_->window, &w, &h);
        rt_.setWindowSize(w, h);
        rt_.input().setDpi(queryDpi());
    }

    void pumpEvents(Input& input) override {
        SDL_Event e;
        // Drains the whole queue, so all events waiting at this point reach Input before the call
        // returns, in the order they arrived.
        while (SDL_PollEvent(&e))
            handle(e, input);
    }
    bool quitRequested() const override { return quit_; }
    void present() override { SDL_RenderPresent(display_->renderer); }
    void waitForNextFrame() override { SleepUntilNs(pacer_.nextDeadline(nowNs())); }

    int displayWidth() const override { return desktopMode().w; }
    int displayHeight() const override { return desktopMode().h; }
    void setWindowSize(int w, int h) override {
        // SDL rejects sizes below 1, so a request for 0 by 480 becomes 1 by 480. The size is read
        // back afterwards because the window system may grant something else.
        SDL_SetWindowSize(display_->window, std::max(1, w), std::max(1, h));
        syncWindowSize();
    }
    void centerWindow() override {
        SDL_SetWindowPosition(display_->window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    void setFullscreen(bool on) override {
        // Desktop full screen stretches the window over the current desktop mode instead of
        // switching the monitor's mode. A failure is logged, and the sync still runs so the
        // runtime holds the size the window really has.
        if (SDL_SetWindowFullscreen(display_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
            rt_.debug().write(std::string("Window: cannot change full screen: ") + SDL_GetError());
        }
        syncWindowSize();
    }
    bool fullscreen() const override {
        // The desktop flag contains the plain full-screen bit, so a non-zero mask is true for
        // either form.
        return (SDL_GetWindowFlags(display_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    }
    void setVsync(bool on) override {
        if (SDL_RenderSetVSync(display_->renderer, on ? 1 : 0) == 0) {
            // Recorded after SDL accepts the change, so the flag keeps matching the renderer when
            // the request is refused.
            display_->vsync = on;
        } else {
            rt_.debug().write(std::string("Window: this renderer cannot change vsync: ") + SDL_GetError());
        }
    }
    bool openUrl(std::string_view url) override {
        // A URL that urlAllowed refuses never reaches SDL. The copy supplies the terminating zero
        // that a string_view need not have.
        return urlAllowed(url) && SDL_OpenURL(std::string(url).c_str()) == 0;
    }
    void showMessage(std::string_view text) override {
        const std::string message(text);
        const char* title = SDL_GetWindowTitle(display_->window);
        if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title, message.c_str(), display_->window) !=
            0)
            rt_.debug().write(std::string("Window: cannot show a message box: ") + SDL_GetError());
    }

  private:
    SDL_DisplayMode desktopMode() const {
        SDL_DisplayMode mode{};
        // SDL returns a negative index on failure; the first display stands in for it.
        const int index = std::max(0, SDL_GetWindowDisplayIndex(display_->window));
        if (SDL_GetDesktopDisplayMode(index, &mode) != 0) mode.w = 1920, mode.h = 1080;
        return mode;
    }
    double queryDpi() const {
        float ddpi = 0;
        const int index = std::max(0, SDL_GetWindowDisplayIndex(display_->window));
        // Written as a negated comparison so that NaN falls back to the default too, along with
        // zero and 1.
        if (SDL_GetDisplayDPI(index, &ddpi, nullptr, nullptr) != 0 || !(ddpi > 1)) return kDefaultDpi;
        return ddpi;
    }
    void syncWindowSize() {
        int w = 0, h = 0;
        SDL_GetWindowSize(display_->window, &w, &h);
        rt_.setWindowSize(w, h);
    }

    void handle(const SDL_Event& e, Input& input) {
        switch (e.type) {
            case SDL_QUIT:
                quit_ = true;
                break;
            case SDL_WINDOWEVENT:
                windowEvent(e.window, input);
                break;
            case SDL_KEYDOWN:
                // A held key makes the system send repeats; dropping them leaves one keyDown per
                // physical press.
                if (!e.key.repeat) input.keyDown(keyFromSdlKeycode(e.key.keysym.sym));
                break;
            case SDL_KEYUP:
                input.keyUp(keyFromSdlKeycode(e.key.keysym.sym));
                break;
            case SDL_MOUSEMOTION:
                // SDL can synthesize mouse events from touches. Skipping them here and in
                // mouseEvent means a finger reaches Input through fingerEvent alone and is not
                // counted twice.
                if (e.motion.which != SDL_TOUCH_MOUSEID) input.mouseMove(e.motion.x, e.motion.y);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                mouseEvent(e.button, input);
                break;
            case SDL_MOUSEWHEEL: {
                // With flipped ("natural") scrolling SDL reports the opposite sign, so y = -1
                // becomes 1 step. Purely horizontal scrolling has y = 0 and is ignored.
                const int steps = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
                if (steps != 0) input.wheel(steps);
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP:
                fingerEvent(e.tfinger, input);
                break;
            default:
                break;
        }
    }
    void windowEvent(const SDL_WindowEvent& w, Input& input) {
        switch (w.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                rt_.setWindowSize(w.data1, w.data2);
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                input.setFocus(true);
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                input.setFocus(false);
                break;
            case SDL_WINDOWEVENT_DISPLAY_CHANGED:
                // Monitors can differ in DPI, so it is queried again when the window moves to
                // another one.
                input.setDpi(queryDpi());
                break;
            default:
                break;
        }
    }
    void mouseEvent(const SDL_MouseButtonEvent& b, Input& input) {
        const auto button = mouseButton(b.button);
        if (!button || b.which == SDL_TOUCH_MOUSEID) return;
        if (b.type == SDL_MOUSEBUTTONDOWN) {
            input.mouseDown(*button, b.x, b.y);
        } else {
            input.mouseUp(*button, b.x, b.y);
        }
    }
    // The first two fingers down become touch points 0 and 1 until they lift.
    int touchSlot(SDL_FingerID finger, bool claim) {
        // An already tracked finger is looked up before a free slot is claimed, so one finger
        // cannot hold two slots.
        for (int n = 0; n < kTouchPoints; ++n) {
            if (fingers_[n].down && fingers_[n].id == finger) return n;
        }
        if (!claim) return -1;
        for (int n = 0; n < kTouchPoints; ++n) {
            if (!fingers_[n].down) {
                fingers_[n] = Finger{finger, true};
                return n;
            }
        }
        // Both slots are taken. This finger stays ignored until it lifts and lands again, since
        // motion and lift events do not claim a slot.
        return -1;
    }
    void fingerEvent(const SDL_TouchFingerEvent& f, Input& input) {
        const int n = touchSlot(f.fingerId, f.type == SDL_FINGERDOWN);
        if (n < 0) return;
        // SDL gives finger positions as fractions of the window: 0.5 in a window 1280 wide is x =
        // 640.
        const double x = f.x * rt_.windowWidth(), y = f.y * rt_.windowHeight();
        if (f.type == SDL_FINGERDOWN) {
            input.touchDown(n, x, y);
        } else if (f.type == SDL_FINGERMOTION) {
            input.touchMove(n, x, y);
        } else {
            input.touchUp(n, x, y);
            // Frees the slot for the next finger. The old id may stay, because touchSlot tests
            // `down` first.
            fingers_[n].down = false;
        }
    }

    struct Finger {
        SDL_FingerID id = 0;
        bool down = false;
    };
    Runtime& rt_;
    std::shared_ptr<SdlDisplay> display_;
    FramePacer pacer_;
    std::array<Finger, kTouchPoints> fingers_{};
    bool quit_ = false;
};

}  // namespace

std::unique_ptr<Platform> createWindowPlatform(Runtime& rt, std::string& error) {
    // On failure the runtime has not been touched yet, so the caller can install something else.
    auto display = SdlDisplay::open(SdlDisplay::Options{}, error);
    if (!display) return nullptr;
    rt.setRenderer(std::make_unique<SdlRenderer>(display, rt));
    rt.setAudio(std::make_unique<SdlAudio>(&rt.debug()));
    // The renderer took its own copy of the pointer above; moving it must come last, as `display`
    // is empty afterwards.
    return std::make_unique<SdlPlatform>(rt, std::move(display));
}

}  // namespace eng
