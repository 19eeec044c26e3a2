#include "engine/SdlAtlas.hpp"

#include <algorithm>

namespace eng {
namespace {

constexpr int kRing = 1;
constexpr int kWhiteSize = 2;

// The picture with a ring copied from its edges; fully clear pixels take the colour of their coloured
// neighbours so that filtering at an outline does not darken it.
void padPicture(const std::uint8_t* rgba, int w, int h, std::vector<std::uint8_t>& out) {
    const int pw = w + 2 * kRing, ph = h + 2 * kRing;
    out.resize(static_cast<std::size_t>(pw) * ph * 4);
    const std::size_t rowBytes = static_cast<std::size_t>(w) * 4;
    for (int y = 0; y < ph; ++y) {
        const std::uint8_t* src = rgba + static_cast<std::size_t>(std::clamp(y - kRing, 0, h - 1)) * rowBytes;
        std::uint8_t* dst = out.data() + static_cast<std::size_t>(y) * pw * 4;
        for (int x = 0; x < kRing; ++x) {
            std::copy_n(src, 4, dst + static_cast<std::size_t>(x) * 4);
            std::copy_n(src + rowBytes - 4, 4, dst + static_cast<std::size_t>(kRing + w + x) * 4);
        }
        std::copy_n(src, rowBytes, dst + static_cast<std::size_t>(kRing) * 4);
    }
}

// Only clear pixels change, and only from coloured ones, which never change: the picture can be read
// while it is written. A clear pixel with no coloured column next to it in the three rows around it has
// nothing to take, which skips the wide empty margins quickly.
void bleedIntoClear(std::vector<std::uint8_t>& px, int w, int h) {
    const auto at = [&](int x, int y) { return px.data() + (static_cast<std::size_t>(y) * w + x) * 4; };
    std::vector<std::uint8_t> coloured(static_cast<std::size_t>(w) + 2, 0);  // by column, padded
    for (int y = 0; y < h; ++y) {
        const int y0 = std::max(0, y - 1), y1 = std::min(h - 1, y + 1);
        for (int x = 0; x < w; ++x) {
            std::uint8_t any = 0;
            for (int ny = y0; ny <= y1; ++ny)
                any |= at(x, ny)[3];
            coloured[static_cast<std::size_t>(x) + 1] = any;
        }
        for (int x = 0; x < w; ++x) {
            if (at(x, y)[3] != 0) continue;
            const std::size_t c = static_cast<std::size_t>(x) + 1;
            if ((coloured[c - 1] | coloured[c] | coloured[c + 1]) == 0) continue;
            int sum[3] = {0, 0, 0}, n = 0;
            for (int ny = y0; ny <= y1; ++ny) {
                for (int nx = std::max(0, x - 1); nx <= std::min(w - 1, x + 1); ++nx) {
                    const std::uint8_t* p = at(nx, ny);
                    if (p[3] == 0) continue;
                    for (int k = 0; k < 3; ++k)
                        sum[k] += p[k];
                    ++n;
                }
            }
            std::uint8_t* dst = at(x, y);
            for (int k = 0; k < 3; ++k)
                dst[k] = static_cast<std::uint8_t>(sum[k] / n);
        }
    }
}

constexpr int kSpansFrom = 128 * 128;  // pictures smaller than this cost too little to draw to look closer

bool allOpaque(const std::uint8_t* rgba, int w, int h) {
    const std::size_t size = static_cast<std::size_t>(w) * h * 4;
    for (std::size_t i = 3; i < size; i += 4) {
        if (rgba[i] != 255) return false;
    }
    return true;
}

// The bounds of the texels that are not fully clear, grown by one texel within the picture; empty for a
// picture that is clear all over.
SDL_Rect inkBounds(const std::uint8_t* rgba, int w, int h) {
    int left = w, top = h, right = -1, bottom = -1;
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* row = rgba + static_cast<std::size_t>(y) * w * 4;
        int first = 0;
        while (first < w && row[first * 4 + 3] == 0)
            ++first;
        if (first == w) continue;
        int last = w - 1;
        while (row[last * 4 + 3] == 0)
            --last;
        left = std::min(left, first);
        right = std::max(right, last);
        top = std::min(top, y);
        bottom = y;
    }
    if (right < 0) return SDL_Rect{0, 0, 0, 0};
    left = std::max(0, left - 1);
    top = std::max(0, top - 1);
    right = std::min(w - 1, right + 1);
    bottom = std::min(h - 1, bottom + 1);
    return SDL_Rect{left, top, right - left + 1, bottom - top + 1};
}

}  // namespace

SdlAtlas::SdlAtlas(SDL_Renderer* renderer, int pageSize) : renderer_(renderer), pageSize_(pageSize) {
    // Flat shapes need page 0's white block even before any picture arrives.
    newPage(pageSize_, pageSize_, true);
}

SdlAtlas::~SdlAtlas() {
    for (const Page& page : pages_)
        SDL_DestroyTexture(page.texture);
}

bool SdlAtlas::newPage(int width, int height, bool shared) {
    SDL_Texture* tex =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!tex) return false;
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    // Not cleared: drawing samples only a picture and its ring, so what lies between pictures never shows,
    // and writing megabytes of zeros into every page cost more at start-up than the pictures themselves.
    pages_.push_back(Page{.texture = tex, .width = width, .height = height, .shared = shared});
    if (shared) {
        const std::vector<std::uint8_t> white(kWhiteSize * kWhiteSize * 4, 255);
        add(white.data(), kWhiteSize, kWhiteSize);
    }
    return true;
}

