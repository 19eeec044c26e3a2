#pragma once

#include <string>

#include "fighters/InputCodes.hpp"
#include "fighters/Player.hpp"

// The hero. It runs on its own in the direction it faces; the player turns it and fires moves. Its begin
// step holds all of its input: keys and touches become presses, holds and swipes (Controls.cpp), then an
// input code for level objects, the ridden plane and non-player characters, a tutorial code, and the moves,
// each of which commands the weapon. Landing, contact and the combo counter are in HeroLanding.cpp.
class PlayerFighter : public eng::Object<PlayerFighter, Player> {
  public:
    // Touch state: the followed touch point and its history.
    int activeTouch = 0;
    double touch_x = 0, touch_y = 0;  // window position where the followed touch began
    double prevmx = 0, prevmy = 0;
    double mx = 0, my = 0;  // window position this frame
    double rx = 0, ry = 0;  // room position this frame
    int swipeSense = 0;     // swipe threshold in window pixels
    int swipeFired = 0;
    int touchTime = 0;
    int lastTouchTime = 0;
    int longTouchUsed = 0;
    int keyToCheck = -1;

    // This frame's presses, holds and touch flags.
    int leftPress = 0, rightPress = 0, upPress = 0, downPress = 0;
    int leftCheck = 0, rightCheck = 0, upCheck = 0;
    int mPress = 0, mCheck = 0, mRelease = 0;
    int leftSwipe = 0, rightSwipe = 0;
    int backAndBack = 0;  // a swipe toward the middle of the window
    int dirFlip = 0;      // a swipe turned the hero (two-hero split)
    int upAndBack = 0;    // up held while pressing the direction behind the hero
    int canChangeDir = 1;
    int keyPress = 0;  // one of the scheme's keys went down this frame
    // This frame's input code is `input`; the tutorial code is `inputAct`.
    TutorialInputCode inputAct = TutorialInputCode::None;
    MoveSource inputActFrom = MoveSource::Touch;
    int somePress = 0;
    int someSwipe = 0;

    double lastDashTime = 0;  // the frame clock's step at the last dash

    // The combo counter and the HUD's display of it.
    int combo = 0;
    int comboTimer = 0;
    int comboSpan = 130;
    std::string comboStr = "0";
    double comboPos = 0, comboLabelPos = 0, comboScale = 0.7, comboScaleBump = 0, comboShake = 0;

    void onCreate() override;
    void onAlarm(int n) override;
    void onBeginStep() override;
    void onEndStep() override;
    void onDraw() override;
    void onCollision(eng::Instance& other) override;

  private:
    bool readInput();
    void readCodes();
    void keyLessonCode();
    void talkToNpcs();
    void performMoves();
    void countHold();
    void holdSlowMotion();
    bool rangedBurst();
    void backflipUppercut();
    bool horizontalMove(bool turned);
    bool dash();
    void upMove();
    void downMove();
    void waitForNpc();
    void slamLanding();
    void runningDust();
    void flightTrail();
    void countCombo();
    void easeHalo();
    void drawHalo() const;
};
