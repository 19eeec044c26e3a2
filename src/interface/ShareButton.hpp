#pragma once

#include "engine/Instance.hpp"

// The phone's share button of a run's end and of the pause: a plaque that slides in from the left with a
// character holding up a camera, and, on a button that pays, a coin badge. Laid out in menu units at the
// view's bottom-left corner and drawn in the screen overlay.
class ShareButton : public eng::Object<ShareButton> {
  public:
    int reward = 0;
    int rewarded = 0;
    int used = 0;
    int hide = 0;
    double xOff = -400;
    double yOff = 128;
    double bunLen = -128, bunLenMax = 256;
    int bunDelay = 10;
    double camLen = 0, camLenMax = 12;
    double badgeLen = 256, badgeScale = 0;
    int badgeDelay = 25;
    double scaleBounce = 0;
    double top = 0, left = 0, right = 0, bot = 0;

    void onCreate() override;
    void onStep() override;
    void onDrawOverlay() override;

  private:
    void slideIn(double s);
    void popBadge();
    void place(double s);
    void takePress();
    void share();

    double bunX_ = 0, bunY_ = 0, camX_ = 0, camY_ = 0, badgeX_ = 0, badgeY_ = 0;
};

// The small share button of a statistics panel; the panel places it under its last row and destroys it
// with itself. It shares when a pointer is let go over it, and neither counts nor pays.
class ButtonShareStats : public eng::Object<ButtonShareStats, ShareButton> {
  public:
    void onCreate() override;
    void onStep() override;
    void onDrawOverlay() override;
};

// Clears the screen of the banner, the speech bubbles and the info bars, and asks `Config` for the
// two-frame capture that saves "shot.png" and hands it on.
void ShareScreenshot();
