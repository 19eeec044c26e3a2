#pragma once

#include <httplib.h>

#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A PNG made by hand: pixel (x, y) is (10x, 20y, 200, 255 - x), so every pixel differs and order or channel
// mix-ups show.
std::string makePng(int width, int height);

// An HTTP server on the loopback interface, answering each GET by its path (404 for any other) on threads
// of its own. Routes may change while it runs.
class LoopbackServer {
  public:
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

    explicit LoopbackServer(std::map<std::string, Handler> routes = {});
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    std::string url(const std::string& path) const;
    void route(const std::string& path, Handler handler);
    // A route that answers 200 with the body.
    void serve(const std::string& path, const std::string& body,
               const std::string& contentType = "text/plain");
    // A route that never answers: its requests wait until the server goes away.
    void hang(const std::string& path);
    // The paths asked for so far, in order.
    std::vector<std::string> requests() const;
    int requestsFor(const std::string& path) const;

  private:
    void answer(const httplib::Request& request, httplib::Response& response);

    mutable std::mutex mutex_;
    std::condition_variable closing_;
    bool stopping_ = false;
    std::map<std::string, Handler> routes_;
    std::vector<std::string> requests_;
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

// Handlers for routes.
LoopbackServer::Handler reply(int status, std::string body, std::string contentType = "text/plain");
LoopbackServer::Handler redirectTo(std::string location);
