#pragma once

#include "engine/Instance.hpp"

// The kill marker over a falling enemy: it rises, grows, holds a moment and shrinks away.
class Indicator : public eng::Object<Indicator> {
  public:
    int time = 25;
    double scale = 0.1;
    double scaleMax = 1;
    int bdir = 1;
    int delay = 0;
    int hide = 0;

    void onCreate() override;
    void onStep() override;
    void onDraw() override;

  private:
    void rise();
};
