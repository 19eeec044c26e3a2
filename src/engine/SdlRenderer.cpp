#include "engine/SdlRenderer.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <span>
#include <unordered_map>

#include "engine/Runtime.hpp"
#include "engine/SdlAtlas.hpp"
#include "engine/SdlDisplay.hpp"
#include "engine/SdlGlyphs.hpp"
#include "engine/TtfMetrics.hpp"

namespace eng {
namespace {

// An SDL stream that appends what is written to a string: the picture is encoded in memory and reaches the
// disk through the game's own file writer (exclusive temporary, renamed into place, never through a link).
SDL_RWops* stringWriter(std::string& out) {
    SDL_RWops* stream = SDL_AllocRW();
    if (stream == nullptr) return nullptr;
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->hidden.unknown.data1 = &out;
    stream->size = [](SDL_RWops* self) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size());
    };
    stream->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
        const auto end = static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size());
        return offset == 0 && whence != RW_SEEK_SET ? end : -1;
    };
    stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    stream->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(self->hidden.unknown.data1)
            ->append(static_cast<const char*>(data), size * count);
        return count;
    };
    stream->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return stream;
}

// Upper bound for a page side; pageSize lowers it to what the renderer supports.
constexpr int kPageSize = 2048;

// X = a x + b y + tx, Y = c x + d y + ty.
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    SDL_FPoint apply(double x, double y) const {
        return {static_cast<float>(a * x + b * y + tx), static_cast<float>(c * x + d * y + ty)};
    }
    // The result applies inner first and this one second: translate(10, 0).then(scale(2, 2)) takes
    // x = 3 to 16. Chains therefore read from right to left.
    Affine then(const Affine& inner) const {
        return {a * inner.a + b * inner.c,        a * inner.b + b * inner.d,
                c * inner.a + d * inner.c,        c * inner.b + d * inner.d,
                a * inner.tx + b * inner.ty + tx, c * inner.tx + d * inner.ty + ty};
    }
    // Square root of the area factor, so turning and mirroring do not matter; a scale of 2 by 8
    // counts as 4.
    double pixelsPerUnit() const { return std::sqrt(std::abs(a * d - b * c)); }
    bool isTranslation() const {
        // Products of sines, cosines and scales carry rounding errors, so an exact comparison
        // would miss transforms that only move.
        return std::abs(a - 1) < 1e-9 && std::abs(d - 1) < 1e-9 && std::abs(b) < 1e-9 && std::abs(c) < 1e-9;
    }
    static Affine translate(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static Affine scale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Counter-clockwise as seen on a y-down screen.
    static Affine rotate(double degrees) {
        const double r = degrees * std::numbers::pi / 180.0;
        const double cs = std::cos(r), sn = std::sin(r);
        // With y pointing down, 90 degrees takes (1, 0) to (0, -1), which is up on the screen.
        return {cs, sn, -sn, cs, 0, 0};
    }
};

// Page fractions of the top-left and bottom-right corners. For flat shapes both are the same white
// point.
struct UvRect {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

SDL_Color toSdl(Color color, double alpha) {
    // An alpha that is not finite draws as fully clear; 0.5 rounds to 128.
    const double a = std::clamp(std::isfinite(alpha) ? alpha : 0.0, 0.0, 1.0);
    return SDL_Color{static_cast<Uint8>(colorRed(color)), static_cast<Uint8>(colorGreen(color)),
                     static_cast<Uint8>(colorBlue(color)), static_cast<Uint8>(std::lround(a * 255))};
}

// Wraps an animation position into 0..count-1, in both directions: with 4 frames, 5.7 gives 1 and
// -0.5 gives 3. count must not be 0, which cellOf makes sure of.
int frameIndex(double frame, int count) {
    const double f = std::isfinite(frame) ? std::floor(frame) : 0.0;
    const auto i = static_cast<long long>(std::fmod(f, static_cast<double>(count)));
    return static_cast<int>(i < 0 ? i + count : i);
}

double alignOffset(HAlign align, double width) {
    // Centring rounds to a whole unit, so a width of 25 shifts by -13 and glyphs stay on the pixel
    // grid.
    return align == HAlign::Left ? 0.0 : align == HAlign::Center ? -std::round(width / 2) : -width;
}

double alignOffset(VAlign align, double height) {
    return align == VAlign::Top ? 0.0 : align == VAlign::Middle ? -std::round(height / 2) : -height;
}

}  // namespace

struct SdlRenderer::Impl {
    struct Surface {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };
    enum class Layer { World, Overlay };

    // The initialisers depend on the order of the fields: the atlas needs the renderer and its
    // page limit, and metrics needs ttf to be settled. Without a font, text can still be measured
    // by the fallback metrics, but glyphs stays empty and drawText does nothing.
    Impl(std::shared_ptr<SdlDisplay> d, Runtime& runtime)
        : display(std::move(d)),
          renderer(display->renderer),
          rt(runtime),
          ttf(openMetrics()),
          metrics(ttf ? std::shared_ptr<const TextMetrics>(ttf) : makeTextMetrics(&rt.fonts(), &rt.debug())),
          atlas(renderer, pageSize()) {
        if (ttf) glyphs.emplace(atlas, *ttf);
        SDL_GetRendererOutputSize(renderer, &outW, &outH);
        updateTransform();
    }
    ~Impl() {
        // Runs before the fields are destroyed, so the display still keeps the renderer of these
        // textures alive.
        for (auto& entry : surfaces)
            SDL_DestroyTexture(entry.second.texture);
    }

