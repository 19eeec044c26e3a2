#include "engine/Http.hpp"

namespace eng {

struct Http::Impl {
    AsyncQueue* queue;
    Limits limits;
};

Http::Http(AsyncQueue& queue, Limits limits) : impl_(std::make_unique<Impl>(Impl{&queue, limits})) {}
Http::~Http() = default;

bool httpUrlAllowed(const std::string& url) {
    return url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
}

int Http::get(const std::string&, InstanceId target) {
    const int id = impl_->queue->nextRequestId();
    impl_->queue->post({.kind = AsyncEvent::Kind::Http, .target = target, .requestId = id, .status = -1});
    return id;
}

int Http::getImage(const std::string&, InstanceId target, const std::string& spriteName) {
    const int id = impl_->queue->nextRequestId();
    AsyncEvent event{.kind = AsyncEvent::Kind::Image, .target = target, .requestId = id, .status = -1};
    event.spriteName = spriteName;
    impl_->queue->post(std::move(event));
    return id;
}

void Http::waitIdle() {}

}  // namespace eng
