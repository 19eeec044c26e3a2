#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/Audio.hpp"
#include "engine/Render.hpp"
#include "engine/Sprites.hpp"

namespace art {

// The digit glyphs in the order the number drawing indexes them: 0-9, then "%", "+" and "-".
inline constexpr std::array<std::string_view, 13> kDigitSprites = {
    "sprite_digit_0",       "sprite_digit_1",    "sprite_digit_2",    "sprite_digit_3", "sprite_digit_4",
    "sprite_digit_5",       "sprite_digit_6",    "sprite_digit_7",    "sprite_digit_8", "sprite_digit_9",
    "sprite_digit_percent", "sprite_digit_plus", "sprite_digit_minus"};

// How the game shows the world: window pixels per pixel of the world at the view's resting zoom, and the
// window's width. The default paints every picture at its size.
struct Showing {
    double floorView = 1;
    int windowWidth = 0;
};

// The game's art made in two steps, so that a window can open while the pictures are painted. Making
// fills the sprite table at once and, when `pixels`, starts painting on `threads` threads (0: one per
// core), the large pictures at the size `showing` says they are shown; finish() registers the sounds and
// fonts, synthesizes samples for a mixer that plays them, and hands pictures and sounds over on the caller's
// thread, in id order. Dropped unfinished, it waits for the painting still running.
class Making {
  public:
    Making(eng::SpriteTable& sprites, bool pixels, unsigned threads = 0, Showing showing = {});
    ~Making();
    Making(const Making&) = delete;
    Making& operator=(const Making&) = delete;
    void finish(eng::Renderer& renderer, eng::Audio& audio, std::vector<eng::FontInfo>& fonts);

  private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

// Registers every sprite, sound and font of the game. The tables are always filled, so headless logic
// knows every size, box and length; pixels are painted only for a renderer that shows them and samples
// synthesized only for a mixer that plays them. Painting and synthesis run on `threads` threads (0: one
// per core); the pictures and sounds come out the same for any number, and reach the renderer and the
// mixer on the caller's thread, in id order.
void buildAll(eng::SpriteTable& sprites, eng::Renderer& renderer, eng::Audio& audio,
              std::vector<eng::FontInfo>& fonts, unsigned threads = 0, Showing showing = {});

}  // namespace art
