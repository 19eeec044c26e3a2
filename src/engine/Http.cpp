#include "engine/Http.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <curl/curl.h>

#include <array>
#include <cctype>
#include <climits>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

namespace eng {
namespace {

// A few transfers at once, so one slow server cannot hold up every other answer.
constexpr std::size_t kParallelTransfers = 4;
// The worker sleeps in curl until a socket, a timer or a wake-up needs it; this only bounds a missed wake-up.
constexpr int kPollCeilingMs = 1000;
// One list serves both the first address and redirects, so the two cannot drift apart.
constexpr const char* kAllowedProtocols = "http,https";

void initLibrariesOnce() {
    // Neither library may be initialised twice or from two threads at once; a function-local static runs
    // this exactly once, before the worker exists. IMG_Init up front keeps its lazy set-up off the worker.
    static const bool ready = [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        IMG_Init(IMG_INIT_PNG);
        return true;
    }();
    (void)ready;
}

struct Request {
    AsyncEvent::Kind kind = AsyncEvent::Kind::Http;
    std::string url;
    InstanceId target = 0;
    int requestId = 0;
    std::string spriteName;
};

// One running download and everything curl writes into for it. configure() hands curl the address
// of this object and of its error buffer, so it lives on the heap and cannot be copied; moving the
// unique_ptr leaves those addresses valid.
struct Transfer {
    Request request;
    CURL* easy = nullptr;
    std::string body;
    std::size_t cap = 0;
    bool overflow = false;
    std::array<char, CURL_ERROR_SIZE> error{};

