/*
 * Keeps the filled-in share as the last one, counts it and reports it if there is a log.
 */
#include "services/ShareSheet.hpp"

namespace svc {

void DesktopShareSheet::open() {
    last_ = pending_;
    ++opened_;
    if (!log_) return;
    const std::string image = last_.image.empty() ? "no picture" : last_.image;
    log_->write("Share sheet: " + image + " | " + last_.text + " | " + last_.link);
}

}  // namespace svc
