#include "engine/SdlPacer.hpp"

namespace eng {

std::int64_t FramePacer::nextDeadline(std::int64_t now) {
    if (!started_) {
        started_ = true;
        due_ = now;
    }
    due_ += kFrameNs;
    // Too far behind: keep a few frames of catch-up and forget the rest.
    if (now - due_ >= kMaxCatchUp * kFrameNs) due_ = now - (kMaxCatchUp - 1) * kFrameNs;
    return due_;
}

}  // namespace eng
