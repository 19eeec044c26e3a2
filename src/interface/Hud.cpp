#include "interface/Hud.hpp"

#include "engine/Runtime.hpp"

// The counters, hit points and icons come with the fighters; until then the display only sets up its
// drawing colour, as every caller expects it to.
void DrawGUI(int /*screenMode*/) {
    eng::Runtime::current().draw().setColor(eng::kWhite);
}
