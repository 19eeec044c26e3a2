#pragma once

#include "engine/Instance.hpp"

class Camera;
class Character;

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
