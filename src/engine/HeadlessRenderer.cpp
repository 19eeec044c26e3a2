/*
 * Keeps drawing state and, when recording is on, a list of draw calls instead of pixels. Each draw
 * method returns at once unless recording is on; otherwise it fills a DrawCall and hands it to
 * record(), which stamps it with the current overlay flag and target. The begin methods and
 * setTarget change that shared state, so a stamp depends on what ran before the call. Surfaces
 * exist only as ids with a width and height. Text measuring is separate and works from font sizes
 * alone.
 */
#include "engine/HeadlessRenderer.hpp"

#include <array>

namespace eng {

double SimpleMetrics::size(FontId font) const {
    // A null list, a negative id or an id past the end falls through to 16.
    if (fonts_ && font >= 0 && font < static_cast<FontId>(fonts_->size())) return (*fonts_)[font].size;
    return 16.0;
}

double SimpleMetrics::advance(FontId font, char32_t ch) const {
    const double s = size(font);
    if (ch == U' ') return s * 0.32;
    if (ch == U'i' || ch == U'l' || ch == U'.' || ch == U',' || ch == U'!' || ch == U'\'') return s * 0.3;
    if (ch == U'm' || ch == U'w' || ch == U'M' || ch == U'W') return s * 0.86;
    return s * 0.6;
}

double SimpleMetrics::lineHeight(FontId font) const {
    return size(font) * 1.17;
}

HeadlessRenderer::HeadlessRenderer(std::shared_ptr<const TextMetrics> metrics)
    : metrics_(std::move(metrics)) {}

// Overwrites whatever overlay and target the caller set, so draw methods leave both out.
void HeadlessRenderer::record(DrawCall call) {
    call.overlay = overlay_;
    call.target = target_;
    calls_.push_back(std::move(call));
}

void HeadlessRenderer::beginFrame(int, int) {
    overlay_ = false;
    // Drops a target left set by the previous frame; without this its calls would be stamped with
    // the old surface.
    target_ = frameTarget_;
}
void HeadlessRenderer::beginWorld(const View&) {
    overlay_ = false;
}
void HeadlessRenderer::beginOverlay(double, double) {
    overlay_ = true;
}

void HeadlessRenderer::drawSprite(SpriteId sprite, double frame, double x, double y, double xscale,
                                  double yscale, double angle, Color blend, double alpha) {
    if (!recording_) return;  // building the record costs more than the rest of a headless frame
    record({.kind = DrawCall::Kind::Sprite,
            .sprite = sprite,
            .frame = frame,
            .x = x,
            .y = y,
            .xscale = xscale,
            .yscale = yscale,
            .angle = angle,
            .color = blend,
            .alpha = alpha});
}

void HeadlessRenderer::drawSpritePart(SpriteId sprite, double frame, const Rect& source, double x, double y,
                                      double xscale, double yscale, Color blend, double alpha) {
    if (!recording_) return;
    // Only the source's size is kept, so equally large parts cut from different places record
    // alike.
    record({.kind = DrawCall::Kind::SpritePart,
            .sprite = sprite,
            .frame = frame,
            .x = x,
            .y = y,
            .x2 = source.width(),
            .y2 = source.height(),
            .xscale = xscale,
            .yscale = yscale,
            .color = blend,
            .alpha = alpha});
}

void HeadlessRenderer::drawSpriteStretched(SpriteId sprite, double frame, double x, double y, double w,
                                           double h, Color blend, double alpha) {
    if (!recording_) return;
    // Here x2 and y2 are the far corner, not a size: x 10 with w 30 gives x2 40.
    record({.kind = DrawCall::Kind::SpriteStretched,
            .sprite = sprite,
            .frame = frame,
            .x = x,
            .y = y,
            .x2 = x + w,
            .y2 = y + h,
            .color = blend,
            .alpha = alpha});
}

void HeadlessRenderer::drawRect(double x1, double y1, double x2, double y2, Color color, double alpha, bool) {
    if (!recording_) return;
    record(
        {.kind = DrawCall::Kind::Rect, .x = x1, .y = y1, .x2 = x2, .y2 = y2, .color = color, .alpha = alpha});
}

void HeadlessRenderer::drawCircle(double x, double y, double r, Color color, double alpha, bool) {
    if (!recording_) return;
    // The radius travels in x2, and y2 stays 0.
    record({.kind = DrawCall::Kind::Circle, .x = x, .y = y, .x2 = r, .color = color, .alpha = alpha});
}

void HeadlessRenderer::drawLine(double x1, double y1, double x2, double y2, double, Color color,
                                double alpha) {
    if (!recording_) return;
    record(
        {.kind = DrawCall::Kind::Line, .x = x1, .y = y1, .x2 = x2, .y2 = y2, .color = color, .alpha = alpha});
}

void HeadlessRenderer::drawTriangleStrip(SpriteId texture, double frame, std::span<const Vertex> strip) {
    if (!recording_) return;
    // Just the vertex count is stored, so the strip need not outlive the call.
    record({.kind = DrawCall::Kind::Strip, .sprite = texture, .frame = frame, .vertices = strip.size()});
}

void HeadlessRenderer::drawText(FontId font, double x, double y, std::string_view text,
                                const TextStyle& style) {
    if (!recording_) return;
    // The font id sits in the sprite field, so check kind before reading it. The text is copied
    // because the view may not outlive the call.
    record({.kind = DrawCall::Kind::Text,
            .sprite = font,
            .x = x,
            .y = y,
            .xscale = style.xscale,
            .yscale = style.yscale,
            .angle = style.angle,
            .color = style.color,
            .alpha = style.alpha,
            .text = std::string(text)});
}

SurfaceId HeadlessRenderer::createSurface(int width, int height) {
    // Ids count up and are not reused, so a freed id cannot come to mean a newer surface.
    const SurfaceId id = nextSurface_++;
    surfaces_[id] = {width, height};
    return id;
}

void HeadlessRenderer::freeSurface(SurfaceId surface) {
    surfaces_.erase(surface);
    // Both targets must let go of a freed surface, or later calls would be stamped with an id that
    // no longer exists.
    if (target_ == surface) target_ = kScreen;
    if (frameTarget_ == surface) frameTarget_ = kScreen;
}

bool HeadlessRenderer::surfaceExists(SurfaceId surface) const {
    return surfaces_.count(surface) != 0;
}

void HeadlessRenderer::setTarget(SurfaceId surface) {
    // An unknown or freed id selects the screen instead of failing.
    target_ = surfaceExists(surface) ? surface : kScreen;
}

bool HeadlessRenderer::encodeSurfacePng(SurfaceId surface, std::string& png) {
    if (!surfaceExists(surface)) return false;
    // A valid 1x1 transparent PNG: headless pictures have no pixels, but the file is real.
    static constexpr std::array<unsigned char, 67> kPng = {
        0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00,
        0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1F, 0x15, 0xC4, 0x89, 0x00,
        0x00, 0x00, 0x0A, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0x00, 0x01, 0x00, 0x00, 0x05, 0x00, 0x01,
        0x0D, 0x0A, 0x2D, 0xB4, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
    // Copied by range because the bytes contain zeros, which would end a C string early.
    png.assign(kPng.begin(), kPng.end());
    return true;
}

}  // namespace eng
