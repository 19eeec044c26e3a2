#pragma once

#include <deque>
#include <memory_resource>
#include <vector>

#include "engine/Collision.hpp"
#include "engine/Instance.hpp"
#include "engine/Recycled.hpp"
#include "engine/Render.hpp"

// A trail's recorded tip positions, newest first.
using TrailPoints = std::pmr::deque<eng::Vec2>;

// The ribbon behind a hero's melee swing. It follows its weapon's tip, keeps following a few frames after it
// is told to stop, then fades out and goes.
class WeaponTrail : public eng::Object<WeaponTrail> {
  public:
    eng::InstanceId track = eng::kNoone;
    double maxPoints = 9;
    int expire = 10;
    int trackEnd = 5;
    int endTracking = 0;
    double width = 58;
    int color = static_cast<int>(eng::kWhite);
    double slim = 1;
    int frozen = 0;
    TrailPoints points{eng::recycledMemory()};  // newest first

    void onCreate() override;
    void onEndStep() override;
    void onDraw() override;

  private:
    void follow();
    void countDown();
    void addPoint();
};

// Every trail stops following its weapon (a hero's strike ended, the run ended).
void WeaponTrailEndAll(eng::Runtime& rt);
// Only the trails of one weapon stop following it.
void WeaponTrailEndFor(eng::Runtime& rt, eng::InstanceId weapon);
// The hero's slow-motion hold lengthens every trail.
void WeaponTrailSetMaxPoints(eng::Runtime& rt, double maxPoints);

// The tapering strip through a point history, newest first: full width at the newest point, narrowing
// toward the oldest by `slim` (0 keeps the full width). Two vertices per point.
std::vector<eng::Vertex> RibbonStrip(const TrailPoints& points, double width, double slim, eng::Color color,
                                     double alpha);
// A band along one edge of that strip, from `from` to `to` pixels beyond it (negative: beyond the other
// edge), its alpha going from `innerAlpha` to `outerAlpha` across.
std::vector<eng::Vertex> RibbonBand(const TrailPoints& points, double width, double slim, double from,
                                    double to, eng::Color color, double innerAlpha, double outerAlpha);
// The history with `steps` points per segment on a curve through the recorded ones.
TrailPoints RibbonSmooth(const TrailPoints& points, int steps);
// The trail renderer: the smoothed strip with an outline in its colour's dark tone and a soft outer edge.
void DrawRibbon(eng::Renderer& renderer, const TrailPoints& points, double width, double slim,
                eng::Color color, double alpha);
