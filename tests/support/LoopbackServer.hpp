#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A PNG made by hand: pixel (x, y) is (10x, 20y, 200, 255 - x), so every pixel differs and order or channel
// mix-ups show.
std::string makePng(int width, int height);

// Writes all of the bytes; false when the peer went away.
bool sendAll(int fd, const std::string& bytes);
// A whole HTTP/1.1 answer that closes the connection.
std::string httpResponse(const std::string& status, const std::string& body,
                         const std::string& extraHeaders = "");

// A tiny HTTP server on the loopback interface, answering each connection by the path it asks for (404
// for any other) on a thread of its own. Routes may change while it runs.
class LoopbackServer {
  public:
    // A handler answers on the socket; returning true keeps the connection open and silent.
    using Handler = std::function<bool(int fd)>;

    explicit LoopbackServer(std::map<std::string, Handler> routes = {});
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    std::string url(const std::string& path) const;
    void route(const std::string& path, Handler handler);
    // A route that answers 200 with the body.
    void serve(const std::string& path, const std::string& body, const std::string& contentType = "");
    int connections() const { return connections_; }
    // The paths asked for so far, in order.
    std::vector<std::string> requests() const;
    int requestsFor(const std::string& path) const;

  private:
    void run();
    bool answer(int fd, const std::string& path);

    mutable std::mutex mutex_;
    std::map<std::string, Handler> routes_;
    std::vector<std::string> requests_;
    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_ = false;
    std::atomic<int> connections_ = 0;
    std::vector<int> held_;
    std::thread thread_;
};

// A handler that sends these bytes and closes.
LoopbackServer::Handler replyWith(std::string bytes);
