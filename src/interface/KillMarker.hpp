#pragma once

#include "engine/Instance.hpp"

// The kill marker over a falling enemy: it rises, grows and goes. For now it waits its rising time and goes;
// its picture comes with the kill marker.
class Indicator : public eng::Object<Indicator> {
  public:
    int time = 25;
    double scale = 0.1;
    double scaleMax = 1;
    int bdir = 1;
    int delay = 0;
    int hide = 0;

    void onStep() override;
};

// The coins an enemy drops: the "propCoinDrop" buff raises the amount. Showing and crediting them come with
// the coins.
void DropPopCoins(double x, double y, double amount);
