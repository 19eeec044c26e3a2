#pragma once

#include <atomic>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace art {

// One thread per core the machine reports (at least one).
unsigned coreCount();

// Runs job(0) ... job(count - 1) on threads of its own, each thread taking the lowest job not yet started,
// so jobs start in index order. Jobs must share nothing mutable. The caller's thread stays free (it hands
// finished pictures on while the rest are painted); join() waits for every job and rethrows the first
// exception one threw. A job that throws does not stop the others.
class JobPool {
  public:
    JobPool(std::size_t count, std::function<void(std::size_t)> job, unsigned threads);
    JobPool(const JobPool&) = delete;
    JobPool& operator=(const JobPool&) = delete;
    ~JobPool() = default;  // the threads join when they are destroyed
    void join();

  private:
    void work();

    std::function<void(std::size_t)> job_;
    std::size_t count_;
    std::atomic<std::size_t> next_{0};
    std::mutex errorMutex_;
    std::exception_ptr error_;
    std::vector<std::jthread> threads_;  // last, so the threads stop before the members they use go
};

// Counts down the parts of one picture or sound still being made; whoever hands it on waits for zero.
class Countdown {
  public:
    explicit Countdown(int parts) : left_(parts) {}
    void done() {
        if (left_.fetch_sub(1, std::memory_order_acq_rel) == 1) left_.notify_all();
    }
    void wait() const {
        for (int left = left_.load(std::memory_order_acquire); left != 0;
             left = left_.load(std::memory_order_acquire))
            left_.wait(left, std::memory_order_acquire);
    }

  private:
    std::atomic<int> left_;
};

// Marks one part of a countdown done when it goes out of scope, by an exception too, so that whoever
// waits for the whole is never left waiting.
class PartDone {
  public:
    explicit PartDone(Countdown& countdown) : countdown_(countdown) {}
    PartDone(const PartDone&) = delete;
    PartDone& operator=(const PartDone&) = delete;
    ~PartDone() { countdown_.done(); }

  private:
    Countdown& countdown_;
};

}  // namespace art
