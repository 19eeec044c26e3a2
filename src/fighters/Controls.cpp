/*
 * Turns keyboard, touch and mouse state into the press, hold and swipe flags on a hero. Keys
 * overwrite most of those flags, while touches only raise them, so the keys have to be read first
 * in a frame. The touch path follows one point, then reads it against the whole window for a lone
 * hero or against the hero's own half when there are more. A separate key log keeps the latest
 * presses with their times, from which double taps are recognised.
 */
#include "fighters/Controls.hpp"

#include <algorithm>
#include <cmath>

#include "core/Camera.hpp"
#include "core/Game.hpp"
#include "core/Misc.hpp"
#include "core/Singletons.hpp"
#include "engine/Runtime.hpp"
#include "fighters/PlayerFighter.hpp"

namespace {

using eng::Key;

constexpr int kDoubleTapFrames = 12;
constexpr double kPauseCornerWidth = 128;
constexpr double kPauseCornerHeight = 164;

bool anyPressed(const eng::Input& input, const SchemeKeys& keys) {
    return input.keyPressed(keys.left) || input.keyPressed(keys.right) || input.keyPressed(keys.up) ||
           input.keyPressed(keys.down);
}

// A lone hero takes whichever of the arrows and WASD the player reaches for.
bool switchesScheme(PlayerFighter& hero, const eng::Input& input) {
    // With more than one hero the other scheme's keys may belong to someone else, so no switch is
    // made then.
    if (ControlsHeroCount() != 1) return false;
    SchemeKeys other{};
    if (hero.controls == kSchemeArrows) {
        ControlSchemeKeys(kSchemeWasd, other);
    } else if (hero.controls == kSchemeWasd) {
        ControlSchemeKeys(kSchemeArrows, other);
    } else {
        return false;
    }
    if (!anyPressed(input, other)) return false;
    hero.controls = hero.controls == kSchemeArrows ? kSchemeWasd : kSchemeArrows;
    return true;
}

// Follows a new touch on point 0, else one on point 1, else keeps the point it followed.
void followTouch(PlayerFighter& hero) {
    eng::Runtime& rt = hero.rt();
    const eng::Input& input = rt.input();
    for (int n = 0; n < eng::kTouchPoints; ++n) {
        if (!input.touchPressed(n)) continue;
        hero.activeTouch = n;
        hero.mPress = 1;
        // The lowest newly pressed point wins when both go down in one frame.
        break;
    }
    const int n = hero.activeTouch;
    hero.mRelease = input.touchReleased(n) ? 1 : 0;
    hero.mCheck = input.touchHeld(n) ? 1 : 0;
    hero.mx = input.touchX(n);
    hero.my = input.touchY(n);
    // Both positions are kept: mx and my in window units for halves and swipes, rx and ry in room
    // units for the pause corner, which is measured against the view.
    const eng::Vec2 room = rt.windowToRoom(hero.mx, hero.my);
    hero.rx = room.x;
    hero.ry = room.y;
}

double halfWidth(const PlayerFighter& hero) {
    return hero.rt().windowWidth() / 2.0;
}

// The corner is the view's top right: with a view at 0, 0 and 800 wide, it takes rx above 672 and
// ry below 164.
bool inPauseCorner(const PlayerFighter& hero) {
    const eng::View& view = hero.rt().view();
    return hero.rx > view.x + view.w - kPauseCornerWidth && hero.ry < view.y + kPauseCornerHeight;
}

bool pauseShown() {
    const Camera* camera = Singleton<Camera>();
    return camera && camera->showPause == 1;
}

// Has to run before checkSwipe in the frame of the press. The jump from the last touch's position
// can exceed the threshold, but with the start set to the current point the displacement is zero
// and no swipe fires.
void beginTouch(PlayerFighter& hero) {
    hero.longTouchUsed = 0;
    hero.swipeFired = 0;
    hero.touch_x = hero.mx;
    hero.touch_y = hero.my;
}

void pressByHalf(PlayerFighter& hero, double wx) {
    if (wx < halfWidth(hero))
        hero.leftPress = 1;
    else
        hero.rightPress = 1;
}

void holdByHalf(PlayerFighter& hero, double wx) {
    if (wx < halfWidth(hero))
        hero.leftCheck = 1;
    else
        hero.rightCheck = 1;
}

// A fast flick fires one swipe per touch; its direction is the displacement since the touch began.
void checkSwipe(PlayerFighter& hero, bool towardMiddleCounts) {
    // Speed is the movement since the previous call, not since the touch began, so a slow drag
    // never fires here however long it gets; checkRelease handles that one.
    if (hero.mCheck && !hero.swipeFired &&
        std::hypot(hero.mx - hero.prevmx, hero.my - hero.prevmy) > hero.swipeSense) {
        const double dx = hero.mx - hero.touch_x, dy = hero.my - hero.touch_y;
        const bool beganLeft = hero.touch_x < halfWidth(hero);
        // An exact diagonal counts as horizontal, since the vertical distance must be strictly
        // greater.
        if (std::fabs(dy) > std::fabs(dx)) {
            if (dy > 0) hero.downPress = 1;
            if (dy < 0) hero.upPress = 1;
            hero.swipeFired = 1;
        } else if (dx > 0) {
            hero.rightSwipe = 1;
            // Set when the swipe runs from its starting half towards the middle, which has a
            // meaning only when one hero owns the whole window.
            hero.backAndBack = towardMiddleCounts && beganLeft ? 1 : 0;
            hero.swipeFired = 1;
        } else if (dx < 0) {
            hero.leftSwipe = 1;
            hero.backAndBack = towardMiddleCounts && !beganLeft ? 1 : 0;
            hero.swipeFired = 1;
        }
    }
    hero.prevmx = hero.mx;
    hero.prevmy = hero.my;
}

// A slow drag that ends far enough above or below its start is an up or down press.
void checkRelease(PlayerFighter& hero) {
    if (!hero.mRelease) return;
    hero.lastTouchTime = hero.touchTime;
    hero.touchTime = 0;
    holdByHalf(hero, hero.mx);
    // A touch that already fired a swipe must not add an up or down press as it lifts.
    if (hero.swipeFired) return;
    // With a threshold of 32 and a start at 200, lifting at 240 passes 232 and gives a down press,
    // while lifting at 220 gives nothing.
    if (hero.my > hero.touch_y + hero.swipeSense) hero.downPress = 1;
    if (hero.my < hero.touch_y - hero.swipeSense) hero.upPress = 1;
    hero.touch_y = 0;
}

void wholeWindow(PlayerFighter& hero) {
    if (hero.mPress) {
        beginTouch(hero);
        // The corner pauses only while the pause button is shown, the game is running and the hero
        // is not in Wait; otherwise the touch counts as an ordinary press on its half.
        if (inPauseCorner(hero) && !GamePaused() && pauseShown() && hero.state != CharacterState::Wait)
            GamePause();
        else
            pressByHalf(hero, hero.mx);
    }
    if (hero.mCheck) {
        ++hero.touchTime;
        holdByHalf(hero, hero.mx);
    }
    checkSwipe(hero, true);
    checkRelease(hero);
}

// In the split a hero's half of the window says nothing of a direction: a tap strikes forward. Key presses
// keep their direction, so heroes sharing a keyboard turn as a lone hero does.
void strikeForward(PlayerFighter& hero) {
    if (hero.bdir > 0)
        hero.rightPress = 1;
    else
        hero.leftPress = 1;
}

// A swipe backwards turns the hero instead.
void turnBySwipe(PlayerFighter& hero) {
    if ((hero.leftSwipe && hero.bdir > 0) || (hero.rightSwipe && hero.bdir < 0)) {
        hero.bdir = -hero.bdir;
        hero.dirFlip = 1;
    }
}

void splitWindow(PlayerFighter& hero) {
    // The side is tested on the current position each frame, so a touch that has crossed the
    // middle is ignored. Clearing mPress stops that press from acting later.
    if (!ControlsSwipeSideCheck(hero)) {
        hero.mPress = 0;
        return;
    }
    if (hero.mPress) {
        beginTouch(hero);
        strikeForward(hero);
    }
    if (hero.mCheck) {
        ++hero.touchTime;
        // A held touch has no side in the split, so leftCheck stands for the hold in either half.
        hero.leftCheck = 1;
    }
    checkSwipe(hero, false);
    checkRelease(hero);
    turnBySwipe(hero);
}

}  // namespace

