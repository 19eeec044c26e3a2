#pragma once

#include <string_view>

#include "fighters/Boss.hpp"
#include "fighters/BossPart.hpp"

struct EnemyKind;

// The Stomper: a cabin with its pilot carried on two long legs, with a spinning blade on a telescopic pipe.
// It walks at a hero far away, stomps at one at middle distance (every stomp fires a homing rocket) and
// sweeps its blade round when the hero comes close. The brain itself is never touched nor aimed at.
class BossStomper : public eng::Object<BossStomper, Boss> {
  public:
    eng::InstanceId body = eng::kNoone;
    eng::InstanceId leftLeg = eng::kNoone;
    eng::InstanceId rightLeg = eng::kNoone;
    eng::InstanceId blade = eng::kNoone;

    void onCreate() override;
    void onStep() override;
    void onEndStep() override;
    void onDraw() override;

  private:
    void think();
    void track();
    void waitForStomp();
    void stand();
    void placeParts();
};

// The cabin: it bobs on the legs, settles high between them and shows the pilot at work.
class BossStomperBody : public eng::Object<BossStomperBody, BossPart> {
  public:
    double yoff = 0;  // how far the cabin sits above the brain
    double pilotIndex = 0;

    void onCreate() override;
    void onEndStep() override;
    void onDraw() override;
};

// A leg: a foot and a pipe of segments that rises to step or to stomp; a stomp fires the rocket launcher on
// its outer side.
class BossStomperLeg : public eng::Object<BossStomperLeg, BossPart> {
  public:
    double legLift = 0;  // how far the foot is raised, negative upward
    double idley = 0;
    double lifty = -164;
    double walky = -48;
    double topy = 0, boty = 0;  // the top and the bottom of the leg, which hold the cabin between them
    int length = 6;
    double partSize = 64;
    double launcherx = 0, launchery = 0;

    void onCreate() override;
    void onStep() override;
    void onEndStep() override;
    void onDraw() override;
    void orderTaken() override { hSpeed = 0; }

  private:
    void walk();
    void stomped();
};

// The blade on its pipe: it reaches out, sweeps a full circle at full length, and pulls back.
class BossBlade : public eng::Object<BossBlade, BossPart> {
  public:
    double rad = 0;  // the pipe's length
    double radMax = 164;
    double angleSpeed = 2;
    double spinSpeed = 5;
    double angleDist = 0;  // degrees swept so far
    int attackDir = 1;

    void onCreate() override;
    void onEndStep() override;
    void onDraw() override;
};

// The pictures, by the names the art registers.
inline constexpr const char* kSpriteStomper = "sprite_stomper";
inline constexpr const char* kSpriteStomperBody = "sprite_stomper_body";
inline constexpr const char* kSpriteStomperBodyFront = "sprite_stomper_body_front";
inline constexpr const char* kSpriteStomperPilot = "sprite_stomper_pilot";
inline constexpr const char* kSpriteStomperLegPart = "sprite_stomper_leg_part";
inline constexpr const char* kSpriteStomperLegFoot = "sprite_stomper_leg_foot";
inline constexpr const char* kSpriteStomperLegMask = "sprite_stomper_leg_mask";
inline constexpr const char* kSpriteStomperLauncher = "sprite_stomper_launcher";
inline constexpr const char* kSpritePipe = "sprite_pipe";
inline constexpr const char* kSpriteBlade = "sprite_blade";

// The Stomper's row, for its catalogue id; nullptr for any other id.
const EnemyKind* BossStomperKindOf(std::string_view id);