    std::shared_ptr<TtfMetrics> openMetrics() {
        std::string error;
        auto opened = TtfMetrics::open(&rt.fonts(), error);
        if (!opened) rt.debug().write("Fonts: " + error + "; text is not drawn");
        return opened;
    }
    int pageSize() const {
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer, &info);
        // A reported limit of 0 means none is known and counts as kPageSize; a limit of 1024 gives
        // pages of 1024.
        const int limit = std::min(info.max_texture_width > 0 ? info.max_texture_width : kPageSize,
                                   info.max_texture_height > 0 ? info.max_texture_height : kPageSize);
        return std::min(kPageSize, limit);
    }

    // ---- the frame's drawing list ----
    // What is drawn is kept, in order, until the frame ends or the target changes, and is sent then. By
    // then it is known which rows of a large upright picture later opaque pictures hide: the picture is
    // sent clipped to the rows left. And the clear is not sent when the frame starts with an opaque
    // picture over the whole target (a backdrop).
    // How a draw samples its page. A picture that lands one texel on one pixel reads the same texel either
    // way, and nearest sampling costs a software rasteriser about half as much; flat shapes read only
    // white and take whatever the batch they join uses.
    enum class Filter { Any, Nearest, Linear };
    struct Draw {
        int page;
        bool opaque;
        int firstVertex, firstIndex;
        // Its entry in `larges`, for a large upright picture: sent on its own, clipped, when later pictures
        // hide some of its rows.
        int large = -1;
        Filter filter = Filter::Any;
    };
    // The pixel columns [left, right) and rows [top, bottom) a large upright picture may light; for each of
    // its rows, hiddenTo[first + row - top] is how far from its left later opaque pictures cover it without
    // a gap, as an edge in the target's coordinates.
    struct Large {
        int left, top, right, bottom;
        std::size_t first;
    };
    static bool filtersMatch(Filter a, Filter b) { return a == Filter::Any || b == Filter::Any || a == b; }
    void use(int page, bool opaque, Filter filter) {
        batchPage = page;
        if (!draws.empty() && draws.back().large < 0 && draws.back().page == page &&
            draws.back().opaque == opaque && filtersMatch(draws.back().filter, filter)) {
            if (filter != Filter::Any) draws.back().filter = filter;
            return;
        }
        draws.push_back(Draw{page, opaque, static_cast<int>(vertices.size()),
                             static_cast<int>(indices.size()), -1, filter});
    }
    void geometry(const Draw& d, const SDL_Vertex* v, int count, const int* index, int indexCount) {
        SDL_Texture* texture = atlas.texture(d.page);
        if (d.filter != Filter::Any) atlas.setNearest(d.page, d.filter == Filter::Nearest);
        SDL_SetTextureBlendMode(texture, d.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(renderer, texture, v, count, index, indexCount);
        ++counts.calls;
        if (lastOpaque && *lastOpaque != d.opaque) ++counts.blendSwitches;
        lastOpaque = d.opaque;
    }
    // The rows a large picture is clipped to, none when every row of it still shows.
    std::optional<SDL_Rect> clipOf(const Draw& d) const {
        if (d.large < 0) return std::nullopt;
        const Large& large = larges[d.large];
        const SDL_Rect shown = shownRows(large);
        if (shown.y == large.top && shown.h == large.bottom - large.top) return std::nullopt;
        return shown;
    }
    int vertexEnd(std::size_t i) const {
        return i + 1 == draws.size() ? static_cast<int>(vertices.size()) : draws[i + 1].firstVertex;
    }
    int indexEnd(std::size_t i) const {
        return i + 1 == draws.size() ? static_cast<int>(indices.size()) : draws[i + 1].firstIndex;
    }
    // The draws from an unclipped `first` on that go out in one call with it: the ones after it of its page,
    // blending and filter, none clipped. A large picture that nothing hides joins its neighbours that way.
    // Their indices are made to count from the first draw's vertices.
    std::size_t joinFrom(std::size_t first, Filter& filter) {
        const Draw& d = draws[first];
        std::size_t end = first + 1;
        for (; end < draws.size(); ++end) {
            const Draw& next = draws[end];
            if (next.page != d.page || next.opaque != d.opaque || !filtersMatch(filter, next.filter) ||
                clipOf(next))
                break;
            if (next.filter != Filter::Any) filter = next.filter;
            for (int k = next.firstIndex; k < indexEnd(end); ++k)
                indices[static_cast<std::size_t>(k)] += next.firstVertex - d.firstVertex;
        }
        return end;
    }
    void flush() {
        if (clearPending && !startsWithBackdrop()) {
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderClear(renderer);
        }
        clearPending = false;
        for (std::size_t i = 0; i < draws.size();) {
            Draw d = draws[i];
            const auto clip = clipOf(d);
            const std::size_t end = clip ? i + 1 : joinFrom(i, d.filter);
            const int firstIndex = d.firstIndex, lastIndex = indexEnd(end - 1);
            i = end;
            if (lastIndex == firstIndex || (clip && clip->h <= 0)) continue;
            if (clip) SDL_RenderSetClipRect(renderer, &*clip);
            geometry(d, vertices.data() + d.firstVertex, vertexEnd(end - 1) - d.firstVertex,
                     indices.data() + firstIndex, lastIndex - firstIndex);
            if (clip) SDL_RenderSetClipRect(renderer, nullptr);
        }
        vertices.clear();
        indices.clear();
        draws.clear();
        larges.clear();
        hiddenTo.clear();
    }
    int base() const { return static_cast<int>(vertices.size()) - draws.back().firstVertex; }
    void push(SDL_FPoint p, SDL_Color c, float u, float v) { vertices.push_back(SDL_Vertex{p, c, {u, v}}); }
    void triangle(int b, int i, int j, int k) {
        indices.push_back(b + i);
        indices.push_back(b + j);
        indices.push_back(b + k);
    }
    // Corners in order top-left, top-right, bottom-right, bottom-left of the picture.
    void quad(int page, bool opaqueTexels, const Affine& m, const double (&pts)[4][2], const UvRect& uv,
              SDL_Color color) {
        const SDL_Vertex corners[4] = {{m.apply(pts[0][0], pts[0][1]), color, {uv.u0, uv.v0}},
                                       {m.apply(pts[1][0], pts[1][1]), color, {uv.u1, uv.v0}},
                                       {m.apply(pts[2][0], pts[2][1]), color, {uv.u1, uv.v1}},
                                       {m.apply(pts[3][0], pts[3][1]), color, {uv.u0, uv.v1}}};
        const SDL_FRect bounds = boundsOf(corners);
        if (outsideTarget(bounds)) return;
        const bool opaque = opaqueTexels && color.a == 255;
        const bool upright = isUpright(corners);
        const Filter filter = filterFor(page, corners, upright);
        if (upright && opaque) hide(bounds);
        if (upright && isLarge(bounds)) {
            draws.push_back(Draw{page, opaque, static_cast<int>(vertices.size()),
                                 static_cast<int>(indices.size()), static_cast<int>(larges.size()), filter});
            larges.push_back(largeAt(bounds));
            batchPage = page;
        } else {
            use(page, opaque, filter);
        }
        const int b = base();
        vertices.insert(vertices.end(), std::begin(corners), std::end(corners));
        triangle(b, 0, 1, 2);
        triangle(b, 0, 2, 3);
    }
    void box(int page, bool opaqueTexels, const Affine& m, double x1, double y1, double x2, double y2,
             const UvRect& uv, SDL_Color color) {
        const double pts[4][2] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
        quad(page, opaqueTexels, m, pts, uv, color);
    }

    // Flat shapes draw with the white block of the page in use, so they need no texture switch.
    struct Flat {
        int page;
        UvRect uv;
    };
    std::optional<Flat> flatUv() const {
        float u = 0, v = 0;
        if (atlas.whiteTexel(batchPage, u, v)) return Flat{batchPage, {u, v, u, v}};
        if (atlas.whiteTexel(0, u, v)) return Flat{0, {u, v, u, v}};
        return std::nullopt;
    }
    void flatBox(double x1, double y1, double x2, double y2, SDL_Color color) {
        if (const auto flat = flatUv()) box(flat->page, true, transform, x1, y1, x2, y2, flat->uv, color);
    }

    // A quad reading one texel (a flat shape) may sample either way; one that is not turned and lands
    // within half a pixel of one texel per pixel across its whole width and height samples the nearest.
    Filter filterFor(int page, const SDL_Vertex (&corners)[4], bool upright) const {
        const float u =
            (corners[1].tex_coord.x - corners[0].tex_coord.x) * static_cast<float>(atlas.pageWidth(page));
        const float v =
            (corners[3].tex_coord.y - corners[0].tex_coord.y) * static_cast<float>(atlas.pageHeight(page));
        if (u == 0 && v == 0) return Filter::Any;
        const bool level = corners[0].position.y == corners[1].position.y;
        if (!upright || !level) return Filter::Linear;
        const float w = corners[1].position.x - corners[0].position.x;
        const float h = corners[3].position.y - corners[0].position.y;
        const bool oneToOne =
            std::abs(std::abs(w) - std::abs(u)) < 0.5f && std::abs(std::abs(h) - std::abs(v)) < 0.5f;
        return oneToOne ? Filter::Nearest : Filter::Linear;
    }

    // ---- what is out of sight or hidden ----
    static SDL_FRect boundsOf(std::span<const SDL_Vertex> shape) {
        SDL_FPoint low = shape[0].position, high = shape[0].position;
        for (const SDL_Vertex& v : shape.subspan(1)) {
            low = {std::min(low.x, v.position.x), std::min(low.y, v.position.y)};
            high = {std::max(high.x, v.position.x), std::max(high.y, v.position.y)};
        }
        return {low.x, low.y, high.x - low.x, high.y - low.y};
    }
    // A shape lights the pixels whose centres it holds, so one that ends at the target's edge or beyond
    // lights none.
    bool outsideTarget(const SDL_FRect& r) const {
        return r.x + r.w <= 0 || r.y + r.h <= 0 || r.x >= static_cast<float>(targetW) ||
               r.y >= static_cast<float>(targetH);
    }
    // Drops the vertices pushed since b when their shape lights no pixel of the target.
    bool keepShape(int b) {
        const auto first = static_cast<std::size_t>(draws.back().firstVertex + b);
        if (!outsideTarget(boundsOf(std::span(vertices).subspan(first)))) return true;
        vertices.resize(first);
        return false;
    }
    // Sides along the target's rows and columns, in either turn of a quarter.
    static bool isUpright(const SDL_Vertex (&corners)[4]) {
        const SDL_FPoint p[4] = {corners[0].position, corners[1].position, corners[2].position,
                                 corners[3].position};
        return (p[0].y == p[1].y && p[2].y == p[3].y && p[0].x == p[3].x && p[1].x == p[2].x) ||
               (p[0].x == p[1].x && p[2].x == p[3].x && p[0].y == p[3].y && p[1].y == p[2].y);
    }
    // Worth leaving rows out of: a thirty-second of the target or more.
    bool isLarge(const SDL_FRect& r) const {
        const float w = std::min(r.x + r.w, static_cast<float>(targetW)) - std::max(r.x, 0.0f);
        const float h = std::min(r.y + r.h, static_cast<float>(targetH)) - std::max(r.y, 0.0f);
        return w * h * 32 >= static_cast<float>(targetW) * static_cast<float>(targetH);
    }
    // The pixels [first, last] along one side whose centres lie within [low, high]: with `spare` > 0 the
    // ones surely lit, with `spare` < 0 every one that may be.
    static std::pair<int, int> centresWithin(float low, float high, float spare) {
        return {static_cast<int>(std::ceil(low + spare - 0.5f)),
                static_cast<int>(std::floor(high - spare - 0.5f))};
    }
    static constexpr float kSure = 1.0f / 16, kMaybe = -1.0f;
    Large largeAt(const SDL_FRect& r) {
        const auto [left, right] = centresWithin(r.x, r.x + r.w, kMaybe);
        const auto [top, bottom] = centresWithin(r.y, r.y + r.h, kMaybe);
        const Large large{std::max(left, 0), std::max(top, 0), std::min(right + 1, targetW),
                          std::min(bottom + 1, targetH), hiddenTo.size()};
        // Nothing covers it yet: up to just short of its first pixel's centre, where no pixel of it lies.
        hiddenTo.resize(hiddenTo.size() + static_cast<std::size_t>(std::max(large.bottom - large.top, 0)),
                        static_cast<float>(large.left) + 0.5f - kSure);
        return large;
    }
    // An opaque upright picture hides what was drawn under it: each large picture before it learns which of
    // its rows are now hidden, where pictures laid side by side hide a row from its left edge on. Pieces
    // that meet edge to edge leave no gap between them: the pixel on their common edge belongs to one of
    // the two, so only the outer ends of a row of pieces need the margin of a surely lit pixel.
    void hide(const SDL_FRect& r) {
        const auto [top, bottom] = centresWithin(r.y, r.y + r.h, kSure);
        for (Large& large : larges) {
            for (int y = std::max(top, large.top); y <= std::min(bottom, large.bottom - 1); ++y) {
                float& covered = hiddenTo[large.first + static_cast<std::size_t>(y - large.top)];
                if (r.x <= covered) covered = std::max(covered, r.x + r.w);
            }
        }
    }
    // The band of rows a large picture still shows, as a clip rectangle.
    SDL_Rect shownRows(const Large& large) const {
        const float lastCentre = static_cast<float>(large.right) - 0.5f + kSure;
        int top = large.bottom, bottom = large.top;
        for (int y = large.top; y < large.bottom; ++y) {
            if (hiddenTo[large.first + static_cast<std::size_t>(y - large.top)] >= lastCentre) continue;
            top = std::min(top, y);
            bottom = y + 1;
        }
        return SDL_Rect{large.left, top, large.right - large.left, bottom - top};
    }
    // The frame's first picture is opaque and surely lights every pixel of the target.
    bool startsWithBackdrop() const {
        if (draws.empty() || draws[0].large < 0 || !draws[0].opaque) return false;
        const SDL_Vertex* v = vertices.data() + draws[0].firstVertex;
        const SDL_Vertex corners[4] = {v[0], v[1], v[2], v[3]};
        const SDL_FRect r = boundsOf(corners);
        const auto [left, right] = centresWithin(r.x, r.x + r.w, kSure);
        const auto [top, bottom] = centresWithin(r.y, r.y + r.h, kSure);
        return left <= 0 && top <= 0 && right >= targetW - 1 && bottom >= targetH - 1;
    }

    // ---- sprites ----
    const AtlasCell* cellOf(SpriteId sprite, double frame) const {
        if (sprite < 0 || sprite >= static_cast<SpriteId>(sprites.size()) || sprites[sprite].empty())
            return nullptr;
        const auto& cells = sprites[sprite];
        const AtlasCell& cell = cells[frameIndex(frame, static_cast<int>(cells.size()))];
        return cell.page >= 0 ? &cell : nullptr;
    }
    // Where in the page a rectangle of the picture lies, given in the picture's own pixels (its texels
    // over its scale).
    UvRect uvOf(const AtlasCell& cell, double left, double top, double right, double bottom) const {
        const double pw = atlas.pageWidth(cell.page), ph = atlas.pageHeight(cell.page), k = cell.scale;
        return {static_cast<float>((cell.rect.x + left * k) / pw),
                static_cast<float>((cell.rect.y + top * k) / ph),
                static_cast<float>((cell.rect.x + right * k) / pw),
                static_cast<float>((cell.rect.y + bottom * k) / ph)};
    }
    UvRect uvOf(const AtlasCell& cell) const {
        return uvOf(cell, 0, 0, cell.rect.w / cell.scale, cell.rect.h / cell.scale);
    }
    // The part of the picture that is not clear all over, in its own pixels; drawing only that part leaves
    // the rasteriser no clear margins to blend.
    struct Ink {
        double left, top, right, bottom;
        bool empty() const { return right <= left || bottom <= top; }
    };
    static Ink inkOf(const AtlasCell& cell) {
        const double k = 1 / cell.scale;
        return {cell.ink.x * k, cell.ink.y * k, (cell.ink.x + cell.ink.w) * k, (cell.ink.y + cell.ink.h) * k};
    }
    void storeFrames(SpriteId sprite, const std::vector<Image>& frames);
    bool sameShape(const std::vector<AtlasCell>& cells, const std::vector<Image>& frames) const;

    // ---- text ----
    void drawLine(FontId font, const Affine& m, double x, double y, std::string_view line, SDL_Color color);

    // ---- targets ----
    SDL_Texture* textureOf(SurfaceId surface) const {
        auto found = surfaces.find(surface);
        return found == surfaces.end() ? nullptr : found->second.texture;
    }
    void bindTarget(SurfaceId surface) {
        const auto found = surfaces.find(surface);
        if (found == surfaces.end()) {
            SDL_SetRenderTarget(renderer, nullptr);
            SDL_GetRendererOutputSize(renderer, &targetW, &targetH);
            return;
        }
        SDL_SetRenderTarget(renderer, found->second.texture);
        targetW = found->second.width;
        targetH = found->second.height;
    }
    void updateTransform() {
        if (target != kScreen && target != frameTarget) {
            transform = Affine{};
        } else if (layer == Layer::Overlay) {
            transform = Affine::scale(outW / overlayW, outH / overlayH);
        } else {
            const double cx = view.x + view.w / 2, cy = view.y + view.h / 2;
            transform = Affine::translate(outW / 2.0, outH / 2.0)
                            .then(Affine::scale(outW / std::max(1e-9, view.w), outH / std::max(1e-9, view.h)))
                            .then(Affine::rotate(-view.angle))
                            .then(Affine::translate(-cx, -cy));
        }
    }
    bool readBack(SurfaceId surface, const SDL_Rect& rect, Image& out);

    // Declared first and so destroyed last: the atlas below frees its textures while the renderer
    // still exists.
    std::shared_ptr<SdlDisplay> display;
    SDL_Renderer* renderer;
    Runtime& rt;
    std::shared_ptr<TtfMetrics> ttf;
    std::shared_ptr<const TextMetrics> metrics;
    SdlAtlas atlas;
    std::optional<SdlGlyphCache> glyphs;
    std::vector<std::vector<AtlasCell>> sprites;

    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    std::vector<Draw> draws;
    std::vector<Large> larges;
    std::vector<float> hiddenTo;
    int batchPage = -1;  // the page drawn with last
    DrawCounts counts;
    std::optional<bool> lastOpaque;  // the blending of the frame's last call sent
    bool clearPending = false;

    std::unordered_map<SurfaceId, Surface> surfaces;
    SurfaceId nextSurface = 1;
    SurfaceId target = kScreen;
    SurfaceId frameTarget = kScreen;  // while set, frames are drawn into it and then shown from it
    Layer layer = Layer::World;
    View view;
    double overlayW = 1280, overlayH = 720;
    int outW = 1280, outH = 720;
    int targetW = 1280, targetH = 720;  // the size of what is drawn into now
    Affine transform;
};

