/*
 * Draws with the SDL renderer into small surfaces or a 64 by 64 window, reads the pixels back and
 * compares them with positions and colours worked out by hand; further tests cover sound, frame
 * pacing, key names and a whole window run. The drawing tests share a fixture that builds a
 * runtime on a temporary directory and a renderer on the first video driver that opens. A typical
 * test registers a sprite, makes a surface the target, draws, reads and frees. Tests of whole
 * frames go through beginFrame, beginWorld, an optional beginOverlay and endFrame, and read only
 * after that. Drivers are picked through environment variables, which have to be set before the
 * SDL object is created.
 */
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <thread>

#include "engine/Debug.hpp"
#include "engine/HeadlessRenderer.hpp"
#include "engine/Runner.hpp"
#include "engine/Runtime.hpp"
#include "engine/SdlAudio.hpp"
#include "engine/SdlKeys.hpp"
#include "engine/SdlPacer.hpp"
#include "engine/SdlRenderer.hpp"
#include "engine/TtfMetrics.hpp"
#include "engine/Window.hpp"
#include "support/TestWorld.hpp"

// POSIX leaves the declaration of this variable to the program. It is passed on below so that the
// spawned server gets our environment.
extern char** environ;

namespace {

using eng::Image;

// An X server of our own, for machines where neither SDL driver without a screen works.
class PrivateXServer {
  public:
    // pid_ stays -1 when nothing was spawned, and kill(-1, ...) would signal every process we may
    // signal, hence the test. The wait after the signal reaps the child, which would otherwise
    // stay behind as a zombie while we run.
    ~PrivateXServer() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    // Returns true once the process is spawned. Whether the server accepts connections shows only
    // when a renderer is opened on it.
    bool start() {
        // The argument list takes pointers to non-const char, so the words are local arrays rather
        // than string literals.
        char program[] = "Xvfb", display[] = ":87", flag[] = "-nolisten", tcp[] = "tcp";
        char* argv[] = {program, display, flag, tcp, nullptr};
        if (posix_spawnp(&pid_, "Xvfb", nullptr, nullptr, argv, environ) != 0) return false;
        // Points the x11 driver, which the caller selects next, at the display number given to the
        // server above.
        setenv("DISPLAY", display, 1);
        // Spawning returns before the server listens, so a connection made straight away could be
        // refused.
        std::this_thread::sleep_for(std::chrono::seconds(1));
        return true;
    }

  private:
    pid_t pid_ = -1;
};

// Tries the two drivers that need no screen, then a private X server. A null result means that all
// of them failed; the caller prints the error text.
std::unique_ptr<eng::SdlRenderer> openRenderer(eng::Runtime& rt, std::string& error) {
    for (const char* driver : {"offscreen", "dummy"}) {
        // The last argument overwrites a value already in the environment, so the order of this
        // list decides and not the caller's shell.
        setenv("SDL_VIDEODRIVER", driver, 1);
        if (auto renderer = eng::createOffscreenRenderer(rt, 64, 64, error)) return renderer;
    }
    // Static, so the server lives until the program exits and not just until this function
    // returns; the renderer handed back still needs its display.
    static PrivateXServer server;
    if (!server.start()) return nullptr;
    setenv("SDL_VIDEODRIVER", "x11", 1);
    return eng::createOffscreenRenderer(rt, 64, 64, error);
}

// Fills the whole picture with one colour at full alpha, so a hole or a soft edge seen in a test
// comes from the drawing or from a later edit of the pixels.
Image solid(int w, int h, int r, int g, int b) {
    Image img(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = img.pixel(x, y);
            p[0] = static_cast<std::uint8_t>(r);
            p[1] = static_cast<std::uint8_t>(g);
            p[2] = static_cast<std::uint8_t>(b);
            p[3] = 255;
        }
    }
    return img;
}

struct Px {
    int x, y;
};

// Each colour channel may be off by up to 39, which absorbs rounding in blending: half of 255
// passes as 128 whether it comes out as 127 or 128. Full and half strength are still told apart,
// being 127 away from each other. Alpha must exceed 200, so a faint pixel of the right hue fails.
bool isColor(const Image& img, Px p, int r, int g, int b) {
    const std::uint8_t* c = img.pixel(p.x, p.y);
    return std::abs(c[0] - r) < 40 && std::abs(c[1] - g) < 40 && std::abs(c[2] - b) < 40 && c[3] > 200;
}
// Looks at alpha alone and allows no tolerance: a pixel touched by a filter's faint fringe already
// counts as drawn.
bool isEmpty(const Image& img, Px p) {
    return img.pixel(p.x, p.y)[3] == 0;
}