    Transfer() = default;
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer() {
        // The handle must already be out of the multi handle by now; finish() and abandonActive()
        // both remove it before the Transfer dies.
        if (easy) curl_easy_cleanup(easy);
    }
};

// Copies over what the receiver needs to match the answer to its request. A status of 0 means
// success, and failure() passes -1.
AsyncEvent eventFor(const Request& request, int status, int httpStatus) {
    AsyncEvent event{.kind = request.kind,
                     .target = request.target,
                     .requestId = request.requestId,
                     .status = status,
                     .httpStatus = httpStatus};
    event.spriteName = request.spriteName;
    return event;
}

// The reason goes with the event so whoever reports failures can say why.
AsyncEvent failure(const Request& request, int httpStatus, std::string why) {
    AsyncEvent event = eventFor(request, -1, httpStatus);
    event.values["error"] = std::move(why);
    return event;
}

// Curl calls this for each piece of the body as it arrives. With a cap of 10 and 8 bytes held, 2
// more are accepted, but 3 more would make 11 and set overflow. The flag lets answer() tell this
// abort from other write errors.
std::size_t collectBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    if (transfer->body.size() + bytes > transfer->cap) {
        // A short count makes curl abort the transfer: the rest is never downloaded.
        transfer->overflow = true;
        return 0;
    }
    transfer->body.append(data, bytes);
    return bytes;
}

// The first byte is the most significant: 00 00 01 00 gives 256. The caller must make sure that
// four bytes exist from at onwards.
std::uint32_t readBigEndian32(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

struct PictureSize {
    std::uint32_t width = 0, height = 0;
};

// The size a PNG's header (its first chunk, IHDR) claims; nullopt when the bytes do not start as a PNG.
std::optional<PictureSize> pngHeaderSize(const std::string& bytes) {
    static constexpr std::string_view kStart("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    constexpr std::size_t kHeaderEnd = 24;
    if (bytes.size() < kHeaderEnd || bytes.compare(0, kStart.size(), kStart) != 0) return std::nullopt;
    return PictureSize{readBigEndian32(bytes, 16), readBigEndian32(bytes, 20)};
}

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Expects four bytes per pixel, which decodePicture ensures by converting first. Null means the
// surface could not be locked.
std::shared_ptr<Image> copyPixels(SDL_Surface& surface) {
    auto image = std::make_shared<Image>(surface.w, surface.h);
    if (SDL_LockSurface(&surface) != 0) return nullptr;
    const auto* pixels = static_cast<const std::uint8_t*>(surface.pixels);
    const std::size_t rowBytes = static_cast<std::size_t>(surface.w) * 4;
    for (int row = 0; row < surface.h; ++row) {
        // Copied row by row because a surface's pitch may be larger than its width times 4; one
        // block copy would carry the padding into the picture and slant it.
        std::memcpy(image->pixel(0, row), pixels + static_cast<std::size_t>(row) * surface.pitch, rowBytes);
    }
    SDL_UnlockSurface(&surface);
    return image;
}

// Only PNG is taken: its size is read from the header and checked before a byte is decoded, since a
// picture of a few bytes can claim enough pixels to take gigabytes, and the PNG decoder alone runs.
std::shared_ptr<Image> decodePicture(const std::string& bytes, int maxSide, std::string& why) {
    const std::optional<PictureSize> claimed = pngHeaderSize(bytes);
    if (!claimed || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        why = "not a PNG picture";
        return nullptr;
    }
    const auto limit = static_cast<std::uint32_t>(maxSide);
    if (claimed->width > limit || claimed->height > limit) {
        why = "picture larger than " + std::to_string(maxSide) + " pixels a side";
        return nullptr;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SurfacePtr loaded(stream ? IMG_LoadPNG_RW(stream) : nullptr, SDL_FreeSurface);
    if (stream) SDL_RWclose(stream);
    if (!loaded) {
        why = std::string("undecodable picture: ") + IMG_GetError();
        return nullptr;
    }
    if (loaded->w <= 0 || loaded->h <= 0 || loaded->w > maxSide || loaded->h > maxSide) {
        why = "picture larger than " + std::to_string(maxSide) + " pixels a side";
        return nullptr;
    }
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    std::shared_ptr<Image> image = rgba ? copyPixels(*rgba) : nullptr;
    if (!image) why = std::string("picture conversion failed: ") + SDL_GetError();
    return image;
}

// Only text is lowered, so prefix must be given in lower case.
bool startsWithIgnoringCase(const std::string& text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

}  // namespace

bool httpUrlAllowed(const std::string& url) {
    std::string_view scheme;
    for (std::string_view candidate : {"https://", "http://"}) {
        if (startsWithIgnoringCase(url, candidate)) scheme = candidate;
    }
    if (scheme.empty() || url.size() == scheme.size()) return false;
    // Spaces, control characters and DEL are refused anywhere in the address, so a line break
    // cannot slip into it. Bytes from 0x80 up pass; the unsigned type keeps them from counting as
    // negative and so below 0x20.
    for (unsigned char c : url) {
        if (c <= 0x20 || c == 0x7F) return false;
    }
    return true;
}

struct Http::Impl {
    Impl(AsyncQueue& queue, Limits limits);
    ~Impl();
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    // Gives the request its id; a refused address is answered at once without touching the network.
    int submit(Request request);
    void waitIdle();

  private:
    void run();
    bool admitPending();
    void start(Request request);
    void configure(Transfer& transfer) const;
    void collectFinished();
    void finish(CURL* easy, CURLcode result);
    AsyncEvent answer(const Transfer& transfer, CURLcode result) const;
    void settle(AsyncEvent event);
    void abandonActive();

    // Held by reference and posted to from the worker, so the queue must outlive this object.
    AsyncQueue& queue_;
    const Limits limits_;
    CURLM* multi_;
    // Guards pending_, inFlight_ and stopping_.
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Request> pending_;
    std::size_t inFlight_ = 0;  // taken from pending_ and not yet answered
    bool stopping_ = false;
    std::map<CURL*, std::unique_ptr<Transfer>> active_;  // the worker's alone
    std::thread worker_;                                 // last: starts once everything above exists
};

Http::Impl::Impl(AsyncQueue& queue, Limits limits) : queue_(queue), limits_(limits), multi_(nullptr) {
    // Must come before curl_multi_init, and the worker must start after multi_ is set, because
    // run() uses it without a lock.
    initLibrariesOnce();
    multi_ = curl_multi_init();
    worker_ = std::thread([this] { run(); });
}

// The flag is set under the lock so the worker cannot miss it between testing its condition and
// going to sleep. The multi handle is freed only after the join, as the worker still removes its
// transfers from it on the way out.
Http::Impl::~Impl() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        pending_.clear();
    }
    wake_.notify_all();
    if (multi_) curl_multi_wakeup(multi_);
    worker_.join();
    if (multi_) curl_multi_cleanup(multi_);
}

int Http::Impl::submit(Request request) {
    request.requestId = queue_.nextRequestId();
    const int id = request.requestId;
    if (!httpUrlAllowed(request.url)) {
        // The refusal is posted before submit returns, so its event can be in the queue before the
        // caller has seen the id.
        queue_.post(failure(request, 0, "refused: only http and https addresses are fetched"));
        return id;
    }
    {
        std::lock_guard lock(mutex_);
        pending_.push_back(std::move(request));
    }
    // The worker sleeps in one of two places: on wake_ when nothing is running, in curl_multi_poll
    // otherwise. Both are woken, since the caller cannot tell which it is.
    wake_.notify_one();
    if (multi_) curl_multi_wakeup(multi_);
    return id;
}

// Blocks until each accepted request is answered or dropped. Requests submitted meanwhile lengthen
// the wait.
void Http::Impl::waitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return pending_.empty() && inFlight_ == 0; });
}

