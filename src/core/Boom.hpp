#pragma once

#include "engine/Instance.hpp"

// One burst of an explosion. The first spawns generations of smaller bursts around itself; each grows,
// flickers through its first pictures, holds, then turns to smoke that rises and fades.
class Boom : public eng::Object<Boom> {
  public:
    int child = 0;
    int maxGens = 3;
    int maxChildren = 5;
    double delay = 1;
    int t = 0;
    double startScale = 0.5;
    double maxScale = 1.7;
    double scaleInc = 0.1;
    int remove = 0;
    int lifeSpan = 20;
    int smokeIt = 0;
    double alphaStep = 0.1;
    double imgSpeed = 0.09;
    int smokeIn = 5;
    double minRadius = 0;

    void onCreate() override;
    void onAlarm(int n) override;
    void onStep() override;
    void onDraw() override;
    void onAnimationEnd() override;

  private:
    void spawnChildren();
    void holdAtFullSize();
    void appearOrGrow();
    bool belowFullSize() const;
    void puffSmoke();
    void smoke();

    int holdLeft_ = 0;
    bool smokeStarted_ = false;
};

// An explosion at (x, y): a burst with `generations` below it and `children` around it (none in
// performance mode), a strong shake and the explosion sound.
void MakeBoom(double x, double y, int generations, int children);
