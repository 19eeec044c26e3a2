#include "world/Tutorial.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "core/InfoBar.hpp"
#include "core/MathHelpers.hpp"
#include "core/Misc.hpp"
#include "core/Mods.hpp"
#include "core/Named.hpp"
#include "core/Singletons.hpp"
#include "core/Stats.hpp"
#include "engine/Runtime.hpp"
#include "fighters/ChatBubble.hpp"
#include "fighters/Effects.hpp"
#include "fighters/Player.hpp"
#include "items/Unlocks.hpp"
#include "world/LevelControl.hpp"

namespace {

const NamedSound kSoundError{"snd_error"};
const NamedSound kSoundHit{"snd_hit"};
const NamedSound kSoundUnlock{"snd_unlock"};

using Code = TutorialInputCode;

constexpr int kDepth = -100;
constexpr int kPassDelay = 30;
constexpr int kHintAfterFrames = 180;
constexpr int kHintAfterFails = 5;
constexpr int kPassFails = 15;
constexpr int kCorrectPause = 60;
constexpr int kHintRepeatPause = 10;
constexpr int kDividerPieces = 8;
constexpr double kIconTop = 92;
constexpr double kIconFlyTo = -128;
constexpr double kHintSideShare = 0.7;
constexpr double kSwipeBack = 122;
constexpr double kRingLag = 16;
constexpr double kFirstScale = 0.1;
// The rings of the hints: where they start, and where a tap's ring ends and a swipe's is pressed down.
constexpr double kHopStart = 1.7;
constexpr double kTapStart = 0.5;
constexpr double kTapEnd = 1.7;
constexpr double kSwipeStart = 1.3;
constexpr double kSwipePressed = 0.9;

// The pass, in order: the move and the screen half of its hint.
constexpr TutorialAction kPass[Tutorial::kMaxSteps] = {
    {Code::TapRight, 1},   {Code::TapRight, 1}, {Code::TapLeft, -1},   {Code::TapLeft, -1},
    {Code::TapLeft, -1},   {Code::Up, 1},       {Code::SwipeLeft, -1}, {Code::Down, -1},
    {Code::SwipeRight, 1}, {Code::HopLeft, -1}, {Code::HopRight, 1},   {Code::TapRight, 1},
    {Code::TapRight, 1},   {Code::Up, 1},       {Code::Up, 1},
};

// The hints draw every frame.
const NamedSprite kMidLine{"sprite_tut_mid_line"};
const NamedSprite kCircle{"sprite_tut_circle"};
const NamedSprite kInner{"sprite_tut_inner"};
const NamedSprite kOuter{"sprite_tut_outer"};
const NamedSprite kIconBackground{"sprite_action_icon_bg"};
const NamedSprite kIcons{"sprite_action_icons"};

bool isHop(Code act) {
    return act == Code::HopLeft || act == Code::HopRight;
}

bool isTap(Code act) {
    return act == Code::TapLeft || act == Code::TapRight;
}

struct Direction {
    double dx = 0, dy = 0;
};

// Up, down, left and right, as swipes of the hint.
Direction directionOf(Code act) {
    // Hops and taps are sorted out before this is called, so the default stands for the swipe to
    // the right.
    switch (act) {
        case Code::Up:
            return {0, -1};
        case Code::Down:
            return {0, 1};
        case Code::SwipeLeft:
            return {-1, 0};
        default:
            return {1, 0};
    }
}

// Degrees count counterclockwise from an arrow pointing right. Left taps and hops get 0 here
// because `drawStepIcons` mirrors them instead.
double arrowAngle(Code act) {
    switch (act) {
        case Code::SwipeLeft:
            return 180;
        case Code::Up:
            return 90;
        case Code::Down:
            return 270;
        default:
            return 0;
    }
}

// A newcomer's quick moves bring line after line. The hero's earlier line goes at once instead of shrinking
// away above the new one: one line, one bubble.
void everyHeroSays(eng::Runtime& rt, std::initializer_list<const char*> lines) {
    for (Player& hero : rt.each<Player>()) {
        rt.with<ChatBubble>([&](ChatBubble& bubble) {
            if (bubble.owner == hero.id) bubble.destroy();
        });
        Chat(hero, rt.random().choose(lines));
    }
}

bool screenHeld(const eng::Input& input) {
    for (int n = 0; n < eng::kTouchPoints; ++n)
        if (input.touchHeld(n)) return true;
    return false;
}

// The current step's icon pops in from small, or settles back after the pop of a correct move.
double settleToOne(double scale) {
    constexpr double kRate = 0.05;
    // The clamps keep it from stepping past 1; from the first scale of 0.1 the way takes about 18
    // frames.
    return scale < 1 ? std::min(1.0, scale + kRate) : std::max(1.0, scale - kRate);
}

bool inTutorialPreset() {
    return Mod("mId").text() == "gsw_tutorial";
}

void buildPass(Tutorial& tutorial) {
    for (const TutorialAction& action : kPass)
        TutorialAddAction(tutorial, action.act, action.side);
}

// Outside the tutorial preset the pass was the whole lesson: the waves begin and the attempt counts.
void finish(Tutorial& tutorial) {
    if (LevelControl* control = Singleton<LevelControl>(tutorial.rt())) control->spawnHold = 0;
    StatTotalChange("tutorialAttempts", 1, true);
    FeatureCheckUnlocks();
    tutorial.destroy();
}

// A long touch ends in a release that also reports a tap; a held key's release reports nothing.
void correctMove(Tutorial& tutorial, Code code, MoveSource from) {
    if (isHop(code) && from == MoveSource::Touch) tutorial.ignoreNext = 1;
    tutorial.stepScale[tutorial.index] = 2;
    tutorial.offx = tutorial.offy = tutorial.swipeDist = 0;
    tutorial.timer = 0;
    tutorial.hintPause = kCorrectPause;
    ++tutorial.index;
    tutorial.newMove = 1;
    PlaySound(kSoundHit, 0.8);
    if (tutorial.index < tutorial.sequenceSize) return;
    PlaySound(kSoundUnlock, 0.7);
    everyHeroSays(tutorial.rt(), {"Sick moves!", "Butt kicking!", "Pork-fu action!", "Porkour!", "Crispy!"});
    TutorialNextSequence(tutorial);
}

void wrongMove(Tutorial& tutorial) {
    // The very first step is where a newcomer fumbles: it counts, but nobody scolds.
    if (tutorial.index > 0) {
        PlaySound(kSoundError, 0.5);
        everyHeroSays(tutorial.rt(), {"Whoops!", "My bad!", "Wrong move!"});
    }
    ++tutorial.fails;
    if (tutorial.fails > kPassFails) TutorialNextSequence(tutorial);
}

// On the keys a double press and a hold both begin as a plain press of their side: while the lesson waits for
// one of them, that press is its start, neither right nor wrong.
bool opensOnKeys(Code tap, Code expected) {
    if (tap == Code::TapLeft) return expected == Code::SwipeLeft || expected == Code::HopLeft;
    if (tap == Code::TapRight) return expected == Code::SwipeRight || expected == Code::HopRight;
    return false;
}

void sendInput(Tutorial& tutorial, Code code, MoveSource from) {
    if (tutorial.ignoreNext) {
        tutorial.ignoreNext = 0;
        return;
    }
    if (tutorial.index >= tutorial.sequenceSize) return;
    const Code expected = tutorial.sequence[tutorial.index].act;
    if (code == expected)
        correctMove(tutorial, code, from);
    else if (from == MoveSource::Touch || !opensOnKeys(code, expected))
        wrongMove(tutorial);
}

}  // namespace

