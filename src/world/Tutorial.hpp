#pragma once

// Hands a tutorial input code (7 to 14) of the hero to the input tutorial, when one runs.
void TutorialSendInput(int code);
