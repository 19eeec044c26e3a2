#pragma once

#include <string>
#include <string_view>

namespace eng {

class Input;

// The window side of the platform: events in, frames out, pacing, and the device queries the game makes.
class Platform {
  public:
    virtual ~Platform() = default;
    // Moves pending window events into the input state.
    virtual void pumpEvents(Input& input) = 0;
    virtual bool quitRequested() const = 0;
    virtual void present() = 0;
    // Waits until the next frame is due (a headless platform never waits).
    virtual void waitForNextFrame() = 0;

    virtual int displayWidth() const = 0;
    virtual int displayHeight() const = 0;
    virtual void setWindowSize(int w, int h) = 0;
    virtual void centerWindow() = 0;
    virtual void setFullscreen(bool on) = 0;
    virtual bool fullscreen() const = 0;
    virtual void setVsync(bool on) = 0;
    // Opens a link in the browser; only https, http and mailto links are allowed.
    virtual bool openUrl(std::string_view url) = 0;
    // A message box the player closes before the game goes on.
    virtual void showMessage(std::string_view text) = 0;
};

// Whether a link may be handed to the browser: an https, http or mailto link of at most kMaxUrlLength
// characters, with no spaces or control characters.
inline constexpr std::size_t kMaxUrlLength = 2048;
bool urlAllowed(std::string_view url);
// A plain e-mail address, local@domain.tld, and nothing a mailto link could take as more: no "?", "&",
// "%", spaces or header parts.
bool plainEmailAddress(std::string_view address);

// The memory the system can still hand out, in whole megabytes; -1 when it does not say.
long freeMemoryMb();

// A platform with no window: used by the headless runner and the tests.
class HeadlessPlatform : public Platform {
  public:
    void pumpEvents(Input&) override {}
    bool quitRequested() const override { return false; }
    void present() override {}
    void waitForNextFrame() override {}
    int displayWidth() const override { return 1920; }
    int displayHeight() const override { return 1080; }
    void setWindowSize(int, int) override {}
    void centerWindow() override {}
    void setFullscreen(bool on) override { fullscreen_ = on; }
    bool fullscreen() const override { return fullscreen_; }
    void setVsync(bool on) override { vsync_ = on; }
    bool vsync() const { return vsync_; }
    bool openUrl(std::string_view url) override;
    const std::string& lastOpenedUrl() const { return lastUrl_; }
    // Nobody is there to close a box: the message is kept for whoever asks.
    void showMessage(std::string_view text) override { lastMessage_ = std::string(text); }
    const std::string& lastMessage() const { return lastMessage_; }

  private:
    bool fullscreen_ = false;
    bool vsync_ = false;
    std::string lastUrl_;
    std::string lastMessage_;
};

}  // namespace eng