class SdlDrawing : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Runtime::Options options;
        options.dataDir = dir.path();
        rt = std::make_unique<eng::Runtime>(options);
        std::string error;
        renderer = openRenderer(*rt, error);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use renderer
        // without checking it.
        ASSERT_NE(renderer, nullptr) << error;
    }
    // Registers the sprite with the runtime to get its id, then gives the renderer the pixels
    // under that id. The list must hold at least one frame, since the first one supplies the size.
    eng::SpriteId addSprite(const std::string& name, std::vector<Image> frames, double xo = 0,
                            double yo = 0) {
        eng::SpriteInfo info{.name = name,
                             .width = frames[0].width,
                             .height = frames[0].height,
                             .xorigin = xo,
                             .yorigin = yo,
                             .frames = static_cast<int>(frames.size())};
        const eng::SpriteId id = rt->sprites().add(info);
        // The frames are moved away only here, after their size and number were read for the info
        // above.
        renderer->setSpritePixels(id, std::move(frames));
        return id;
    }
    // Leaves the new surface as the current target, so the draws that follow land on it. The tests
    // rely on it starting fully transparent.
    eng::SurfaceId freshSurface(int w = 32, int h = 32) {
        const eng::SurfaceId s = renderer->createSurface(w, h);
        renderer->setTarget(s);
        return s;
    }
    Image read(eng::SurfaceId s) {
        Image img;
        // A fatal ASSERT works only in functions returning void, so a failed read is recorded here
        // and the test goes on with whatever the image holds.
        EXPECT_TRUE(renderer->readPixels(s, img));
        return img;
    }

    // Members are destroyed in reverse order: the renderer goes first, then the runtime it was
    // created with, and the directory last. Keep this order.
    TempDir dir;
    std::unique_ptr<eng::Runtime> rt;
    std::unique_ptr<eng::SdlRenderer> renderer;
};

struct Placement {
    const char* name;
    double xscale, yscale, angle;
    std::vector<Px> inside, outside;
};

TEST_F(SdlDrawing, MirroredTurnedAndScaledSpritesLandWhereExpected) {
    // An 8x2 bar with its origin at its top-left corner, drawn at (10, 10).
    const eng::SpriteId bar = addSprite("bar", {solid(8, 2, 255, 0, 0)});
    // A bar 8 wide drawn at 10 fills columns 10 to 17. Mirroring turns it about its origin into
    // columns 2 to 9, so column 10 is empty. Angles run counterclockwise on the screen: at 90
    // degrees the length points up, filling rows 2 to 9 of columns 10 and 11. The outside points
    // sit mostly right next to the edge, to catch a shift by one pixel.
    const Placement cases[] = {
        {"plain", 1, 1, 0, {{10, 10}, {17, 11}}, {{9, 10}, {18, 10}, {10, 12}}},
        {"mirrored", -1, 1, 0, {{2, 10}, {9, 11}}, {{10, 10}, {1, 10}}},
        {"flipped", 1, -1, 0, {{10, 8}, {17, 9}}, {{10, 10}, {10, 7}}},
        {"turned 90", 1, 1, 90, {{10, 2}, {11, 9}}, {{12, 5}, {14, 10}, {10, 10}}},
        {"turned 180", 1, 1, 180, {{2, 8}, {9, 9}}, {{10, 10}, {5, 10}}},
        {"doubled", 2, 2, 0, {{10, 10}, {25, 13}}, {{26, 10}, {10, 14}}},
    };
    for (const Placement& c : cases) {
        const eng::SurfaceId s = freshSurface();
        renderer->drawSprite(bar, 0, 10, 10, c.xscale, c.yscale, c.angle, eng::kWhite, 1);
        const Image img = read(s);
        for (Px p : c.inside)
            EXPECT_TRUE(isColor(img, p, 255, 0, 0)) << c.name << " at " << p.x << "," << p.y;
        for (Px p : c.outside)
            EXPECT_TRUE(isEmpty(img, p)) << c.name << " at " << p.x << "," << p.y;
        renderer->freeSurface(s);
    }
}

TEST_F(SdlDrawing, FramesOriginBlendAndAlpha) {
    // The colours tell the frames apart after the blue tint: white times blue gives blue, while
    // red times blue would give black.
    const eng::SpriteId two = addSprite("two", {solid(4, 4, 255, 0, 0), solid(4, 4, 255, 255, 255)}, 2, 2);
    // Known to the runtime by name and size, but the renderer never gets pixels for it.
    const eng::SpriteId bare = rt->sprites().add({.name = "bare", .width = 4, .height = 4});
    const eng::SurfaceId s = freshSurface();
    // Frame 3 of two frames is frame 1 (white), tinted blue; the origin puts it at 8..11.
    renderer->drawSprite(two, 3, 10, 10, 1, 1, 0, eng::makeColor(0, 0, 255), 1);
    // With the origin at 2, 2 this covers 20 to 23 both ways.
    renderer->drawSprite(two, 0, 22, 22, 1, 1, 0, eng::kWhite, 0.5);
    renderer->drawRect(2, 20, 6, 24, eng::makeColor(0, 255, 0), 1, false);
    renderer->drawSprite(bare, 0, 2, 2, 1, 1, 0, eng::kWhite, 1);
    // An id that no sprite was added under; it must be skipped like the sprite without pixels.
    // Both would cover the point 3, 3 checked below.
    renderer->drawSprite(999, 0, 2, 2, 1, 1, 0, eng::kWhite, 1);
    const Image img = read(s);
    EXPECT_TRUE(isColor(img, {8, 8}, 0, 0, 255));
    EXPECT_TRUE(isColor(img, {11, 11}, 0, 0, 255));
    EXPECT_TRUE(isEmpty(img, {7, 7}));
    EXPECT_TRUE(isEmpty(img, {12, 12}));
    // Half alpha over a transparent surface leaves about 128 in the alpha channel. The red bound
    // is loose enough to accept 128 as well as 255, so it does not matter whether colour is stored
    // multiplied by alpha.
    const std::uint8_t* half = img.pixel(21, 21);
    EXPECT_NEAR(half[3], 128, 8);
    EXPECT_GT(half[0], 100);
    EXPECT_TRUE(isColor(img, {3, 21}, 0, 255, 0));
    EXPECT_TRUE(isEmpty(img, {3, 3})) << "a sprite without pixels draws nothing";
}

