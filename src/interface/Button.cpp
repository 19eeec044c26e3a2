/*
 * Turns pointer input into button presses and draws the buttons, both in the same menu units.
 * Window positions are divided by the menu scale on the way in and MenuPen multiplies by it on the
 * way out, so a press lands where the picture is drawn. In its step a visible button asks
 * ButtonOnTop whether a press is its own, then press() answers with a shake, the action and a
 * sound. The end step advances the animation values that the overlay drawing reads.
 */
#include "interface/Button.hpp"

#include <algorithm>
#include <vector>

#include "core/DrawHelpers.hpp"
#include "core/Misc.hpp"
#include "core/Named.hpp"
#include "core/Singletons.hpp"
#include "engine/Runtime.hpp"
#include "fighters/ChatBubble.hpp"
#include "interface/ButtonActivated.hpp"

namespace {

const NamedSprite kSpriteButtonSelect{"sprite_button_select"};
const NamedSprite kSpriteButtonBg{"sprite_button_bg"};
const NamedSprite kSpriteButtonLock{"sprite_button_lock"};
const NamedSprite kSpriteButtonBubble{"sprite_button_bubble"};

const NamedSound kSoundClick{"snd_click"};
const NamedSound kSoundRefuse{"snd_refuse"};

constexpr double kGrowStep = 0.1;
constexpr double kHalfPicture = 64;  // half the background picture, the part a press lands on
constexpr double kCaptionDrop = 74;
constexpr double kLockRise = 6;
constexpr double kBadgeOffset = 48;
constexpr int kLockedChatFrames = 60;
constexpr int kPressShake = 10;
const eng::Color kCaptionColour = eng::kWhite;

// The pointers with an edge this frame, in menu units: the touch points (the left mouse button is touch 0 on
// a desktop) and the mouse itself where it is not a touch.
std::vector<eng::Vec2> pointerEdges(bool pressed) {
    const eng::Input& in = eng::Runtime::current().input();
    std::vector<eng::Vec2> out;
    for (int n = 0; n < eng::kTouchPoints; ++n) {
        if (pressed ? in.touchPressed(n) : in.touchReleased(n))
            out.push_back(MenuPointFromWindow(in.touchX(n), in.touchY(n)));
    }
    const bool mouse =
        pressed ? in.mousePressed(eng::MouseButton::Left) : in.mouseReleased(eng::MouseButton::Left);
    // A desktop's left click already arrives as touch 0, so the mouse is read only when no touch
    // had an edge; otherwise one click would be listed twice.
    if (out.empty() && mouse) out.push_back(MenuPointFromWindow(in.mouseX(), in.mouseY()));
    return out;
}

}  // namespace

// ---------------------------------------------------------------- stored references

ScriptRef ScriptOf(void (*script)()) {
    // A null pointer gives the empty reference, which ScriptRun skips and which tests false where
    // a button is asked for its callback.
    if (!script) return {};
    return [script](const Value&) { script(); };
}

ScriptRef ScriptOf(void (*script)(std::string_view)) {
    if (!script) return {};
    return [script](const Value& argument) { script(argument.text()); };
}

void ScriptRun(const ScriptRef& script, const Value& argument) {
    if (script) script(argument);
}

std::vector<eng::Vec2> MenuPointerPresses() {
    return pointerEdges(true);
}

std::vector<eng::Vec2> MenuPointerReleases() {
    return pointerEdges(false);
}

eng::View MenuView() {
    eng::Runtime& rt = eng::Runtime::current();
    return eng::View{0, 0, rt.view().w, rt.view().h};
}

eng::Vec2 MenuPointFromWindow(double wx, double wy) {
    const eng::Vec2 overlay = eng::Runtime::current().windowToOverlay(wx, wy);
    const double k = MenuScale();
    return {overlay.x / k, overlay.y / k};
}

std::vector<MenuPointer> MenuPointersDown() {
    const eng::Input& in = eng::Runtime::current().input();
    std::vector<MenuPointer> out;
    for (int n = 0; n < eng::kTouchPoints; ++n) {
        if (!in.touchHeld(n) && !in.touchPressed(n)) continue;
        const eng::Vec2 p = MenuPointFromWindow(in.touchX(n), in.touchY(n));
        out.push_back({p.x, p.y, in.touchPressed(n)});
    }
    const bool mouseDown = in.mouseHeld(eng::MouseButton::Left) || in.mousePressed(eng::MouseButton::Left);
    if (out.empty() && mouseDown) {
        const eng::Vec2 p = MenuPointFromWindow(in.mouseX(), in.mouseY());
        out.push_back({p.x, p.y, in.mousePressed(eng::MouseButton::Left)});
    }
    return out;
}

