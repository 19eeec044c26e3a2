#pragma once

#include <string>

#include "engine/Instance.hpp"

// The bar of short messages at the top of the screen.
class InfoBar : public eng::Object<InfoBar> {
  public:
    std::string text;
    int time = 0;  // frames left; 0 stays until another bar is shown
    eng::InstanceId caller = eng::kNoone;

    void onStep() override;
};

// Shows the text for the given frames; the caller's own bar with the same text keeps its countdown.
void InfoBarShow(const std::string& text, int frames, const eng::Instance* caller = nullptr);
