// One drawn frame: 2,000 turned, tinted, see-through sprites and 200 texts into an off-screen picture, on
// SDL's off-screen video driver. Reported as frames per second, for the accelerated and the software
// renderer.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/Runtime.hpp"
#include "engine/SdlRenderer.hpp"

namespace {

constexpr int kWidth = 1280, kHeight = 720;
// The timed loop draws kSprites and kTexts per frame; kSpriteKinds and kFrames only set how many
// different pictures those sprites share, 8 times 4 or 32.
constexpr int kSpriteKinds = 8, kFrames = 4, kSprites = 2000, kTexts = 200;

// A round body with a darker rim, different per kind and frame, like the game's art.
eng::Image bodyPicture(int kind, int frame) {
    eng::Image img(48, 48);
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            // 23.5 is the middle of the pixel range 0 to 47, which keeps the disc symmetrical.
            // Pixels farther out than 22 are left as the image was constructed, and those between
            // 19 and 22 form the rim.
            const double d = std::hypot(x - 23.5, y - 23.5);
            if (d > 22) continue;
            const bool rim = d > 19;
            std::uint8_t* p = img.pixel(x, y);
            // The colours stay within a byte for the counts above: kind 7 gives red 225 and green
            // 60, and frame 3 gives blue 180. Raising kSpriteKinds or kFrames much further would
            // wrap them.
            p[0] = static_cast<std::uint8_t>(rim ? 90 : 120 + kind * 15);
            p[1] = static_cast<std::uint8_t>(rim ? 60 : 200 - kind * 20);
            p[2] = static_cast<std::uint8_t>(rim ? 60 : 60 + frame * 40);
            p[3] = 255;
        }
    }
    return img;
}

void drawFrame(benchmark::State& state) {
    // SDL reads these variables when it starts video and creates a renderer, so they must be set
    // before createOffscreenRenderer. The accelerated case clears the render driver, since a
    // software run in the same process or the shell may have left it set.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (state.range(0) == 1)
        setenv("SDL_RENDER_DRIVER", "software", 1);
    else
        unsetenv("SDL_RENDER_DRIVER");
    eng::Runtime::Options options;
    options.dataDir = std::filesystem::temp_directory_path() / "grimsow-bench";
    eng::Runtime rt(options);
    // Three fonts, because the texts below pick theirs with i % 3.
    rt.fonts() = {{.name = "fnt_small", .size = 16},
                  {.name = "fnt_hud", .size = 24, .bold = true},
                  {.name = "fnt_big", .size = 36}};
    std::string error;
    auto renderer = eng::createOffscreenRenderer(rt, kWidth, kHeight, error);
    if (!renderer) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::vector<eng::SpriteId> kinds;
    for (int k = 0; k < kSpriteKinds; ++k) {
        std::vector<eng::Image> frames;
        for (int f = 0; f < kFrames; ++f)
            frames.push_back(bodyPicture(k, f));
        // The origin is the centre of the 48 by 48 picture, so a turned sprite spins in place.
        const eng::SpriteId id = rt.sprites().add({.name = "body" + std::to_string(k),
                                                   .width = 48,
                                                   .height = 48,
                                                   .xorigin = 24,
                                                   .yorigin = 24,
                                                   .frames = kFrames});
        renderer->setSpritePixels(id, std::move(frames));
        kinds.push_back(id);
    }
    std::vector<std::string> texts;
    // The strings are built ahead of the loop so that the timing covers drawing them and not
    // formatting them.
    for (int i = 0; i < kTexts; ++i)
        texts.push_back("Floor " + std::to_string(i) + "#coins " + std::to_string(i * 37));
    const eng::SurfaceId picture = renderer->createSurface(kWidth, kHeight);

    int tick = 0;
    eng::Image probe;
    for (auto _ : state) {
        renderer->beginFrame(kWidth, kHeight);
        renderer->setTarget(picture);
        renderer->drawRect(0, 0, kWidth, kHeight, eng::makeColor(175, 198, 233), 1, false);
        for (int i = 0; i < kSprites; ++i) {
            // The multipliers scatter the sprites over the whole picture without a random
            // generator, so each run draws the same scene. Sprite 35 lands at x 1295 % 1280 = 15
            // and y 3185 % 720 = 305.
            const double x = (i * 37) % kWidth, y = (i * 91) % kHeight;
            // The tick moves the picture index on by an eighth and the angle by one degree per
            // frame, so successive frames differ. The tint varies with i but stays in range: green
            // 200 to 255, blue 192 to 255.
            renderer->drawSprite(kinds[i % kSpriteKinds], (i + tick) / 8.0, x, y, i % 2 ? 1.0 : -1.25, 1.0,
                                 (i * 13 + tick) % 360, eng::makeColor(255, 200 + i % 56, 255 - i % 64), 0.8);
        }
        eng::TextStyle style;
        for (int i = 0; i < kTexts; ++i) {
            style.halign = static_cast<eng::HAlign>(i % 3);
            style.color = eng::makeColor(0, 170, 212);
            // One style object serves all the texts, so the angle is set back to 0 here; otherwise
            // the 15 degrees of every fourth text would carry over to the next three.
            style.angle = i % 4 == 0 ? 15 : 0;
            renderer->drawText(i % 3, (i * 53) % kWidth, (i * 29) % kHeight, texts[i], style);
        }
        renderer->endFrame();
        // Reading one pixel back waits until the device has really drawn the frame.
        renderer->readPixels(picture, 0, 0, 1, 1, probe);
        ++tick;
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.SetLabel(renderer->driverName());
}
// Argument 0 is the accelerated renderer and 1 the software one. Real time is used because waiting
// for the device takes no processor time and would otherwise go uncounted.
BENCHMARK(drawFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
