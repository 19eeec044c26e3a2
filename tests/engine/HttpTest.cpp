#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/Http.hpp"
#include "engine/Platform.hpp"

namespace {

using Kind = eng::AsyncEvent::Kind;

// ---------------------------------------------------------------- a PNG made by hand

std::uint32_t crc32(const std::string& bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

std::uint32_t adler32(const std::string& bytes) {
    std::uint32_t a = 1, b = 0;
    for (unsigned char byte : bytes) {
        a = (a + byte) % 65521u;
        b = (b + a) % 65521u;
    }
    return (b << 16) | a;
}

void putBigEndian32(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

std::string pngChunk(const std::string& type, const std::string& data) {
    std::string chunk;
    putBigEndian32(chunk, static_cast<std::uint32_t>(data.size()));
    const std::string typed = type + data;
    chunk += typed;
    putBigEndian32(chunk, crc32(typed));
    return chunk;
}

// One stored (uncompressed) deflate block: enough for the few hundred bytes these pictures need.
std::string zlibStored(const std::string& raw) {
    std::string out = "\x78\x01";
    const auto size = static_cast<std::uint16_t>(raw.size());
    out.push_back('\x01');
    out.push_back(static_cast<char>(size & 0xFF));
    out.push_back(static_cast<char>(size >> 8));
    out.push_back(static_cast<char>(~size & 0xFF));
    out.push_back(static_cast<char>((~size >> 8) & 0xFF));
    out += raw;
    putBigEndian32(out, adler32(raw));
    return out;
}

// Pixel (x, y) is (10x, 20y, 200, 255 - x): every pixel differs, so order and channel mix-ups show.
std::string makePng(int width, int height) {
    std::string header;
    putBigEndian32(header, static_cast<std::uint32_t>(width));
    putBigEndian32(header, static_cast<std::uint32_t>(height));
    header += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, no interlace
    std::string raw;
    for (int y = 0; y < height; ++y) {
        raw.push_back('\0');  // no filter
        for (int x = 0; x < width; ++x) {
            for (int channel : {10 * x, 20 * y, 200, 255 - x})
                raw.push_back(static_cast<char>(channel));
        }
    }
    return std::string("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) +
           pngChunk("IDAT", zlibStored(raw)) + pngChunk("IEND", "");
}

// ---------------------------------------------------------------- a tiny HTTP server on the loopback

bool sendAll(int fd, const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

std::string response(const std::string& status, const std::string& body,
                     const std::string& extraHeaders = "") {
    return "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n" + extraHeaders + "\r\n" + body;
}

std::string readRequestPath(int fd) {
    std::string request;
    std::array<char, 1024> buffer{};
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 8192) {
        const ssize_t n = ::recv(fd, buffer.data(), buffer.size(), 0);
        if (n <= 0) break;
        request.append(buffer.data(), static_cast<std::size_t>(n));
    }
    const std::size_t start = request.find(' ');
    const std::size_t end = request.find(' ', start + 1);
    if (start == std::string::npos || end == std::string::npos) return "";
    return request.substr(start + 1, end - start - 1);
}

class TinyServer {
  public:
    // A handler answers on the socket; returning true keeps the connection open and silent.
    using Handler = std::function<bool(int fd)>;

    explicit TinyServer(std::map<std::string, Handler> routes) : routes_(std::move(routes)) {
        listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            ::listen(listenFd_, 16) != 0 ||
            ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            ADD_FAILURE() << "the test server could not listen";
        }
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { serve(); });
    }

    ~TinyServer() {
        stop_ = true;
        thread_.join();
        for (int fd : held_)
            ::close(fd);
        ::close(listenFd_);
    }

    TinyServer(const TinyServer&) = delete;
    TinyServer& operator=(const TinyServer&) = delete;

    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int connections() const { return connections_; }

  private:
    void serve() {
        while (!stop_) {
            pollfd ready{.fd = listenFd_, .events = POLLIN, .revents = 0};
            if (::poll(&ready, 1, 20) <= 0) continue;
            const int fd = ::accept(listenFd_, nullptr, nullptr);
            if (fd < 0) continue;
            ++connections_;
            if (answer(fd, readRequestPath(fd))) {
                held_.push_back(fd);
            } else {
                ::close(fd);
            }
        }
    }

    bool answer(int fd, const std::string& path) {
        const auto route = routes_.find(path);
        if (route != routes_.end()) return route->second(fd);
        sendAll(fd, response("404 Not Found", "no such page"));
        return false;
    }

    std::map<std::string, Handler> routes_;
    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_ = false;
    std::atomic<int> connections_ = 0;
    std::vector<int> held_;
    std::thread thread_;
};

TinyServer::Handler replyWith(std::string bytes) {
    return [bytes = std::move(bytes)](int fd) {
        sendAll(fd, bytes);
        return false;
    };
}

// Far more than the cap, in pieces and with no declared length, so only counting the bytes can stop it.
bool streamBigBody(int fd) {
    if (!sendAll(fd, "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n")) return false;
    const std::string piece(512, 'x');
    for (int i = 0; i < 128 && sendAll(fd, piece); ++i) {
    }
    return false;
}

std::map<std::string, TinyServer::Handler> gameRoutes() {
    return {
        {"/ok", replyWith(response("200 OK", "oink oink"))},
        {"/created", replyWith(response("201 Created", "made"))},
        {"/hop", replyWith(response("302 Found", "", "Location: /ok\r\n"))},
        {"/broken", replyWith(response("500 Internal Server Error", "oops"))},
        {"/stall", [](int) { return true; }},
        {"/big", streamBigBody},
        {"/big-declared", replyWith(response("200 OK", std::string(4096, 'y')))},
        {"/redirect", replyWith(response("302 Found", "", "Location: /redirect\r\n"))},
        {"/to-file", replyWith(response("302 Found", "", "Location: file:///etc/passwd\r\n"))},
        {"/png", replyWith(response("200 OK", makePng(5, 3), "Content-Type: image/png\r\n"))},
        {"/wide-png", replyWith(response("200 OK", makePng(20, 2), "Content-Type: image/png\r\n"))},
        {"/tall-png", replyWith(response("200 OK", makePng(1, 17), "Content-Type: image/png\r\n"))},
    };
}

// ---------------------------------------------------------------- the fixture

constexpr eng::InstanceId kAsker = 7;

class HttpTest : public ::testing::Test {
  protected:
    static eng::Http::Limits smallLimits() {
        return {.connectTimeoutMs = 1000,
                .totalTimeoutMs = 1500,
                .maxBodyBytes = 1024,
                .maxRedirects = 3,
                .maxImageSide = 16};
    }

    std::optional<eng::AsyncEvent> takeAnswer(int requestId) {
        for (eng::AsyncEvent& event : queue.drain()) {
            if (event.requestId == requestId) return std::move(event);
        }
        return std::nullopt;
    }

    eng::AsyncEvent fetch(const std::string& path) {
        const int id = http.get(server.url(path), kAsker);
        http.waitIdle();
        return expectAnswer(id);
    }

    eng::AsyncEvent fetchImage(const std::string& path) {
        const int id = http.getImage(server.url(path), kAsker, "sPromo");
        http.waitIdle();
        return expectAnswer(id);
    }

    eng::AsyncEvent expectAnswer(int id) {
        std::optional<eng::AsyncEvent> event = takeAnswer(id);
        if (!event) {
            ADD_FAILURE() << "no answer for request " << id;
            return {};
        }
        EXPECT_EQ(event->target, kAsker);
        return std::move(*event);
    }

    TinyServer server{gameRoutes()};
    eng::AsyncQueue queue;
    eng::Http http{queue, smallLimits()};
};

// ---------------------------------------------------------------- get

TEST_F(HttpTest, SuccessfulAnswersCarryTheBody) {
    struct Case {
        const char* path;
        int httpStatus;
        const char* body;
    };
    for (const Case& c :
         {Case{"/ok", 200, "oink oink"}, Case{"/created", 201, "made"}, Case{"/hop", 200, "oink oink"}}) {
        SCOPED_TRACE(c.path);
        const eng::AsyncEvent event = fetch(c.path);
        EXPECT_EQ(event.kind, Kind::Http);
        EXPECT_EQ(event.status, 0);
        EXPECT_EQ(event.httpStatus, c.httpStatus);
        EXPECT_EQ(event.body, c.body);
    }
}

TEST_F(HttpTest, FailuresAreNegativeWithTheLastStatusAndNoBody) {
    struct Case {
        const char* path;
        int httpStatus;
    };
    for (const Case& c : {Case{"/missing", 404}, Case{"/broken", 500}, Case{"/stall", 0}, Case{"/big", 200},
                          Case{"/big-declared", 200}, Case{"/redirect", 302}, Case{"/to-file", 302}}) {
        SCOPED_TRACE(c.path);
        const eng::AsyncEvent event = fetch(c.path);
        EXPECT_EQ(event.kind, Kind::Http);
        EXPECT_LT(event.status, 0);
        EXPECT_EQ(event.httpStatus, c.httpStatus);
        EXPECT_TRUE(event.body.empty());
        EXPECT_FALSE(event.values.at("error").empty());
    }
}

TEST_F(HttpTest, RefusedAddressesFailAtOnceWithoutTouchingTheNetwork) {
    for (const char* url : {"file:///etc/passwd", "ftp://x", "javascript:alert(1)", "gopher://127.0.0.1/", "",
                            "http://", "http://127.0.0.1/a b", "HTTP:/127.0.0.1/"}) {
        SCOPED_TRACE(url);
        const int plain = http.get(url, kAsker);
        const int picture = http.getImage(url, kAsker, "sPromo");
        // Answered before any waiting: the queue already holds both.
        std::deque<eng::AsyncEvent> events = queue.drain();
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[0].requestId, plain);
        EXPECT_EQ(events[0].kind, Kind::Http);
        EXPECT_EQ(events[1].requestId, picture);
        EXPECT_EQ(events[1].kind, Kind::Image);
        EXPECT_EQ(events[1].spriteName, "sPromo");
        for (const eng::AsyncEvent& event : events) {
            EXPECT_LT(event.status, 0);
            EXPECT_EQ(event.target, kAsker);
        }
    }
    http.waitIdle();
    EXPECT_EQ(server.connections(), 0);
}

TEST_F(HttpTest, AStalledServerDoesNotHoldUpOtherAnswers) {
    const int stalled = http.get(server.url("/stall"), kAsker);
    const int quick = http.get(server.url("/ok"), kAsker);
    http.waitIdle();
    const std::deque<eng::AsyncEvent> events = queue.drain();
    ASSERT_EQ(events.size(), 2u);
    // Matched by id, not by order: on a loaded machine either answer may be posted first, but the quick
    // one must have succeeded within the same total timeout that ends the stalled one.
    const auto& quickEvent = events[0].requestId == quick ? events[0] : events[1];
    const auto& stalledEvent = events[0].requestId == quick ? events[1] : events[0];
    EXPECT_EQ(quickEvent.requestId, quick);
    EXPECT_EQ(quickEvent.status, 0);
    EXPECT_EQ(stalledEvent.requestId, stalled);
    EXPECT_LT(stalledEvent.status, 0);
}

TEST_F(HttpTest, RequestIdsAreDistinctAndShareTheQueueCounter) {
    const int queued = queue.nextRequestId();
    const int first = http.get(server.url("/ok"), kAsker);
    const int second = http.getImage(server.url("/png"), kAsker, "sPromo");
    EXPECT_GT(first, queued);
    EXPECT_GT(second, first);
    http.waitIdle();
}

// ---------------------------------------------------------------- pictures

TEST_F(HttpTest, APictureDecodesToRgbaOfItsSize) {
    const eng::AsyncEvent event = fetchImage("/png");
    EXPECT_EQ(event.kind, Kind::Image);
    EXPECT_EQ(event.status, 0);
    EXPECT_EQ(event.spriteName, "sPromo");
    ASSERT_TRUE(event.image);
    ASSERT_EQ(event.image->width, 5);
    ASSERT_EQ(event.image->height, 3);
    ASSERT_EQ(event.image->rgba.size(), 5u * 3u * 4u);
    for (auto [x, y] :
         {std::pair{0, 0}, std::pair{4, 0}, std::pair{0, 2}, std::pair{4, 2}, std::pair{2, 1}}) {
        SCOPED_TRACE(testing::Message() << x << "," << y);
        const std::uint8_t* pixel = event.image->pixel(x, y);
        EXPECT_EQ(pixel[0], 10 * x);
        EXPECT_EQ(pixel[1], 20 * y);
        EXPECT_EQ(pixel[2], 200);
        EXPECT_EQ(pixel[3], 255 - x);
    }
}

TEST_F(HttpTest, PicturesThatCannotBeUsedFail) {
    for (const char* path : {"/ok", "/wide-png", "/tall-png", "/missing", "/big", "/redirect"}) {
        SCOPED_TRACE(path);
        const eng::AsyncEvent event = fetchImage(path);
        EXPECT_EQ(event.kind, Kind::Image);
        EXPECT_LT(event.status, 0);
        EXPECT_FALSE(event.image);
        EXPECT_EQ(event.spriteName, "sPromo");
    }
}

// ---------------------------------------------------------------- shutting down

TEST(HttpLifetime, DestroyingCancelsUnansweredRequestsWithoutPosting) {
    TinyServer server{gameRoutes()};
    eng::AsyncQueue queue;
    {
        eng::Http http{queue, {.totalTimeoutMs = 60000}};
        for (int i = 0; i < 8; ++i)
            http.get(server.url("/stall"), kAsker);
    }
    EXPECT_TRUE(queue.drain().empty());
}

TEST(HttpLifetime, WaitIdleWithNothingAskedReturns) {
    eng::AsyncQueue queue;
    eng::Http http{queue};
    http.waitIdle();
    EXPECT_TRUE(queue.drain().empty());
}

// ---------------------------------------------------------------- links for the browser

TEST(UrlAllowed, OnlyWebAndMailLinksWithoutHiddenCharacters) {
    struct Case {
        std::string url;
        bool allowed;
    };
    const std::vector<Case> cases = {
        {"https://example.com/pig", true},
        {"http://example.com", true},
        {"mailto:pig@example.com", true},
        {"HTTPS://EXAMPLE.COM/", true},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"data:text/html,<b>hi</b>", false},
        {"ftp://example.com", false},
        {"https://", false},
        {"", false},
        {" https://example.com", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--new-window", false},
        {"https://example.com/\t", false},
        {"https://example.com/\x7f", false},
        {std::string("https://example.com/\0x", 22), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(eng::urlAllowed(c.url), c.allowed);
    }
}

}  // namespace
