#include "engine/SdlAtlas.hpp"

#include <algorithm>

namespace eng {
namespace {

constexpr int kRing = 1;
constexpr int kWhiteSize = 2;
constexpr int kClearRows = 64;

// The picture with a ring copied from its edges; fully clear pixels take the colour of their coloured
// neighbours so that filtering at an outline does not darken it.
void padPicture(const std::uint8_t* rgba, int w, int h, std::vector<std::uint8_t>& out) {
    const int pw = w + 2 * kRing, ph = h + 2 * kRing;
    out.resize(static_cast<std::size_t>(pw) * ph * 4);
    for (int y = 0; y < ph; ++y) {
        const int sy = std::clamp(y - kRing, 0, h - 1);
        for (int x = 0; x < pw; ++x) {
            const int sx = std::clamp(x - kRing, 0, w - 1);
            std::copy_n(rgba + (static_cast<std::size_t>(sy) * w + sx) * 4, 4,
                        out.data() + (static_cast<std::size_t>(y) * pw + x) * 4);
        }
    }
}

void bleedIntoClear(std::vector<std::uint8_t>& px, int w, int h) {
    const std::vector<std::uint8_t> src = px;
    const auto at = [&](int x, int y) { return src.data() + (static_cast<std::size_t>(y) * w + x) * 4; };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (at(x, y)[3] != 0) continue;
            int sum[3] = {0, 0, 0}, n = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h || at(nx, ny)[3] == 0) continue;
                    for (int c = 0; c < 3; ++c)
                        sum[c] += at(nx, ny)[c];
                    ++n;
                }
            }
            if (n == 0) continue;
            std::uint8_t* dst = px.data() + (static_cast<std::size_t>(y) * w + x) * 4;
            for (int c = 0; c < 3; ++c)
                dst[c] = static_cast<std::uint8_t>(sum[c] / n);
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
    // Cleared a band of rows at a time from one small buffer of zeros: a whole page of them is megabytes
    // the system hands over page by page, which costs more at start-up than the uploads themselves.
    const int rows = std::min(height, kClearRows);
    const std::vector<std::uint8_t> clear(static_cast<std::size_t>(width) * rows * 4, 0);
    for (int y = 0; y < height; y += rows) {
        const SDL_Rect band{0, y, width, std::min(rows, height - y)};
        SDL_UpdateTexture(tex, &band, clear.data(), width * 4);
    }
    pages_.push_back(Page{.texture = tex, .width = width, .height = height, .shared = shared});
    if (shared) {
        const std::vector<std::uint8_t> white(kWhiteSize * kWhiteSize * 4, 255);
        add(white.data(), kWhiteSize, kWhiteSize);
    }
    return true;
}

bool SdlAtlas::fits(const Page& page, int w, int h) const {
    if (!page.shared) return false;
    if (page.shelfX + w <= page.width && page.shelfY + std::max(page.shelfH, h) <= page.height) return true;
    return page.shelfY + page.shelfH + h <= page.height && w <= page.width;
}

SDL_Point SdlAtlas::place(Page& page, int w, int h) {
    if (page.shelfX + w > page.width) {
        page.shelfY += page.shelfH;
        page.shelfX = 0;
        page.shelfH = 0;
    }
    const SDL_Point at{page.shelfX, page.shelfY};
    page.shelfX += w;
    page.shelfH = std::max(page.shelfH, h);
    return at;
}

std::optional<AtlasCell> SdlAtlas::add(const std::uint8_t* rgba, int width, int height) {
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
    AtlasCell cell{page, SDL_Rect{at.x + kRing, at.y + kRing, width, height}};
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
    padPicture(rgba, cell.rect.w, cell.rect.h, scratch_);
    bleedIntoClear(scratch_, w, h);
    const SDL_Rect dst{cell.rect.x - kRing, cell.rect.y - kRing, w, h};
    SDL_UpdateTexture(pages_[cell.page].texture, &dst, scratch_.data(), w * 4);
}

bool SdlAtlas::whiteTexel(int page, float& u, float& v) const {
    if (page < 0 || page >= pageCount() || !pages_[page].shared) return false;
    // The white block is the page's first picture, at the ring's inner corner.
    u = static_cast<float>(kRing + kWhiteSize * 0.5) / static_cast<float>(pages_[page].width);
    v = static_cast<float>(kRing + kWhiteSize * 0.5) / static_cast<float>(pages_[page].height);
    return true;
}

}  // namespace eng