void Tutorial::onCreate() {
    depth = kDepth;
    if (LevelControl* control = Singleton<LevelControl>(rt())) control->spawnHold = 1;
    TutorialNextSequence(*this);
    InfoBarShow("Learn to control your Brizo!", 120);
    // The hero greets the lesson as its first pass shows. Said on the floor's first frame, the line's bubble
    // would fold away at once: the view is still gliding in and the hero stands at its edge.
    alarm[0] = kPassDelay;
}

void Tutorial::onAlarm(int n) {
    if (n == 0) everyHeroSays(rt(), {"Time to learn the moves!", "Basic brizoing!", "This gonna be easy!"});
}

void Tutorial::onDestroy() {
    sequence.clear();
    sequence.shrink_to_fit();
}

void TutorialAddAction(Tutorial& tutorial, TutorialInputCode act, int side) {
    // Does not touch `sequenceSize`; whoever adds moves has to refresh it afterwards, as
    // `TutorialNextSequence` does.
    tutorial.sequence.push_back({act, side});
}

void TutorialNextSequence(Tutorial& tutorial) {
    tutorial.sequence.clear();
    tutorial.index = tutorial.timer = tutorial.fails = 0;
    if (tutorial.step == 0) {
        buildPass(tutorial);
    } else if (inTutorialPreset()) {
        tutorial.step = 0;
        buildPass(tutorial);
        everyHeroSays(tutorial.rt(), {"Starting over!", "One more time!"});
    } else {
        finish(tutorial);
    }
    ++tutorial.step;
    tutorial.sequenceSize = static_cast<int>(tutorial.sequence.size());
    tutorial.stepScale.fill(kFirstScale);
    tutorial.stepOffset.fill(0);
    tutorial.delay = kPassDelay;
}

