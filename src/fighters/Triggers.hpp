#pragma once

// How the hero fires a level object, engages a non-player character or uses a panel button: the `trigger`
// of each. By default the hero fires none of them.
enum class TriggerKind {
    None,
    CloseButton,  // a panel's close button: while one is ready, the hero's down input closes the panel
    Input,        // the hero's input within `triggerRange`: an object's `triggerInput`, a character's up
};

// How near, horizontally, the hero must be to fire a level object or to be offered a character's prompt.
inline constexpr double kTriggerRange = 246;
