// The cross-promotion popup against a real promotion server on the loopback interface: when it fetches,
// which message it chooses, how the panel shows, slides and is pressed, and what a hostile document does.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/Misc.hpp"
#include "core/Rooms.hpp"
#include "core/Singletons.hpp"
#include "core/Transition.hpp"
#include "engine/Clock.hpp"
#include "engine/Files.hpp"
#include "engine/HeadlessRenderer.hpp"
#include "engine/Http.hpp"
#include "flow/Boot.hpp"
#include "interface/Button.hpp"
#include "interface/CrossPromo.hpp"
#include "support/LoopbackServer.hpp"
#include "support/MenuPointer.hpp"
#include "support/TestWorld.hpp"
#include "support/WholeFile.hpp"

namespace {

// The path that Setup's default base "/" leads to once "promo.json" is added; the server both
// serves the document here and counts fetches by it.
constexpr const char* kDocumentPath = "/promo.json";

// The defaults describe a player who does fetch: 31 kills is one above the limit of 30, and the
// base points at the loopback server. Tests name only the fields that differ, and designated
// initializers must keep the order in which the fields are declared here.
struct Setup {
    double kills = 31;
    bool mobile = false;
    std::string promoIni;    // the state file's text; none when empty
    std::string base = "/";  // the server path named in services.ini; none when empty
    std::string document;    // served at the base + "promo.json"
};

// A text message for another game that every desktop chooses.
std::string textDocument(double mid, const std::string& text, const std::string& extra = "") {
    // std::to_string writes a double with six decimals, so a mid of 4 becomes 4.000000, still a
    // valid JSON number. The message gets the same number as the document, so it is newer whenever
    // the document is. The text goes in unescaped and must hold no quote or backslash; extra
    // follows the closing quote of the text and so has to begin with a comma.
    return R"({"mid": )" + std::to_string(mid) + R"(, "messages": [{"id": )" + std::to_string(mid) +
           R"(, "platform": "all", "type": "promo", "game": "hamster", "text": ")" + text + "\"" + extra +
           "}]}";
}

// Creates the missing parent folders first, because the data folder is filled before the game has
// booted.
void writeFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    WriteFile(path, text);
}

// The game with its data folder set up before it boots: the kills, the state file and the server address.
class PromoWorld {
  public:
    // The world is built without booting, so that the constructor can write the files first;
    // network is switched on because the popup talks to a real server here.
    explicit PromoWorld(const Setup& setup)
        : world_(std::make_unique<TestWorld>(
              TestWorld::Options{.boot = false, .mobile = setup.mobile, .network = true})) {
        const std::filesystem::path data = world_->rt().files().dataDir();
        // The kill count comes from the saved statistics, so setting it here makes the game start
        // as if the player had earned the kills in earlier runs.
        writeFile(data / "mud.ini", "[stats]\nenemiesKilled = " + std::to_string(setup.kills) + "\n");
        // An empty text leaves the state file absent, as on a first start, which is a different
        // case from a file holding zeros.
        if (!setup.promoIni.empty()) writeFile(data / "promo.ini", setup.promoIni);
        if (!setup.base.empty())
            writeFile(data / "services.ini", "[promo]\nbase = \"" + server.url(setup.base) + "\"\n");
        // With no document nothing is registered under the path, yet requests for it can still be
        // counted, as the test with the hanging server does.
        if (!setup.document.empty()) server.serve(kDocumentPath, setup.document, "application/json");
        // Booting comes last, once all the files and the served document are in place.
        GameBoot(world_->rt());
    }

    eng::Runtime& rt() { return world_->rt(); }
    CrossPromo& promo() { return *Singleton<CrossPromo>(); }
    // Counted on the server when a request arrives, so a fetch that never gets its answer counts
    // too.
    int fetches() const { return server.requestsFor(kDocumentPath); }

