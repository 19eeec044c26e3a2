#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Render.hpp"

namespace eng {

class Runtime;
struct SdlDisplay;

// Draws through SDL's renderer. Every call becomes triangles on a shared atlas, gathered into one batch per
// texture switch, with positions transformed here (view, overlay or surface pixels).
class SdlRenderer : public Renderer {
  public:
    SdlRenderer(std::shared_ptr<SdlDisplay> display, Runtime& rt);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void beginFrame(int windowWidth, int windowHeight) override;
    void beginWorld(const View& view) override;
    void beginOverlay(double width, double height) override;
    void endFrame() override;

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
    void setFrameTarget(SurfaceId surface) override;

    const TextMetrics& metrics() const override;

    bool wantsPixels() const override { return true; }
    void setSpritePixels(SpriteId sprite, std::vector<Image> frames) override;

    // Reads a rectangle of a surface (kScreen: the window) back as RGBA; false when it is not there.
    bool readPixels(SurfaceId surface, int x, int y, int w, int h, Image& out);
    bool readPixels(SurfaceId surface, Image& out);
    // Sends the gathered triangles to SDL.
    void flush();
    // The name of SDL's render driver ("opengl", "software", ...).
    std::string driverName() const;
    // What has been sent to SDL since the renderer opened, for benchmarks: calls, and calls whose blending
    // differs from the call before them in their frame.
    struct DrawCounts {
        std::int64_t calls = 0, blendSwitches = 0;
    };
    DrawCounts drawCounts() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// A renderer on a hidden window of the video driver SDL is set to use (tests, benchmarks); null with a
// message when SDL video does not start.
std::unique_ptr<SdlRenderer> createOffscreenRenderer(Runtime& rt, int width, int height, std::string& error);

}  // namespace eng
