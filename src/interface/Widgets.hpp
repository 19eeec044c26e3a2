#pragma once

#include "engine/Instance.hpp"

// The experience bar of the main screen, from `a` to `b`. For now it only stands for the bar, so that one
// bar is built per visit; the filling, the level rewards and the drawing come with the widgets.
class WidgetXpBar : public eng::Object<WidgetXpBar> {
  public:
    double a = 0;
    double b = 0;
    double yOffset = 0;
    int waiting = 0;
};