bool ControlSchemeKeys(int scheme, SchemeKeys& out) {
    switch (scheme) {
        case kSchemeArrows:
            out = {Key::Left, Key::Right, Key::Up, Key::Down};
            return true;
        case kSchemeWasd:
            out = {Key::A, Key::D, Key::W, Key::S};
            return true;
        case kSchemeNumpad:
            out = {Key::Keypad4, Key::Keypad6, Key::Keypad8, Key::Keypad5};
            return true;
        // The output is left untouched, so callers have to look at the result before using the
        // keys.
        default:
            return false;
    }
}

bool ControlsReadKeys(PlayerFighter& hero) {
    const eng::Input& input = hero.rt().input();
    // Returning before the flags are written is what costs the hero this frame's key input.
    if (switchesScheme(hero, input)) return false;
    SchemeKeys keys{};
    // A scheme without keyboard keys is not a failure: the flags stay as they are and the caller
    // is told to go on.
    if (!ControlSchemeKeys(hero.controls, keys)) return true;
    hero.leftPress = input.keyPressed(keys.left) ? 1 : 0;
    hero.rightPress = input.keyPressed(keys.right) ? 1 : 0;
    hero.upPress = input.keyPressed(keys.up) ? 1 : 0;
    hero.downPress = input.keyPressed(keys.down) ? 1 : 0;
    hero.leftCheck = input.keyHeld(keys.left) ? 1 : 0;
    hero.rightCheck = input.keyHeld(keys.right) ? 1 : 0;
    hero.upCheck = input.keyHeld(keys.up) ? 1 : 0;
    hero.keyPress = hero.leftPress || hero.rightPress || hero.upPress || hero.downPress;
    return true;
}