// Each round fills free slots, lets curl do what it can without blocking, and answers what has
// finished. With nothing left running it skips the poll and sleeps in admitPending instead.
void Http::Impl::run() {
    while (admitPending()) {
        int running = 0;
        curl_multi_perform(multi_, &running);
        collectFinished();
        if (!active_.empty()) curl_multi_poll(multi_, nullptr, 0, kPollCeilingMs, nullptr);
    }
    abandonActive();
    // SDL keeps per-thread error text for threads it did not start; this thread must hand it back.
    SDL_TLSCleanup();
}

// Returns false once the owner is going away.
bool Http::Impl::admitPending() {
    std::vector<Request> admitted;
    {
        std::unique_lock lock(mutex_);
        // Running transfers also satisfy the condition, so the worker passes straight through and
        // keeps driving them.
        wake_.wait(lock, [this] { return stopping_ || !pending_.empty() || !active_.empty(); });
        if (stopping_) return false;
        // With 3 running and 2 waiting, one is admitted and the other stays queued. The count goes
        // up under the same lock as the removal, so waitIdle never sees a request that is in
        // neither place.
        while (!pending_.empty() && active_.size() + admitted.size() < kParallelTransfers) {
            admitted.push_back(std::move(pending_.front()));
            pending_.pop_front();
            ++inFlight_;
        }
    }
    // Done after the lock is released: start() may call settle(), which takes the same mutex and
    // would deadlock.
    for (Request& request : admitted)
        start(std::move(request));
    return true;
}

// Whichever way this goes, the request is accounted for: it either enters active_ or is settled
// with a failure, which brings inFlight_ back down. On failure the Transfer frees its own handle.
void Http::Impl::start(Request request) {
    auto transfer = std::make_unique<Transfer>();
    transfer->request = std::move(request);
    transfer->cap = limits_.maxBodyBytes;
    transfer->easy = curl_easy_init();
    if (!multi_ || !transfer->easy) {
        settle(failure(transfer->request, 0, "could not start a transfer"));
        return;
    }
    configure(*transfer);
    if (curl_multi_add_handle(multi_, transfer->easy) != CURLM_OK) {
        settle(failure(transfer->request, 0, "could not start a transfer"));
        return;
    }
    CURL* easy = transfer->easy;
    active_.emplace(easy, std::move(transfer));
}

void Http::Impl::configure(Transfer& transfer) const {
    CURL* easy = transfer.easy;
    curl_easy_setopt(easy, CURLOPT_URL, transfer.request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    // Signals would reach the game's threads; timeouts must not rely on them.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, kAllowedProtocols);
    // The address was checked before asking (the scheme, the host, the folder); a redirect's target never
    // was, so a redirect is an answer that failed rather than a way off the checked address.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, limits_.connectTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, limits_.totalTimeoutMs);
    // Refuses a declared oversized body before it starts; collectBody catches the undeclared ones.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits_.maxBodyBytes));
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, collectBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.error.data());
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "grimsow");
}

