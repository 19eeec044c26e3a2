#pragma once

// The heads-up display: screenMode 1 on the screen overlay, 0 into the world picture of a screenshot.
void DrawGUI(int screenMode);
