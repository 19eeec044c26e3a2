#pragma once

#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "engine/Image.hpp"
#include "engine/Sprites.hpp"

namespace eng {

using InstanceId = int;

// A result of work done off the frame thread, handed to an instance inside the frame loop.
struct AsyncEvent {
    enum class Kind { Http, Image, Platform } kind = Kind::Platform;
    InstanceId target = 0;  // the instance that asked (0: nobody in particular)
    int requestId = 0;
    int status = 0;  // HTTP: 0 complete, negative failed; Image: negative failed
    int httpStatus = 0;
    std::string body;
    SpriteId sprite = kNoSprite;
    std::shared_ptr<Image> image;  // Image events: the decoded picture, before it becomes `sprite`
    std::string spriteName;
    std::string type;  // platform events: what happened ("banner_load", "402" ...)
    std::unordered_map<std::string, std::string> values;
};

// Thread-safe: workers post, the frame loop drains once per frame.
class AsyncQueue {
  public:
    void post(AsyncEvent event);
    std::deque<AsyncEvent> drain();
    // Moves the waiting events into `out` (emptied first), which keeps its storage for the next frame.
    void drainInto(std::deque<AsyncEvent>& out);
    int nextRequestId();

  private:
    std::mutex mutex_;
    std::deque<AsyncEvent> events_;
    int nextRequest_ = 1;
};

}  // namespace eng
