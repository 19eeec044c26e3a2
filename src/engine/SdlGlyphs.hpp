#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_map>

#include "engine/Render.hpp"
#include "engine/SdlAtlas.hpp"
#include "engine/TtfMetrics.hpp"

namespace eng {

// One glyph in the atlas, white with coverage as alpha (the draw colour tints it). xoff is how far the
// picture reaches left of the pen.
struct Glyph {
    AtlasCell cell;
    int xoff = 0;
    bool drawn = false;
};

// Glyphs are rendered by FreeType once, on first use, and drawn from the atlas ever after.
class SdlGlyphCache {
  public:
    SdlGlyphCache(SdlAtlas& atlas, const TtfMetrics& metrics) : atlas_(atlas), metrics_(metrics) {}
    const Glyph& glyph(FontId font, char32_t ch);

  private:
    Glyph render(FontId font, char32_t ch);

    SdlAtlas& atlas_;
    const TtfMetrics& metrics_;
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
};

}  // namespace eng