bool SdlRenderer::Impl::sameShape(const std::vector<AtlasCell>& cells,
                                  const std::vector<Image>& frames) const {
    if (cells.size() != frames.size()) return false;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (cells[i].page < 0 || cells[i].rect.w != frames[i].width || cells[i].rect.h != frames[i].height ||
            cells[i].scale != frames[i].scale) {
            return false;
        }
    }
    return true;
}

void SdlRenderer::Impl::storeFrames(SpriteId sprite, const std::vector<Image>& frames) {
    if (sprite >= static_cast<SpriteId>(sprites.size())) sprites.resize(static_cast<std::size_t>(sprite) + 1);
    auto& cells = sprites[sprite];
    if (sameShape(cells, frames)) {
        flush();
        for (std::size_t i = 0; i < frames.size(); ++i)
            atlas.replace(cells[i], frames[i].rgba.data());
        return;
    }
    cells.assign(frames.size(), AtlasCell{});
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const Image& img = frames[i];
        const bool whole = img.width > 0 && img.height > 0 &&
                           img.rgba.size() == static_cast<std::size_t>(img.width) * img.height * 4;
        const double scale = std::isfinite(img.scale) && img.scale > 0 ? img.scale : 1.0;
        const auto cell = whole ? atlas.add(img.rgba.data(), img.width, img.height, scale) : std::nullopt;
        if (cell) {
            cells[i] = *cell;
        } else {
            rt.debug().write("Renderer: frame " + std::to_string(i) + " of sprite \"" +
                             rt.sprites().info(sprite).name + "\" has no usable pixels");
        }
    }
}

