#include "art/Art.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <numbers>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "art/Raster.hpp"
#include "engine/HeadlessRenderer.hpp"
#include "support/ArtCapture.hpp"

namespace {

using Built = BuiltArt;

// The build is made on the first call and kept until the process ends, so its cost is paid once
// and references taken from it stay valid. It is const because the tests share it: a change made
// by one would reach the others.
const Built& live() {
    static const Built built(true, true);
    return built;
}

// These are compared between the headless and the full build, and are also added to the names
// found in the source, so their samples are checked even if no source file mentions them.
const std::vector<std::string> kSoundNames = {
    "snd_hit",     "snd_swing",        "snd_coin",   "snd_click", "snd_explosion",
    "snd_run_end", "snd_curtain_slam", "snd_unlock", "snd_jump",  "snd_background"};

TEST(ArtSprites, EveryPromisedSpriteIsRegisteredWithItsFramesAndSize) {
    struct Promise {
        std::string name;
        int frames;
        int width = 0, height = 0;  // 0: the artist's choice
    };
    // A size left at 0 is not checked. The blade and the tip, for instance, fix a width of 128 but
    // leave the height free, while the forest ground must be exactly 256 by 256.
    std::vector<Promise> promises = {
        {"sprite_trans_sword_blade", 1, 128},
        {"sprite_trans_sword_tip", 1, 128},
        {"sprite_logo_banner_zombies", 1},
        {"sprite_splash", 1},
        {"sprite_char_shadow", 1},
        {"sprite_object_markers", 2},
        {"sprite_blood_decal", 6},
        {"sprite_boom", 6},
        {"sprite_particle_circle", 1},
        {"sprite_ground_forest", 1, 256, 256},
        {"sprite_part_beam", 4},
        {"sprite_part_leaf", 4},
        {"sprite_part_smoke", 1},
        {"sprite_part_dust_forest", 1},
        {"sprite_part_dust_dungeon", 1},
        {"sprite_part_star", 1},
        {"sprite_part_white_bit", 1},
        {"sprite_part_white_bit_small", 1},
    };
    for (std::string_view digit : art::kDigitSprites)
        promises.push_back({std::string(digit), 1});
    const eng::SpriteTable& table = live().sprites;
    for (const Promise& p : promises) {
        SCOPED_TRACE(p.name);
        const eng::SpriteId id = table.find(p.name);
        // This has to be fatal, since the id is used for a lookup right after. It ends the whole
        // test, so sprites later in the list go unchecked until the missing one is registered.
        ASSERT_NE(id, eng::kNoSprite);
        EXPECT_EQ(table.info(id).frames, p.frames);
        if (p.width > 0) {
            EXPECT_EQ(table.info(id).width, p.width);
        }
        if (p.height > 0) {
            EXPECT_EQ(table.info(id).height, p.height);
        }
    }
}

// The HUD and the plates draw digits at about half size; there they must still read about 24 px tall.
TEST(ArtSprites, DigitGlyphsReadAboutTwentyFourPixelsAtHalfSizeAndDigitsShareOneWidth) {
    const eng::SpriteTable& table = live().sprites;
    const eng::SpriteInfo& zero = table.info(table.find(art::kDigitSprites[0]));
    for (std::size_t i = 0; i < art::kDigitSprites.size(); ++i) {
        const eng::SpriteInfo& glyph = table.info(table.find(art::kDigitSprites[i]));
        SCOPED_TRACE(glyph.name);
        EXPECT_EQ(glyph.height, zero.height);
        // The first ten entries must match the first one's width. Glyphs after them may be wider
        // or narrower, but still share the height.
        if (i < 10) {
            EXPECT_EQ(glyph.width, zero.width);
        }
        // It is the visible box that is measured, not the canvas: half of it must lie between 23
        // and 29, so the box itself is 46 to 58 pixels tall.
        EXPECT_NEAR(glyph.box.height() * 0.5, 26, 3);
    }
}

TEST(ArtSprites, EveryFrameHasTheDeclaredSizeVisiblePixelsAndABoxOnTheCanvas) {
    const Built& built = live();
    // Without this an empty table would pass, because the loop would have nothing to check.
    ASSERT_GT(built.sprites.size(), 0);
    for (eng::SpriteId id = 0; id < built.sprites.size(); ++id) {
        const eng::SpriteInfo& info = built.sprites.info(id);
        SCOPED_TRACE(info.name);
        EXPECT_GE(info.box.left, 0);
        EXPECT_GE(info.box.top, 0);
        EXPECT_LE(info.box.right, info.width);
        EXPECT_LE(info.box.bottom, info.height);
        EXPECT_GT(info.box.width(), 0);
        EXPECT_GT(info.box.height(), 0);
        // Pixels are stored under the sprite's id, so this also shows that a registered sprite was
        // really painted, with as many images as it declares frames.
        const auto found = built.renderer.pixels.find(id);
        ASSERT_NE(found, built.renderer.pixels.end());
        ASSERT_EQ(static_cast<int>(found->second.size()), info.frames);
        for (const eng::Image& frame : found->second) {
            ASSERT_EQ(frame.width, info.width);
            ASSERT_EQ(frame.height, info.height);
            ASSERT_EQ(frame.rgba.size(), static_cast<std::size_t>(frame.width) * frame.height * 4);
            // The shadow is the faintest picture, at about a third of full opacity.
            int visible = 0;
            // Alpha is the fourth byte of each pixel, hence the start at 3 and the stride of 4. A
            // pixel counts from 64 of 255, about a quarter, which leaves room below the shadow's
            // third.
            for (std::size_t i = 3; i < frame.rgba.size(); i += 4)
                visible += frame.rgba[i] >= 64 ? 1 : 0;
            // More than a fiftieth of the canvas must be visible: over 1310 pixels for a frame of
            // 256 by 256. On a canvas under 50 pixels the division gives 0, so a single visible
            // pixel is enough.
            EXPECT_GT(visible, frame.width * frame.height / 50);
        }
    }
}

struct ShownPicture {
    const char* name;
    double scale;  // texels per pixel of the sprite
};

// The window 1280 wide shows the view's 1632 room pixels at rest: the floor's pictures are painted at that
// scale and the backdrops at the window's size, each piece of ground still opaque to its very edge, so
// that drawn side by side the pieces leave no seam.
TEST(ArtShowing, PicturesShownLargerOrSmallerArePaintedAtTheSizeTheyAreShown) {
    // About 0.784 texels for each room pixel, so floor pictures come out smaller than their
    // declared size.
    constexpr double kFloorView = 1280.0 / 1632;
    const BuiltArt built(true, false, 0, {.floorView = kFloorView, .windowWidth = 1280});
    // The character sheet is the control: it must stay at scale 1 whatever floor view and window
    // width the build is given.
    const ShownPicture cases[] = {{"sprite_backdrop_forest", 2},
                                  {"sprite_backdrop_dungeon", 2},
                                  {"sprite_tiles_forest", kFloorView},
                                  {"sprite_tiles_dungeon", kFloorView},
                                  {"sprite_char", 1}};
    for (const ShownPicture& c : cases) {
        SCOPED_TRACE(c.name);
        const eng::SpriteInfo& info = built.sprites.info(built.sprites.find(c.name));
        const eng::Image& frame = built.frames(c.name).at(0);
        EXPECT_DOUBLE_EQ(frame.scale, c.scale);
        // The sprite keeps its declared size and only the image changes. Rounding up keeps the
        // last partial texel: a width of 100 at 0.784 gives 78.4, so 79 texels.
        EXPECT_EQ(frame.width, static_cast<int>(std::ceil(info.width * c.scale)));
        EXPECT_EQ(frame.height, static_cast<int>(std::ceil(info.height * c.scale)));
    }
    // The fill piece the floors use lies at (32, 320) in the sheet, 256 a side; the filter reads a texel
    // past its edges.
    for (const char* sheet : {"sprite_tiles_forest", "sprite_tiles_dungeon"}) {
        // The piece's edges fall between texels once scaled, so the range is rounded outwards and
        // then widened by one. Across, 32 to 288 becomes 25.1 to 225.9, tested as texels 24 to
        // 226; down, 320 to 576 becomes 251.0 to 451.8, tested as 249 to 452.
        const eng::Image& frame = built.frames(sheet).at(0);
        const int left = static_cast<int>(std::floor(32 * kFloorView)) - 1;
        const int top = static_cast<int>(std::floor(320 * kFloorView)) - 1;
        const int right = static_cast<int>(std::ceil(288 * kFloorView)) + 1;
        const int bottom = static_cast<int>(std::ceil(576 * kFloorView)) + 1;
        int clear = 0;
        // Even a slightly transparent texel counts, since blending it would let the background
        // through at the joint.
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                clear += frame.pixel(x, y)[3] != 255;
        EXPECT_EQ(clear, 0) << sheet;
    }
}

TEST(ArtHeadless, RegistersTheSameTablesWithoutPixelsOrSamples) {
    // Both flags off: names, sizes, origins, frame counts, boxes and sound lengths must be known
    // without painting or synthesising, so that code relying on them behaves the same either way.
    const Built headless(false, false);
    const Built& full = live();
    // The sizes must agree first, because the loop reads both tables with the same id. It also
    // means sprites have to be registered in the same order.
    ASSERT_EQ(headless.sprites.size(), full.sprites.size());
    for (eng::SpriteId id = 0; id < full.sprites.size(); ++id) {
        const eng::SpriteInfo& a = headless.sprites.info(id);
        const eng::SpriteInfo& b = full.sprites.info(id);
        SCOPED_TRACE(b.name);
        EXPECT_EQ(a.name, b.name);
        EXPECT_EQ(a.width, b.width);
        EXPECT_EQ(a.height, b.height);
        EXPECT_EQ(a.xorigin, b.xorigin);
        EXPECT_EQ(a.yorigin, b.yorigin);
        EXPECT_EQ(a.frames, b.frames);
        EXPECT_EQ(a.box.left, b.box.left);
        EXPECT_EQ(a.box.bottom, b.box.bottom);
    }
    EXPECT_TRUE(headless.renderer.pixels.empty());
    EXPECT_TRUE(headless.audio.buffers.empty());
    for (const std::string& name : kSoundNames) {
        SCOPED_TRACE(name);
        // The name is looked up in each build separately, so this part does not require equal
        // sound ids.
        const eng::SoundInfo* a = headless.audio.soundInfo(headless.audio.findSound(name));
        const eng::SoundInfo* b = full.audio.soundInfo(full.audio.findSound(name));
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        EXPECT_DOUBLE_EQ(a->seconds, b->seconds);
    }
    EXPECT_EQ(headless.fonts.size(), full.fonts.size());
}

// Frames are painted and sounds made on several threads at once, each job on its own canvas or buffer:
// a painter that shared anything, or a frame handed to the wrong sprite, would show up as a difference
// from a build on a single thread.
TEST(ArtThreads, PixelsAndSamplesAreTheSameOnOneThreadAndOnMany) {
    const Built& many = live();
    // One thread gives the plain sequential result; three spreads the jobs differently. Each is
    // compared with the shared build, which uses the default thread setting.
    for (unsigned threads : {1u, 3u}) {
        SCOPED_TRACE(threads);
        const Built built(true, true, threads);
        ASSERT_EQ(built.sprites.size(), many.sprites.size());
        ASSERT_EQ(built.renderer.pixels.size(), many.renderer.pixels.size());
        // With the counts already equal, finding each id of one map in the other proves that both
        // hold the same ids.
        for (const auto& [id, frames] : many.renderer.pixels) {
            SCOPED_TRACE(many.sprites.info(id).name);
            const auto found = built.renderer.pixels.find(id);
            ASSERT_NE(found, built.renderer.pixels.end());
            ASSERT_EQ(found->second.size(), frames.size());
            for (std::size_t f = 0; f < frames.size(); ++f) {
                EXPECT_EQ(found->second[f].width, frames[f].width);
                // The vectors are compared inside EXPECT_TRUE so that a failure names the frame
                // instead of listing pixel bytes.
                EXPECT_TRUE(found->second[f].rgba == frames[f].rgba) << "frame " << f;
            }
        }
        ASSERT_EQ(built.audio.buffers.size(), many.audio.buffers.size());
        for (const auto& [id, buffer] : many.audio.buffers) {
            SCOPED_TRACE(many.audio.soundInfo(id)->name);
            const auto found = built.audio.buffers.find(id);
            ASSERT_NE(found, built.audio.buffers.end());
            EXPECT_TRUE(found->second.samples == buffer.samples);
        }
    }
}

// Every sound name written in the game's code, outside the art library that makes them.
std::set<std::string> soundNamesInTheCode() {
    namespace fs = std::filesystem;
    // The source is read while the test runs, so this directory must exist on the machine running
    // it; the iterator throws if it does not.
    const fs::path root = GRIMSOW_SOURCE_DIR;
    // Only a complete quoted literal matches, and the group captures the name without its quotes.
    // A name put together at run time is not found.
    const std::regex quoted("\"(snd_[A-Za-z0-9_]+)\"");
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        const fs::path& path = entry.path();
        // Only the file's immediate folder is compared, so files in a subfolder of art would be
        // read.
        if (!entry.is_regular_file() || path.parent_path().filename() == "art") continue;
        if (path.extension() != ".cpp" && path.extension() != ".hpp") continue;
        std::ifstream in(path);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A default-constructed iterator marks the end. The matches point into the text, which
        // therefore has to be a named string that outlives the loop. Repeated names merge in the
        // set.
        for (auto it = std::sregex_iterator(text.begin(), text.end(), quoted); it != std::sregex_iterator();
             ++it)
            names.insert((*it)[1]);
    }
    return names;
}

