#pragma once

#include <string>

#include "engine/Instance.hpp"

// The end-of-run score plate: the run's kills, starred when they reach the best run's. It slides down from
// above the view, breathes with the shared oscillator and slides back up once told to hide.
class MenuScore : public eng::Object<MenuScore> {
  public:
    std::string number = "0";
    int best = 0;
    double offset = -256;
    int hide = 0;
    int step = 0;

    void onCreate() override;
    void onEndStep() override;
    void onDraw() override;

  private:
    double target() const;
    void drawParts(double s, double wave) const;
};