void SdlRenderer::Impl::drawLine(FontId font, const Affine& m, double x, double y, std::string_view line,
                                 SDL_Color color) {
    double pen = x;
    for (std::size_t i = 0; i < line.size();) {
        const char32_t ch = decodeUtf8(line, i);
        const Glyph& g = glyphs->glyph(font, ch);
        const Ink ink = inkOf(g.cell);
        if (g.drawn && !ink.empty()) {
            const double left = pen - g.xoff;
            box(g.cell.page, g.cell.opaque, m, left + ink.left, y + ink.top, left + ink.right, y + ink.bottom,
                uvOf(g.cell, ink.left, ink.top, ink.right, ink.bottom), color);
        }
        pen += metrics->advance(font, ch);
    }
}

bool SdlRenderer::Impl::readBack(SurfaceId surface, const SDL_Rect& rect, Image& out) {
    if (surface != kScreen && !textureOf(surface)) return false;
    if (rect.w <= 0 || rect.h <= 0) return false;
    // Queued draws must reach their target before it is read; the current target is bound again
    // afterwards.
    flush();
    bindTarget(surface);
    out = Image(rect.w, rect.h);
    const int status =
        SDL_RenderReadPixels(renderer, &rect, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), rect.w * 4);
    bindTarget(target);
    return status == 0;
}

