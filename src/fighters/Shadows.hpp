#pragma once

#include <vector>

#include "engine/Instance.hpp"

// Draws the shadows under fighters and airborne projectiles, keeps the pool of blood decals on the floor
// and points at enemies outside the view. Lives for the whole launch.
class Shadows : public eng::Object<Shadows> {
  public:
    // The blood decal pool, one index per slot; an opacity of 0 marks a free slot. It only grows.
    std::vector<double> bloodx{-1};
    std::vector<double> bloody{-1};
    std::vector<double> blooda{0};
    std::vector<int> bloodi{-1};
    std::vector<int> bloodd{0};
    std::vector<double> bloods{0.1};

    void onCreate() override;
    void onEndStep() override;
    void onDraw() override;
    void onRoomEnd() override;

  private:
    void drawShadows();
    void drawDecals() const;
    void advanceDecal(std::size_t slot);
    void drawMarkers();
};

// Leaves a decal at (x, y); false (and nothing changes) with blood hidden or in performance mode.
bool BloodSplat(double x, double y);
