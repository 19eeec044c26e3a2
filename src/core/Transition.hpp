#pragma once

#include "engine/Instance.hpp"
#include "engine/Runtime.hpp"

// The curtain every room change after start-up goes through: two rows of swords close from the top and the
// bottom, the room changes behind them, they shake and withdraw. It outlives the room it changes and is
// drawn over everything else on the screen overlay.
class RoomTransition : public eng::Object<RoomTransition> {
  public:
    eng::RoomId nextRoom = eng::kNoRoom;
    int showAd = 0;
    int active = 0;
    double transition = -0.5;
    int tranDir = 0;
    double tranSpd = 0;
    int shake = 0;
    int wait = 0;
    int step = 0;
    int delay = 0;
    eng::SpriteId sprite = eng::kNoSprite;
    double spritea = 0;
    int shakeShift = 0;  // how far this frame's rows are shifted right by the shake

    void onCreate() override;
    void onAlarm(int n) override;
    void onEndStep() override;
    void onDrawOverlay() override;

  private:
    void advance();
    void close();
    void open();
    void waitOnPicture();
    int shakeOffset();
    void drawSwords(double shift);
    void drawPicture();
};

// Changes the room behind the curtain; false (and nothing changes but the particles) while a curtain runs.
bool TransitionToRoom(eng::RoomId room, int ad = 0);
// A curtain is up: a room change asked for now would be refused.
bool TransitionRunning();
// The start-up curtain: already closed, bearing the splash picture, it opens onto the room.
void TransitionSplash(eng::RoomId room);

// What a curtain does to the screen: the menus slide away as it starts, and a closed curtain may show an
// advertisement (true when one shows; the curtain then holds). The interface's are registered at boot.
struct CurtainHooks {
    void (*hideMenus)(eng::Runtime& rt) = nullptr;
    bool (*showAd)() = nullptr;
};
void TransitionRegister(eng::Runtime& rt, const CurtainHooks& hooks);