// ---------------------------------------------------------------- the interface

SdlRenderer::SdlRenderer(std::shared_ptr<SdlDisplay> display, Runtime& rt)
    : impl_(std::make_unique<Impl>(std::move(display), rt)) {}

// Defined here because destroying the pointer needs the complete Impl.
SdlRenderer::~SdlRenderer() = default;

void SdlRenderer::beginFrame(int, int) {
    Impl& s = *impl_;
    s.flush();
    if (!surfaceExists(s.frameTarget)) s.frameTarget = kScreen;
    s.target = s.frameTarget;
    s.bindTarget(s.target);
    if (s.target == kScreen) {
        SDL_GetRendererOutputSize(s.renderer, &s.outW, &s.outH);
    } else {
        const auto& picture = s.surfaces.at(s.target);
        s.outW = picture.width;
        s.outH = picture.height;
    }
    s.clearPending = true;
    s.lastOpaque.reset();
    s.layer = Impl::Layer::World;
    s.updateTransform();
}

void SdlRenderer::beginWorld(const View& view) {
    impl_->layer = Impl::Layer::World;
    // No flush is needed: queued vertices are already in output pixels, so a new view cannot move
    // them.
    impl_->view = view;
    impl_->updateTransform();
}

void SdlRenderer::beginOverlay(double width, double height) {
    impl_->layer = Impl::Layer::Overlay;
    // At least 1, since updateTransform divides by it.
    impl_->overlayW = std::max(1.0, width);
    impl_->overlayH = std::max(1.0, height);
    impl_->updateTransform();
}

