/*
 * Gives tests a local HTTP server with replaceable routes, and a PNG built byte by byte for it to
 * serve. One catch-all GET handler passes requests to answer(), which records the path and looks
 * up its handler at that moment, so route changes take effect at once. The mutex guards the
 * routes, the request log and the stopping flag, which are shared between the test's thread and
 * the server's.
 */
#include "support/LoopbackServer.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>

namespace {

// The bitwise form of the CRC-32 that PNG uses, lowest bit first. The unsigned subtraction gives
// an all-ones mask when the low bit is set and zero otherwise, so the polynomial is applied
// without a branch.
std::uint32_t crc32(const std::string& bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Both sums stay below 65521, so each fits its 16-bit half. For "a" (97) they are both 98, giving
// 0x00620062.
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
    // The checksum covers type and data, while the length before them counts the data alone.
    const std::string typed = type + data;
    chunk += typed;
    putBigEndian32(chunk, crc32(typed));
    return chunk;
}

// Stored (uncompressed) deflate blocks of at most 65535 bytes each.
std::string zlibStored(const std::string& raw) {
    std::string out = "\x78\x01";
    std::size_t at = 0;
    // Runs at least once, so empty input still gets the final block a deflate stream must end
    // with. 70000 bytes become blocks of 65535 and 4465.
    do {
        const std::size_t size = std::min<std::size_t>(raw.size() - at, 0xFFFF);
        const bool last = at + size == raw.size();
        const auto size16 = static_cast<std::uint16_t>(size);
        out.push_back(last ? '\x01' : '\x00');
        // The length goes low byte first, followed by its complement: 26 bytes give 1A 00 E5 FF.
        // The checksum at the end is high byte first.
        out.push_back(static_cast<char>(size16 & 0xFF));
        out.push_back(static_cast<char>(size16 >> 8));
        out.push_back(static_cast<char>(~size16 & 0xFF));
        out.push_back(static_cast<char>((~size16 >> 8) & 0xFF));
        out.append(raw, at, size);
        at += size;
    } while (at < raw.size());
    putBigEndian32(out, adler32(raw));
    return out;
}

}  // namespace

std::string makePng(int width, int height) {
    std::string header;
    putBigEndian32(header, static_cast<std::uint32_t>(width));
    putBigEndian32(header, static_cast<std::uint32_t>(height));
    // The explicit length keeps the zero bytes, at which a plain literal would be cut off.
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

LoopbackServer::Handler reply(int status, std::string body, std::string contentType) {
    // Captures copies, since the handler outlives this call.
    return [=](const httplib::Request&, httplib::Response& response) {
        response.status = status;
        response.set_content(body, contentType.c_str());
    };
}

LoopbackServer::Handler redirectTo(std::string location) {
    return [location = std::move(location)](const httplib::Request&, httplib::Response& response) {
        response.status = 302;
        response.set_header("Location", location);
    };
}

LoopbackServer::LoopbackServer(std::map<std::string, Handler> routes) : routes_(std::move(routes)) {
    server_.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
        answer(request, response);
    });
    // Binding before the thread starts means the port is known by the time url() can be called.
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) {
        ADD_FAILURE() << "the test server could not listen";
        return;
    }
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // stop() does nothing to a server whose loop has not begun, which would then never end.
    while (!server_.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LoopbackServer::~LoopbackServer() {
    {
        // Set under the lock so that a hung handler cannot miss the change between testing the
        // flag and going to sleep. Waking those handlers comes before stop() and join(), which
        // would otherwise wait for them forever.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    closing_.notify_all();
    server_.stop();
    // There is no thread to join when binding failed.
    if (thread_.joinable()) thread_.join();
}

std::string LoopbackServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LoopbackServer::route(const std::string& path, Handler handler) {
    std::lock_guard lock(mutex_);
    routes_[path] = std::move(handler);
}

void LoopbackServer::serve(const std::string& path, const std::string& body, const std::string& contentType) {
    route(path, reply(200, body, contentType));
}

void LoopbackServer::hang(const std::string& path) {
    route(path, [this](const httplib::Request&, httplib::Response& response) {
        std::unique_lock lock(mutex_);
        // Waiting releases the mutex, so other requests are still answered meanwhile.
        closing_.wait(lock, [this] { return stopping_; });
        response.status = 503;
    });
}

std::vector<std::string> LoopbackServer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

int LoopbackServer::requestsFor(const std::string& path) const {
    // Counts in a copy; requests() takes the lock itself, so it must not be held here.
    const std::vector<std::string> all = requests();
    return static_cast<int>(std::count(all.begin(), all.end(), path));
}

void LoopbackServer::answer(const httplib::Request& request, httplib::Response& response) {
    // The handler is copied out and called after the lock is released: hang()'s handler takes the
    // same mutex and would deadlock.
    Handler handler;
    {
        std::lock_guard lock(mutex_);
        // Logged before the lookup, so paths that end in 404 count too.
        requests_.push_back(request.path);
        const auto found = routes_.find(request.path);
        if (found != routes_.end()) handler = found->second;
    }
    if (handler) {
        handler(request, response);
    } else {
        response.status = 404;
        response.set_content("no such page", "text/plain");
    }
}
