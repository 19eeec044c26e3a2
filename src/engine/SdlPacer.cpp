#include "engine/SdlPacer.hpp"

#include <chrono>
#include <thread>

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

// The kernel wakes a sleeper a few tens of microseconds late at most, far less than a frame, so the wait is
// one sleep: spinning or yielding out its end would only keep a core busy.
void SleepUntilNs(std::int64_t deadline) {
    using Clock = std::chrono::steady_clock;
    std::this_thread::sleep_until(
        Clock::time_point(std::chrono::duration_cast<Clock::duration>(std::chrono::nanoseconds(deadline))));
}

}  // namespace eng
