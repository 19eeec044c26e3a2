#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/Camera.hpp"
#include "core/Value.hpp"
#include "engine/Instance.hpp"
#include "fighters/Ai.hpp"
#include "fighters/Controls.hpp"
#include "fighters/Damage.hpp"
#include "fighters/Effects.hpp"
#include "fighters/InputCodes.hpp"
#include "fighters/Rig.hpp"
#include "fighters/Weapon.hpp"

// The kind of enemy a fighter is, which picks how it fights. The enemy catalogue's "enemyType" entry names it
// ("enemyFighter", "enemyTypeZombie", "kamikaze", "enemyTypeBoss", "enemyTypeBumper"); a fighter of no kind
// (the catalogue's -1) fights not at all.
enum class EnemyType { None, Fighter, Zombie, Kamikaze, Boss, Bumper };
const char* EnemyTypeName(EnemyType type);
EnemyType EnemyTypeNamed(std::string_view name);  // None for a name of no kind

// How far a standing fighter's body point rises above its ground point; a corpse or a tumbling body sits
// lower.
inline constexpr double kStandingHeight = 58;

// The action timer: a repeating frame counter, due on the max-th expiry and every later one. The plane
// times its rockets with it.
struct ActionTimerState {
    int actionDelay = 60;
    int actionTimer = 60;
    int actionTimes = 0;
    int actionMax = 3;
};

// The seat: the character this one rides (a plane) and where on it, and the input code last given to it.
// Character's step carries a rider along; a hero hands its input code on to the plane it has taken over.
struct Seat {
    eng::InstanceId hookedTo = eng::kNoone;
    double hookedAngle = 0;
    double hookedLen = 0;
    int hookedDamage = 0;
    InputCode input = InputCode::None;
};

// Every body in the world: heroes, enemies, bosses, followers, NPCs, the plane and the logo. It is simulated
// on `basex`/`basey`; the drawn position (x, y) and angle follow once a frame in the end step.
class Character : public eng::Object<Character>,
                  public RigPose,
                  public RigParts,
                  public HitFlash,
                  public BrainState,
                  public Targeting,
                  public WeaponHold,
                  public HeroControl,
                  public StatusEffects,
                  public ActionTimerState,
                  public Vitals,
                  public Tumble,
                  public Seat,
                  public CameraFix {
  public:
    // Identity and kind.
    Value ID = 0;
    EnemyType type = EnemyType::None;
    int isPlayer = 0;
    int isEnemy = 0;
    int isFollower = 0;
    int isFriend = 0;
    int isVehicle = 0;
    int boss = 0;
    int bodyPart = 0;
    int rig = 0;
    int dummy = 0;
    double value = 1;
    double count = 1;
    int level = 0;
    int slot = 0;
    double ground = 0;
    int ldir = 1;

    // Position and motion.
    double basex = 0, basey = 0;
    double heightFix = kStandingHeight;
    double groundDistFix = 0;
    double altitude = 0;
    double hSpeed = 0;
    double vSpeed = 0;
    double thSpeed = 0;
    double accel = 0.1;
    int speedDelay = 0;
    double hSpeedMax = 3;
    double gravMod = 1;
    int dir = 1;
    int bdir = 1;
    int onGround = 0;
    int justLanded = 0;
    double landingSpeed = 0;
    int jumping = 0;
    int jumpCount = 0;
    int pin = 0;
    int hang = 0;
    int static_ = 0;  // `static` in the game's scripts: lying or rooted
    int frozen = 0;
    int freeze = 1;
    int respectBounds = 0;
    int movement = 0;
    int flying = 0;
    int homing = 0;
    double turnSpeed = 5;
    double targetDir = 0;
    int kbTimer = 0;
    int inView = 0;
    int inBounds = 0;
    int step = 0;

    // The rest of the look: the scale's bob, shaking, the shadow, landing dust, depths.
    double scaleWiggle = 0;
    double scaleWiggleMax = 0;
    int shake = 0;
    int hasShadow = 1;
    int dust = 1;
    int depthOnPeek = 0;
    int depthDead = 0;
    double chatBubbleDist = 48;

    void onCreate() override;
    void onDestroy() override;
    void onBeginStep() override;
    void onStep() override;
    void onEndStep() override;
    void onDraw() override;

  private:
    void easeSpeed();
    void moveStraightFlight(double spd, double sin01);
    void rideHooked();
    void moveOnGround();
    void land();
    void moveInAir(double spd);
    void countCorpse();
    void emitAura();
};

// What a hero can face; enemies and NPCs derive from it.
class Target : public eng::Object<Target, Character> {
  public:
    int active = 1;
    void onCreate() override;
};

// What the fighters' moves do to the floor they play on, registered by the world at boot: a hard landing
// makes the floor's resting plates hop, a hero's input goes to the first level object in reach that waits
// for it, and a move the hero's controls recognised goes to every running lesson.
struct FloorHooks {
    void (*hardLanding)(eng::Runtime& rt) = nullptr;
    void (*heroInput)(Character& hero, InputCode code) = nullptr;
    void (*lessonInput)(eng::Runtime& rt, TutorialInputCode code, MoveSource from) = nullptr;
};
void FightersRegisterFloorHooks(eng::Runtime& rt, const FloorHooks& hooks);
const FloorHooks& FloorHooksOf(eng::Runtime& rt);

// The live character of the run's first hero (GameFirstHeroId); nullptr when there is none.
Character* GameFirstHero(eng::Runtime& rt);

// The action timer's scripts (ActionTimerState above).
void ActionTimerSet(Character& self, int delay, int max);
void ActionTimerReset(Character& self);
bool ActionTimer(Character& self);
