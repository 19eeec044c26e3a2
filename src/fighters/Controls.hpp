#pragma once

#include "engine/Keys.hpp"

class Player;
class PlayerFighter;

// When a hero's input is taken and how hard it strikes. Mixed into Character.
struct HeroControl {
    int controlDelay = 30;
    int noControl = 0;
    double spam = 0;
};

// Control schemes, as a hero's `controls` holds them.
inline constexpr int kSchemeArrows = 0;
inline constexpr int kSchemeWasd = 1;
inline constexpr int kSchemeNumpad = 2;
inline constexpr int kSchemeGamepad = 3;

struct SchemeKeys {
    eng::Key left, right, up, down;
};
// The four keys of a keyboard scheme; false for the gamepad scheme and unknown codes.
bool ControlSchemeKeys(int scheme, SchemeKeys& out);

// The hero's keys into its press and hold flags. A single hero on the arrows who presses one of WASD (or on
// WASD who presses an arrow) switches schemes and loses the frame's input: false then.
bool ControlsReadKeys(PlayerFighter& hero);
// The touch fields of a new hero; the swipe threshold grows with the display's density.
void ControlsSwipeInit(PlayerFighter& hero);
// Adds touches and the mouse (touch 0) to the hero's flags: the whole window for one hero, halves for more.
void ControlsSwipeCheck(PlayerFighter& hero);
// Two-hero split: 1 when the followed touch lies in this hero's half of the window.
int ControlsSwipeSideCheck(PlayerFighter& hero);
// Records a key press in the hero's key log (newest first) with the frame clock's step.
void ControlsKeyLog(Player& hero, int key);
// Whether the hero's last two logged presses were the same key less than 12 frames apart.
bool ControlsDoubleTap(const Player& hero);
// Non-dummy heroes in the room.
int ControlsHeroCount();