TEST(ArtSounds, EverySoundTheGamePlaysIsMade) {
    const std::set<std::string> names = soundNamesInTheCode();
    // A wrong directory or a pattern that no longer matches would leave few names or none, and the
    // loop would then pass without testing much.
    ASSERT_GT(names.size(), 20u);
    const CapturingAudio& audio = live().audio;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const eng::SoundId id = audio.findSound(name);
        EXPECT_NE(id, eng::kNoSound) << name << " is played but never made";
        // A missing buffer is let through here; the next test is the one that insists on it.
        const auto found = audio.buffers.find(id);
        if (found != audio.buffers.end()) {
            EXPECT_FALSE(found->second.samples.empty()) << name;
        }
    }
}

TEST(ArtSounds, EachSoundHasCleanSamplesOfItsRegisteredLength) {
    const CapturingAudio& audio = live().audio;
    int musicPeak = 0;
    std::map<std::string, int> peaks;
    std::set<std::string> names = soundNamesInTheCode();
    names.insert(kSoundNames.begin(), kSoundNames.end());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const eng::SoundId id = audio.findSound(name);
        ASSERT_NE(id, eng::kNoSound);
        const auto found = audio.buffers.find(id);
        ASSERT_NE(found, audio.buffers.end());
        const eng::SoundBuffer& buffer = found->second;
        ASSERT_FALSE(buffer.samples.empty());
        EXPECT_DOUBLE_EQ(audio.soundInfo(id)->seconds, buffer.seconds());
        int peak = 0;
        int railRun = 0;
        int longestRailRun = 0;
        for (std::int16_t s : buffer.samples) {
            peak = std::max(peak, std::abs(static_cast<int>(s)));
            // Counts neighbouring samples at full scale, of either sign. The samples 32767, 32767,
            // 100 give runs of 1, 2 and 0, so the longest is 2 and the sound fails; a lone peak at
            // full scale passes.
            railRun = std::abs(static_cast<int>(s)) >= 32767 ? railRun + 1 : 0;
            longestRailRun = std::max(longestRailRun, railRun);
        }
        EXPECT_LT(longestRailRun, 2) << "clipped";
        EXPECT_GT(peak, 3000) << "nearly silent";
        // Peaks are collected first and compared after the loop, because the set is in
        // alphabetical order and some names come before the music, whose peak is not known until
        // then.
        peaks[name] = peak;
        if (name == "snd_background") musicPeak = peak;
    }
    const double musicSeconds = audio.soundInfo(audio.findSound("snd_background"))->seconds;
    EXPECT_GE(musicSeconds, 16);
    EXPECT_LE(musicSeconds, 30);
    for (const auto& [name, peak] : peaks) {
        if (name == "snd_background") continue;
        // This compares the highest sample, not how loud the sound seems.
        EXPECT_LE(peak, musicPeak) << name << " is louder than the music";
        EXPECT_LT(audio.soundInfo(audio.findSound(name))->seconds, 2) << name << " is longer than an effect";
    }
}

