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