TEST_F(SdlDrawing, WorldViewAndOverlayMapOntoTheWindow) {
    const eng::SpriteId dot = addSprite("dot", {solid(4, 4, 255, 0, 0)});
    renderer->beginFrame(64, 64);
    // 32 world units over 64 pixels make a factor of 2: (108 - 100) * 2 = 16, and the 4 wide dot
    // becomes 8 pixels wide.
    renderer->beginWorld(eng::View{.x = 100, .y = 100, .w = 32, .h = 32});
    renderer->drawSprite(dot, 0, 108, 108, 1, 1, 0, eng::kWhite, 1);  // twice as large at 16..23
    // The overlay has its own coordinates, free of the view's offset: 64 / 128 = 0.5, so 80 lands
    // at 40 and the dot shrinks to 2 pixels.
    renderer->beginOverlay(128, 128);
    renderer->drawSprite(dot, 0, 80, 80, 1, 1, 0, eng::kWhite, 1);  // half as large at 40..41
    renderer->endFrame();
    Image screen;
    ASSERT_TRUE(renderer->readPixels(eng::kScreen, screen));
    const auto red = [&](Px p) { return isColor(screen, p, 255, 0, 0); };
    EXPECT_TRUE(red({16, 16}) && red({23, 23}));
    EXPECT_FALSE(red({24, 24}) || red({15, 15}));
    EXPECT_TRUE(red({40, 40}) && red({41, 41}));
    EXPECT_FALSE(red({42, 42}));
}

TEST_F(SdlDrawing, AFrameTargetTakesTheWholeFrameWithTheWindowsTransforms) {
    const eng::SpriteId dot = addSprite("dot", {solid(4, 4, 255, 0, 0)});
    const eng::SurfaceId shot = renderer->createSurface(64, 64);
    // Set before beginFrame, so that the clearing and both transforms apply to this surface.
    renderer->setFrameTarget(shot);
    renderer->beginFrame(64, 64);
    renderer->beginWorld(eng::View{.x = 100, .y = 100, .w = 32, .h = 32});
    renderer->drawSprite(dot, 0, 108, 108, 1, 1, 0, eng::kWhite, 1);
    renderer->setTarget(eng::kScreen);  // inside a captured frame this means the frame's picture
    renderer->beginOverlay(128, 128);
    renderer->drawSprite(dot, 0, 80, 80, 1, 1, 0, eng::kWhite, 1);
    renderer->endFrame();
    // Hands later frames back to the window; the picture stays in the surface and can be read as
    // usual.
    renderer->setFrameTarget(eng::kScreen);
    const Image picture = read(shot);
    EXPECT_TRUE(isColor(picture, {16, 16}, 255, 0, 0) && isColor(picture, {23, 23}, 255, 0, 0));
    EXPECT_TRUE(isColor(picture, {40, 40}, 255, 0, 0));
    // isColor also wants high alpha, so this tells a frame cleared to opaque black from a surface
    // left transparent.
    EXPECT_TRUE(isColor(picture, {30, 30}, 0, 0, 0));  // cleared like the window
}

// Columns of red and blue in turn, `scale` texels a column: a picture of a sprite `w` x `h` painted at
// `scale` texels per pixel.
Image stripes(int w, int h, int scale) {
    Image img(w * scale, h * scale);
    // Records how finely the picture is painted: 16 texels at scale 2 stand for 8 pixels.
    img.scale = scale;
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            std::uint8_t* p = img.pixel(x, y);
            // Integer division groups the texels into columns: at scale 2, texels 0 and 1 are red,
            // 2 and 3 blue.
            const bool red = (x / scale) % 2 == 0;
            p[0] = red ? 255 : 0;
            p[2] = red ? 0 : 255;
            p[3] = 255;
        }
    }
    return img;
}

struct Sampling {
    const char* name;
    int scale;        // texels per pixel of the sprite
    double xscale;    // how much larger than its size it is drawn, both ways
    bool sharp;       // every pixel is one texel, not a mix of two
    int left, right;  // the columns it lights, drawn at 10.5
};

TEST_F(SdlDrawing, APictureOneTexelPerPixelKeepsItsTexelsSharpAndLandsOverItsSize) {
    // The width lit is 8 pixels times xscale, whatever the scale of the picture: 8 columns from 10
    // to 17, or 16 from 10 to 25. A case is sharp when scale equals xscale, which makes one texel
    // per pixel.
    const Sampling cases[] = {
        {"one to one", 1, 1, true, 10, 17},
        {"painted twice as fine, shown twice as large", 2, 2, true, 10, 25},
        {"painted twice as fine, shown at its size", 2, 1, false, 10, 17},
        {"shown twice as large", 1, 2, false, 10, 25},
    };
    for (const Sampling& c : cases) {
        const eng::SpriteId bars = addSprite(c.name, {stripes(8, 2, c.scale)});
        const eng::SurfaceId s = freshSurface();
        // Half a pixel off the grid: a filter would mix neighbouring texels in every pixel.
        renderer->drawSprite(bars, 0, 10.5, 10, c.xscale, c.xscale, 0, eng::kWhite, 1);
        const Image img = read(s);
        EXPECT_TRUE(isEmpty(img, {c.left - 1, 10})) << c.name;
        EXPECT_TRUE(isEmpty(img, {c.right + 1, 10})) << c.name;
        int mixed = 0;
        for (int x = c.left; x <= c.right; ++x) {
            const std::uint8_t* p = img.pixel(x, 10);
            EXPECT_GT(p[3], 200) << c.name << " at " << x;
            // A pure stripe has either red or blue at 0, so the smaller of the two is 0. An even
            // mix has about 128 in both and is counted.
            mixed += std::min(p[0], p[2]) > 40;
        }
        // Comparing the two truths checks both ways: sharp cases must have no mixed pixel, the
        // others at least one.
        EXPECT_EQ(mixed == 0, c.sharp) << c.name << ": " << mixed << " mixed pixels";
        renderer->freeSurface(s);
    }
}

