#pragma once

#include <string>
#include <string_view>

namespace svc {

// The Steam client: whether it runs, and the screenshot upload.
class SteamClient {
  public:
    virtual ~SteamClient() = default;
    virtual bool initialised() const = 0;
    virtual bool uploadScreenshot(std::string_view path, int width, int height) = 0;
};

// This build is not shipped through Steam, so the client never runs.
class NoSteam : public SteamClient {
  public:
    bool initialised() const override { return false; }
    bool uploadScreenshot(std::string_view, int, int) override { return false; }
};

}  // namespace svc