void TutorialSendInput(eng::Runtime& rt, TutorialInputCode code, MoveSource from) {
    for (Tutorial& tutorial : rt.each<Tutorial>())
        sendInput(tutorial, code, from);
}

// The clocks and the hint's motion run here; the draw handler only shows where they stand.
void Tutorial::onEndStep() {
    shown = delay == 0;
    if (delay > 0) {
        --delay;
        return;
    }
    ++timer;
    if (hintPause > 0) --hintPause;
    hintShown = hintDue();
    if (hintShown) animateHint();
    settleStepIcons();
}

bool Tutorial::hintDue() const {
    if (sequenceSize <= 0 || hintPause != 0) return false;
    if (fails <= kHintAfterFails && timer <= kHintAfterFrames) return false;
    return index < sequenceSize;
}

void Tutorial::animateHint() {
    centerScale = 2;
    alpha = 0.5;
    const TutorialInputCode act = sequence[index].act;
    if (isHop(act))
        animateHopHint();
    else if (isTap(act))
        animateTapHint();
    else
        animateSwipeHint(act);
}

void Tutorial::restartHint(double scale) {
    outerScale = scale;
    offx = offy = swipeDist = 0;
    // `drawHint` draws nothing while this runs, which leaves a short gap between repeats.
    hintPause = kHintRepeatPause;
}

void Tutorial::animateHopHint() {
    if (newMove) {
        outerScale = kHopStart;
        newMove = 0;
    }
    const bool held = screenHeld(rt().input());
    if (held) {
        alpha = 1;
        outerScale -= 0.02;
    }
    if (outerScale > 1)
        outerScale -= 0.01;
    else if (!held)
        restartHint(kHopStart);
}

void Tutorial::animateTapHint() {
    if (newMove) {
        outerScale = kTapStart;
        newMove = 0;
    }
    outerScale += 0.04;
    if (outerScale >= kTapEnd) restartHint(kTapStart);
}

