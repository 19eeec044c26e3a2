#pragma once

#include <cstdint>

namespace eng {

// Frame deadlines for a fixed game rate, whatever the display refreshes at. Times are nanoseconds on any
// steady clock. After a stall the game catches up a few frames at full speed, then drops the rest of the
// backlog rather than racing through it.
class FramePacer {
  public:
    static constexpr std::int64_t kFrameNs = 1'000'000'000 / 60;
    static constexpr int kMaxCatchUp = 3;

    // The time to sleep until before the next frame (now or earlier: run it at once), given that a frame
    // has just finished at `now`.
    std::int64_t nextDeadline(std::int64_t now);

  private:
    bool started_ = false;
    std::int64_t due_ = 0;
};

// Sleeps until `deadline`, nanoseconds on the steady clock; at once when it has passed.
void SleepUntilNs(std::int64_t deadline);

}  // namespace eng
