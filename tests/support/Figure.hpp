#pragma once

#include "engine/Instance.hpp"
#include "fighters/Character.hpp"

// A body that stands where it is put: none of the character's own behaviour runs.
class Figure : public eng::Object<Figure, Character> {
  public:
    void onCreate() override {}
    void onDestroy() override {}
    void onBeginStep() override {}
    void onStep() override {}
    void onEndStep() override {}
    void onAlarm(int) override {}
    void onDraw() override {}
};