struct Trimmed {
    const char* name;
    // A callable, because the cases differ in which draw function they use and not just in
    // numbers.
    std::function<void(eng::Renderer&, eng::SpriteId)> draw;
    Px first, last;  // the corners of the red block on the surface
};

TEST_F(SdlDrawing, APictureWithClearMarginsDrawsItsInkWhereTheWholePictureWouldPutIt) {
    // A 16x16 picture, clear but for a red block at columns 10 to 13, rows 2 to 5.
    Image img(16, 16);
    for (int y = 2; y < 6; ++y)
        for (int x = 10; x < 14; ++x)
            std::copy_n(solid(1, 1, 255, 0, 0).rgba.data(), 4, img.pixel(x, y));
    const eng::SpriteId block = addSprite("block", {img}, 8, 8);
    // The origin of 8, 8 puts the picture's corner at 20 when drawn at 28, so the block's columns
    // 10 to 13 land on 30 to 33 and its rows 2 to 5 on 22 to 25. Mirrored, the columns lie as far
    // to the left of 28, on 22 to 25.
    const Trimmed cases[] = {
        {"plain",
         [](eng::Renderer& r, eng::SpriteId id) { r.drawSprite(id, 0, 28, 28, 1, 1, 0, eng::kWhite, 1); },
         {30, 22},
         {33, 25}},
        {"mirrored",
         [](eng::Renderer& r, eng::SpriteId id) { r.drawSprite(id, 0, 28, 28, -1, 1, 0, eng::kWhite, 1); },
         {22, 22},
         {25, 25}},
        {"stretched",
         [](eng::Renderer& r, eng::SpriteId id) {
             // The picture is stretched from corner to corner and the origin plays no part:
             // doubled, the block covers columns 20 to 27 and rows 4 to 11. The points checked lie
             // one pixel further in, as filtering may soften the rim.
             r.drawSpriteStretched(id, 0, 0, 0, 32, 32, eng::kWhite, 1);
         },
         {21, 5},
         {26, 10}},
        {"a part",
         [](eng::Renderer& r, eng::SpriteId id) {
             // The part is given as left, top, right and bottom. Column 10 is 2 into it, so the
             // block starts at 4 + 2 = 6, and row 2 lands on 6 as well.
             r.drawSpritePart(id, 0, {8, 0, 16, 8}, 4, 4, 1, 1, eng::kWhite, 1);
         },
         {6, 6},
         {9, 9}},
    };
    for (const Trimmed& c : cases) {
        const eng::SurfaceId s = freshSurface(48, 48);
        c.draw(*renderer, block);
        const Image shot = read(s);
        EXPECT_TRUE(isColor(shot, c.first, 255, 0, 0) && isColor(shot, c.last, 255, 0, 0)) << c.name;
        // Three pixels away from the corners clears any softened rim, yet would still catch a
        // block that is drawn too large or twice.
        EXPECT_TRUE(isEmpty(shot, {c.first.x - 3, c.first.y}) && isEmpty(shot, {c.last.x + 3, c.last.y}))
            << c.name;
        EXPECT_TRUE(isEmpty(shot, {c.first.x, c.first.y - 3}) && isEmpty(shot, {c.last.x, c.last.y + 3}))
            << c.name;
        renderer->freeSurface(s);
    }
}

// Only the alpha of the middle pixel is cleared; its colour stays. In a 5 by 5 picture that is
// pixel 2, 2.
Image holed(int w, int h, int r, int g, int b) {
    Image img = solid(w, h, r, g, b);
    img.pixel(w / 2, h / 2)[3] = 0;
    return img;
}

struct Cover {
    const char* name;
    // An empty second list means the pixels are not replaced.
    std::vector<Image> first, then;  // the picture's pixels, and the pixels it is given again
    bool holeShows;                  // whether the middle pixel shows what lies behind
};

TEST_F(SdlDrawing, APictureHidesWhatIsBehindWhereItsPixelsAreOpaque) {
    const Cover cases[] = {
        {"opaque", {solid(5, 5, 255, 0, 0)}, {}, false},
        {"with a clear pixel", {holed(5, 5, 255, 0, 0)}, {}, true},
        {"given a clear pixel later", {solid(5, 5, 255, 0, 0)}, {holed(5, 5, 255, 0, 0)}, true},
        {"given opaque pixels later", {holed(5, 5, 255, 0, 0)}, {solid(5, 5, 255, 0, 0)}, false},
    };
    const eng::SpriteId field = addSprite("field", {solid(4, 4, 0, 255, 0)});
    for (const Cover& c : cases) {
        const eng::SpriteId picture = addSprite(c.name, c.first);
        // The renderer must judge again whether the picture is opaque. Keeping the answer from the
        // first pixels would fail the last two cases.
        if (!c.then.empty()) renderer->setSpritePixels(picture, c.then);
        // Wider than the window, so that a picture past the window's width still shows.
        const eng::SurfaceId s = freshSurface(96, 16);
        renderer->drawSpriteStretched(field, 0, 0, 0, 96, 16, eng::kWhite, 1);
        renderer->drawSprite(picture, 0, 80, 4, 1, 1, 0, eng::kWhite, 1);
        const Image img = read(s);
        EXPECT_TRUE(isColor(img, {80, 4}, 255, 0, 0)) << c.name;
        // The picture starts at 80, 4, so its middle pixel is at 82, 6: green if the field shows
        // through, red if not.
        EXPECT_EQ(isColor(img, {82, 6}, 0, 255, 0), c.holeShows) << c.name;
        // A clear pixel lets the field through but must not punch a hole into the surface itself.
        EXPECT_EQ(img.pixel(82, 6)[3], 255) << c.name;
        renderer->freeSurface(s);
    }
}