void ButtonsSetOn(std::string_view buttonId, bool on) {
    eng::Runtime::current().with<Button>([&](Button& button) {
        if (button.ID == buttonId) button.on = on ? 1 : 0;
    });
}

// ---------------------------------------------------------------- MenuPen

MenuPen::MenuPen() : draw_(eng::Runtime::current().draw()), k_(MenuScale()) {}

// The factor k_ is read once, when the pen is made, so a pen kept across a change of MenuScale
// would go on drawing at the old size. Angle and alpha do not depend on it and pass through
// unchanged.
void MenuPen::sprite(eng::SpriteId sprite, double frame, double x, double y, double scale, double angle,
                     eng::Color blend, double alpha) {
    draw_.sprite(sprite, frame, x * k_, y * k_, scale * k_, scale * k_, angle, blend, alpha);
}

void MenuPen::spriteScaled(eng::SpriteId sprite, double frame, double x, double y, double xscale,
                           double yscale) {
    draw_.sprite(sprite, frame, x * k_, y * k_, xscale * k_, yscale * k_);
}

void MenuPen::text(double x, double y, std::string_view s, double scale) {
    draw_.text(x * k_, y * k_, s, scale * k_, scale * k_);
}

void MenuPen::stroked(double x, double y, std::string_view s, double scale) {
    draw_stroked_transformed(x * k_, y * k_, s, scale * k_);
}

void MenuPen::rect(double x1, double y1, double x2, double y2) {
    draw_.rect(x1 * k_, y1 * k_, x2 * k_, y2 * k_);
}

void MenuPen::stretched(eng::SpriteId sprite, double frame, double x, double y, double w, double h) {
    const eng::SpriteInfo& info = eng::Runtime::current().sprites().info(sprite);
    if (info.width <= 0 || info.height <= 0) return;
    const double sx = w / info.width, sy = h / info.height;
    // The sprite is placed by its origin, so the origin's scaled offset is added to bring the top
    // left corner to (x, y): a picture 64 wide with origin 32, stretched to 128, has sx 2 and is
    // drawn at x + 64.
    draw_.sprite(sprite, frame, (x + info.xorigin * sx) * k_, (y + info.yorigin * sy) * k_, sx * k_, sy * k_);
}

double MenuPen::textWidth(std::string_view s, double scale) const {
    return draw_.textWidth(s) * scale;
}

double MenuPen::textHeight(std::string_view s, double scale) const {
    return draw_.textHeight(s) * scale;
}

// ---------------------------------------------------------------- Button

void Button::onCreate() {
    depth = kButtonDepth;
    visible = false;
    iconSet = SpriteNamed("sprite_button_icons");
    const eng::View view = MenuView();
    left = x - view.x;
    top = y - view.y;
}

void Button::onStep() {
    // The first step only makes the button visible and takes no press, so a press of that frame
    // passes it by. shown_ stays set, so a button hidden later is not shown again here.
    if (!shown_) {
        shown_ = true;
        visible = true;
        return;
    }
    if (visible) takePointerPresses();
}

// Where buttons overlap (the pause menu over the main menu) a press is the top one's only: one click fires
// one button.
void Button::takePointerPresses() {
    bool hit = false;
    for (const eng::Vec2& p : MenuPointerPresses())
        hit = hit || ButtonOnTop(p.x, p.y) == this;
    if (hit) press();
}

void Button::press() {
    // The message comes before the active test, so a locked button explains itself even while
    // inactive.
    if (locked && !lockedMsg.empty()) Chat(*this, lockedMsg, kLockedChatFrames);
    if (!active) return;
    // Set before the locked test, so a refused press shakes the button as well.
    shake = kPressShake;
    if (locked) {
        PlaySoundAtGain(kSoundRefuse, 0.5);
        return;
    }
    ButtonActivated(*this);
    PlaySound(kSoundClick);
}

double Button::drawnScale() const {
    return scale + (selected ? 0.1 : 0) + (bounce ? 0.05 * MiscSin01() : 0);
}

