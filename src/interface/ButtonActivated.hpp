#pragma once

#include <string>

class Button;
class NPCButton;

// Carries out what an activated button means: select-before buttons, stored callbacks, selection groups,
// panel buttons, then the button's id.
void ButtonActivated(Button& button);
// The same for a panel button: the panel's own action, then the ids a panel button may carry.
void ButtonActivated(NPCButton& button);
// The button a pointer going down at the menu point lands on: of the shown buttons that hold the point, the
// one drawn on top; none where no button is. Only that one takes the press.
Button* ButtonOnTop(double x, double y);

// The outside addresses the buttons open. They are settings of the release, read from the "links" section
// of the read-only file "services.ini" in the data folder; a missing file or key gives the default.
inline constexpr const char* kServicesFile = "services.ini";
std::string ServiceLink(const std::string& key);
