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

int AsyncQueue::nextRequestId() {
    std::lock_guard lock(mutex_);
    return nextRequest_++;
}

}  // namespace eng