// Pieces of ground over rows 40 and below: a whole picture, or halves of a sheet (the right one with a
// clear square).
enum class Part { Ground, SheetLeft, SheetRight };
// left is the window column where the piece starts, alpha the opacity it is drawn with.
struct Piece {
    Part part;
    double left, alpha;
};

struct Layers {
    const char* name;
    double backdropRight;  // where the first picture ends (the window is 64 wide)
    std::vector<Piece> ground;
    // Pixels of the finished window, each with the red, green and blue it should have.
    std::vector<std::pair<Px, std::array<int, 3>>> expected;
};

TEST_F(SdlDrawing, AFrameShowsOnlyWhatItDrawsOverItsBackdrop) {
    const eng::SpriteId white = addSprite("white", {solid(4, 4, 255, 255, 255)});
    const eng::SpriteId sky = addSprite("sky", {solid(4, 4, 0, 0, 255)});
    const eng::SpriteId ground = addSprite("ground", {solid(4, 4, 0, 255, 0)});
    const eng::SpriteId dot = addSprite("dot", {solid(4, 4, 255, 0, 0)});
    Image sheetPixels = solid(128, 128, 0, 255, 0);
    // The square lies in the right half of the sheet. Drawn at column 32 and half size, it covers
    // columns 32 + (92 - 64) / 2 = 46 to 49 and rows 40 + 20 / 2 = 50 to 53, where the sky must
    // show.
    for (int y = 20; y < 28; ++y)
        for (int x = 92; x < 100; ++x)
            sheetPixels.pixel(x, y)[3] = 0;
    const eng::SpriteId sheet = addSprite("sheet", {sheetPixels});
    const std::array<int, 3> blue{0, 0, 255}, green{0, 255, 0}, black{0, 0, 0}, purple{128, 0, 128};
    const std::array<int, 3> teal{0, 128, 128};
    // The cases vary how fully the ground and the backdrop cover the window. Something hidden may
    // be left out of the drawing only if the cover is complete and opaque, so a gap of one column
    // (32 between pieces at 0 and 33), half alpha or a clear square must bring the sky back. A
    // backdrop one column short must show black, not the white of the frame before.
    const Layers cases[] = {
        {"backdrop and ground",
         64,
         {{Part::Ground, 0, 1}},
         {{{5, 5}, blue},
          {{5, 39}, blue},
          {{5, 40}, green},
          {{30, 38}, purple},
          {{30, 41}, green},
          {{63, 63}, green}}},
        {"backdrop short of the edge",
         64 - 1,
         {{Part::Ground, 0, 1}},
         {{{5, 5}, blue}, {{63, 5}, black}, {{63, 50}, green}}},
        {"ground short of the edge",
         64,
         {{Part::Ground, 1, 1}},
         {{{0, 50}, blue}, {{5, 50}, green}, {{30, 41}, green}}},
        {"translucent ground", 64, {{Part::Ground, 0, 0.5}}, {{{5, 50}, teal}, {{5, 39}, blue}}},
        {"ground of pieces side by side",
         64,
         {{Part::SheetLeft, 0, 1}, {Part::SheetLeft, 32, 1}},
         {{{5, 39}, blue}, {{30, 38}, purple}, {{30, 41}, green}, {{40, 50}, green}}},
        {"pieces with a gap",
         64,
         {{Part::SheetLeft, 0, 1}, {Part::SheetLeft, 33, 1}},
         {{{32, 50}, blue}, {{40, 50}, green}}},
        {"a piece with a clear square",
         64,
         {{Part::SheetLeft, 0, 1}, {Part::SheetRight, 32, 1}},
         {{{47, 51}, blue}, {{40, 45}, green}, {{5, 50}, green}}},
    };
    for (const Layers& c : cases) {
        // A frame before leaves the window white, which a frame that does not clear would show.
        renderer->beginFrame(64, 64);
        renderer->beginWorld(eng::View{.w = 64, .h = 64});
        renderer->drawSpriteStretched(white, 0, 0, 0, 64, 64, eng::kWhite, 1);
        renderer->endFrame();
        renderer->beginFrame(64, 64);
        renderer->beginWorld(eng::View{.w = 64, .h = 64});
        renderer->drawSpriteStretched(sky, 0, 0, 0, c.backdropRight, 64, eng::kWhite, 1);
        renderer->drawSprite(dot, 0, 28, 36, 1, 1, 0, eng::kWhite,
                             0.5);  // rows 36 to 39, by the ground's edge
        // Lies wholly in the ground's rows, so an opaque ground must hide it: 30, 41 is plain
        // green, while the dot just above the edge still mixes with the sky to purple.
        renderer->drawSpriteStretched(dot, 0, 28, 40, 4, 4, eng::kWhite, 0.5);
        for (const Piece& piece : c.ground) {
            if (piece.part == Part::Ground) {
                // 70 by 30 from row 40 runs past the right and bottom edges of the window, so the
                // cover has to be worked out from the part in sight.
                renderer->drawSpriteStretched(ground, 0, piece.left, 40, 70, 30, eng::kWhite, piece.alpha);
                continue;
            }
            // Left edge of the half of the sheet to take; each half is 64 by 128 texels and comes
            // out 32 by 64 at half size.
            const double from = piece.part == Part::SheetLeft ? 0 : 64;
            renderer->drawSpritePart(sheet, 0, {from, 0, from + 64, 128}, piece.left, 40, 0.5, 0.5,
                                     eng::kWhite, piece.alpha);
        }
        // Must neither show nor disturb what is worked out for the visible draws.
        renderer->drawSprite(dot, 0, -200, 10, 1, 1, 0, eng::kWhite, 1);  // out of sight
        renderer->drawSprite(dot, 0, 10, 10, 1, 1, 0, eng::kWhite, 1);    // drawn last, above the ground
        renderer->endFrame();
        Image screen;
        ASSERT_TRUE(renderer->readPixels(eng::kScreen, screen));
        for (const auto& [p, rgb] : c.expected)
            EXPECT_TRUE(isColor(screen, p, rgb[0], rgb[1], rgb[2])) << c.name << " at " << p.x << "," << p.y;
        EXPECT_TRUE(isColor(screen, {11, 11}, 255, 0, 0)) << c.name;
    }
}

