/*
 * Puts up unlock announcements that live by their own countdowns. The creating functions only
 * place the instances and fill in their fields. From then on each instance's onStep counts down
 * and destroys it, so the caller has nothing to clean up.
 */
#include "interface/Popups.hpp"

#include "engine/Runtime.hpp"
#include "items/Items.hpp"
#include "shell/Misc.hpp"

namespace {

constexpr int kUnlockTextFrames = 300;
constexpr int kPlateInterval = 90;
constexpr int kUnlockTextDepth = -999;

}  // namespace

void PopDmgText::onStep() {
    if (--delay <= 0) destroy();
}

void PopupUnlock::onStep() {
    if (delay > 0) {
        // The hold starts only when the delay is used up: the third plate waits 180 steps and goes
        // on the 70th after them.
        --delay;
    } else if (--hold <= 0) {
        destroy();
    }
}

PopDmgText* PopUnlock(const std::string& text) {
    eng::Runtime& rt = eng::Runtime::current();
    const eng::View& view = rt.view();
    PopDmgText* pop = rt.create<PopDmgText>(view.x + view.w / 2, view.y + view.h - 256);
    pop->txt = text;
    pop->stroked = 1;
    pop->center = 1;
    pop->delay = kUnlockTextFrames;
    pop->depth = kUnlockTextDepth;
    return pop;
}

void PopUnlocks(const std::vector<const Item*>& list) {
    if (list.empty()) return;
    PlaySound("snd_unlock", 0.7);
    eng::Runtime& rt = eng::Runtime::current();
    const eng::View& view = rt.view();
    const eng::SpriteId icons = rt.sprites().find(kItemIconSprite);
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
        PopupUnlock* plate = rt.create<PopupUnlock>(view.x + view.w / 2, view.y - 128);
        // The plate keeps this pointer, so the item record must outlive it.
        plate->data = list[i];
        plate->title = list[i]->itemTitle;
        plate->icon = list[i]->itemIcon;
        plate->iconSet = icons;
        plate->delay = i * kPlateInterval;
        plate->depth = -i;
    }
}
