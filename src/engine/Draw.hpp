#pragma once

#include <string_view>

#include "engine/Render.hpp"

namespace eng {

// The drawing state scripts share while a frame draws (colour, alpha, font, alignment), and shortcuts that
// draw with it. One per runtime; every draw handler starts with the state the previous one left.
class Draw {
  public:
    explicit Draw(Renderer*& renderer) : renderer_(renderer) {}

    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    double alpha() const { return alpha_; }
    void setAlpha(double a) { alpha_ = a; }
    FontId font() const { return font_; }
    void setFont(FontId f) { font_ = f; }
    HAlign halign() const { return halign_; }
    VAlign valign() const { return valign_; }
    void setHalign(HAlign h) { halign_ = h; }
    void setValign(VAlign v) { valign_ = v; }

    void text(double x, double y, std::string_view s, double xscale = 1, double yscale = 1, double angle = 0);
    void textExt(double x, double y, std::string_view s, double lineSep, double wrap, double xscale = 1,
                 double yscale = 1, double angle = 0);
    double textWidth(std::string_view s) const;
    double textHeight(std::string_view s) const;
    void rect(double x1, double y1, double x2, double y2, bool outline = false);
    void circle(double x, double y, double r, bool outline = false);
    void line(double x1, double y1, double x2, double y2, double width = 1);
    void sprite(SpriteId s, double frame, double x, double y, double xscale = 1, double yscale = 1,
                double angle = 0, Color blend = kWhite, double alpha = 1);

    Renderer& renderer() { return *renderer_; }

  private:
    Renderer*& renderer_;
    Color color_ = kWhite;
    double alpha_ = 1;
    FontId font_ = 0;
    HAlign halign_ = HAlign::Left;
    VAlign valign_ = VAlign::Top;
};

}  // namespace eng