// A frame laid out like the ground: a backdrop the ground hides in part, a row of translucent pieces whose
// bottom row the opaque pieces under them cover, then a translucent piece over those and an opaque one over
// that.
TEST_F(SdlDrawing, DrawsOfOneBlendingGoOutInOneCallAndOverlappingOnesKeepTheirOrder) {
    const eng::SpriteId sky = addSprite("sky", {solid(4, 4, 0, 0, 255)});
    const eng::SpriteId ground = addSprite("ground", {solid(4, 4, 0, 255, 0)});
    const eng::SpriteId dot = addSprite("dot", {solid(4, 4, 255, 0, 0)});
    const eng::SpriteId top = addSprite("top", {solid(4, 4, 0, 0, 255)});
    renderer->beginFrame(64, 64);
    renderer->beginWorld(eng::View{.w = 64, .h = 64});
    // Taken after the frame has been set up, so that only the draws below are counted.
    const eng::SdlRenderer::DrawCounts before = renderer->drawCounts();
    renderer->drawSpriteStretched(sky, 0, 0, 0, 64, 64, eng::kWhite, 1);
    for (const double x : {0, 32})
        renderer->drawSpriteStretched(dot, 0, x, 30, 32, 3, eng::kWhite, 0.5);  // rows 30 to 32
    // The ground starts at row 32, the last row of the translucent pieces, and is drawn after
    // them: row 31 stays purple and row 32 must be green. Joining the draws in the wrong order
    // would show there.
    for (const double x : {0, 32})
        renderer->drawSpriteStretched(ground, 0, x, 32, 32, 32, eng::kWhite, 1);
    renderer->drawSpriteStretched(dot, 0, 8, 40, 15, 8, eng::kWhite, 0.5);
    renderer->drawSpriteStretched(top, 0, 16, 44, 24, 24, eng::kWhite, 1);
    renderer->endFrame();
    // Read after endFrame, so draws that were still being gathered into a call are counted too.
    const eng::SdlRenderer::DrawCounts after = renderer->drawCounts();
    // The backdrop (clipped to the rows left), each row of pieces, the translucent piece, the opaque one.
    EXPECT_EQ(after.calls - before.calls, 5);
    // The five groups alternate between opaque and translucent, which makes four changes between
    // them.
    EXPECT_EQ(after.blendSwitches - before.blendSwitches, 4);
    Image screen;
    ASSERT_TRUE(renderer->readPixels(eng::kScreen, screen));
    // The points at 20, 46 and 12, 46 test the last two draws: the first lies under the opaque
    // piece and is blue, the second is left of it, where half red over green remains.
    const std::pair<Px, std::array<int, 3>> expected[] = {
        {{5, 10}, {0, 0, 255}},    {{5, 31}, {128, 0, 128}},  {{5, 32}, {0, 255, 0}},
        {{40, 32}, {0, 255, 0}},   {{10, 42}, {128, 128, 0}}, {{20, 46}, {0, 0, 255}},
        {{12, 46}, {128, 128, 0}}, {{50, 50}, {0, 255, 0}},   {{30, 60}, {0, 0, 255}},
    };
    for (const auto& [p, rgb] : expected)
        EXPECT_TRUE(isColor(screen, p, rgb[0], rgb[1], rgb[2])) << p.x << "," << p.y;
}