void Tutorial::animateSwipeHint(TutorialInputCode act) {
    if (newMove) {
        outerScale = kSwipeStart;
        offx = offy = 0;
        newMove = 0;
    }
    const Direction d = directionOf(act);
    if (swipeDist >= swipeRange) {
        restartHint(kSwipeStart);
        return;
    }
    // The finger presses down first, then slides.
    if (outerScale > kSwipePressed) {
        outerScale = std::max(kSwipePressed, outerScale - 0.03);
        return;
    }
    offx = reach_tween(offx, swipeRange * d.dx, 10);
    offy = reach_tween(offy, swipeRange * d.dy, 10);
    swipeDist += swipeSpd;
}

void Tutorial::settleStepIcons() {
    for (int i = std::min(index, sequenceSize - 1); i >= 0; --i) {
        if (i == index) {
            stepScale[i] = settleToOne(stepScale[i]);
        } else {
            stepScale[i] = std::max(0.0, stepScale[i] - 0.15);
            stepOffset[i] += (kIconFlyTo - stepOffset[i]) * 0.05;
        }
    }
}

void Tutorial::onDraw() {
    if (!shown) return;
    const eng::View& view = rt().view();
    const double half = view.w / 2;
    const double midx = view.x + half;
    const double midy = view.y + view.h / 2;
    drawDivider(midx, midy);
    if (hintShown && index < sequenceSize) drawHint(midx, midy, half);
    drawStepIcons(midx, view.y);
}

void Tutorial::drawDivider(double midx, double midy) {
    const eng::SpriteId piece = kMidLine.id();
    // The pieces lie 64 apart, from 128 to 576 below the middle.
    for (int i = 0; i < kDividerPieces; ++i)
        rt().draw().sprite(piece, 0, midx, midy + 128 + 64 * i);
}

void Tutorial::drawHint(double midx, double midy, double half) {
    const TutorialAction& action = sequence[index];
    const double tx = midx + kHintSideShare * half * action.side;
    if (!isHop(action.act) && !isTap(action.act)) {
        drawSwipeHint(tx, midy, action.act);
        return;
    }
    eng::Draw& pen = rt().draw();
    pen.sprite(kCircle.id(), 0, tx, midy, centerScale, centerScale, 0, eng::kWhite, alpha);
    if (isHop(action.act))
        pen.sprite(kInner.id(), 0, tx, midy, outerScale, outerScale, outerAngle, eng::kWhite, alpha);
    else
        pen.sprite(kOuter.id(), 0, tx, midy, outerScale, outerScale, 0, eng::kWhite, alpha);
}

// The circle stands where the finger is; the ring lags behind it.
void Tutorial::drawSwipeHint(double tx, double ty, TutorialInputCode act) {
    const Direction d = directionOf(act);
    tx += offx - kSwipeBack * d.dx;
    ty += offy - kSwipeBack * d.dy;
    eng::Draw& pen = rt().draw();
    pen.sprite(kCircle.id(), 0, tx, ty, centerScale, centerScale, 0, eng::kWhite, alpha);
    pen.sprite(kInner.id(), 0, tx - kRingLag * d.dx, ty - kRingLag * d.dy, outerScale, outerScale, 0,
               eng::kWhite, alpha);
}

void Tutorial::drawStepIcons(double midx, double top) {
    const Misc* misc = Singleton<Misc>(rt());
    const double wave = misc ? misc->sin01 : 0;
    eng::Draw& pen = rt().draw();
    for (int i = std::min(index, sequenceSize - 1); i >= 0; --i) {
        const Code act = sequence[i].act;
        const bool current = i == index;
        const double scale = current ? (1.4 + 0.1 * wave) * stepScale[i] : 1.2 * stepScale[i];
        const double y = top + kIconTop + stepOffset[i];
        pen.sprite(kIconBackground.id(), current ? 1 : 2, midx, y, scale, scale);
        const bool mirrored = act == Code::HopLeft || act == Code::TapLeft;
        const int frame = isHop(act) ? 1 : isTap(act) ? 2 : 0;
        const double angle = frame == 0 ? arrowAngle(act) : 0;
        pen.sprite(kIcons.id(), frame, midx, y, mirrored ? -scale : scale, scale, angle);
    }
}
