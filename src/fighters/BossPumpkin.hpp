#pragma once

#include <string_view>

#include "fighters/Boss.hpp"
#include "fighters/BossPart.hpp"

struct EnemyKind;

// The Pumpkin: a pumpkin body on a spiked wheel, joined to it by a chain it lets out to rise high. On the
// ground it lurks and lobs pumpkins from its two eyes, or jumps at a hero when its hit-point stage changes;
// raised, it rolls fast along the floor, hurting with its wheel and shooting as it goes, and turns or comes
// down when the hero is near. Its pumpkins in flight go with it.
class BossPumpkin : public eng::Object<BossPumpkin, Boss> {
  public:
    eng::InstanceId body = eng::kNoone;
    eng::InstanceId wheel = eng::kNoone;
    eng::InstanceId leftEye = eng::kNoone;
    eng::InstanceId rightEye = eng::kNoone;
    double scaleOff = 0;  // the body's squash: wider and lower when positive

    void onCreate() override;
    void onDestroy() override;
    void onStep() override;
    void onEndStep() override;

  private:
    void think(bool validTarget);
    void transform();
    void roll();
    void jump(bool validTarget);
    void lurk();
    void shootWith(eng::InstanceId eye, double attackAngle);
    void placeParts();
};

// The body on its chain; it draws the chain and the wheel under itself.
class BossPumpkinBody : public eng::Object<BossPumpkinBody, BossPart> {
  public:
    double lift = 0;  // chain let out, in pixels

    void onCreate() override;
    void onDraw() override;
};

// The wheel: drawn with the body, under it.
class BossPumpkinWheel : public eng::Object<BossPumpkinWheel, BossPart> {
  public:
    void onCreate() override;
    void onDraw() override {}
};

// An eye: it turns to its attack angle, shrinks, swells and lobs a pumpkin, then settles back.
class BossPumpkinEye : public eng::Object<BossPumpkinEye, BossPart> {
  public:
    double angleFix = 0;  // 180 for the left eye, which looks the other way
    double attackAngle = 60;
    double idleAngle = 60;
    double bRad = 140;  // its place on the body: distance and angle from the top
    double bAngle = 40;
    double scaleOff = 0;
    double prepScale = -0.2;
    double shootScale = 0.4;

    void onCreate() override;
    void onStep() override;

  private:
    void shoot();
};

// The pictures, by the names the art registers.
inline constexpr const char* kSpritePumpkin = "sprite_pumpkin";
inline constexpr const char* kSpritePumpkinBody = "sprite_pumpkin_body";
inline constexpr const char* kSpritePumpkinWheel = "sprite_pumpkin_wheel";
inline constexpr const char* kSpritePumpkinEye = "sprite_pumpkin_eye";

// The Pumpkin's row, for its catalogue id; nullptr for any other id.
const EnemyKind* BossPumpkinKindOf(std::string_view id);
