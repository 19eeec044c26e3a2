#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "engine/Async.hpp"

namespace eng {

// HTTP GET off the frame thread. Answers arrive through the runtime's asynchronous queue:
//  - get(): an AsyncEvent of Kind::Http with requestId, status (0 complete, negative failed), httpStatus,
//  body.
//  - getImage(): an AsyncEvent of Kind::Image with requestId and, when it worked, `image` (decoded RGBA);
//    the runtime turns it into a sprite named `spriteName` before the event reaches the instance
//    (status negative when it failed).
// Only http and https URLs are fetched and no redirect is followed; bodies, time and picture sizes are
// capped, and pictures are PNG only.
class Http {
  public:
    struct Limits {
        long connectTimeoutMs = 5000;
        long totalTimeoutMs = 15000;
        std::size_t maxBodyBytes = 4u << 20;
        int maxImageSide = 2048;
    };
    explicit Http(AsyncQueue& queue, Limits limits);
    explicit Http(AsyncQueue& queue) : Http(queue, Limits{}) {}
    // Cancels the transfers in flight; they post nothing.
    ~Http();
    Http(const Http&) = delete;
    Http& operator=(const Http&) = delete;

    int get(const std::string& url, InstanceId target);
    int getImage(const std::string& url, InstanceId target, const std::string& spriteName);
    // Waits for every request in flight to be answered (used by tests).
    void waitIdle();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

bool httpUrlAllowed(const std::string& url);

}  // namespace eng
