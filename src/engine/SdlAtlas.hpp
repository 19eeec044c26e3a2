#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace eng {

// Where a picture sits in the atlas: its page and its pixels there (without the border ring).
struct AtlasCell {
    int page = -1;
    SDL_Rect rect{0, 0, 0, 0};
    // Every pixel fully hides what lies under it, so the picture may be drawn without blending.
    bool opaque = false;
    // The part of the picture that is not fully clear, one texel wider on every side for the filter's
    // reach, within the picture; drawing leaves out the clear margins around it.
    SDL_Rect ink{0, 0, 0, 0};
    // Texels per pixel of the size the picture is drawn at: pictures may be painted at the size they are
    // shown rather than at their table size.
    double scale = 1;
    int spans = -1;  // where a large picture that is not opaque all over is, row by row (the atlas keeps it)
};

// Sprite frames and glyphs packed onto a few large textures, so that a frame of thousands of sprites
// switches texture rarely. Each picture gets a one-pixel ring copied from its own edge, so filtering never
// pulls in a neighbour. Every page starts with a white block that flat shapes draw with, so shapes batch
// with the sprites around them.
class SdlAtlas {
  public:
    SdlAtlas(SDL_Renderer* renderer, int pageSize);
    ~SdlAtlas();
    SdlAtlas(const SdlAtlas&) = delete;
    SdlAtlas& operator=(const SdlAtlas&) = delete;

    // Places and uploads an RGBA picture (rows top to bottom, not premultiplied).
    std::optional<AtlasCell> add(const std::uint8_t* rgba, int width, int height, double scale = 1);
    // Uploads new pixels of the cell's size into a cell.
    void replace(AtlasCell& cell, const std::uint8_t* rgba);
    // Whether every pixel of the cell in columns [left, right) and rows [top, bottom), cut to the cell, is
    // opaque: a part of a picture may be (the pieces of a sheet) where the whole is not.
    bool opaqueOver(const AtlasCell& cell, int left, int top, int right, int bottom) const;

    SDL_Texture* texture(int page) const { return pages_[page].texture; }
    int pageWidth(int page) const { return pages_[page].width; }
    int pageHeight(int page) const { return pages_[page].height; }
    // Texture coordinates of a white texel on the page; false for a page made for one large picture.
    bool whiteTexel(int page, float& u, float& v) const;
    int pageCount() const { return static_cast<int>(pages_.size()); }
    // Sets how a page is sampled; pages start filtered. Drawing queued before the change is sent first,
    // as the change applies to the texture at once.
    void setNearest(int page, bool nearest);

  private:
    struct Page {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        int shelfX = 0, shelfY = 0, shelfH = 0;
        bool shared = true;
        bool nearest = false;
    };
    bool newPage(int width, int height, bool shared);
    bool fits(const Page& page, int w, int h) const;
    SDL_Point place(Page& page, int w, int h);
    void upload(const AtlasCell& cell, const std::uint8_t* rgba);

    // The opaque runs of columns [start, end) of each row, rows one after another; row y's runs are
    // runs[rowStart[y]] to runs[rowStart[y + 1]].
    struct OpaqueSpans {
        std::vector<std::uint32_t> rowStart;
        std::vector<std::pair<int, int>> runs;
    };
    void noteOpacity(AtlasCell& cell, const std::uint8_t* rgba);

    SDL_Renderer* renderer_;
    int pageSize_;
    std::vector<Page> pages_;
    std::vector<OpaqueSpans> spans_;
    std::vector<std::uint8_t> scratch_;
};

}  // namespace eng
