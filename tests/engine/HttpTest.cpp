/*
 * Drives eng::Http against a real loopback server and checks what lands in an eng::AsyncQueue,
 * then checks two pure text filters, eng::urlAllowed and eng::plainEmailAddress. A request returns
 * an id at once, and its outcome arrives later as an AsyncEvent carrying the same id. The
 * fixture's helpers therefore ask, wait until the client is idle, and only then drain the queue.
 * Server, queue and client belong to the fixture, so each fixture test starts with fresh ones. The
 * lifetime tests build their own instead, because they control when the client is destroyed or
 * start it with nothing to do.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Http.hpp"
#include "engine/Platform.hpp"
#include "support/LoopbackServer.hpp"

namespace {

using Kind = eng::AsyncEvent::Kind;

// Far more than the cap, in pieces and with no declared length, so only counting the bytes can stop it.
void streamBigBody(const httplib::Request&, httplib::Response& response) {
    // The library calls the provider again until done() is called, so without that call the body
    // would not end. A full run sends 128 pieces of 512 bytes, 65536 in all against a cap of 1024.
    // A failed write means the client has gone, and returning false ends the response early.
    response.set_chunked_content_provider("text/plain", [](std::size_t, httplib::DataSink& sink) {
        const std::string piece(512, 'x');
        for (int i = 0; i < 128; ++i) {
            if (!sink.write(piece.data(), piece.size())) return false;
        }
        sink.done();
        return true;
    });
}

// A whole PPM picture: a format the picture decoder reads as readily as a PNG, with a header that can
// claim any size.
std::string makePpm(int width, int height) {
    // Three bytes a pixel follow the header: for 5 by 3 that is 11 + 45 = 56 bytes. This stays
    // well below the body cap, so the picture is turned down for its format and not for its
    // length.
    return "P6 " + std::to_string(width) + " " + std::to_string(height) + " 255\n" +
           std::string(static_cast<std::size_t>(width * height * 3), '\x7f');
}

// The picture sizes sit around the 16 pixel limit: 20 by 2 breaks it in width alone, 1 by 17 in
// height alone and by a single pixel. The /ppm and /no-header routes claim image/png, so the
// content type cannot be what gives them away. The tests also ask for /missing, which must stay
// out of this table to answer 404.
std::map<std::string, LoopbackServer::Handler> gameRoutes() {
    return {
        {"/ok", reply(200, "oink oink")},
        {"/created", reply(201, "made")},
        {"/hop", redirectTo("/ok")},
        {"/broken", reply(500, "oops")},
        {"/big", streamBigBody},
        {"/big-declared", reply(200, std::string(4096, 'y'))},
        {"/redirect", redirectTo("/redirect")},
        {"/to-file", redirectTo("file:///etc/passwd")},
        {"/png", reply(200, makePng(5, 3), "image/png")},
        {"/hop-png", redirectTo("/png")},
        {"/wide-png", reply(200, makePng(20, 2), "image/png")},
        {"/tall-png", reply(200, makePng(1, 17), "image/png")},
        {"/ppm", reply(200, makePpm(5, 3), "image/png")},
        {"/no-header", reply(200, std::string("\x89PNG\r\n\x1a\n", 8), "image/png")},
    };
}

// ---------------------------------------------------------------- the fixture

constexpr eng::InstanceId kAsker = 7;

class HttpTest : public ::testing::Test {
  protected:
    // Small enough that a stalled request ends after 1.5 seconds and that short bodies go over the
    // cap. The error texts expected below quote 1024 and 16, so changing either number means
    // changing them too.
    static eng::Http::Limits smallLimits() {
        return {.connectTimeoutMs = 1000, .totalTimeoutMs = 1500, .maxBodyBytes = 1024, .maxImageSide = 16};
    }

    // Draining empties the queue, so events with other ids are dropped here. A test with several
    // requests in flight has to drain once and sort the events out itself.
    std::optional<eng::AsyncEvent> takeAnswer(int requestId) {
        for (eng::AsyncEvent& event : queue.drain()) {
            if (event.requestId == requestId) return std::move(event);
        }
        return std::nullopt;
    }

    // Waiting comes before looking: the answer is posted from elsewhere, and draining sooner could
    // find the queue still empty.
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

    // A fatal assertion needs a void function, so a missing answer is recorded as a failure and an
    // empty event is returned for the caller to go on with.
    eng::AsyncEvent expectAnswer(int id) {
        std::optional<eng::AsyncEvent> event = takeAnswer(id);
        if (!event) {
            ADD_FAILURE() << "no answer for request " << id;
            return {};
        }
        EXPECT_EQ(event->target, kAsker);
        return std::move(*event);
    }

    void SetUp() override { server.hang("/stall"); }

    // The order matters: http is built from queue and so must come after it. Destruction runs in
    // reverse, so the client is gone before the queue it posts to and the server it talks to.
    LoopbackServer server{gameRoutes()};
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
    for (const Case& c : {Case{"/ok", 200, "oink oink"}, Case{"/created", 201, "made"}}) {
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
    // The status is the last one received: 0 for /stall, which never gets as far as a status line,
    // but 200 for the two big bodies, whose headers arrive before the cap is passed. /hop leads to
    // a good page on the same server and still fails with 302.
    for (const Case& c :
         {Case{"/missing", 404}, Case{"/broken", 500}, Case{"/stall", 0}, Case{"/big", 200},
          Case{"/big-declared", 200}, Case{"/hop", 302}, Case{"/redirect", 302}, Case{"/to-file", 302}}) {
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
        // Fatal, because the lines below index both events. Draining on each pass also keeps one
        // address's answers from being counted with the next one's.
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
    EXPECT_TRUE(server.requests().empty());
}

// The address was checked before asking; wherever a redirect points, it was not, so none is followed.
TEST_F(HttpTest, ARedirectElsewhereIsNeverFollowed) {
    // A second server with its own request log, so a followed redirect would show up there even if
    // its answer were thrown away.
    LoopbackServer elsewhere;
    elsewhere.serve("/secret", "not for the game");
    elsewhere.serve("/pig.png", makePng(5, 3), "image/png");
    server.route("/away", redirectTo(elsewhere.url("/secret")));
    server.route("/away.png", redirectTo(elsewhere.url("/pig.png")));
    const eng::AsyncEvent document = fetch("/away");
    const eng::AsyncEvent picture = fetchImage("/away.png");
    EXPECT_TRUE(elsewhere.requests().empty());
    for (const eng::AsyncEvent& event : {document, picture}) {
        EXPECT_LT(event.status, 0);
        EXPECT_EQ(event.httpStatus, 302);
        EXPECT_EQ(event.values.at("error"), "HTTP status 302");
    }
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
    // If neither id matched, the id checks below would report it, since these two picks only
    // assume that one of the events is the quick one.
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
    // These checks are fatal because the pixel reads below need a picture of exactly this size: 5
    // * 3 * 4 = 60 bytes.
    ASSERT_TRUE(event.image);
    ASSERT_EQ(event.image->width, 5);
    ASSERT_EQ(event.image->height, 3);
    ASSERT_EQ(event.image->rgba.size(), 5u * 3u * 4u);
    // The four corners and the middle. Red grows with x and green with y at different rates, so
    // swapped axes or a wrong row length show up: pixel (4, 2) must be 40, 40, 200, 251. Alpha
    // below 255 with blue still at 200 also shows that colours are not multiplied by alpha.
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

// A picture's size is known from its header before anything is decoded, and only a PNG has one the game
// reads: any other format could claim a size that takes gigabytes to decode.
TEST_F(HttpTest, PicturesThatCannotBeUsedFail) {
    struct Case {
        const char* path;
        const char* why;
    };
    // The exact reason is compared, so a picture refused by the wrong check fails the test.
    // /hop-png points at the same picture that decodes in the test above, which leaves the
    // redirect as the only cause.
    for (const Case& c :
         {Case{"/ok", "not a PNG picture"}, Case{"/ppm", "not a PNG picture"},
          Case{"/no-header", "not a PNG picture"}, Case{"/wide-png", "picture larger than 16 pixels a side"},
          Case{"/tall-png", "picture larger than 16 pixels a side"}, Case{"/missing", "HTTP status 404"},
          Case{"/big", "body larger than 1024 bytes"}, Case{"/hop-png", "HTTP status 302"}}) {
        SCOPED_TRACE(c.path);
        const eng::AsyncEvent event = fetchImage(c.path);
        EXPECT_EQ(event.kind, Kind::Image);
        EXPECT_LT(event.status, 0);
        EXPECT_FALSE(event.image);
        EXPECT_EQ(event.spriteName, "sPromo");
        EXPECT_EQ(event.values.at("error"), c.why);
    }
}

// ---------------------------------------------------------------- shutting down

TEST(HttpLifetime, DestroyingCancelsUnansweredRequestsWithoutPosting) {
    LoopbackServer server;
    server.hang("/stall");
    eng::AsyncQueue queue;
    {
        // The minute-long timeout keeps the requests from ending by themselves, so only the
        // destructor can end them. The inner scope runs it before the queue is inspected; an event
        // posted for a cancelled request would be found there.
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
        {"https://example.com/" + std::string(eng::kMaxUrlLength - 20, 'a'), true},
        {"https://example.com/" + std::string(eng::kMaxUrlLength - 19, 'a'), false},
    };
    for (const Case& c : cases) {
        // Cut short so that the two entries of about kMaxUrlLength characters do not flood a
        // failure message.
        SCOPED_TRACE(c.url.substr(0, 60));
        EXPECT_EQ(eng::urlAllowed(c.url), c.allowed);
    }
}

TEST(Links, OnlyAPlainEmailAddressMakesAMailtoLink) {
    const struct {
        const char* address;
        bool plain;
    } cases[] = {
        {"feedback@example.com", true},
        {"pig.hero+games@mail.example.co.uk", true},
        {"a@b.c", true},
        {"feedback@example.com?cc=all@example.com", false},
        {"feedback@example.com&body=hi", false},
        {"feedback@example.com%0ABcc:x@y.z", false},
        {"Pig <feedback@example.com>", false},
        {"feedback@example.com\r\nBcc: x@y.z", false},
        {"two@at@example.com", false},
        {"@example.com", false},
        {"feedback@", false},
        {"feedback@localhost", false},
        {"feedback@example..com", false},
        {".feedback@example.com", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(eng::plainEmailAddress(c.address), c.plain) << c.address;
}

}  // namespace
