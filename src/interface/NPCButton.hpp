#pragma once

#include <string>
#include <vector>

#include "fighters/Triggers.hpp"
#include "interface/ShopItem.hpp"

// The round button of the camp panels and the video cell of the item grid. It grows in, floats beside what
// it hooks to, shows its price and an information bubble, and fires through the button dispatcher: a
// responsive one after being held past `holdMax` frames, any other when released on it.
class NPCButton : public eng::Object<NPCButton, ItemSelectButton> {
  public:
    std::vector<std::string> strings{""};  // lines of the information bubble; "+" and "-" colour a line
    int popup = 0;                         // the button has an information bubble
    int showInfo = 0;                      // the bubble shows even when the button is not selected
    double popupScale = 0;
    int responsive = 1;  // 1: fires by holding; 0: fires when released on it
    int selectable = 0;  // a hold may select it
    TriggerKind trigger = TriggerKind::None;
    // "sprite_npc_button_icons" (17 video, 23 ride, 24 hire, 25 healing, 30 potion); a close button takes
    // the animated "sprite_npc_close_arrow" instead. The button's own picture is `sprite` at frame `bg`.
    eng::SpriteId iconSheet = eng::kNoSprite;
    int animated = 0;     // the icon runs through its frames
    int on = 1;           // drawn at full opacity when on and faded when off, as the menus' buttons are
    int bounce = 0;       // the drawn size pulses with the shared oscillator
    double lockTilt = 0;  // a locked button's padlock rattles with the shake

    void onCreate() override;
    void onAlarm(int n) override;
    void onMouseHeld() override;
    void onMouseReleased() override;
    void onDraw() override;

  private:
    void animate() override;
    double drawnSize() const;
    void drawInfo();
    void drawTitle(double cy);
    void drawButton(double cx, double cy, double f);
};

// Run in a held, selected button: counts the hold and fires past `holdMax`, or buzzes when it may not.
void NPCButtonHold(NPCButton& button);

// The top of the highest priced button of the speaker's open panel; infinity when no panel is open.
double NPCButtonPanelTop(eng::Runtime& rt, eng::InstanceId speaker);
