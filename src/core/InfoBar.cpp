/*
 * Shows one-line message strips and runs their slide, countdown and fade. A show call first sends
 * the other bars away through InfoBarHideAll and creates a new bar only if no matching one was
 * found. Each bar then moves itself in the end step and draws at the resulting offset, both from
 * the same measured height, until it has slid out and destroys itself.
 */
#include "core/InfoBar.hpp"

#include "engine/Runtime.hpp"

namespace {

constexpr double kShowEase = 0.1;
constexpr double kHideEase = 0.05;
constexpr double kFade = 0.02;
constexpr double kStripFade = 0.3;
constexpr double kIconGap = 64;
constexpr eng::FontId kFont = 0;

eng::InstanceId idOf(const eng::Instance* caller) {
    return caller ? caller->id : eng::kNoone;
}

InfoBar* createBar(const std::string& text, int frames, const eng::Instance* caller) {
    InfoBar* bar = eng::Runtime::current().create<InfoBar>(0, 0);
    bar->text = text;
    bar->time = frames;
    bar->caller = idOf(caller);
    return bar;
}

}  // namespace

// The strip's height comes from its text in the game's font: the font the last drawing left set is no
// business of the bar's.
double InfoBar::stripHeight() const {
    return eng::measureTextHeight(rt().renderer().metrics(), kFont, text) + 2 * padd;
}

void InfoBar::onEndStep() {
    if (visible) move(stripHeight());
}

void InfoBar::onDrawEnd() {
    drawStrip(stripHeight());
}

void InfoBar::move(double hh) {
    if (!hide) {
        // A time of 0 fails the first test and is never counted down, so such a bar stays. A time
        // of 1 drops to 0 and starts hiding in the same step.
        if (time > 0 && --time == 0) hide = 1;
        offset += (0 - offset) * kShowEase;
    }
    if (hide) {
        alpha -= kFade;
        // The target lies beyond the point of removal because easing only creeps up on its target.
        // With hh 60 the offset heads for 120 and the bar goes once past 90, about 28 steps after
        // starting from 0.
        offset += (2 * hh - offset) * kHideEase;
        if (offset > 1.5 * hh) destroy();
    }
}

void InfoBar::drawStrip(double hh) const {
    eng::Renderer& out = rt().renderer();
    const eng::View& view = rt().view();
    const double bottom = view.y + view.h + offset;
    out.drawRect(view.x, bottom - hh, view.x + view.w, bottom, bgColor, alpha - kStripFade, false);
    // Left edge of the centred column: a view 1360 wide with width 0.5 starts it 340 from the
    // view's left side.
    double column = view.x + (view.w - view.w * width) / 2;
    const double middle = bottom - hh / 2;
    if (icon != eng::kNoSprite) {
        out.drawSprite(icon, 0, column, middle, iconScale, iconScale, angle, eng::kWhite, alpha);
        column += kIconGap;
    }
    out.drawText(kFont, column, middle, text,
                 {.halign = eng::HAlign::Left,
                  .valign = eng::VAlign::Middle,
                  .xscale = textScale,
                  .yscale = textScale,
                  .color = txtColor,
                  .alpha = alpha});
}

InfoBar* InfoBarHideAll(const std::string& text, const eng::Instance* caller) {
    const eng::InstanceId callerId = idOf(caller);
    for (InfoBar& bar : eng::Runtime::current().each<InfoBar>()) {
        // A bar already hiding does not count as a match, so repeating its text brings up a new
        // one. Calls without a caller share kNoone and match each other's bars.
        if (bar.caller == callerId && !bar.hide && bar.text == text) return &bar;
        ++bar.depth;
        bar.hide = 1;
    }
    return nullptr;
}

void InfoBarShow(const std::string& text, int frames, const eng::Instance* caller) {
    if (!InfoBarHideAll(text, caller)) createBar(text, frames, caller);
}

void InfoBarShowWithIcon(const std::string& text, eng::SpriteId icon, double angle, int frames,
                         const eng::Instance* caller) {
    if (InfoBar* kept = InfoBarHideAll(text, caller)) {
        // Only the countdown is renewed; the kept bar goes on with its earlier icon and angle.
        kept->time = frames;
        return;
    }
    InfoBar* bar = createBar(text, frames, caller);
    bar->icon = icon;
    bar->angle = angle;
}