void SdlRenderer::endFrame() {
    Impl& s = *impl_;
    s.flush();
    s.target = kScreen;
    s.bindTarget(kScreen);
    if (s.frameTarget != kScreen) {
        // The frame went into the picture: show it in the window too.
        SDL_RenderCopy(s.renderer, s.textureOf(s.frameTarget), nullptr, nullptr);
    }
}

void SdlRenderer::setFrameTarget(SurfaceId surface) {
    // Binds nothing itself; beginFrame picks the picture up.
    impl_->frameTarget = surfaceExists(surface) ? surface : kScreen;
}

// Needed before other code uses the SDL renderer directly, so that the queued triangles come
// first.
void SdlRenderer::flush() {
    impl_->flush();
}

void SdlRenderer::drawSprite(SpriteId sprite, double frame, double x, double y, double xscale, double yscale,
                             double angle, Color blend, double alpha) {
    Impl& s = *impl_;
    const AtlasCell* cell = s.cellOf(sprite, frame);
    if (!cell) return;
    const Impl::Ink ink = Impl::inkOf(*cell);
    if (ink.empty()) return;
    const SpriteInfo& info = s.rt.sprites().info(sprite);
    const Affine m = s.transform.then(Affine::translate(x, y))
                         .then(Affine::rotate(angle))
                         .then(Affine::scale(xscale, yscale))
                         .then(Affine::translate(-info.xorigin, -info.yorigin));
    const double pts[4][2] = {
        {ink.left, ink.top}, {ink.right, ink.top}, {ink.right, ink.bottom}, {ink.left, ink.bottom}};
    s.quad(cell->page, cell->opaque, m, pts, s.uvOf(*cell, ink.left, ink.top, ink.right, ink.bottom),
           toSdl(blend, alpha));
}

void SdlRenderer::drawSpritePart(SpriteId sprite, double frame, const Rect& source, double x, double y,
                                 double xscale, double yscale, Color blend, double alpha) {
    Impl& s = *impl_;
    const AtlasCell* cell = s.cellOf(sprite, frame);
    if (!cell) return;
    const Impl::Ink ink = Impl::inkOf(*cell);
    const double left = std::max(source.left, ink.left), top = std::max(source.top, ink.top);
    const double right = std::min(source.right, ink.right);
    const double bottom = std::min(source.bottom, ink.bottom);
    if (right <= left || bottom <= top) return;
    const double x1 = x + (left - source.left) * xscale, y1 = y + (top - source.top) * yscale;
    const double x2 = x + (right - source.left) * xscale, y2 = y + (bottom - source.top) * yscale;
    // The filter reads a texel past the part's edges.
    const double k = cell->scale;
    const bool opaque = s.atlas.opaqueOver(
        *cell, static_cast<int>(std::floor(left * k)) - 1, static_cast<int>(std::floor(top * k)) - 1,
        static_cast<int>(std::ceil(right * k)) + 1, static_cast<int>(std::ceil(bottom * k)) + 1);
    s.box(cell->page, opaque, s.transform, x1, y1, x2, y2, s.uvOf(*cell, left, top, right, bottom),
          toSdl(blend, alpha));
}