    // Frames, each after every answer in flight has come, so that answers arrive in the next frame.
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            // Waits before the frame and not after it, so a request begun in the last frame may
            // still be in flight on return; another step delivers its answer. With a hanging
            // server this would wait for the transfer to end, so such a test uses run.
            rt().http().waitIdle();
            world_->step();
        }
    }
    // Frames as the game runs them, whether answers have come or not.
    void run(int frames) { world_->step(frames); }
    // Through the curtain to a room, until the curtain has opened again.
    void visit(eng::RoomId room) {
        TransitionToRoom(room);
        step(TestWorld::kChangeFrames);
    }
    // Booted to the main screen, where a chosen message has had the time to slide fully in.
    void toMainScreen() { step(TestWorld::kBootFrames + 60); }

    // Each call makes a new reader on the file, so tests see what the popup has saved and not what
    // it merely holds in memory.
    eng::Ini state() { return eng::Ini(rt().files(), "promo.ini"); }

    // A left click at a point of the world.
    void clickWorld(double x, double y) {
        // Turns the world point into a fraction of the view and then into window pixels. With a
        // view starting at 100 and 800 wide in a window of 1600, x = 300 gives (300 - 100) / 800 *
        // 1600 = 400.
        const eng::View& view = rt().view();
        const double wx = (x - view.x) / view.w * rt().windowWidth();
        const double wy = (y - view.y) / view.h * rt().windowHeight();
        world_->input().mouseMove(wx, wy);
        world_->input().mouseDown(eng::MouseButton::Left, wx, wy);
        // The press and the release fall in separate frames, so the game sees the button held for
        // one frame and let go in the next.
        step();
        world_->input().mouseUp(eng::MouseButton::Left, wx, wy);
        step();
    }

    // A left click at a point in menu units, where the buttons are laid out.
    void clickMenu(double x, double y) {
        // Menu units have their own mapping to the window, so the view arithmetic of clickWorld
        // does not apply to them.
        const eng::Vec2 w = MenuPointerDriver(*world_).window(x, y);
        world_->input().mouseMove(w.x, w.y);
        world_->input().mouseDown(eng::MouseButton::Left, w.x, w.y);
        step();
        world_->input().mouseUp(eng::MouseButton::Left, w.x, w.y);
        step();
    }

    // The game closes; the server stays.
    void quit() { world_.reset(); }

    // Declared before the world, so it is running when the constructor asks for its address and is
    // destroyed only after the game. Tests reach it directly to add pictures, make a path hang or
    // read the requests.
    LoopbackServer server;

  private:
    // Held by pointer so that quit can destroy the game while the server lives on; after quit, rt,
    // promo and the stepping helpers must not be used.
    std::unique_ptr<TestWorld> world_;
};

// The limit is strict: 30 kills fetch nothing, 31 fetch once.
TEST(CrossPromo, OnlyAPlayerWithMoreThanThirtyKillsFetchesOneFrameAfterStartUp) {
    for (double kills : {30.0, 31.0}) {
        SCOPED_TRACE(kills);
        PromoWorld game({.kills = kills, .document = textDocument(1, "hello")});
        // Lets a request sent during boot reach the server, so that the zero below proves that
        // none was made and not just that none had arrived yet.
        game.rt().http().waitIdle();
        EXPECT_EQ(game.fetches(), 0);  // not before the first frame
        game.step(2);
        EXPECT_EQ(game.fetches(), kills > 30 ? 1 : 0);
        game.toMainScreen();
        EXPECT_EQ(game.fetches(), kills > 30 ? 1 : 0);  // once an hour at most
    }
}

