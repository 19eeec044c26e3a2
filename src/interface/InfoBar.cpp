/*
 * Shows one message at a time: a new text replaces the bar on screen, and each timed bar destroys
 * itself when its frames run out.
 */
#include "interface/InfoBar.hpp"

#include "engine/Runtime.hpp"

void InfoBar::onStep() {
    if (time <= 0) return;
    if (--time == 0) destroy();
}

void InfoBarShow(const std::string& text, int frames, const eng::Instance* caller) {
    eng::Runtime& rt = eng::Runtime::current();
    const eng::InstanceId callerId = caller ? caller->id : eng::kNoone;
    bool kept = false;
    rt.with<InfoBar>([&](InfoBar& bar) {
        if (bar.caller == callerId && bar.text == text)
            kept = true;
        else
            bar.destroy();
    });
    // Returns before time is written, so a caller repeating itself every frame cannot prolong its
    // bar.
    if (kept) return;
    InfoBar* bar = rt.create<InfoBar>(0, 0);
    bar->text = text;
    bar->time = frames;
    bar->caller = callerId;
}
