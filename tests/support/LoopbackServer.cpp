/*
 * Runs a small HTTP server on the loopback address for tests and builds the PNG images and
 * responses it can send. One thread polls for connections, reads the path of each request and
 * passes the socket to the handler of that route, one connection at a time. A handler that returns
 * false has its socket closed, and one that returns true leaves it open until the server is
 * destroyed. Routes and the list of requests are shared with the test's thread under the mutex,
 * while the held sockets belong to the server thread until it has been joined.
 */
#include "support/LoopbackServer.hpp"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

// The CRC-32 that PNG chunks use, worked out bit by bit from the low end, with all bits inverted
// at the start and the end.
std::uint32_t crc32(const std::string& bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char byte : bytes) {
        crc ^= byte;
        // Subtracting the lowest bit from 0 gives a mask of all ones or all zeros, so the
        // polynomial is applied only when the bit shifted out was set.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Both sums are reduced at every byte, so they stay below 65521 and fit the two 16-bit halves. The
// single byte 97 gives a = 98 and b = 98, which is 0x00620062.
std::uint32_t adler32(const std::string& bytes) {
    std::uint32_t a = 1, b = 0;
    for (unsigned char byte : bytes) {
        a = (a + byte) % 65521u;
        b = (b + a) % 65521u;
    }
    return (b << 16) | a;
}

// The highest byte goes first, as PNG wants its numbers: 0x01020304 is written as 01 02 03 04.
void putBigEndian32(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

std::string pngChunk(const std::string& type, const std::string& data) {
    std::string chunk;
    // The length counts the data alone, whereas the checksum at the end covers the type as well.
    // An empty chunk such as IEND therefore has length 0 but still a checksum.
    putBigEndian32(chunk, static_cast<std::uint32_t>(data.size()));
    const std::string typed = type + data;
    chunk += typed;
    putBigEndian32(chunk, crc32(typed));
    return chunk;
}

// Stored (uncompressed) deflate blocks of at most 65535 bytes each.
std::string zlibStored(const std::string& raw) {
    // The two header bytes, read as one number, must be a multiple of 31: 0x7801 is 30721 = 31 *
    // 991.
    std::string out = "\x78\x01";
    std::size_t at = 0;
    // The body runs at least once, so empty input still gives one final block. 100000 bytes would
    // make two, of 65535 and 34465.
    do {
        const std::size_t size = std::min<std::size_t>(raw.size() - at, 0xFFFF);
        const bool last = at + size == raw.size();
        const auto size16 = static_cast<std::uint16_t>(size);
        // The first byte marks the last block. The length follows with its low byte first, and
        // then the same length with its bits inverted.
        out.push_back(last ? '\x01' : '\x00');
        out.push_back(static_cast<char>(size16 & 0xFF));
        out.push_back(static_cast<char>(size16 >> 8));
        out.push_back(static_cast<char>(~size16 & 0xFF));
        out.push_back(static_cast<char>((~size16 >> 8) & 0xFF));
        out.append(raw, at, size);
        at += size;
    } while (at < raw.size());
    // The checksum is taken over the raw bytes without the block headers, and unlike the lengths
    // it is stored with the high byte first.
    putBigEndian32(out, adler32(raw));
    return out;
}

// Returns what stands between the first two spaces, so "GET /a HTTP/1.1" gives "/a". A request
// without two spaces gives an empty path.
std::string readRequestPath(int fd) {
    std::string request;
    std::array<char, 1024> buffer{};
    // A request may arrive in pieces, so reading goes on until the blank line that ends the
    // headers, or until 8192 bytes have come.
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

}  // namespace

std::string makePng(int width, int height) {
    std::string header;
    putBigEndian32(header, static_cast<std::uint32_t>(width));
    putBigEndian32(header, static_cast<std::uint32_t>(height));
    // The length is given because the text contains zero bytes, at which a plain literal would
    // end.
    header += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, no interlace
    std::string raw;
    for (int y = 0; y < height; ++y) {
        raw.push_back('\0');  // no filter
        for (int x = 0; x < width; ++x) {
            // Each channel keeps only its low byte, so in column 30 the red value 300 is stored as
            // 44.
            for (int channel : {10 * x, 20 * y, 200, 255 - x})
                raw.push_back(static_cast<char>(channel));
        }
    }
    return std::string("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) +
           pngChunk("IDAT", zlibStored(raw)) + pngChunk("IEND", "");
}

bool sendAll(int fd, const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL makes a connection
        // closed by the client come back as an error and not as a signal that would end the test
        // process.
        const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

std::string httpResponse(const std::string& status, const std::string& body,
                         const std::string& extraHeaders) {
    // Every extra header must bring its own line ending, because the next line break is the blank
    // line before the body.
    return "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n" + extraHeaders + "\r\n" + body;
}

// The handler owns its copy of the bytes and sends the same ones for every request.
LoopbackServer::Handler replyWith(std::string bytes) {
    return [bytes = std::move(bytes)](int fd) {
        sendAll(fd, bytes);
        return false;
    };
}

LoopbackServer::LoopbackServer(std::map<std::string, Handler> routes) : routes_(std::move(routes)) {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    // The port is left at 0, so the system picks a free one; getsockname then writes it into the
    // address, from which it is read below.
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(listenFd_, 16) != 0 ||
        ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ADD_FAILURE() << "the test server could not listen";
    }
    port_ = ntohs(address.sin_port);
    // The thread starts last, once the socket and the port are set.
    thread_ = std::thread([this] { run(); });
}

LoopbackServer::~LoopbackServer() {
    // The loop looks at the flag between connections, so the join ends soon after a poll times
    // out. Only then are the sockets closed, when the thread can no longer use them.
    stop_ = true;
    thread_.join();
    for (int fd : held_)
        ::close(fd);
    ::close(listenFd_);
}

std::string LoopbackServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

// A route may be added or replaced while the server runs; the next request to look it up gets the
// new handler.
void LoopbackServer::route(const std::string& path, Handler handler) {
    std::lock_guard lock(mutex_);
    routes_[path] = std::move(handler);
}

void LoopbackServer::serve(const std::string& path, const std::string& body, const std::string& contentType) {
    const std::string header = contentType.empty() ? "" : "Content-Type: " + contentType + "\r\n";
    route(path, replyWith(httpResponse("200 OK", body, header)));
}

std::vector<std::string> LoopbackServer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

// The whole path has to match, including any query. The lock is taken inside requests(), so it
// must not be taken here as well.
int LoopbackServer::requestsFor(const std::string& path) const {
    const std::vector<std::string> all = requests();
    return static_cast<int>(std::count(all.begin(), all.end(), path));
}

void LoopbackServer::run() {
    while (!stop_) {
        pollfd ready{.fd = listenFd_, .events = POLLIN, .revents = 0};
        // The wait is limited to 20 milliseconds so that a stop is noticed even when nobody
        // connects.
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

bool LoopbackServer::answer(int fd, const std::string& path) {
    Handler handler;
    {
        // The handler is copied under the lock but called after it is released, so it may use the
        // server's own methods and a slow one does not block the test. Requests without a route
        // are recorded too, before they get their 404.
        std::lock_guard lock(mutex_);
        requests_.push_back(path);
        const auto found = routes_.find(path);
        if (found != routes_.end()) handler = found->second;
    }
    if (handler) return handler(fd);
    sendAll(fd, httpResponse("404 Not Found", "no such page"));
    return false;
}
