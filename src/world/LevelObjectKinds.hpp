#pragma once

#include <string>

#include "core/LevelData.hpp"
#include "engine/Instance.hpp"
#include "world/LevelObject.hpp"

// The camp sign at the end of a camp floor: firing it sends the camp away and opens the rest of the floor.
class Sign : public eng::Object<Sign, LevelObject> {
  public:
    int signIndex = 0;
    std::string actionString;
    double angleSpd = 10;
    double rotate = 0;  // degrees still to spin

    void onCreate() override;
    void onStep() override;
    void onDraw() override;
    void fire() override;
    bool reaches(const Character& hero) const override;

  private:
    void spin();
};

// The door to the other biome, usable once the floor is clear.
class Door : public eng::Object<Door, LevelObject> {
  public:
    Biome value = Biome::Dungeon;  // the biome it leads to
    int errorShown = 0;
    std::string locationString;
    std::string actionString;

    void onCreate() override;
    void onAlarm(int n) override;
    void onStep() override;
    void onDraw() override;
    void fire() override;

  private:
    void warnOnce(bool heroNear, bool cleared);
};

// The end-of-floor marker with its guiding arrows: the tracked hero passing it moves the run on.
class Marker : public eng::Object<Marker> {
  public:
    eng::InstanceId track = eng::kNoone;
    int trackDir = 1;
    int hide = 0;
    double scale = 1;
    double arrowStartX = 0;
    double arrowDist = 64;
    int arrowMax = 5;
    int arrowCount = 0;
    int arrowSetDelay = 180;
    int arrowDelay = 10;

    // The floor's fields, from the placing script.
    double ground = 0;
    int level = 0;
    Biome biome = Biome::Forest;
    LevelData* map = nullptr;

    void onCreate() override;
    void onAlarm(int n) override;
    void onStep() override;
    void onDraw() override;

  private:
    void arrowVolley();
    void nextArrow();
};

// The plate with the floor number at the start of a survival floor; one at a time.
class LevelMarker : public eng::Object<LevelMarker> {
  public:
    eng::Color color = eng::makeColor(128, 128, 128);
    std::string lvlStr;
    Biome biome = Biome::Forest;
    double ground = 0;
    int level = 0;
    int onGround = 1;
    double vSpeed = 0;
    double padd = 92;
    LevelData* map = nullptr;

    void onCreate() override;
    void onAlarm(int n) override;
    void onEndStep() override;
    void onDraw() override;

  private:
    void fall();
};

// A hard landing shakes the resting plates: each hops 8 pixels and falls back.
void LevelMarkersHop(eng::Runtime& rt);
// The plate's text for a floor index: the floor number, two digits at least.
std::string LevelMarkerText(int floorIndex);