bool SdlAtlas::fits(const Page& page, int w, int h) const {
    if (!page.shared) return false;
    // Tries the current shelf, which may grow to h, then a new shelf below it. A picture too tall
    // for the first is too tall for the second as well, so place needs to check the width alone.
    if (page.shelfX + w <= page.width && page.shelfY + std::max(page.shelfH, h) <= page.height) return true;
    return page.shelfY + page.shelfH + h <= page.height && w <= page.width;
}

SDL_Point SdlAtlas::place(Page& page, int w, int h) {
    if (page.shelfX + w > page.width) {
        // Shelf full: with shelfX 2000 on a 2048 page, w = 60 starts a new shelf below the tallest
        // picture of this one.
        page.shelfY += page.shelfH;
        page.shelfX = 0;
        page.shelfH = 0;
    }
    const SDL_Point at{page.shelfX, page.shelfY};
    page.shelfX += w;
    page.shelfH = std::max(page.shelfH, h);
    return at;
}

std::optional<AtlasCell> SdlAtlas::add(const std::uint8_t* rgba, int width, int height, double scale) {
    if (width <= 0 || height <= 0) return std::nullopt;
    const int w = width + 2 * kRing, h = height + 2 * kRing;
    const bool large = w > pageSize_ || h > pageSize_;
    if (large) {
        if (!newPage(w, h, false)) return std::nullopt;
    } else if (pages_.empty() || !fits(pages_.back(), w, h)) {
        if (!newPage(pageSize_, pageSize_, true)) return std::nullopt;
    }
    const int page = static_cast<int>(pages_.size()) - 1;
    const SDL_Point at = large ? SDL_Point{0, 0} : place(pages_[page], w, h);
    AtlasCell cell{.page = page, .rect = SDL_Rect{at.x + kRing, at.y + kRing, width, height}, .scale = scale};
    noteOpacity(cell, rgba);
    upload(cell, rgba);
    return cell;
}

void SdlAtlas::replace(AtlasCell& cell, const std::uint8_t* rgba) {
    noteOpacity(cell, rgba);
    upload(cell, rgba);
}

void SdlAtlas::noteOpacity(AtlasCell& cell, const std::uint8_t* rgba) {
    const int w = cell.rect.w, h = cell.rect.h;
    cell.opaque = allOpaque(rgba, w, h);
    cell.ink = cell.opaque ? SDL_Rect{0, 0, w, h} : inkBounds(rgba, w, h);
    if (cell.opaque || w * h < kSpansFrom) return;
    if (cell.spans < 0) {
        cell.spans = static_cast<int>(spans_.size());
        spans_.emplace_back();
    }
    OpaqueSpans& spans = spans_[static_cast<std::size_t>(cell.spans)];
    spans.rowStart.clear();
    spans.runs.clear();
    for (int y = 0; y < h; ++y) {
        spans.rowStart.push_back(static_cast<std::uint32_t>(spans.runs.size()));
        const std::uint8_t* row = rgba + static_cast<std::size_t>(y) * w * 4;
        for (int x = 0; x < w;) {
            if (row[x * 4 + 3] != 255) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < w && row[x * 4 + 3] == 255)
                ++x;
            spans.runs.emplace_back(start, x);
        }
    }
    spans.rowStart.push_back(static_cast<std::uint32_t>(spans.runs.size()));
}

bool SdlAtlas::opaqueOver(const AtlasCell& cell, int left, int top, int right, int bottom) const {
    if (cell.opaque) return true;
    if (cell.spans < 0) return false;
    const OpaqueSpans& spans = spans_[static_cast<std::size_t>(cell.spans)];
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, cell.rect.w);
    bottom = std::min(bottom, cell.rect.h);
    for (int y = top; y < bottom; ++y) {
        const auto first = spans.runs.begin() + spans.rowStart[static_cast<std::size_t>(y)];
        const auto last = spans.runs.begin() + spans.rowStart[static_cast<std::size_t>(y) + 1];
        if (std::none_of(first, last,
                         [&](const auto& run) { return run.first <= left && run.second >= right; }))
            return false;
    }
    return true;
}

void SdlAtlas::upload(const AtlasCell& cell, const std::uint8_t* rgba) {
    const int w = cell.rect.w + 2 * kRing, h = cell.rect.h + 2 * kRing;
    // Bleeding runs after padding so that clear ring pixels are coloured too.
    padPicture(rgba, cell.rect.w, cell.rect.h, scratch_);
    bleedIntoClear(scratch_, w, h);
    const SDL_Rect dst{cell.rect.x - kRing, cell.rect.y - kRing, w, h};
    SDL_UpdateTexture(pages_[cell.page].texture, &dst, scratch_.data(), w * 4);
}

void SdlAtlas::setNearest(int page, bool nearest) {
    Page& p = pages_[static_cast<std::size_t>(page)];
    if (p.nearest == nearest) return;
    SDL_RenderFlush(renderer_);
    SDL_SetTextureScaleMode(p.texture, nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    p.nearest = nearest;
}

bool SdlAtlas::whiteTexel(int page, float& u, float& v) const {
    if (page < 0 || page >= pageCount() || !pages_[page].shared) return false;
    // The white block is the page's first picture, at the ring's inner corner.
    u = static_cast<float>(kRing + kWhiteSize * 0.5) / static_cast<float>(pages_[page].width);
    v = static_cast<float>(kRing + kWhiteSize * 0.5) / static_cast<float>(pages_[page].height);
    return true;
}

}  // namespace eng
