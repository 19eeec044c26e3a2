#pragma once

#include <sstream>
#include <string>

// The settings of a player who has been through the lesson and seen the first start.
inline constexpr const char* kLessonDoneSettings = "[cfg]\ncfgTutorialDone = 1\ncfgFirstRun = 0\n";

// A script that starts `preset` at frame `startAt`, then from `firstTap` on, every 90 frames, plays in the
// rhythm of a player tapping: Right held 60 frames, then Left, Up and Down tapped for 4, in turn, the last
// hold let go before `frames`.
inline std::string TappingScript(const std::string& preset, int startAt, int firstTap, int frames) {
    std::ostringstream script;
    script << startAt << " start " << preset << "\n";
    static constexpr const char* kKeys[] = {"Right", "Left", "Up", "Down"};
    for (int at = firstTap, turn = 0; at + 60 < frames; at += 90, ++turn) {
        const int key = turn % 4;
        script << at << " key down " << kKeys[key] << "\n"
               << at + (key == 0 ? 60 : 4) << " key up " << kKeys[key] << "\n";
    }
    return script.str();
}