void SdlRenderer::drawSpriteStretched(SpriteId sprite, double frame, double x, double y, double w, double h,
                                      Color blend, double alpha) {
    Impl& s = *impl_;
    const AtlasCell* cell = s.cellOf(sprite, frame);
    if (!cell) return;
    const Impl::Ink ink = Impl::inkOf(*cell);
    if (ink.empty()) return;
    const double sx = w * cell->scale / cell->rect.w, sy = h * cell->scale / cell->rect.h;
    s.box(cell->page, cell->opaque, s.transform, x + ink.left * sx, y + ink.top * sy, x + ink.right * sx,
          y + ink.bottom * sy, s.uvOf(*cell, ink.left, ink.top, ink.right, ink.bottom), toSdl(blend, alpha));
}

void SdlRenderer::drawRect(double x1, double y1, double x2, double y2, Color color, double alpha,
                           bool outline) {
    Impl& s = *impl_;
    const double l = std::min(x1, x2), r = std::max(x1, x2), t = std::min(y1, y2), b = std::max(y1, y2);
    const SDL_Color c = toSdl(color, alpha);
    // At a thickness of 2 or less the edges would cover the whole area, so it is filled instead.
    if (!outline || r - l <= 2 || b - t <= 2) {
        s.flatBox(l, t, r, b, c);
        return;
    }
    // The side strips leave out the top and bottom rows; overlapping corners would come out darker
    // with a partial alpha.
    s.flatBox(l, t, r, t + 1, c);
    s.flatBox(l, b - 1, r, b, c);
    s.flatBox(l, t + 1, l + 1, b - 1, c);
    s.flatBox(r - 1, t + 1, r, b - 1, c);
}

void SdlRenderer::drawCircle(double x, double y, double r, Color color, double alpha, bool outline) {
    Impl& s = *impl_;
    const auto flat = s.flatUv();
    if (!flat || !(r > 0)) return;
    const int n = std::clamp(static_cast<int>(r * s.transform.pixelsPerUnit() * 0.75), 12, 128);
    const SDL_Color c = toSdl(color, alpha);
    const double inner = outline ? std::max(0.0, r - 0.5) : 0.0, outer = outline ? r + 0.5 : r;
    s.use(flat->page, c.a == 255, Impl::Filter::Any);
    const int b = s.base();
    const UvRect& uv = flat->uv;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * std::numbers::pi * i / n;
        const double cs = std::cos(a), sn = std::sin(a);
        s.push(s.transform.apply(x + cs * outer, y + sn * outer), c, uv.u0, uv.v0);
        s.push(s.transform.apply(x + cs * inner, y + sn * inner), c, uv.u0, uv.v0);
    }
    if (!s.keepShape(b)) return;
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        s.triangle(b, 2 * i, 2 * j, 2 * i + 1);
        if (outline) s.triangle(b, 2 * j, 2 * j + 1, 2 * i + 1);
    }
}

void SdlRenderer::drawLine(double x1, double y1, double x2, double y2, double width, Color color,
                           double alpha) {
    Impl& s = *impl_;
    const auto flat = s.flatUv();
    const double len = std::hypot(x2 - x1, y2 - y1);
    if (!flat || !(len > 0)) return;
    const double half = std::max(width, 1.0) / 2;
    const double nx = -(y2 - y1) / len * half, ny = (x2 - x1) / len * half;
    const double pts[4][2] = {{x1 + nx, y1 + ny}, {x2 + nx, y2 + ny}, {x2 - nx, y2 - ny}, {x1 - nx, y1 - ny}};
    s.quad(flat->page, true, s.transform, pts, flat->uv, toSdl(color, alpha));
}

void SdlRenderer::drawTriangleStrip(SpriteId texture, double frame, std::span<const Vertex> strip) {
    Impl& s = *impl_;
    if (strip.size() < 3) return;
    UvRect uv;
    int page = 0;
    bool opaque = true;
    if (texture == kNoSprite) {
        const auto flat = s.flatUv();
        if (!flat) return;
        page = flat->page;
        uv = flat->uv;
    } else {
        const AtlasCell* cell = s.cellOf(texture, frame);
        if (!cell) return;
        page = cell->page;
        opaque = cell->opaque;
        uv = s.uvOf(*cell);
    }
    for (const Vertex& v : strip)
        opaque = opaque && toSdl(v.color, v.alpha).a == 255;
    s.use(page, opaque, texture == kNoSprite ? Impl::Filter::Any : Impl::Filter::Linear);
    const int b = s.base();
    for (const Vertex& v : strip) {
        s.push(s.transform.apply(v.x, v.y), toSdl(v.color, v.alpha),
               uv.u0 + static_cast<float>(std::clamp(v.u, 0.0, 1.0)) * (uv.u1 - uv.u0),
               uv.v0 + static_cast<float>(std::clamp(v.v, 0.0, 1.0)) * (uv.v1 - uv.v0));
    }
    if (!s.keepShape(b)) return;
    for (int i = 0; i + 2 < static_cast<int>(strip.size()); ++i)
        s.triangle(b, i, i + 1, i + 2);
}

