#pragma once

#include "engine/Instance.hpp"

class Character;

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
    void drawFrameRate();
};

// The focus point of a run: it leads the hero, frames several players or a conversation, and sets the zoom
// the camera eases to.
class TrackBall : public eng::Object<TrackBall> {
  public:
    eng::InstanceId track = eng::kNoone;
    int type = 0;
    double px = -1;
    double py = -1;
    double vertOffset = 0;
    double moreOffset = 0;

    void onCreate() override;
    void onEndStep() override;

  private:
    double frameOneHero(const Character& hero, Camera& camera);
    double frameConversation(const Character& hero, Camera& camera);
};

// Sizes the window, the world view and the screen overlay for the platform, then sets the caller's frame
// timer 0 to one frame.
void ScaleScreen(eng::Instance& caller);
// Asks for a shake; a weaker one never replaces a stronger one. False when the player turned shaking off.
bool CameraShake(double amount, double horizontal = 1, double vertical = 1);