bool Button::contains(double ox, double oy) const {
    // The tested square follows the drawn size but not the jitter: at a drawn scale of 0.9 it
    // reaches 57.6 units each way from the centre, edges included.
    const double half = kHalfPicture * drawnScale();
    return ox >= x - half && ox <= x + half && oy >= y - half && oy <= y + half;
}

void Button::animate() {
    // While its menu exists, the button's position is not touched here. Without one, a hooked
    // button is put back each frame at left and top, which onCreate took from its starting place.
    if (menu == eng::kNoone || !rt().exists(menu)) {
        if (hookedPos) {
            const eng::View view = MenuView();
            x = view.x + left;
            y = view.y + top;
        }
    }
    if (scale < scaleBase) scale += kGrowStep;
    jitterX_ = jitterY_ = 0;
    if (shake > 0) {
        jitterX_ = rt().random().range(0, shake);
        jitterY_ = rt().random().range(0, shake);
        --shake;
    }
    if (iconRotate > 0) {
        // Both values fall together: a turn of 360 at 20 a frame takes 18 frames, and the frame
        // after that sets the angle back to 0.
        iconRotate -= iconAngleSpd;
        iconAngle -= iconAngleSpd;
    } else {
        iconRotate = 0;
        iconAngle = 0;
    }
    // Uses the shake already counted down above, so the first frame after a press, with 10 reduced
    // to 9, tilts within 18 either way.
    lockTilt_ = locked ? static_cast<double>(rt().random().range(-shake * 2, shake * 2)) : 0;
}

// A shown button grows, shakes and turns its icon before it is drawn; a hidden one stands still.
void Button::onEndStep() {
    if (visible) animate();
}

void Button::onDrawOverlay() {
    const double opacity = !active ? 0.7 : (on ? 1.0 : 0.4);
    drawLayers(x + jitterX_, y + jitterY_, drawnScale(), opacity);
}

// The layers go from back to front, so their order decides what covers what: the padlock lies over
// the icon and the badge over both. A bg or icon of -1 leaves that layer out. Opacity dims the
// background, icon and caption only.
void Button::drawLayers(double cx, double cy, double s, double opacity) {
    MenuPen pen;
    if (selected) pen.sprite(kSpriteButtonSelect.id(), 0, cx, cy, s);
    if (bg != -1) pen.sprite(kSpriteButtonBg.id(), bg, cx, cy, s, 0, eng::kWhite, opacity);
    if (icon != -1) pen.sprite(iconSet, icon, cx, cy, 0.9 * s, iconAngle, iconBlend, opacity);
    if (!text.empty()) drawCaption(opacity);
    if (locked) pen.sprite(kSpriteButtonLock.id(), 0, cx, cy - kLockRise, s, lockTilt_);
    if (!bubble.empty()) drawBadge(cx, cy, s);
}

// The caption is placed from x and y rather than the jittered centre, so it stays still while the
// picture shakes, and its size ignores the growth of the button.
void Button::drawCaption(double opacity) {
    MenuPen pen;
    eng::Draw& draw = pen.state();
    draw.setFont(0);
    draw.setAlpha(opacity);
    draw.setColor(kCaptionColour);
    draw.setHalign(eng::HAlign::Center);
    draw.setValign(eng::VAlign::Top);
    pen.stroked(x, y + kCaptionDrop, text, selected ? 0.8 : 0.7);
    draw.setHalign(eng::HAlign::Left);
    draw.setAlpha(1);
}

void Button::drawBadge(double cx, double cy, double s) {
    MenuPen pen;
    eng::Draw& draw = pen.state();
    // The badge sits up and left of the centre and grows with the button: at s 0.9 it is 43.2 away
    // on both axes, with the bubble at 0.7 and its text at 0.6.
    const double bx = cx - kBadgeOffset * s;
    const double by = cy - kBadgeOffset * s;
    pen.sprite(kSpriteButtonBubble.id(), 0, bx, by, s - 0.2);
    draw.setFont(0);
    draw.setColor(eng::kWhite);
    draw.setHalign(eng::HAlign::Center);
    draw.setValign(eng::VAlign::Middle);
    pen.text(bx, by, bubble, s - 0.3);
    draw.setHalign(eng::HAlign::Left);
    draw.setValign(eng::VAlign::Top);
}
