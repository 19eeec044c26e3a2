#pragma once

class Camera;

// The heads-up display: screenMode 1 on the screen overlay, 0 into the world picture of a screenshot.
void DrawGUI(int screenMode);
// What the HUD eases or counts down from frame to frame (the rune icons' bump, the combo counter's slide),
// run once a frame before drawing.
void HudAdvance();
// Where the coin block in the top right corner ends below (and the pause icon under it, on touch screens),
// in overlay pixels: what is shown there more must start lower.
double HudTopRightBottom(bool withPauseIcon);
// What the camera draws over the screen: the HUD, then in a running game the frame rate under the coin block.
void HudDrawOverCamera(Camera& camera);