void ControlsSwipeInit(PlayerFighter& hero) {
    hero.activeTouch = 0;
    hero.touch_x = hero.touch_y = 0;
    hero.prevmx = hero.prevmy = 0;
    // The division is done in whole numbers and drops the fraction: 160 dpi gives 2560 / 80 = 32,
    // and 96 dpi gives 1536 / 80 = 19.
    hero.swipeSense = static_cast<int>(16 * std::lround(hero.rt().input().dpi())) / 80;
    hero.swipeFired = 0;
    hero.touchTime = 0;
    hero.lastTouchTime = 0;
    hero.longTouchUsed = 0;
    hero.keyToCheck = -1;
}

void ControlsSwipeCheck(PlayerFighter& hero) {
    followTouch(hero);
    // Dummies are not counted, so a hero beside a dummy still has the whole window.
    if (ControlsHeroCount() <= 1) {
        wholeWindow(hero);
        return;
    }
    splitWindow(hero);
}

int ControlsSwipeSideCheck(PlayerFighter& hero) {
    const double half = halfWidth(hero);
    // The middle itself belongs to index 1: in a window 800 wide, 400 is its half and 399 the
    // other's.
    if (hero.index == 1) return hero.mx >= half ? 1 : 0;
    return hero.mx < half ? 1 : 0;
}

void ControlsKeyLog(Player& hero, int key) {
    // Both logs shift one place and drop their oldest entry, freeing slot 0. The copy runs
    // backward because source and target overlap.
    std::copy_backward(hero.keyIndex.begin(), hero.keyIndex.end() - 1, hero.keyIndex.end());
    std::copy_backward(hero.keyTime.begin(), hero.keyTime.end() - 1, hero.keyTime.end());
    const Misc* misc = Singleton<Misc>(hero.rt());
    hero.keyIndex[0] = key;
    hero.keyTime[0] = misc ? misc->step : 0;
    hero.keyTimeLast = hero.keyTime[0] - hero.keyTime[1];
    hero.keySame = hero.keyIndex[0] == hero.keyIndex[1] ? 1 : 0;
}

bool ControlsDoubleTap(const Player& hero) {
    // Same key at steps 100 and 108 is a gap of 8 and counts; at 100 and 112 the gap of 12 does
    // not.
    return hero.keySame && hero.keyTimeLast < kDoubleTapFrames;
}

int ControlsHeroCount() {
    int n = 0;
    for (const PlayerFighter& hero : eng::Runtime::current().each<PlayerFighter>())
        n += hero.dummy ? 0 : 1;
    return n;
}
