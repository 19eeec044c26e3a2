/*
 * Looks up a character's picture by face and code point, and on a miss renders it with SDL_ttf,
 * packs its rows and adds it to the atlas. Failed and blank glyphs are cached too, with drawn
 * false, so they are not tried again.
 */
#include "engine/SdlGlyphs.hpp"

#include <SDL_ttf.h>

#include <algorithm>
#include <vector>

namespace eng {

const Glyph& SdlGlyphCache::glyph(FontId font, char32_t ch) {
    // Face key in the upper 32 bits, code point in the lower, so the same character in two faces
    // gets two entries.
    const std::uint64_t key = (static_cast<std::uint64_t>(metrics_.faceKey(font)) << 32) | ch;
    auto found = glyphs_.find(key);
    if (found != glyphs_.end()) return found->second;
    return glyphs_.emplace(key, render(font, ch)).first->second;
}

Glyph SdlGlyphCache::render(FontId font, char32_t ch) {
    Glyph out;
    TTF_Font* face = metrics_.face(font);
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (!face ||
        TTF_GlyphMetrics32(face, static_cast<Uint32>(ch), &minx, &maxx, &miny, &maxy, &advance) != 0) {
        return out;
    }
    if (maxx <= minx) return out;  // nothing to see (a space)
    SDL_Surface* rendered =
        TTF_RenderGlyph32_Blended(face, static_cast<Uint32>(ch), SDL_Color{255, 255, 255, 255});
    SDL_Surface* rgba = rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    SDL_FreeSurface(rendered);
    if (!rgba) return out;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // A surface row may be longer than its pixels, while the atlas expects rows without gaps.
        const auto* row =
            static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
        std::copy_n(row, rgba->w * 4, pixels.data() + static_cast<std::size_t>(y) * rgba->w * 4);
    }
    SDL_UnlockSurface(rgba);
    if (auto cell = atlas_.add(pixels.data(), rgba->w, rgba->h)) {
        out.cell = *cell;
        // A minx of -2 gives 2; a picture that starts right of the pen gives 0.
        out.xoff = std::max(0, -minx);
        out.drawn = true;
    }
    SDL_FreeSurface(rgba);
    return out;
}

}  // namespace eng
