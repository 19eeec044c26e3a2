#pragma once

#include "engine/Instance.hpp"

// The phone's share button of a run's end and of the pause.
class ShareButton : public eng::Object<ShareButton> {
  public:
    int reward = 0;
    int rewarded = 0;
    int used = 0;
    int hide = 0;

    void onStep() override {
        if (hide) destroy();
    }
};

// The share button of a statistics panel; the panel places it under its last row and destroys it with
// itself. For now it only stands in its place: the capture and the sheet come with the sharing.
class ButtonShareStats : public eng::Object<ButtonShareStats, ShareButton> {};
