#include "world/Tutorial.hpp"

// No tutorial runs until it comes with its floor.
void TutorialSendInput(int) {}