TEST_F(SdlDrawing, TextIsMeasuredAsHeadlessAndDrawnInsideItsBox) {
    // The position in this list is the font id used below: 0 for the small font, 1 for the big
    // one. Both fonts are added before anything is measured.
    rt->fonts().push_back({.name = "fnt_small", .size = 16});
    rt->fonts().push_back({.name = "fnt_big", .size = 24.4, .bold = true});
    // The fixture never installs the SDL renderer in the runtime, so this is still the runtime's
    // own.
    const eng::TextMetrics& headless = rt->renderer().metrics();
    // The window measures with its TrueType faces; headless opens the same faces and measures alike.
    ASSERT_NE(dynamic_cast<const eng::TtfMetrics*>(&renderer->metrics()), nullptr);
    for (eng::FontId font : {0, 1}) {
        for (const char* text :
             {"Hello World", "Grimsow#two lines", "wrap these words please", "Ünïcödé ñ"}) {
            const auto a = eng::layoutText(headless, font, text, -1, 70);
            const auto b = eng::layoutText(renderer->metrics(), font, text, -1, 70);
            EXPECT_EQ(a.lines, b.lines) << text;
            EXPECT_EQ(a.widths, b.widths) << text;
            EXPECT_EQ(a.lineHeight, b.lineHeight) << text;
        }
    }
    // Holds only for metrics with a width per letter; a fixed width for all letters would fail
    // here.
    EXPECT_LT(headless.advance(0, U'i'), headless.advance(0, U'W'));

    const auto layout = eng::layoutText(renderer->metrics(), 0, "Hi");
    const eng::SurfaceId s = freshSurface(64, 32);
    renderer->drawText(0, 2, 2, "Hi", eng::TextStyle{});
    eng::TextStyle right;
    right.halign = eng::HAlign::Right;
    // For right-aligned text x is the right edge, so this one ends at column 60.
    renderer->drawText(0, 60, 2, "Hi", right);
    const Image img = read(s);
    int leftInk = 0, rightInk = 0, stray = 0;
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            if (isEmpty(img, {x, y})) continue;
            const bool inRows = y >= 2 && y < 2 + layout.lineHeight;
            // One pixel of slack on both sides allows for soft glyph edges; the rows get none.
            const bool inLeft = x >= 1 && x <= 3 + layout.widths[0];
            const bool inRight = x >= 59 - layout.widths[0] && x <= 60;
            leftInk += inRows && inLeft;
            rightInk += inRows && inRight;
            // Counts ink outside both boxes. It must be zero, while the counts above show that
            // both texts were drawn at all.
            stray += !(inRows && (inLeft || inRight));
        }
    }
    EXPECT_GT(leftInk, 10);
    EXPECT_GT(rightInk, 10);
    EXPECT_EQ(stray, 0);
}

TEST_F(SdlDrawing, EncodedPictureIsAWholePng) {
    const eng::SpriteId dot = addSprite("dot", {solid(4, 4, 255, 0, 0)});
    const eng::SurfaceId s = freshSurface();
    renderer->drawSprite(dot, 0, 4, 4, 1, 1, 0, eng::kWhite, 1);
    std::string bytes;
    ASSERT_TRUE(renderer->encodeSurfacePng(s, bytes));
    // These are the first four bytes of the PNG signature. The hex escape ends by itself, since P
    // is not a hex digit.
    EXPECT_EQ(bytes.substr(0, 4), "\x89PNG");
    // The closing chunk carries no data, so a PNG ends with its four-letter type and a four-byte
    // checksum: the type starts 8 bytes from the end.
    EXPECT_EQ(bytes.substr(bytes.size() - 8, 4), "IEND");
    EXPECT_GT(bytes.size(), 67u) << "more than the headless placeholder";
    renderer->freeSurface(s);
    // A freed surface has to be reported as a failure.
    EXPECT_FALSE(renderer->encodeSurfacePng(s, bytes));
}

struct AudioCase {
    const char* driver;
    // Whether the driver is expected to open; without a device the voices must still be tracked in
    // the same way.
    bool opens;
};

TEST(SdlAudio, TracksVoicesWithOrWithoutADevice) {
    const AudioCase cases[] = {{"dummy", true}, {"no_such_driver", false}};
    for (const AudioCase& c : cases) {
        setenv("SDL_AUDIODRIVER", c.driver, 1);
        // Declared before the audio object, which gets its address, and so destroyed after it.
        eng::DebugLog log;
        eng::SdlAudio audio(&log);
        EXPECT_EQ(audio.deviceOpen(), c.opens) << c.driver;
        EXPECT_EQ(audio.wantsSamples(), c.opens) << c.driver;
        EXPECT_EQ(log.contains("Audio:"), !c.opens) << c.driver;
        const eng::SoundId beep = audio.addSound({.name = "beep"});
        // 2205 samples at 22050 a second last 0.1 s, which is 6 frames at 60 a second. The 12
        // updates below are twice that, so the single sound ends with time to spare.
        eng::SoundBuffer buffer{.sampleRate = 22050, .samples = std::vector<std::int16_t>(2205)};
        for (std::size_t i = 0; i < buffer.samples.size(); ++i) {
            buffer.samples[i] = static_cast<std::int16_t>(8000 * std::sin(static_cast<double>(i) * 0.2));
        }
        audio.setSoundSamples(beep, buffer);
        const eng::EmitterId emitter = audio.createEmitter();
        const eng::VoiceId once = audio.play(beep, 1, false, 0.5);
        const eng::VoiceId loop = audio.play(beep, 1, true, 1.0, emitter);
        audio.setVoiceGain(loop, 0.2, 10);
        audio.setSoundSamples(beep, buffer);  // replacing samples under playing voices
        for (int i = 0; i < 12; ++i)
            audio.update();
        EXPECT_FALSE(audio.isPlaying(once)) << c.driver << ": a 0.1 s sound ends after 6 frames";
        EXPECT_TRUE(audio.isPlaying(loop)) << c.driver;
        EXPECT_NEAR(audio.voiceGain(loop), 0.2, 1e-9);
        // Takes the looping voice with it; nothing else would end that voice here.
        audio.freeEmitter(emitter);
        EXPECT_FALSE(audio.isPlaying(loop)) << c.driver;
        // Asks for 40 endless voices, so the count can settle at the limit only if the excess is
        // turned away or replaces others.
        for (int i = 0; i < 40; ++i)
            audio.play(beep, i, true);
        EXPECT_EQ(audio.playingCount(), eng::Audio::kMaxVoices);
        audio.stopAll();
    }
}

