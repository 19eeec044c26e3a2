#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Render.hpp"

namespace eng {

// Metrics from font sizes alone: what the engine uses until the art library gives real font metrics.
class SimpleMetrics : public TextMetrics {
  public:
    explicit SimpleMetrics(const std::vector<FontInfo>* fonts) : fonts_(fonts) {}
    double advance(FontId font, char32_t ch) const override;
    double lineHeight(FontId font) const override;

  private:
    double size(FontId font) const;
    const std::vector<FontInfo>* fonts_;
};

// One recorded drawing call, for tests that look at what a frame drew.
struct DrawCall {
    enum class Kind { Sprite, SpritePart, SpriteStretched, Rect, Circle, Line, Strip, Text } kind;
    bool overlay = false;
    SurfaceId target = kScreen;
    SpriteId sprite = kNoSprite;
    double frame = 0;
    double x = 0, y = 0, x2 = 0, y2 = 0;  // a sprite part keeps its source's width and height in x2, y2
    double xscale = 1, yscale = 1, angle = 0;
    Color color = kWhite;
    double alpha = 1;
    std::string text;
    std::size_t vertices = 0;
};

// Draws nothing. Keeps surfaces as records (a saved surface writes a tiny valid PNG so that the files the
// game expects exist) and, when asked, records every call.
class HeadlessRenderer : public Renderer {
  public:
    explicit HeadlessRenderer(std::shared_ptr<const TextMetrics> metrics);

    void setRecording(bool on) { recording_ = on; }
    bool drawsAnything() const override { return recording_; }
    const std::vector<DrawCall>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }

    void beginFrame(int windowWidth, int windowHeight) override;
    void beginWorld(const View& view) override;
    void beginOverlay(double width, double height) override;
    void endFrame() override {}

    void drawSprite(SpriteId sprite, double frame, double x, double y, double xscale, double yscale,
                    double angle, Color blend, double alpha) override;
    void drawSpritePart(SpriteId sprite, double frame, const Rect& source, double x, double y, double xscale,
                        double yscale, Color blend, double alpha) override;
    void drawSpriteStretched(SpriteId sprite, double frame, double x, double y, double w, double h,
                             Color blend, double alpha) override;
    void drawRect(double x1, double y1, double x2, double y2, Color color, double alpha,
                  bool outline) override;
    void drawCircle(double x, double y, double r, Color color, double alpha, bool outline) override;
    void drawLine(double x1, double y1, double x2, double y2, double width, Color color,
                  double alpha) override;
    void drawTriangleStrip(SpriteId texture, double frame, std::span<const Vertex> strip) override;
    void drawText(FontId font, double x, double y, std::string_view text, const TextStyle& style) override;

    SurfaceId createSurface(int width, int height) override;
    void freeSurface(SurfaceId surface) override;
    bool surfaceExists(SurfaceId surface) const override;
    void setTarget(SurfaceId surface) override;
    bool encodeSurfacePng(SurfaceId surface, std::string& png) override;
    void setFrameTarget(SurfaceId surface) override {
        frameTarget_ = surfaceExists(surface) ? surface : kScreen;
    }

    const TextMetrics& metrics() const override { return *metrics_; }

  private:
    void record(DrawCall call);

    std::shared_ptr<const TextMetrics> metrics_;
    bool recording_ = false;
    bool overlay_ = false;
    SurfaceId target_ = kScreen;
    SurfaceId frameTarget_ = kScreen;
    SurfaceId nextSurface_ = 1;
    std::unordered_map<SurfaceId, std::pair<int, int>> surfaces_;
    std::vector<DrawCall> calls_;
};

}  // namespace eng
