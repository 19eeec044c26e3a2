#pragma once

#include <string>

#include "engine/Instance.hpp"

// The end-of-run score plate: the run's kills, marked when they reach the best.
class MenuScore : public eng::Object<MenuScore> {
  public:
    std::string number;
    int best = 0;
    int hide = 0;

    void onStep() override {
        if (hide) destroy();
    }
};
