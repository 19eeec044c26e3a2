#pragma once

#include <string>

#include "engine/Instance.hpp"
#include "engine/Runtime.hpp"
#include "fighters/Effects.hpp"

// A speech bubble over its speaker: it pops up, holds for its duration and shrinks away upwards. The
// speaker is a body of the world or a button of the screen; the bubble draws in the speaker's layer.
class ChatBubble : public eng::Object<ChatBubble> {
  public:
    eng::InstanceId owner = eng::kNoone;  // the speaker
    std::string text;
    int duration = 240;
    double scale = 0.1;
    double scaleMax = 0.7;
    int lineCount = 1;
    double yoffset = 0;
    int nextAct = 0;
    int hide = 0;

    void onCreate() override;
    void onAlarm(int n) override;
    void onStep() override;
    void onEndStep() override;
    void onDrawEnd() override;
    void onDrawOverlay() override;

  private:
    // The bubble as this frame draws it: its size, the tail's place and facing, and its text's scale.
    struct Shape {
        double width = 0, height = 0, tailX = 0, tailDir = 1, scale = 0;
    };
    bool onScreen_ = false;  // the speaker is a button of the screen overlay
    bool waiting_ = false;   // shrunk, counting down to the speaker's next action
    bool placed_ = false;    // the speaker is there to be followed this frame
    Shape shape_;

    void place();
    void fade();
    void finish();
    void drawBubble() const;
};

// What a bubble reads of its speaker to stand over it; a button of the screen overlay speaks on the overlay.
struct BubbleSpeaker {
    double chatBubbleDist = 0, scale = 1, size = 1;
    int bdir = 1;
    bool onScreen = false;
};

// The bubble fields of a speaker of type T; false when the speaker is not one.
template <class T>
bool BubbleFieldsOf(const eng::Instance& inst, BubbleSpeaker& out) {
    const T* speaker = inst.rt().as<T>(&inst);
    if (!speaker) return false;
    out.chatBubbleDist = speaker->chatBubbleDist;
    out.scale = speaker->scale;
    out.size = speaker->size;
    out.bdir = speaker->bdir;
    return true;
}

// What a bubble needs of the parts above the fighters, registered at boot: the fields of a speaker that is
// not a body (a button, a shop's item cell; false for any other), and the top of the highest priced button of
// the speaker's open panel (infinity when none is open), which a bubble stays above.
struct ChatBubbleHooks {
    bool (*speakerOf)(const eng::Instance& speaker, BubbleSpeaker& out) = nullptr;
    double (*panelTop)(eng::Runtime& rt, eng::InstanceId speaker) = nullptr;
};
void ChatBubbleRegister(eng::Runtime& rt, const ChatBubbleHooks& hooks);
