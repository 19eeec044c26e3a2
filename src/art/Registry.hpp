#pragma once

#include <functional>
#include <string>
#include <vector>

#include "art/Raster.hpp"
#include "engine/Audio.hpp"
#include "engine/Render.hpp"
#include "engine/Sprites.hpp"

namespace art {

// Paints frame `frame` of a sprite onto a transparent canvas of the sprite's size.
using Painter = std::function<void(Canvas& canvas, int frame)>;

// Everything about one sprite, declared in one place: the table's record and how to paint it.
struct SpriteDef {
    std::string name;
    int width = 1, height = 1;
    double xorigin = 0, yorigin = 0;
    eng::Rect box;  // the visible body, in the sprite's pixels
    int frames = 1;
    Painter paint;
};

// A sprite with its origin at (ox, oy) whose collision box is the canvas less `margin` on every side.
SpriteDef spriteDef(std::string name, int w, int h, double ox, double oy, int frames, Painter paint,
                    double margin = 0);
// The same with its origin in the middle of the canvas.
SpriteDef centredDef(std::string name, int w, int h, int frames, Painter paint, double margin = 0);
// The painter of a picture that looks the same in every frame.
Painter still(void (*paint)(Canvas&));

// Puts sprites in the table and, when the renderer shows pixels, paints them.
class SpriteSink {
  public:
    SpriteSink(eng::SpriteTable& table, eng::Renderer& renderer) : table_(table), renderer_(renderer) {}
    eng::SpriteId add(const SpriteDef& def);

  private:
    eng::SpriteTable& table_;
    eng::Renderer& renderer_;
};

// Sounds are mono 16-bit at this rate.
inline constexpr int kSampleRate = 22050;

// Fills `out` (already sized) with samples in [-1, 1].
using Synthesis = std::function<void(std::vector<float>& out)>;

struct SoundDef {
    std::string name;
    double seconds = 0.1;
    double peak = 0.7;  // loudest sample after levelling, as a share of full scale
    Synthesis make;
};

// The number of samples a sound of this length has; the registered length is derived from it, so
// headless and playing mixers agree to the sample.
int sampleCount(double seconds);

// Puts sounds in the mixer and, when it plays samples, synthesizes them.
class SoundSink {
  public:
    explicit SoundSink(eng::Audio& audio) : audio_(audio) {}
    eng::SoundId add(const SoundDef& def);

  private:
    eng::Audio& audio_;
};

}  // namespace art
