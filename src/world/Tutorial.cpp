#include "world/Tutorial.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/Runtime.hpp"
#include "fighters/Effects.hpp"
#include "fighters/Player.hpp"
#include "interface/ChatBubble.hpp"
#include "interface/InfoBar.hpp"
#include "items/Unlocks.hpp"
#include "shell/MathHelpers.hpp"
#include "shell/Misc.hpp"
#include "shell/Mods.hpp"
#include "shell/Named.hpp"
#include "shell/Singletons.hpp"
#include "shell/Stats.hpp"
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
    everyHeroSays(rt(), {"Time to learn the moves!", "Basic brizoing!", "This gonna be easy!"});
    TutorialNextSequence(*this);
    InfoBarShow("Learn to control your Brizo!", 120);
}

void Tutorial::onDestroy() {
    sequence.clear();
    sequence.shrink_to_fit();
}

void TutorialAddAction(Tutorial& tutorial, TutorialInputCode act, int side) {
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

void Tutorial::onDraw() {
    if (delay > 0) {
        --delay;
        return;
    }
    const eng::View& view = rt().view();
    const double half = view.w / 2;
    const double midx = view.x + half;
    const double midy = view.y + view.h / 2;
    drawDivider(midx, midy);
    ++timer;
    if (hintPause > 0) --hintPause;
    drawHint(midx, midy, half);
    drawStepIcons(midx, view.y);
}

void Tutorial::drawDivider(double midx, double midy) {
    const eng::SpriteId piece = kMidLine.id();
    for (int i = 0; i < kDividerPieces; ++i)
        rt().draw().sprite(piece, 0, midx, midy + 128 + 64 * i);
}

void Tutorial::drawHint(double midx, double midy, double half) {
    if (sequenceSize <= 0 || hintPause != 0) return;
    if (fails <= kHintAfterFails && timer <= kHintAfterFrames) return;
    if (index >= sequenceSize) return;
    const TutorialAction& action = sequence[index];
    centerScale = 2;
    alpha = 0.5;
    const double tx = midx + kHintSideShare * half * action.side;
    if (isHop(action.act))
        drawHopHint(tx, midy);
    else if (isTap(action.act))
        drawTapHint(tx, midy);
    else
        drawSwipeHint(tx, midy, action.act);
}

void Tutorial::restartHint(double scale) {
    outerScale = scale;
    offx = offy = swipeDist = 0;
    hintPause = kHintRepeatPause;
}

void Tutorial::drawHopHint(double tx, double ty) {
    constexpr double kStart = 1.7;
    if (newMove) {
        outerScale = kStart;
        newMove = 0;
    }
    const bool held = screenHeld(rt().input());
    if (held) {
        alpha = 1;
        outerScale -= 0.02;
    }
    eng::Draw& pen = rt().draw();
    pen.sprite(kCircle.id(), 0, tx, ty, centerScale, centerScale, 0, eng::kWhite, alpha);
    pen.sprite(kInner.id(), 0, tx, ty, outerScale, outerScale, outerAngle, eng::kWhite, alpha);
    if (outerScale > 1)
        outerScale -= 0.01;
    else if (!held)
        restartHint(kStart);
}

void Tutorial::drawTapHint(double tx, double ty) {
    constexpr double kStart = 0.5;
    constexpr double kEnd = 1.7;
    if (newMove) {
        outerScale = kStart;
        newMove = 0;
    }
    eng::Draw& pen = rt().draw();
    pen.sprite(kCircle.id(), 0, tx, ty, centerScale, centerScale, 0, eng::kWhite, alpha);
    pen.sprite(kOuter.id(), 0, tx, ty, outerScale, outerScale, 0, eng::kWhite, alpha);
    outerScale += 0.04;
    if (outerScale >= kEnd) restartHint(kStart);
}

void Tutorial::drawSwipeHint(double tx, double ty, TutorialInputCode act) {
    constexpr double kStart = 1.3;
    constexpr double kPressed = 0.9;
    if (newMove) {
        outerScale = kStart;
        offx = offy = 0;
        newMove = 0;
    }
    const Direction d = directionOf(act);
    tx += offx - kSwipeBack * d.dx;
    ty += offy - kSwipeBack * d.dy;
    eng::Draw& pen = rt().draw();
    pen.sprite(kCircle.id(), 0, tx, ty, centerScale, centerScale, 0, eng::kWhite, alpha);
    pen.sprite(kInner.id(), 0, tx - kRingLag * d.dx, ty - kRingLag * d.dy, outerScale, outerScale, 0,
               eng::kWhite, alpha);
    if (swipeDist >= swipeRange) {
        restartHint(kStart);
        return;
    }
    // The finger presses down first, then slides.
    if (outerScale > kPressed) {
        outerScale = std::max(kPressed, outerScale - 0.03);
        return;
    }
    offx = reach_tween(offx, swipeRange * d.dx, 10);
    offy = reach_tween(offy, swipeRange * d.dy, 10);
    swipeDist += swipeSpd;
}

void Tutorial::drawStepIcons(double midx, double top) {
    const Misc* misc = Singleton<Misc>(rt());
    const double wave = misc ? misc->sin01 : 0;
    eng::Draw& pen = rt().draw();
    for (int i = std::min(index, sequenceSize - 1); i >= 0; --i) {
        const Code act = sequence[i].act;
        double scale = 0;
        int background = 0;
        if (i == index) {
            scale = (1.4 + 0.1 * wave) * stepScale[i];
            background = 1;
            stepScale[i] = settleToOne(stepScale[i]);
        } else {
            scale = 1.2 * stepScale[i];
            background = 2;
            stepScale[i] = std::max(0.0, stepScale[i] - 0.15);
            stepOffset[i] += (kIconFlyTo - stepOffset[i]) * 0.05;
        }
        const double y = top + kIconTop + stepOffset[i];
        pen.sprite(kIconBackground.id(), background, midx, y, scale, scale);
        const bool mirrored = act == Code::HopLeft || act == Code::TapLeft;
        const int frame = isHop(act) ? 1 : isTap(act) ? 2 : 0;
        const double angle = frame == 0 ? arrowAngle(act) : 0;
        pen.sprite(kIcons.id(), frame, midx, y, mirrored ? -scale : scale, scale, angle);
    }
}