TEST(ArtFonts, TheDrawingFontComesFirst) {
    const std::vector<eng::FontInfo>& fonts = live().fonts;
    ASSERT_FALSE(fonts.empty());
    // The position is what matters here: the font must be the first registered, not merely
    // present.
    EXPECT_EQ(fonts[0].name, "font0");
    EXPECT_TRUE(fonts[0].bold);
    EXPECT_NEAR(fonts[0].size, 32, 4);
}

// Coverage must be exact area, or outlines and thin strokes come out blotchy or broken.
TEST(ArtRaster, CoverageEqualsTheShapesArea) {
    struct Case {
        std::string name;
        art::Shape shape;
        double area;
    };
    // The expected areas come from geometry. Turning the ellipse leaves its area at 12 * 5 * pi,
    // the triangle is half a cross product, 395.5, and the two overlapping boxes cover 24 by 16,
    // or 384, where adding them separately would give 512. Each shape fits the 32 by 32 mask, so
    // nothing is lost at its border.
    const std::vector<Case> cases = {
        {"box on half pixels", art::roundBox(2.5, 3.5, 12.5, 9.5, 0), 60},
        {"circle", art::circle({16, 16}, 10), std::numbers::pi * 100},
        {"ellipse turned", art::ellipse({16, 16}, 12, 5, 30), std::numbers::pi * 60},
        {"triangle", art::polygon({{1, 1}, {30, 4}, {8, 29}}), 0.5 * std::fabs(29.0 * 28 - 3.0 * 7)},
        {"box with a hole", art::roundBox(4, 4, 28, 28, 0).hole({{10, 10}, {20, 10}, {20, 20}, {10, 20}}),
         24.0 * 24 - 100},
        {"overlapping parts count once", art::roundBox(4, 4, 20, 20, 0).add(art::roundBox(12, 4, 28, 20, 0)),
         24.0 * 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const art::Mask mask = art::rasterize(c.shape, 32, 32);
        double sum = 0;
        // Each value is the covered fraction of one pixel, so their sum is the area in pixels.
        for (float v : mask.cover)
            sum += v;
        // One percent plus a small constant: the box of area 60 may be off by 0.65.
        EXPECT_NEAR(sum, c.area, c.area * 0.01 + 0.05);
    }
}

}  // namespace