TEST(FramePacer, KeepsTheGridCatchesUpThreeFramesThenResyncs) {
    constexpr std::int64_t f = eng::FramePacer::kFrameNs;
    eng::FramePacer pacer;
    const std::int64_t t0 = 1'000'000'000;
    EXPECT_EQ(pacer.nextDeadline(t0), t0 + f);
    EXPECT_EQ(pacer.nextDeadline(t0 + f + 100), t0 + 2 * f) << "a late wake-up does not shift the grid";
    // The deadline returned lies one frame in the past, which tells the caller not to wait.
    EXPECT_EQ(pacer.nextDeadline(t0 + 4 * f), t0 + 3 * f) << "two frames behind: run at once, keep the grid";
    const std::int64_t stall = t0 + 40 * f;
    int atOnce = 0;
    std::int64_t deadline = pacer.nextDeadline(stall);
    // The clock stands still at the stall, so every pass is a frame that would run without
    // waiting. The loop ends when the pacer gives up catching up and returns a time in the future.
    while (deadline <= stall) {
        ++atOnce;
        deadline = pacer.nextDeadline(stall);
    }
    EXPECT_EQ(atOnce, eng::FramePacer::kMaxCatchUp);
    // The new grid counts from the moment of the stall; the rest of the missed frames are dropped.
    EXPECT_EQ(deadline, stall + f);
    EXPECT_EQ(pacer.nextDeadline(deadline), deadline + f);
}

// Ten paced frames of a window with nothing to do: the waits sleep, so the thread itself uses next to no
// processor time over them (yielding out the end of each wait would use about half a millisecond a frame).
TEST(FramePacer, APacedFrameSleepsRatherThanSpins) {
    // The deadlines are built from this steady clock, so the sleep must measure by the same one
    // for the comparisons below to hold.
    const auto now = [] {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    };
    // Counts processor time of this thread alone: sleeping adds nothing to it, and neither do
    // other threads.
    const auto threadCpuNs = [] {
        timespec ts{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return static_cast<std::int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
    };
    constexpr int kFrames = 10;
    eng::FramePacer pacer;
    const std::int64_t start = now(), cpuStart = threadCpuNs();
    std::int64_t deadline = 0;
    for (int i = 0; i < kFrames; ++i) {
        deadline = pacer.nextDeadline(now());
        eng::SleepUntilNs(deadline);
    }
    EXPECT_GE(now(), deadline) << "each wait lasts to its deadline";
    // One frame less than the number of waits, which leaves room for a grid that does not line up
    // exactly with start.
    EXPECT_GE(now() - start, (kFrames - 1) * eng::FramePacer::kFrameNs);
    // The limit is 1 ms for all ten waits together. Half a millisecond of yielding per frame would
    // add up to 5 ms and fail.
    EXPECT_LT(threadCpuNs() - cpuStart, 1'000'000) << "processor time over " << kFrames << " waits";
}

TEST(SdlKeys, EverySdlKeyNameMapsToOurKeyOfThatName) {
    // Starts at 1, leaving out the key with value 0. The others must come back unchanged from key
    // to name to key, so a new key needs a name that the SDL lookup knows.
    for (int k = 1; k < eng::kKeyCount; ++k) {
        const auto key = static_cast<eng::Key>(k);
        EXPECT_EQ(eng::keyFromSdlName(eng::keyName(key)), key) << eng::keyName(key);
    }
}

TEST(SdlWindow, OpensRunsFramesAndRefusesUnsafeLinks) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    TempDir dir;
    eng::Runtime::Options options;
    options.dataDir = dir.path();
    // The options have to be complete before the runtime is built from them.
    options.platform.headless = false;
    eng::Runtime rt(options);
    std::string error;
    auto platform = eng::createWindowPlatform(rt, error);
    ASSERT_NE(platform, nullptr) << error;
    // The runtime gets a plain pointer and the ownership stays here. From now on renderer() and
    // audio() answer for the window, as the next two checks show.
    rt.setPlatform(platform.get());
    EXPECT_TRUE(rt.renderer().wantsPixels());
    EXPECT_TRUE(rt.audio().wantsSamples());
    EXPECT_EQ(rt.windowWidth(), 1280);
    EXPECT_EQ(rt.windowHeight(), 720);
    EXPECT_GT(rt.input().dpi(), 0);
    // Links to local files and script links have to be refused, and the refusal is reported as
    // false.
    EXPECT_FALSE(platform->openUrl("file:///etc/passwd"));
    EXPECT_FALSE(platform->openUrl("javascript:alert(1)"));
    GameRunnerHooks hooks;
    eng::ScriptPlayer script({});
    // Boots the game after the platform is in place, so that whatever it loads or draws meets the
    // real renderer and audio.
    GameBoot(rt);
    // An empty script supplies no input; the frame counter must then match the five frames asked
    // for.
    eng::runFrames(rt, *platform, hooks, script, 5);
    EXPECT_EQ(rt.frame(), 5);
}

}  // namespace
