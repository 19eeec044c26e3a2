#include "fighters/ChatBubble.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/Config.hpp"
#include "core/DrawHelpers.hpp"
#include "core/Named.hpp"
#include "core/Singletons.hpp"
#include "core/Value.hpp"
#include "engine/Runtime.hpp"
#include "fighters/Character.hpp"
#include "fighters/Npc.hpp"

namespace {

const NamedSprite kSpriteChat{"sprite_chat"};
const NamedSprite kSpriteChatTriangle{"sprite_chat_triangle"};

constexpr double kGrowth = 0.05;
constexpr double kShrunk = 0.1;
constexpr double kDrift = 4;
constexpr int kFramesPerLetter = 5;
constexpr double kEdge = 64;
constexpr double kInset = 16;
constexpr double kLineDrop = 20;
// The bubble picture's round corners, in its own pixels.
constexpr double kBubbleCorner = 18;
constexpr double kOverPanel = 8;

// What a bubble reads of its speaker, wherever it lives.
struct Speaker {
    double x = 0, y = 0;
    BubbleSpeaker fields;
};

const ChatBubbleHooks& bubbleHooks(eng::Runtime& rt) {
    return rt.gameData<ChatBubbleHooks>();
}

// A body of the world speaks from its own fields; any other speaker is one the hooks know.
bool fieldsOf(const eng::Instance& inst, BubbleSpeaker& out) {
    if (BubbleFieldsOf<Character>(inst, out)) return true;
    const auto other = bubbleHooks(inst.rt()).speakerOf;
    return other && other(inst, out);
}

bool speakerOf(eng::Runtime& rt, eng::InstanceId id, Speaker& out) {
    eng::Instance* inst = rt.find(id);
    if (!inst) return false;
    out.x = inst->xprevious;
    out.y = inst->yprevious;
    fieldsOf(*inst, out.fields);
    return true;
}

// The strip the bubble must stay in, and the factor from its units to the drawing's.
struct Frame {
    double left = 0, right = 0, k = 1;
};

Frame frameOf(eng::Runtime& rt, bool onScreen) {
    if (onScreen) {
        const double k = MenuScale();
        return {0, rt.overlayWidth() / k, k};
    }
    const eng::View& view = rt.view();
    return {view.x, view.x + view.w, 1};
}

double panelTopOf(eng::Runtime& rt, eng::InstanceId speaker) {
    const auto top = bubbleHooks(rt).panelTop;
    return top ? top(rt, speaker) : std::numeric_limits<double>::infinity();
}

bool onScreenSpeaker(eng::Runtime& rt, eng::InstanceId speaker) {
    const eng::Instance* inst = rt.find(speaker);
    BubbleSpeaker fields;
    return inst && fieldsOf(*inst, fields) && fields.onScreen;
}

eng::Color textColour(eng::Runtime& rt) {
    const Config* config = Singleton<Config>(rt);
    return config && config->colorDarkerPink != 0 ? config->colorDarkerPink : kPaletteDarkerPink;
}

}  // namespace

void ChatBubble::onCreate() {
    visible = false;
    alarm[0] = 1;
}

void ChatBubble::onAlarm(int n) {
    if (n != 0) return;
    lineCount = static_cast<int>(std::count(text.begin(), text.end(), '#')) + 1;
    if (duration != -1) duration += kFramesPerLetter * static_cast<int>(text.size());
    onScreen_ = onScreenSpeaker(rt(), owner);
    visible = true;
}

// Shrunk bubbles are invisible and draw nothing, so their wait is counted here.
void ChatBubble::onStep() {
    if (!waiting_ || --nextAct > 0) return;
    finish();
}

// The bubble follows its speaker, grows and fades before it is drawn, while it shows.
void ChatBubble::onEndStep() {
    if (!visible) return;
    placed_ = rt().exists(owner);
    if (placed_) place();
    fade();
}

void ChatBubble::onDrawEnd() {
    if (!onScreen_) drawBubble();
}

void ChatBubble::onDrawOverlay() {
    if (onScreen_) drawBubble();
}

void ChatBubble::place() {
    Speaker s;
    speakerOf(rt(), owner, s);
    if (!hide && scale <= scaleMax - kGrowth + kEpsilon) scale += kGrowth;
    eng::Draw& draw = rt().draw();
    draw.setFont(0);
    const double w = draw.textWidth(text) * scale + 16;
    const double h = draw.textHeight(text) * scale + 2;
    const Frame f = frameOf(rt(), onScreen_);
    double bx = s.x - 16 * s.fields.bdir + 0.15 * w * s.fields.bdir;
    if (s.x < f.left + kEdge || s.x > f.right - kEdge) hide = 1;
    bx = std::max(f.left + kInset + w / 2, std::min(bx, f.right - kInset - w / 2));
    double rest = std::floor(s.y - h - s.fields.chatBubbleDist * s.fields.scale * s.fields.size) +
                  (lineCount - 1) * kLineDrop;
    // Over a character's own open panel (the medic after its potion) the bubble would sit on the buttons'
    // prices and titles: it stands above the buttons instead.
    rest = std::min(rest, std::floor(panelTopOf(rt(), owner) - h / 2 - kOverPanel));
    x = bx;
    y = rest + yoffset;
    shape_ = {.width = w,
              .height = h,
              .tailX = s.x - 16 * s.fields.bdir,
              .tailDir = static_cast<double>(s.fields.bdir),
              .scale = scale};
}

// Stretched by its middle, so that a long or many-lined text keeps clean round ends around it.
void ChatBubble::drawBubble() const {
    if (!placed_ || shape_.scale <= 0) return;
    const Frame f = frameOf(rt(), onScreen_);
    const double w = shape_.width, h = shape_.height;
    eng::Draw& draw = rt().draw();
    DrawSpriteFramed(kSpriteChat.id(), x * f.k, y * f.k, w * f.k, h * f.k, kBubbleCorner, f.k);
    draw.sprite(kSpriteChatTriangle.id(), 0, shape_.tailX * f.k, (y + h / 2) * f.k, shape_.tailDir * f.k,
                f.k);
    const eng::Color kept = draw.color();
    draw.setFont(0);
    draw.setColor(textColour(rt()));
    draw.setHalign(eng::HAlign::Center);
    draw.setValign(eng::VAlign::Middle);
    draw.text(x * f.k, y * f.k, text, shape_.scale * f.k, shape_.scale * f.k);
    draw.setHalign(eng::HAlign::Left);
    draw.setValign(eng::VAlign::Top);
    draw.setColor(kept);
}

void ChatBubble::fade() {
    if (hide) {
        scale -= kGrowth;
        yoffset -= kDrift;
        ++depth;
        if (scale > kShrunk + kEpsilon) return;
        if (nextAct <= 0) {
            destroy();
            return;
        }
        visible = false;
        waiting_ = true;
        return;
    }
    if (duration > 0 && --duration == 0) hide = 1;
}

void ChatBubble::finish() {
    const eng::InstanceId speaker = owner;
    destroy();
    if (Npc* npc = rt().find<Npc>(speaker); npc && npc->engaged) NpcInteraction(*npc);
}

void ChatBubbleRegister(eng::Runtime& rt, const ChatBubbleHooks& hooks) {
    rt.gameData<ChatBubbleHooks>() = hooks;
}
