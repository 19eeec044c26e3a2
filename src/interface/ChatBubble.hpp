#pragma once

#include <string>

#include "engine/Instance.hpp"

// A speech bubble over the instance that speaks. For now it follows a button of the screen overlay; the
// bubbles of bodies in the world come with the speech bubbles of the fighters.
class ChatBubble : public eng::Object<ChatBubble> {
  public:
    std::string text;
    eng::InstanceId owner = eng::kNoone;
    int time = 60;

    void onCreate() override;
    void onStep() override;
    void onDrawOverlay() override;
};

// Opens a bubble with the text over the speaker for the frames given ("#" breaks lines); the speaker's
// earlier bubble closes.
ChatBubble* Chat(const eng::Instance& speaker, const std::string& text, int frames = 60);
