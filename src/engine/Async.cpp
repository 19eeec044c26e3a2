/*
 * Passes events from posting threads to the draining one by swapping the whole deque out under a
 * mutex, which also guards the request counter.
 */
#include "engine/Async.hpp"

namespace eng {

void AsyncQueue::post(AsyncEvent event) {
    std::lock_guard lock(mutex_);
    events_.push_back(std::move(event));
}

std::deque<AsyncEvent> AsyncQueue::drain() {
    std::lock_guard lock(mutex_);
    std::deque<AsyncEvent> out;
    out.swap(events_);
    return out;
}

void AsyncQueue::drainInto(std::deque<AsyncEvent>& out) {
    // Old events are destroyed before locking, so posters don't wait for it.
    out.clear();
    std::lock_guard lock(mutex_);
    out.swap(events_);
}

int AsyncQueue::nextRequestId() {
    std::lock_guard lock(mutex_);
    return nextRequest_++;
}

}  // namespace eng
