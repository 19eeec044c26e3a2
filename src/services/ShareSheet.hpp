#pragma once

#include <string>
#include <string_view>

#include "engine/Debug.hpp"

namespace svc {

// The platform's share sheet: prepared, filled with an image, a text and a link, then opened.
class ShareSheet {
  public:
    virtual ~ShareSheet() = default;
    virtual void prepare() = 0;
    virtual void addImage(std::string_view path) = 0;
    virtual void addText(std::string_view text) = 0;
    virtual void addLink(std::string_view url) = 0;
    virtual void open() = 0;
};

// What one share handed over.
struct ShareRecord {
    std::string image, text, link;
};

// A desktop has no share sheet: the picture stays where it was saved and the share is reported on the
// debug output, so the player (and a test) can find it.
class DesktopShareSheet : public ShareSheet {
  public:
    explicit DesktopShareSheet(eng::DebugLog* log) : log_(log) {}
    void prepare() override { pending_ = {}; }
    void addImage(std::string_view path) override { pending_.image = std::string(path); }
    void addText(std::string_view text) override { pending_.text = std::string(text); }
    void addLink(std::string_view url) override { pending_.link = std::string(url); }
    void open() override;
    const ShareRecord& last() const { return last_; }
    int opened() const { return opened_; }

  private:
    eng::DebugLog* log_;
    ShareRecord pending_, last_;
    int opened_ = 0;
};

}  // namespace svc
