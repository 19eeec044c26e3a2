/*
 * Completes each drawing call with the shared colour, alpha, font and alignment and passes it to
 * the renderer. The renderer is reached through a reference to the owner's pointer, so when the
 * owner points it elsewhere the next call follows, and it must not be null when something is drawn
 * or measured.
 */
#include "engine/Draw.hpp"

namespace eng {

void Draw::text(double x, double y, std::string_view s, double xscale, double yscale, double angle) {
    textExt(x, y, s, -1, -1, xscale, yscale, angle);
}

void Draw::textExt(double x, double y, std::string_view s, double lineSep, double wrap, double xscale,
                   double yscale, double angle) {
    renderer_->drawText(font_, x, y, s,
                        TextStyle{.halign = halign_,
                                  .valign = valign_,
                                  .xscale = xscale,
                                  .yscale = yscale,
                                  .angle = angle,
                                  .color = color_,
                                  .alpha = alpha_,
                                  .lineSep = lineSep,
                                  .wrap = wrap});
}

double Draw::textWidth(std::string_view s) const {
    // Only the font and the string are measured: text drawn with xscale 2 or a wrap width will not
    // match this result.
    return measureText(renderer_->metrics(), font_, s).width;
}

double Draw::textHeight(std::string_view s) const {
    return measureTextHeight(renderer_->metrics(), font_, s);
}

void Draw::rect(double x1, double y1, double x2, double y2, bool outline) {
    renderer_->drawRect(x1, y1, x2, y2, color_, alpha_, outline);
}

void Draw::circle(double x, double y, double r, bool outline) {
    renderer_->drawCircle(x, y, r, color_, alpha_, outline);
}

void Draw::line(double x1, double y1, double x2, double y2, double width) {
    renderer_->drawLine(x1, y1, x2, y2, width, color_, alpha_);
}

void Draw::sprite(SpriteId s, double frame, double x, double y, double xscale, double yscale, double angle,
                  Color blend, double alpha) {
    // The shared colour and alpha are not applied here: after setAlpha(0.5) a sprite is still
    // drawn with alpha 1 unless the caller passes another.
    renderer_->drawSprite(s, frame, x, y, xscale, yscale, angle, blend, alpha);
}

}  // namespace eng
