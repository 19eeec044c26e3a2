#pragma once

#include "engine/Instance.hpp"

// The desktop window, and the zoom the view rests at on a floor and on the main screen: together with the
// view's width they give the scale most of the world is shown at.
inline constexpr int kDesktopWidth = 1280, kDesktopHeight = 720;
inline constexpr double kRestZoom = 1.2;

// The world view's owner. In the game room it follows the focus point within the floor's bounds and
// publishes the heroes' walking limits; elsewhere it centres on what it tracks. It eases its zoom, shakes
// on request, fills the ground below the floor line and draws the HUD.
class Camera : public eng::Object<Camera> {
  public:
    double zoom = kRestZoom;
    double zoomTo = kRestZoom;
    eng::InstanceId track = eng::kNoone;
    double left = 0;
    double top = 0;
    double leftBound = 0;
    double rightBound = 2400;
    int boundlerp = 0;
    double leftStop = 0;
    double rightStop = 0;
    double fixX = 0;
    double fixY = 0;
    double shake = 0;
    double shakeHor = 1;
    double shakeVert = 1;
    double ground = 0;
    eng::SpriteId groundSprite = eng::kNoSprite;
    int showPause = 1;
    double runeBump = 0;

    void onCreate() override;
    void onBeginStep() override;
    void onEndStep() override;
    void onDraw() override;
    void onDrawOverlay() override;

  private:
    void easeZoom();
    void followInGame();
    void publishWalkingLimits();
    void followOutside();
    void placeView();
};

// The HUD the camera carries, given by the interface at boot: what the HUD eases from frame to frame, run at
// the end of the camera's end step once the view is placed, and what the camera draws over the screen (the
// HUD and the frame rate).
struct CameraHudHooks {
    void (*advance)() = nullptr;
    void (*drawOver)(Camera& camera) = nullptr;
};
void CameraRegisterHud(eng::Runtime& rt, const CameraHudHooks& hooks);

// How far the camera stands off a body it follows outside the game room (the main screen frames the hero
// below the logo). Mixed into Character.
struct CameraFix {
    double cameraFixX = 0;
    double cameraFixY = 0;
};

// Sizes the window, the world view and the screen overlay for the platform, then sets the caller's frame
// timer 0 to one frame.
void ScaleScreen(eng::Instance& caller);
// Asks for a shake; a weaker one never replaces a stronger one. False when the player turned shaking off.
bool CameraShake(double amount, double horizontal = 1, double vertical = 1);