void Http::Impl::collectFinished() {
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
        // The handle and result are passed by value because finish() removes the handle, after
        // which curl's message may no longer be read.
        if (message->msg == CURLMSG_DONE) finish(message->easy_handle, message->data.result);
    }
}

void Http::Impl::finish(CURL* easy, CURLcode result) {
    auto found = active_.find(easy);
    if (found == active_.end()) return;
    // Taken out of the map first, which frees the slot, yet kept alive to the end of this function
    // because answer() still reads the handle and body.
    std::unique_ptr<Transfer> transfer = std::move(found->second);
    active_.erase(found);
    curl_multi_remove_handle(multi_, easy);
    settle(answer(*transfer, result));
}

// Tests run from the most specific cause to the least: size limit, transfer error, HTTP status,
// then picture decoding. An overflow also shows up as a curl write error, so testing result first
// would hide the real reason.
AsyncEvent Http::Impl::answer(const Transfer& transfer, CURLcode result) const {
    const Request& request = transfer.request;
    long code = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &code);
    const int httpStatus = static_cast<int>(code);
    if (transfer.overflow || result == CURLE_FILESIZE_EXCEEDED) {
        return failure(request, httpStatus,
                       "body larger than " + std::to_string(limits_.maxBodyBytes) + " bytes");
    }
    if (result != CURLE_OK) {
        // Curl's own buffer gives the more detailed text but may be empty, in which case the
        // general text for the code is used.
        const char* why = transfer.error[0] != '\0' ? transfer.error.data() : curl_easy_strerror(result);
        return failure(request, httpStatus, why);
    }
    // Redirects are followed already, so a 3xx status that still arrives here counts as a failure,
    // like 404.
    if (code < 200 || code > 299) return failure(request, httpStatus, "HTTP status " + std::to_string(code));
    AsyncEvent event = eventFor(request, 0, httpStatus);
    if (request.kind == AsyncEvent::Kind::Http) {
        event.body = transfer.body;
        return event;
    }
    std::string why;
    event.image = decodePicture(transfer.body, limits_.maxImageSide, why);
    // A picture that fails to decode gives status -1 but keeps its HTTP status, for example 200.
    return event.image ? event : failure(request, httpStatus, why);
}

void Http::Impl::settle(AsyncEvent event) {
    // Posted before the count drops, so once waitIdle returns the answers are already in the
    // queue.
    queue_.post(std::move(event));
    {
        std::lock_guard lock(mutex_);
        --inFlight_;
    }
    idle_.notify_all();
}

// Transfers still running when the owner goes away are dropped unanswered: nobody is left to hear them.
void Http::Impl::abandonActive() {
    // Handles leave the multi handle before clear() destroys the transfers and cleans them up.
    for (auto& [easy, transfer] : active_)
        curl_multi_remove_handle(multi_, easy);
    active_.clear();
    {
        std::lock_guard lock(mutex_);
        // Nothing will settle these requests any more, so the count is reset by hand to release
        // waitIdle.
        inFlight_ = 0;
    }
    idle_.notify_all();
}

Http::Http(AsyncQueue& queue, Limits limits) : impl_(std::make_unique<Impl>(queue, limits)) {}
Http::~Http() = default;

int Http::get(const std::string& url, InstanceId target) {
    return impl_->submit({.kind = AsyncEvent::Kind::Http, .url = url, .target = target});
}

// The sprite name is only carried along and comes back in the event, on success and on failure.
int Http::getImage(const std::string& url, InstanceId target, const std::string& spriteName) {
    return impl_->submit(
        {.kind = AsyncEvent::Kind::Image, .url = url, .target = target, .spriteName = spriteName});
}

void Http::waitIdle() {
    impl_->waitIdle();
}

}  // namespace eng
