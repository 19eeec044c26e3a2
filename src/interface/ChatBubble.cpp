/*
 * Shows a timed speech bubble above a button, follows that button every step and removes itself
 * when the time runs out or the button is gone. Chat replaces the speaker's earlier bubble and
 * sets the new one's text, owner and time.
 */
#include "interface/ChatBubble.hpp"

#include "engine/Runtime.hpp"
#include "interface/Button.hpp"

namespace {

constexpr double kTextScale = 0.5;
constexpr double kPad = 12;
constexpr int kFramesPerLetter = 2;
const eng::Color kPanel = eng::makeColor(244, 238, 215);
const eng::Color kText = eng::makeColor(0, 170, 212);
const eng::Color kRim = eng::makeColor(203, 116, 94);

}  // namespace

void ChatBubble::onCreate() {
    depth = -10000;
}

void ChatBubble::onStep() {
    const Button* speaker = rt().find<Button>(owner);
    if (!speaker || --time <= 0) {
        destroy();
        return;
    }
    x = speaker->x;
    // For a button with scale 0.9, size 1 and distance 44, the panel's bottom edge lies 39.6 +
    // 57.6 = 97.2 above the button's centre.
    y = speaker->y - speaker->chatBubbleDist * speaker->scale * speaker->size - 64 * speaker->scale;
}

void ChatBubble::onDrawOverlay() {
    if (!rt().exists(owner)) return;
    MenuPen pen;
    eng::Draw& draw = pen.state();
    draw.setFont(0);
    const double w = pen.textWidth(text, kTextScale) + 2 * kPad;
    const double h = pen.textHeight(text, kTextScale) + 2 * kPad;
    draw.setAlpha(1);
    draw.setColor(kRim);
    // Drawn first and 3 units larger on each side, so the panel painted over it leaves a rim.
    pen.rect(x - w / 2 - 3, y - h - 3, x + w / 2 + 3, y + 3);
    draw.setColor(kPanel);
    pen.rect(x - w / 2, y - h, x + w / 2, y);
    draw.setColor(kText);
    draw.setHalign(eng::HAlign::Center);
    draw.setValign(eng::VAlign::Middle);
    pen.text(x, y - h / 2, text, kTextScale);
    draw.setHalign(eng::HAlign::Left);
    draw.setValign(eng::VAlign::Top);
    draw.setColor(eng::kWhite);
}

ChatBubble* Chat(const eng::Instance& speaker, const std::string& text, int frames) {
    eng::Runtime& rt = eng::Runtime::current();
    rt.with<ChatBubble>([&](ChatBubble& bubble) {
        if (bubble.owner == speaker.id) bubble.destroy();
    });
    ChatBubble* bubble = rt.create<ChatBubble>(speaker.x, speaker.y);
    bubble->text = text;
    bubble->owner = speaker.id;
    // Longer text stays longer: 60 frames and 10 one-byte characters give 80.
    bubble->time = frames + kFramesPerLetter * static_cast<int>(text.size());
    return bubble;
}
