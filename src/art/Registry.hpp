#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "art/Art.hpp"
#include "art/Jobs.hpp"
#include "art/Raster.hpp"
#include "engine/Audio.hpp"
#include "engine/Render.hpp"
#include "engine/Sprites.hpp"

namespace art {

// Paints frame `frame` of a sprite onto a transparent canvas of the sprite's size.
using Painter = std::function<void(Canvas& canvas, int frame)>;

// Where a sprite is shown, which sets the size its pixels are painted at: the large pictures are painted
// at the size they are shown, so that they land one texel on one pixel.
enum class Shown {
    AtItsSize,
    InFloorView,   // the world, at the view's resting zoom
    AcrossWindow,  // stretched over the whole window
};

// Everything about one sprite, declared in one place: the table's record and how to paint it.
struct SpriteDef {
    std::string name;
    int width = 1, height = 1;
    double xorigin = 0, yorigin = 0;
    eng::Rect box;  // the visible body, in the sprite's pixels
    int frames = 1;
    Painter paint;
    Shown shown = Shown::AtItsSize;
};

// A sprite with its origin at (ox, oy) whose collision box is the canvas less `margin` on every side.
SpriteDef spriteDef(std::string name, int w, int h, double ox, double oy, int frames, Painter paint,
                    double margin = 0);
// The same with its origin in the middle of the canvas.
SpriteDef centredDef(std::string name, int w, int h, int frames, Painter paint, double margin = 0);
// The painter of a picture that looks the same in every frame.
Painter still(void (*paint)(Canvas&));

// A job of the start-up painting: one frame of a sprite or one sound.
using Job = std::function<void()>;

// Puts sprites in the table at once, so ids follow the order of declaration, and, when pixels are
// wanted, queues their painting: every frame is a job of its own, painted on its own canvas.
class SpriteSink {
  public:
    SpriteSink(eng::SpriteTable& table, bool painting, Showing showing = {})
        : table_(table), painting_(painting), showing_(showing) {}
    eng::SpriteId add(const SpriteDef& def);
    // The painting of every frame queued so far, in declaration order.
    void queueJobs(std::vector<Job>& jobs);
    // Hands each sprite's frames to the renderer in id order, each as soon as all its frames are painted
    // (painted frames a renderer does not show are dropped).
    void deliver(eng::Renderer& renderer);

  private:
    struct Pending {
        Pending(eng::SpriteId sprite, const SpriteDef& def, double pixelScale)
            : id(sprite),
              width(def.width),
              height(def.height),
              scale(pixelScale),
              paint(def.paint),
              frames(def.frames),
              painting(def.frames) {}
        eng::SpriteId id;
        int width, height;
        double scale;
        Painter paint;
        std::vector<eng::Image> frames;
        Countdown painting;
    };
    double scaleOf(const SpriteDef& def) const;

    eng::SpriteTable& table_;
    bool painting_;
    Showing showing_;
    std::deque<Pending> pending_;  // a deque, as countdowns cannot move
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

// Keeps sounds in declaration order until the mixer is known, so their ids follow that order.
class SoundSink {
  public:
    void add(const SoundDef& def);
    // Puts every sound in the mixer and, when it plays samples, queues their synthesis.
    void enter(eng::Audio& audio, std::vector<Job>& jobs);
    // Hands each sound's samples to the mixer in id order, each as soon as it is made.
    void deliver(eng::Audio& audio);

  private:
    struct Pending {
        Pending(const SoundDef& def, int count)
            : name(def.name), samples(count), peak(def.peak), make(def.make), making(1) {}
        std::string name;
        eng::SoundId id = -1;
        int samples;
        double peak;
        Synthesis make;
        eng::SoundBuffer buffer;
        Countdown making;
    };
    std::deque<Pending> pending_;
    bool synthesizing_ = false;
};

}  // namespace art
