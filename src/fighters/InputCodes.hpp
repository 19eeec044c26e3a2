#pragma once

// What a hero's presses, holds and swipes of one frame come to. The hero's controls give one input code for
// level objects, the ridden plane and non-player characters, and one tutorial code for the input tutorial;
// both are None in a frame without such input.

// The hero's `input`: a press (key, or a swipe on a phone) or a hold of a direction.
enum class InputCode {
    None = 0,
    Left = 1,  // a left key press (not on a phone) or a left swipe
    Right = 2,
    Up = 3,  // a key press or an upward swipe
    Down = 4,
    LeftHeld = 5,  // a key held, or a touch held on the hero's side of the window
    RightHeld = 6,
};

// The hero's `inputAct`: the moves the input tutorial teaches. The numbers go on from the input codes. On a
// computer the keys stand for the touch moves: a left or right press is the tap on that half, a double press
// the swipe, and a hold that hops the long touch's hop.
enum class TutorialInputCode {
    None = 0,
    TapLeft = 7,  // a touch ended on the left half without a swipe
    TapRight = 8,
    Up = 9,
    Down = 10,
    SwipeLeft = 11,
    SwipeRight = 12,
    HopLeft = 13,  // the hop after a long touch's (or a held key's) burst, facing left
    HopRight = 14,
};

// What made the tutorial code: keys and touches build the same moves out of different steps.
enum class MoveSource { Touch, Keys };
