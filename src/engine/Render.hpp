#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Color.hpp"
#include "engine/Image.hpp"
#include "engine/Sprites.hpp"

namespace eng {

using FontId = int;
using SurfaceId = int;
inline constexpr SurfaceId kScreen = -1;

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct FontInfo {
    std::string name;
    double size = 16;  // pixel height of the em box
    bool bold = false;
};

// Measures text. The headless back end and the window share one implementation so layouts match.
class TextMetrics {
  public:
    virtual ~TextMetrics() = default;
    virtual double advance(FontId font, char32_t ch) const = 0;
    virtual double lineHeight(FontId font) const = 0;
};

// Decodes the UTF-8 sequence at i and moves i past it; a malformed byte decodes as U+FFFD on its own.
char32_t decodeUtf8(std::string_view s, std::size_t& i);

// Text split into lines at "#" (and "\n"), wrapped at word boundaries when wrap > 0. A backslash before
// a "#" makes it a "#" drawn as itself.
struct TextLayout {
    std::vector<std::string> lines;
    std::vector<double> widths;
    double lineHeight = 0;
    double width() const;
    double height() const { return lineHeight * static_cast<double>(lines.size()); }
};
// lineSep < 0 means the font's own line height.
TextLayout layoutText(const TextMetrics& metrics, FontId font, std::string_view text, double lineSep = -1,
                      double wrap = -1);

// The width and height layoutText gives without wrapping, found without building the lines: measuring is
// done every frame by panels that fit their labels.
struct TextExtent {
    double width = 0;
    double height = 0;
};
TextExtent measureText(const TextMetrics& metrics, FontId font, std::string_view text, double lineSep = -1);
// The height alone, from the line breaks: strips sized to their text every frame need no glyph widths.
double measureTextHeight(const TextMetrics& metrics, FontId font, std::string_view text, double lineSep = -1);

struct TextStyle {
    HAlign halign = HAlign::Left;
    VAlign valign = VAlign::Top;
    double xscale = 1, yscale = 1, angle = 0;
    Color color = kWhite;
    double alpha = 1;
    double lineSep = -1;
    double wrap = -1;
};

struct Vertex {
    double x = 0, y = 0;  // position
    double u = 0, v = 0;  // texture coordinates in [0, 1] of the sprite frame
    Color color = kWhite;
    double alpha = 1;
};

// A rectangle of the world shown in the window. The port is the whole window.
struct View {
    double x = 0, y = 0, w = 1280, h = 720;
    double angle = 0;
};

// The drawing interface. Coordinates are world coordinates while the world layer draws and overlay
// coordinates while the screen overlay draws; the runtime sets the layer.
class Renderer {
  public:
    virtual ~Renderer() = default;

    virtual void beginFrame(int windowWidth, int windowHeight) = 0;
    virtual void beginWorld(const View& view) = 0;
    virtual void beginOverlay(double width, double height) = 0;
    virtual void endFrame() = 0;

    virtual void drawSprite(SpriteId sprite, double frame, double x, double y, double xscale, double yscale,
                            double angle, Color blend, double alpha) = 0;
    // A part of a frame: source rectangle in the sprite's pixels, drawn with its top-left at (x, y).
    virtual void drawSpritePart(SpriteId sprite, double frame, const Rect& source, double x, double y,
                                double xscale, double yscale, Color blend, double alpha) = 0;
    virtual void drawSpriteStretched(SpriteId sprite, double frame, double x, double y, double w, double h,
                                     Color blend, double alpha) = 0;
    virtual void drawRect(double x1, double y1, double x2, double y2, Color color, double alpha,
                          bool outline) = 0;
    virtual void drawCircle(double x, double y, double r, Color color, double alpha, bool outline) = 0;
    virtual void drawLine(double x1, double y1, double x2, double y2, double width, Color color,
                          double alpha) = 0;
    // Consecutive triples of the strip form triangles; texture from a sprite frame, or flat when kNoSprite.
    virtual void drawTriangleStrip(SpriteId texture, double frame, std::span<const Vertex> strip) = 0;
    virtual void drawText(FontId font, double x, double y, std::string_view text, const TextStyle& style) = 0;

    // Off-screen pictures.
    virtual SurfaceId createSurface(int width, int height) = 0;
    virtual void freeSurface(SurfaceId surface) = 0;
    virtual bool surfaceExists(SurfaceId surface) const = 0;
    virtual void setTarget(SurfaceId surface) = 0;  // kScreen returns to the window
    // The picture as the bytes of a PNG file, for the game's file writer to put on disk.
    virtual bool encodeSurfacePng(SurfaceId surface, std::string& png) = 0;
    // Draws the whole of the following frames (world and overlay, with the window's transforms) into the
    // surface instead of the window, which then shows that picture; kScreen returns to the window.
    virtual void setFrameTarget(SurfaceId surface) = 0;

    virtual const TextMetrics& metrics() const = 0;

    // Whether this back end shows pixels; the art library draws none for one that does not.
    virtual bool wantsPixels() const { return false; }
    // Whether what is drawn goes anywhere (shown, or kept for a test to read). Drawing that only works out
    // geometry for the back end may stop short when it does not; game state changed while drawing must
    // change all the same.
    virtual bool drawsAnything() const { return true; }
    // Gives a sprite its pictures, one per frame, each of the sprite's size.
    virtual void setSpritePixels(SpriteId /*sprite*/, std::vector<Image> /*frames*/) {}
};

}  // namespace eng