// The transfer would give up after 15 seconds; closing the game cancels it instead of waiting.
TEST(CrossPromo, QuittingWhileTheServerHangsIsQuick) {
    PromoWorld game({});
    // Set after boot but before the first frame, which is early enough because nothing is fetched
    // until frames run.
    game.server.hang(kDocumentPath);
    // Uses run because step would wait for the answer that never comes.
    game.run(3);
    // The request travels on its own while this thread sleeps, so the test polls for it, for at
    // most 500 * 10 ms = 5 seconds.
    for (int i = 0; i < 500 && game.fetches() == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(game.fetches(), 1);
    const auto start = std::chrono::steady_clock::now();
    game.quit();
    // The bound lies well under the 15 seconds of the transfer's own limit, so waiting for that
    // limit instead of cancelling would fail here even on a slow machine.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

// Dates are counted in days, so 1.0 / 1440 is a minute and 2.0 / 24 is two hours; -1 puts the last
// load a day ahead. A date in the future counts as out of date, since otherwise a clock that was
// set back would hold off every fetch until it caught up.
TEST(CrossPromo, FetchesOnlyWhenTheLastDocumentIsAnHourOldOrFromTheFuture) {
    struct Case {
        const char* name;
        double lastLoadDaysAgo;
        int fetches;
    };
    for (const Case& c :
         {Case{"a minute ago", 1.0 / 1440, 0}, Case{"two hours ago", 2.0 / 24, 1}, Case{"tomorrow", -1, 1}}) {
        SCOPED_TRACE(c.name);
        const double lastLoad = eng::dateNow() - c.lastLoadDaysAgo;
        PromoWorld game({.promoIni = "[data]\nlastLoad = " + eng::formatReal(lastLoad) + "\n",
                         .document = textDocument(1, "hello")});
        game.step(3);
        EXPECT_EQ(game.fetches(), c.fetches);
    }
}

// The document's own mid is checked before its messages: message 8 is newer than the stored 7, but
// the document's mid is 7 as well, so none of its messages is considered.
TEST(CrossPromo, ADocumentWithNoNewerMidChoosesNothingButIsRecorded) {
    PromoWorld game({.promoIni = "[data]\nlastMid = 7\nlastLoad = 0\nlastShow = 0\n",
                     .document = R"({"mid": 7, "messages": [{"id": 8, "platform": "all", "text": "old"}]})"});
    // Taken before any frame runs. The state file starts with lastLoad = 0, so a later value at or
    // above this one shows that the load was recorded.
    const double before = eng::dateNow();
    game.toMainScreen();
    EXPECT_EQ(game.promo().showMsg, 0);
    EXPECT_EQ(game.promo().hasData, 0);
    eng::Ini state = game.state();
    EXPECT_DOUBLE_EQ(state.readReal("data", "lastMid", -1), 7);
    EXPECT_GE(state.readReal("data", "lastLoad", 0), before);
    // Coming back to the main screen starts no second fetch, because the time just recorded is
    // less than an hour old.
    game.visit(RoomGame);
    game.visit(RoomMain);
    EXPECT_EQ(game.fetches(), 1);
}

// A message qualifies when its platform fits, its id is above the stored lastMid, and its game
// fits its type: an update must be for this game, a promotion for another one. The first that
// passes wins, so swapping the same two messages changes the result.
TEST(CrossPromo, TheFirstMessageInDocumentOrderForThisGameAndPlatformWins) {
    struct Case {
        const char* name;
        bool mobile;
        std::string messages;
        std::string chosen;  // empty: none
    };
    const std::string update =
        R"({"id": 5, "platform": "all", "type": "update", "game": "grimsow", "text": "news"})";
    const std::string other =
        R"({"id": 6, "platform": "all", "type": "promo", "game": "hamster", "text": "other"})";
    // The cases that end with the valid promotion show that a rejected message is skipped and the
    // search goes on, while those holding a single rejected message show that nothing is chosen in
    // its place.
    const std::vector<Case> cases = {
        {"update first", false, update + "," + other, "news"},
        {"promotion first", false, other + "," + update, "other"},
        {"an update of another game", false,
         R"({"id": 5, "platform": "all", "type": "update", "game": "hamster", "text": "x"})", ""},
        {"a promotion of this game", false,
         R"({"id": 5, "platform": "all", "type": "promo", "game": "grimsow", "text": "x"})", ""},
        {"no type is a promotion", false, R"({"id": 5, "platform": "all", "game": "hamster", "text": "x"})",
         "x"},
        {"not newer than lastMid", false,
         R"({"id": 2, "platform": "all", "game": "hamster", "text": "x"},)" + other, "other"},
        {"without an id", false, R"({"platform": "all", "game": "hamster", "text": "x"})", ""},
        {"android on a desktop", false,
         R"({"id": 5, "platform": "android", "game": "hamster", "text": "phone"},)" + other, "other"},
        {"android on the phone", true,
         R"({"id": 5, "platform": "android", "game": "hamster", "text": "phone"},)" + other, "phone"},
        {"desktop on a desktop", false,
         R"({"id": 5, "platform": "desktop", "game": "hamster", "text": "pc"})", "pc"},
        {"no platform", false, R"({"id": 5, "game": "hamster", "text": "x"})", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PromoWorld game({.mobile = c.mobile,
                         .promoIni = "[data]\nlastMid = 2\n",
                         .document = R"({"mid": 9, "messages": [)" + c.messages + "]}"});
        game.step(3);
        EXPECT_EQ(game.promo().showMsg, c.chosen.empty() ? 0 : 1);
        EXPECT_EQ(game.promo().text, c.chosen);
        // The document's mid of 9 is stored even when no message was chosen, so the same document
        // is not searched again.
        EXPECT_DOUBLE_EQ(game.state().readReal("data", "lastMid", -1), 9);
    }
}

// In the game's text a hash breaks the line, so a leading one taken that way would vanish and
// leave an empty first line. The check goes through the text layout, so it holds whatever form the
// stored text has.
TEST(CrossPromo, TheFirstHashOfATextIsShownAndLaterOnesBreakTheLine) {
    PromoWorld game({.document = textDocument(3, "#grimsow is out#now")});
    game.step(3);
    const CrossPromo& promo = game.promo();
    const eng::TextLayout layout = eng::layoutText(game.rt().renderer().metrics(), 0, promo.text);
    EXPECT_EQ(layout.lines, (std::vector<std::string>{"#grimsow is out", "now"}));
    EXPECT_EQ(promo.type, 2);
    // Two short lines still give a panel at least 128 high.
    EXPECT_GE(promo.blockHeight, 128);
}

// A frame draws the lines laid out when the message came, however long the document's text was.
TEST(CrossPromo, ALongTextIsCutAndDrawnAsTheLinesLaidOutOnce) {
    // The limit of 400 counts characters, not bytes: 100 repeats of four characters are kept.
    // Counting bytes would stop after 400 / 5 = 80 repeats and could split a two-byte letter.
    std::string words, kept;
    for (int i = 0; i < 25000; ++i)
        words += "p\xC3\xAFg ";  // four characters in five bytes
    for (int i = 0; i < 100; ++i)
        kept += "p\xC3\xAFg ";
    PromoWorld game({.document = textDocument(4, words)});
    game.toMainScreen();
    const CrossPromo& promo = game.promo();
    EXPECT_EQ(promo.text, kept);
    EXPECT_TRUE(game.rt().debug().contains("the message's text of 125000 bytes is cut to 400 characters"));

    auto& recorder = dynamic_cast<eng::HeadlessRenderer&>(game.rt().renderer());
    // Recording covers exactly one frame, so every line is found once.
    recorder.clearCalls();
    recorder.setRecording(true);
    game.step();
    recorder.setRecording(false);
    std::vector<std::string> drawn;
    for (const eng::DrawCall& call : recorder.calls()) {
        // The drawn lines have their ASCII letters in upper case while the two-byte letter stays
        // as it was. Each line must begin with a whole word to be collected, so a break inside a
        // word would make the comparison below fail.
        if (call.kind == eng::DrawCall::Kind::Text && call.text.starts_with("P\xC3\xAFG"))
            drawn.push_back(call.text);
    }
    // Makes sure the text really wrapped; a single line would say little about the layout.
    EXPECT_GT(drawn.size(), 1u);
    EXPECT_EQ(drawn, promo.textLayout.lines);
}

// However the text runs, the panel keeps inside the view and clear of the top bar: its close icon can be
// pressed, the sound toggle beside it still takes its click, and every line drawn ends inside the panel.
TEST(CrossPromo, AnyTextLeavesThePanelOnTheScreenAndTheTopBarUsable) {
    struct Case {
        const char* name;
        std::string text;
    };
    // Both texts fit the limit of 400 characters, so it is the limit of 8 lines that has to hold
    // them. One is nothing but line breaks; the other has no space at which it could wrap.
    for (const Case& c : {Case{"399 line breaks", std::string(399, '#')},
                          Case{"one word of 400 letters", std::string(400, 'w')}}) {
        SCOPED_TRACE(c.name);
        // The link is there so that a click falling through to the panel would open an address and
        // be noticed.
        PromoWorld game({.document = textDocument(4, c.text, R"(, "url": "https://example.com/hamster")")});
        CrossPromo& promo = game.promo();
        game.toMainScreen();
        ASSERT_EQ(promo.state, PromoState::Shown);
        EXPECT_TRUE(game.rt().debug().contains("the message's text is cut to 8 lines"));
        const eng::View view = game.rt().view();
        EXPECT_GE(promo.top, view.y);
        EXPECT_LE(promo.bottom, view.y + view.h);
        EXPECT_LE(promo.right, view.x + view.w);
        EXPECT_GE(promo.xy, view.y);

        auto& recorder = dynamic_cast<eng::HeadlessRenderer&>(game.rt().renderer());
        recorder.clearCalls();
        recorder.setRecording(true);
        game.step();
        recorder.setRecording(false);
        for (const eng::DrawCall& call : recorder.calls()) {
            // Only text in the panel's own colour is measured; other text in the same frame may
            // rightly lie beyond the panel.
            if (call.kind != eng::DrawCall::Kind::Text || call.color != promo.textColor) continue;
            const double width =
                eng::measureText(game.rt().renderer().metrics(), promo.font, call.text).width;
            // The measured width is unscaled, so it is multiplied by the scale of the draw call
            // before it is added to the left end of the line.
            EXPECT_LE(call.x + width * call.xscale, promo.right) << call.text;
        }

        const bool soundWas = SoundOn();
        const Button* sound = nullptr;
        for (const Button& b : game.rt().each<Button>())
            sound = b.ID == "btnSound" ? &b : sound;
        ASSERT_NE(sound, nullptr);
        // The toggle has to change the sound and leave the panel's link unopened, which shows that
        // the click reached the button and nothing beneath it.
        game.clickMenu(sound->x, sound->y);
        EXPECT_NE(SoundOn(), soundWas);
        const auto& platform = static_cast<const eng::HeadlessPlatform&>(*game.rt().platform());
        EXPECT_EQ(platform.lastOpenedUrl(), "");

        game.clickWorld(promo.xx, promo.xy);
        EXPECT_EQ(promo.state, PromoState::SlideOut);
    }
}

// Arriving at the main screen is the first visit and the loop makes the second to the fourth. On
// the fourth the count stays at 3 and the panel stays away.
TEST(CrossPromo, AMessageSlidesInOnThreeVisitsThenWaitsForTheNextDocument) {
    PromoWorld game({.document = textDocument(4, "hello")});
    CrossPromo& promo = game.promo();
    game.toMainScreen();
    EXPECT_EQ(promo.state, PromoState::Shown);
    EXPECT_EQ(promo.showTimes, 1);
    EXPECT_NEAR(promo.px, 0, 5);
    EXPECT_EQ(promo.clickable, 1);
    for (int visit = 2; visit <= 4; ++visit) {
        SCOPED_TRACE(visit);
        game.visit(RoomGame);
        // Leaving the main screen puts the panel away at once, without dropping the message.
        EXPECT_EQ(promo.state, PromoState::Gone);
        EXPECT_FALSE(promo.visible);
        game.visit(RoomMain);
        game.step(60);
        EXPECT_EQ(promo.showTimes, std::min(visit, 3));
        EXPECT_EQ(promo.state, visit <= 3 ? PromoState::Shown : PromoState::Gone);
        EXPECT_EQ(promo.active, visit <= 3 ? 1 : 0);
    }
    EXPECT_EQ(game.fetches(), 1);

    // An hour later the regular check brings a document with nothing new: the kept message may show again.
    promo.lastLoad -= 2.0 / 24;
    // Makes the regular check due right away; with lastLoad moved back two hours it finds the last
    // document old enough to fetch again.
    promo.alarm[0] = 1;
    game.step(3);
    EXPECT_EQ(game.fetches(), 2);
    // The document that came has the same mid as before, so it chooses nothing new, but its
    // arrival resets the count and gives the kept message three more visits.
    EXPECT_EQ(promo.showTimes, 0);
    game.visit(RoomGame);
    game.visit(RoomMain);
    game.step(60);
    EXPECT_EQ(promo.state, PromoState::Shown);
    EXPECT_EQ(promo.text, "hello");
}

TEST(CrossPromo, PressingTheLinkKeepsThePanelAndTheCloseIconDropsTheMessage) {
    PromoWorld game({.document = textDocument(4, "hello", R"(, "url": "https://example.com/hamster")")});
    CrossPromo& promo = game.promo();
    game.toMainScreen();
    ASSERT_EQ(promo.state, PromoState::Shown);
    const auto& platform = static_cast<const eng::HeadlessPlatform&>(*game.rt().platform());

    // A point near the lower left corner of the panel, away from the close icon, so the press
    // counts as one on the link.
    game.clickWorld(promo.left + 30, promo.bottom - 10);
    EXPECT_EQ(platform.lastOpenedUrl(), "https://example.com/hamster");
    EXPECT_EQ(promo.state, PromoState::Shown);
    // No state file existed at the start and the default is 0, so a positive value shows that
    // pressing the link was saved.
    EXPECT_GT(game.state().readReal("data", "lastShow", 0), 0);

    game.clickWorld(promo.xx, promo.xy);
    EXPECT_EQ(promo.state, PromoState::SlideOut);
    game.step(60);
    EXPECT_EQ(promo.state, PromoState::Gone);
    // Closing drops the message itself and not just this showing, which is why the next visit
    // leaves the panel inactive.
    EXPECT_EQ(promo.hasData, 0);
    game.visit(RoomGame);
    game.visit(RoomMain);
    EXPECT_EQ(promo.active, 0);
}

// Both sides must be above 100: 90x300 fails by its width, and 300x100 by its height, since
// exactly 100 is not enough.
TEST(CrossPromo, APictureMessageShowsOnlyAPictureLargerThanAHundredPixelsASide) {
    struct Case {
        int width, height;
        bool shown;
    };
    for (const Case& c : {Case{200, 150, true}, Case{90, 300, false}, Case{300, 100, false}}) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        PromoWorld game({.document = textDocument(4, "look", R"(, "image": "pig-1.png")")});
        // Registered before any frame runs, because the picture is requested as soon as the
        // document has been read. The message names only the file; the folder is fixed.
        game.server.serve("/images/pig-1.png", makePng(c.width, c.height), "image/png");
        game.toMainScreen();
        CrossPromo& promo = game.promo();
        EXPECT_EQ(game.server.requestsFor("/images/pig-1.png"), 1);
        EXPECT_EQ(promo.type, 1);
        EXPECT_EQ(promo.imageLoaded, c.shown ? 1 : 0);
        EXPECT_EQ(promo.hasData, c.shown ? 1 : 0);
        // A refused picture drops the whole message, although it has a text, and leaves the panel
        // idle.
        EXPECT_EQ(promo.state, c.shown ? PromoState::Shown : PromoState::Idle);
        if (!c.shown) continue;
        // The picture is scaled to a width of 480 less 10: 470 / 200 = 2.35, which makes the block
        // 150 * 2.35 = 352.5 high.
        EXPECT_DOUBLE_EQ(promo.imageScale, (480 - 10) / 200.0);
        EXPECT_DOUBLE_EQ(promo.blockHeight, 150 * promo.imageScale);
    }
}

// Damage is judged at two levels: a wrong outer structure refuses the document, while a wrong
// entry in the list is skipped and the valid message after it is still chosen.
TEST(CrossPromo, AHostileDocumentChangesNothingOutsideTheRules) {
    struct Case {
        const char* name;
        std::string document;
        bool failed;         // the document as a whole is refused
        std::string chosen;  // the text of the chosen message, if any
    };
    const std::string good = R"({"id": 9, "platform": "all", "game": "hamster", "text": "good"})";
    const std::vector<Case> cases = {
        {"not json", "{\"mid\": 9, \"messages\": [", true, ""},
        {"not an object", "[1, 2]", true, ""},
        {"mid as text", R"({"mid": "9", "messages": []})", true, ""},
        {"messages as an object", R"({"mid": 9, "messages": {"id": 9}})", true, ""},
        {"no messages", R"({"mid": 9})", true, ""},
        {"an id as text",
         R"({"mid": 9, "messages": [{"id": "9", "platform": "all", "text": "x"},)" + good + "]}", false,
         "good"},
        {"a text as a number",
         R"({"mid": 9, "messages": [{"id": 9, "platform": "all", "text": 5},)" + good + "]}", false, "good"},
        {"a message as a number", R"({"mid": 9, "messages": [7, null, "x",)" + good + "]}", false, "good"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PromoWorld game(
            {.promoIni = "[data]\nlastMid = 3\nlastLoad = 0\nlastShow = 0\n", .document = c.document});
        game.toMainScreen();
        CrossPromo& promo = game.promo();
        EXPECT_EQ(promo.text, c.chosen);
        EXPECT_EQ(promo.hasData, c.chosen.empty() ? 0 : 1);
        // A refused document leaves lastMid at 3; storing its 9 would make a corrected document
        // with the same mid look already seen.
        EXPECT_DOUBLE_EQ(game.state().readReal("data", "lastMid", -1), c.failed ? 3 : 9);
        if (c.failed) {
            EXPECT_EQ(promo.state, PromoState::Gone);
        }
    }
}

TEST(CrossPromo, HostilePictureNamesLinksAndPicturesAreNeverUsed) {
    struct Case {
        const char* name;
        std::string extra;
        bool shows;  // as a text message
    };
    // A bad picture name or link is dropped and the message goes on as plain text, whereas a
    // picture that was fetched and refused takes the message with it. The script link needs the
    // raw-string delimiter x because its own text contains the characters that would end a plain
    // raw string.
    const std::vector<Case> cases = {
        {"a picture up the tree", R"(, "image": "../secret.png")", true},
        {"a picture in a folder", R"(, "image": "a/b.png")", true},
        {"a picture with a query", R"(, "image": "b.png?x=1")", true},
        {"a hidden picture", R"(, "image": ".htaccess")", true},
        {"a script link", R"x(, "url": "javascript:alert(1)")x", true},
        {"a file link", R"(, "url": "file:///etc/passwd")", true},
        {"a picture too large", R"(, "image": "huge.png")", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PromoWorld game({.document = textDocument(4, "hello", c.extra)});
        // A real picture header that claims far more pixels than any panel needs.
        std::string huge = makePng(120, 120);
        // In a PNG the width starts at byte 16, after the 8-byte signature and the length and type
        // of the first chunk, and the height follows it, both big-endian. 0x2000 is 8192, so the
        // header claims 8192 x 8192 pixels. The length of 8 is given because the bytes contain
        // zeros, which would end a C string.
        huge.replace(16, 8, std::string("\x00\x00\x20\x00\x00\x00\x20\x00", 8));
        game.server.serve("/images/huge.png", huge, "image/png");
        game.toMainScreen();
        CrossPromo& promo = game.promo();
        // The list of requests is checked and not just the popup's fields, so a refused name must
        // not have been asked for in any form.
        for (const std::string& path : game.server.requests())
            EXPECT_TRUE(path == kDocumentPath || path == "/images/huge.png") << path;
        EXPECT_EQ(promo.url, "");
        EXPECT_EQ(promo.hasData, c.shows ? 1 : 0);
        if (!c.shows) continue;
        EXPECT_EQ(promo.state, PromoState::Shown);
        const auto& platform = static_cast<const eng::HeadlessPlatform&>(*game.rt().platform());
        game.clickWorld(promo.left + 30, promo.bottom - 10);
        EXPECT_EQ(platform.lastOpenedUrl(), "");
        EXPECT_EQ(promo.state, PromoState::SlideOut);  // a panel without a link closes
    }
}

TEST(CrossPromo, OnlyASafeServerAddressIsFetchedFrom) {
    struct Case {
        std::string base;
        std::string used;  // empty: never fetched from
    };
    const std::vector<Case> cases = {
        {"https://promo.example.com/grimsow/", "https://promo.example.com/grimsow/"},
        {"https://promo.example.com/grimsow", "https://promo.example.com/grimsow/"},
        {"http://127.0.0.1:8080/", "http://127.0.0.1:8080/"},
        {"http://localhost/promo/", "http://localhost/promo/"},
        {"http://[::1]:99/", "http://[::1]:99/"},
        {"http://promo.example.com/", ""},
        {"http://127.0.0.1@promo.example.com/", ""},
        {"http://127.0.0.1.example.com/", ""},
        {"https://promo.example.com/?x=", ""},
        {"ftp://promo.example.com/", ""},
        {"file:///etc/", ""},
        {"javascript:alert(1)//", ""},
        {"", ""},
    };
    TestWorld world;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base);
        // The file is rewritten for each case in one running world, which works because the
        // address is read from it again on every call.
        writeFile(world.rt().files().dataDir() / "services.ini", "[promo]\nbase = \"" + c.base + "\"\n");
        EXPECT_EQ(PromoBaseAddress(), c.used);
    }
}

}  // namespace