void SdlRenderer::drawText(FontId font, double x, double y, std::string_view text, const TextStyle& style) {
    Impl& s = *impl_;
    if (!s.glyphs || text.empty()) return;
    const TextLayout layout = layoutText(*s.metrics, font, text, style.lineSep, style.wrap);
    Affine m = s.transform.then(Affine::translate(x, y))
                   .then(Affine::rotate(style.angle))
                   .then(Affine::scale(style.xscale, style.yscale));
    // Unscaled, unturned text lands on whole pixels so that glyphs stay sharp.
    if (m.isTranslation()) {
        m.tx = std::round(m.tx);
        m.ty = std::round(m.ty);
    }
    // The vertical offset applies to the whole block, while each line is aligned by its own width.
    const double top = alignOffset(style.valign, layout.height());
    const SDL_Color color = toSdl(style.color, style.alpha);
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        const double lineY = top + layout.lineHeight * static_cast<double>(i);
        s.drawLine(font, m, alignOffset(style.halign, layout.widths[i]), lineY, layout.lines[i], color);
    }
}

SurfaceId SdlRenderer::createSurface(int width, int height) {
    Impl& s = *impl_;
    // The id is used up even if the texture fails; surfaceExists is then false for it and drawing
    // to it falls back as for an unknown id.
    const SurfaceId id = s.nextSurface++;
    const int w = std::max(1, width), h = std::max(1, height);
    SDL_Texture* tex =
        SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!tex) {
        s.rt.debug().write("Renderer: cannot create a " + std::to_string(w) + "x" + std::to_string(h) +
                           " surface: " + SDL_GetError());
        return id;
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    // Clearing needs the new texture as target, so draws for the current one go out first.
    s.flush();
    SDL_SetRenderTarget(s.renderer, tex);
    // A new texture's contents are undefined, so it starts fully clear.
    SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 0);
    SDL_RenderClear(s.renderer);
    s.surfaces[id] = Impl::Surface{tex, w, h};
    s.bindTarget(s.target);
    return id;
}

void SdlRenderer::freeSurface(SurfaceId surface) {
    Impl& s = *impl_;
    auto found = s.surfaces.find(surface);
    if (found == s.surfaces.end()) return;
    // Queued draws may be meant for this surface, so they go out while its texture exists.
    s.flush();
    if (s.target == surface) setTarget(kScreen);
    SDL_DestroyTexture(found->second.texture);
    s.surfaces.erase(found);
}

bool SdlRenderer::surfaceExists(SurfaceId surface) const {
    return impl_->surfaces.count(surface) != 0;
}

void SdlRenderer::setTarget(SurfaceId surface) {
    Impl& s = *impl_;
    s.flush();
    // Back to "the screen" while a frame target is set means back to the frame's picture.
    s.target = surfaceExists(surface) ? surface : s.frameTarget;
    s.bindTarget(s.target);
    s.updateTransform();
}

bool SdlRenderer::readPixels(SurfaceId surface, int x, int y, int w, int h, Image& out) {
    return impl_->readBack(surface, SDL_Rect{x, y, w, h}, out);
}

bool SdlRenderer::readPixels(SurfaceId surface, Image& out) {
    const Impl& s = *impl_;
    auto found = s.surfaces.find(surface);
    if (surface == kScreen) return readPixels(surface, 0, 0, s.outW, s.outH, out);
    return found != s.surfaces.end() &&
           readPixels(surface, 0, 0, found->second.width, found->second.height, out);
}

bool SdlRenderer::encodeSurfacePng(SurfaceId surface, std::string& png) {
    Image pixels;
    if (!readPixels(surface, pixels)) return false;
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormatFrom(pixels.rgba.data(), pixels.width, pixels.height,
                                                              32, pixels.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!picture) return false;
    png.clear();
    SDL_RWops* out = stringWriter(png);
    const bool encoded = out != nullptr && IMG_SavePNG_RW(picture, out, 1) == 0;
    SDL_FreeSurface(picture);
    if (!encoded)
        impl_->rt.debug().write(std::string("Renderer: cannot encode the picture: ") + SDL_GetError());
    return encoded;
}

const TextMetrics& SdlRenderer::metrics() const {
    return *impl_->metrics;
}

void SdlRenderer::setSpritePixels(SpriteId sprite, std::vector<Image> frames) {
    // The id becomes an index in storeFrames, which does not check for negative values.
    if (sprite < 0) return;
    impl_->storeFrames(sprite, frames);
}

SdlRenderer::DrawCounts SdlRenderer::drawCounts() const {
    return impl_->counts;
}

std::string SdlRenderer::driverName() const {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(impl_->renderer, &info) == 0 && info.name ? info.name : "";
}

std::unique_ptr<SdlRenderer> createOffscreenRenderer(Runtime& rt, int width, int height, std::string& error) {
    SdlDisplay::Options options;
    options.width = std::max(1, width);
    options.height = std::max(1, height);
    // The window stays hidden and nothing waits for the display; if it cannot open, the result is
    // null and error says why.
    options.hidden = true;
    options.vsync = false;
    auto display = SdlDisplay::open(options, error);
    return display ? std::make_unique<SdlRenderer>(std::move(display), rt) : nullptr;
}

}  // namespace eng
