/*
 * Runs a job once for each index below count: the worker threads draw indices from a shared
 * counter, and join() waits for them and passes on the first exception caught.
 */
#include "art/Jobs.hpp"

#include <algorithm>
#include <utility>

namespace art {

unsigned coreCount() {
    // hardware_concurrency() may return 0 when the count is unknown.
    return std::max(1u, std::thread::hardware_concurrency());
}

JobPool::JobPool(std::size_t count, std::function<void(std::size_t)> job, unsigned threads)
    : job_(std::move(job)), count_(count) {
    const std::size_t wanted = std::min<std::size_t>(std::max(1u, threads), count);
    threads_.reserve(wanted);
    for (std::size_t i = 0; i < wanted; ++i)
        threads_.emplace_back([this] { work(); });
}

void JobPool::work() {
    for (std::size_t i = next_.fetch_add(1); i < count_; i = next_.fetch_add(1)) {
        try {
            job_(i);
        } catch (...) {
            const std::lock_guard lock(errorMutex_);
            // A failed job doesn't stop the remaining ones.
            if (!error_) error_ = std::current_exception();
        }
    }
}

void JobPool::join() {
    for (std::jthread& thread : threads_) {
        if (thread.joinable()) thread.join();
    }
    if (error_) std::rethrow_exception(std::exchange(error_, nullptr));
}

}  // namespace art
