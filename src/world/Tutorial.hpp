#pragma once

#include <array>
#include <vector>

#include "engine/Instance.hpp"
#include "fighters/InputCodes.hpp"

// One step of a pass: the move expected and the screen half its hint is drawn on (-1 left, 1 right).
struct TutorialAction {
    TutorialInputCode act = TutorialInputCode::None;
    int side = 1;
};

// Teaches the controls before the first wave: holds the spawner, shows the move to make at the top of the
// screen and, when the player hesitates or errs, animates a hint of it on its screen half. One pass of 15
// moves, then the waves are released; in the tutorial preset it starts over for as long as the player stays.
class Tutorial : public eng::Object<Tutorial> {
  public:
    static constexpr int kMaxSteps = 15;

    // The pass's steps belong to the tutorial; a new pass frees the old ones.
    std::vector<TutorialAction> sequence;
    int sequenceSize = 0;
    int index = 0;
    int step = 0;
    std::array<double, kMaxSteps> stepScale{};
    std::array<double, kMaxSteps> stepOffset{};
    int timer = 0;
    int fails = 0;
    int hintPause = 0;
    int delay = 0;
    int ignoreNext = 0;
    int newMove = 1;
    int mode = 5;
    double offx = 0, offy = 0, swipeDist = 0;
    double swipeRange = 244, swipeSpd = 6;
    double centerScale = 0, outerScale = 1.1, alpha = 0, outerAngle = 0;
    int shown = 0;      // the pass's delay is over: the lesson shows this frame
    int hintShown = 0;  // the hint of the current step shows this frame

    void onCreate() override;
    void onAlarm(int n) override;
    void onDestroy() override;
    void onEndStep() override;
    void onDraw() override;

  private:
    bool hintDue() const;
    void animateHint();
    void animateHopHint();
    void animateTapHint();
    void animateSwipeHint(TutorialInputCode act);
    void settleStepIcons();
    void restartHint(double scale);
    void drawDivider(double midx, double midy);
    void drawHint(double midx, double midy, double half);
    void drawSwipeHint(double tx, double ty, TutorialInputCode act);
    void drawStepIcons(double midx, double top);
};

// Appends a step to the tutorial's pass.
void TutorialAddAction(Tutorial& tutorial, TutorialInputCode act, int side);
// Ends the pass and builds the next: the first pass, a new one in the tutorial preset, or otherwise the
// waves are released, the attempt counted and the tutorial removed.
void TutorialNextSequence(Tutorial& tutorial);
// Hands a move the hero's controls recognised to every running tutorial.
void TutorialSendInput(eng::Runtime& rt, TutorialInputCode code, MoveSource from = MoveSource::Touch);
