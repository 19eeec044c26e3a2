#include "fighters/PlayerFighter.hpp"

#include <algorithm>
#include <cmath>

#include "core/Camera.hpp"
#include "core/Config.hpp"
#include "core/Game.hpp"
#include "core/Misc.hpp"
#include "core/Mods.hpp"
#include "core/Particles.hpp"
#include "core/Singletons.hpp"
#include "core/Stats.hpp"
#include "engine/Runtime.hpp"
#include "fighters/BossPart.hpp"
#include "fighters/Controls.hpp"
#include "fighters/Enemy.hpp"
#include "fighters/HeroLanding.hpp"
#include "fighters/Inventory.hpp"
#include "fighters/Npc.hpp"
#include "fighters/Rig.hpp"
#include "fighters/Vehicle.hpp"
#include "fighters/Weapon.hpp"
#include "fighters/WeaponTrail.hpp"

namespace {

// Taken off in every begin step while `spam` is above zero, so a full 130 is gone after 87 of
// them.
constexpr double kSpamDrain = 1.5;
constexpr double kSpamMax = 130;
constexpr double kViewMargin = 128;
// Slow motion starts when a hold reaches 16 and the ranged burst when it reaches 26, as both
// limits must be passed.
constexpr int kLongHold = 15;
constexpr int kRangedHold = 25;
constexpr double kSlowest = 0.3;
// Down from 1 to 0.3 takes seven frames at this step; the way back at 0.05 takes about fourteen.
constexpr double kSlowStep = 0.1;
constexpr double kRecoverStep = 0.05;
constexpr int kSlowHoldAfterBurst = 20;
constexpr double kDashGap = 55;
constexpr double kDashMaxRollLeft = 90;
constexpr double kFlipMaxRollLeft = 180;
constexpr double kAirStrikeHeight = 32;
constexpr double kHardSlamHeight = 128;
constexpr double kSlamHeight = 64;
constexpr double kSlamPush = 15;
constexpr double kNpcTooClose = 128;
constexpr double kNpcTooFar = 192;
constexpr double kNpcWalk = 3;

// Stands in for the clock where a game has none (a bare test runtime), kept by that game.
struct SpareClock {
    Misc misc;
};

// The clock the hero's slow motion and dash spacing run on: the game's Misc, else the game's spare one.
Misc& heroClock(eng::Runtime& rt) {
    Misc* misc = Singleton<Misc>(rt);
    return misc ? *misc : rt.gameData<SpareClock>().misc;
}

bool striking(const Weapon* w) {
    return w && w->state == WeaponState::Strike;
}

// Ends any slow motion at once: a press wants the world at full speed.
void endSlowMotion(Misc& clock) {
    clock.spdStay = 0;
    clock.spd = 1;
}

void recoverSlowMotion(Misc& clock) {
    clock.spd = std::min(1.0, clock.spd + kRecoverStep);
}

// Without a long hold the slow motion lingers while its hold counts down, then time speeds back up.
void settleSlowMotion(Misc& clock) {
    if (clock.spdStay > 0)
        --clock.spdStay;
    else
        recoverSlowMotion(clock);
}

Npc* npcTalkingTo(eng::Runtime& rt, eng::InstanceId hero) {
    for (Npc& npc : rt.each<Npc>()) {
        if ((npc.active || npc.showIcon || npc.engaged) && npc.target == hero) return &npc;
    }
    return nullptr;
}

// Stricter than npcTalkingTo: the character must be active, show its icon, wait for input and not
// be engaged yet.
Npc* npcToEngage(eng::Runtime& rt, eng::InstanceId hero) {
    for (Npc& npc : rt.each<Npc>()) {
        if (npc.active && npc.trigger == TriggerKind::Input && !npc.engaged && npc.showIcon &&
            npc.target == hero)
            return &npc;
    }
    return nullptr;
}

}  // namespace

void PlayerFighter::onCreate() {
    // The base comes first because it writes defaults that are replaced below, such as a top speed
    // of 4 and 100 maximum hit points.
    Player::onCreate();
    ControlsSwipeInit(*this);
    canGetHurt = Mod("mPlayerInvulnerable").truthy() ? 0 : 1;
    dummy = 0;
    respectBounds = 1;
    spam = 0;
    fixedCombo = 1;
    equipped = 0;
    state = CharacterState::Hold;
    hSpeedMax = Mod("mPlayerSpeedMax").number();
    rollingSpeed = 10;
    ammo = StatRun("propAmmo").number();
    hpMax = PlayerMaxHP();
    god = 10;
    canBeKnocked = 1;
    HeroRegisterCollisions(rt());
}

void PlayerFighter::onCollision(eng::Instance& other) {
    if (Enemy* enemy = rt().as<Enemy>(&other)) {
        HeroTouchesEnemy(*this, *enemy);
    } else if (BossPart* part = rt().as<BossPart>(&other)) {
        HeroTouchesBossPart(*this, *part);
    }
}

void PlayerFighter::onAlarm(int n) {
    // Player::onCreate sets alarm 0 to 1, so this finishes the set-up shortly after creation.
    if (n != 0) return;
    ItemsUpdate(*this);
    dir = bdir = 1;
    if (!dummy) StatHpChange(*this, 0);
}

void PlayerFighter::onBeginStep() {
    EffectsUpdate(*this);
    if (spam > 0) spam -= kSpamDrain;
    spam = std::min(spam, kSpamMax);
    frozen = GamePaused() ? 1 : 0;
    const eng::View& view = rt().view();
    inView = (x > view.x - kViewMargin && x < view.x + view.w + kViewMargin &&
              y < view.y + view.h + 2 * kViewMargin)
                 ? 1
                 : 0;
    if (dead || !GameRunning()) {
        thSpeed = 0;
        recoverSlowMotion(heroClock(rt()));
        return;
    }
    if (dummy) return;
    if (noControl > 0) {
        --noControl;
        return;
    }
    if (!readInput()) return;
    readCodes();
    // Enemies leave a hero in "hold" alone. The first press ends the hold even while the hero may not move
    // yet (the curtain still opening), or the hero would run on its own, untouchable, until a second press.
    if (state == CharacterState::Hold && somePress) state = CharacterState::Move;
    talkToNpcs();
    if (state == CharacterState::Wait) {
        if (Camera* camera = Singleton<Camera>(rt())) camera->showPause = 0;
    } else if (controlDelay == 0 && !HookableConsumesInput(*this, input)) {
        performMoves();
    }
    const auto lesson = FloorHooksOf(rt()).lessonInput;
    if (inputAct != TutorialInputCode::None && lesson) lesson(rt(), inputAct, inputActFrom);
    if (state == CharacterState::Wait) waitForNpc();
}

// False when a scheme switch drops the frame's input.
bool PlayerFighter::readInput() {
    leftPress = rightPress = upPress = downPress = 0;
    leftCheck = rightCheck = upCheck = 0;
    keyPress = 0;
    if (!ControlsReadKeys(*this)) return false;
    dirFlip = 0;
    backAndBack = 0;
    // Judged before the swipe check, so a press that comes from a swipe cannot set it. Facing
    // right with up held, a left press gives 1, and the turn is blocked further down so that the
    // backflip still starts from the old facing.
    upAndBack = ((bdir > 0 && upCheck && leftPress) || (bdir < 0 && upCheck && rightPress)) ? 1 : 0;
    canChangeDir = 1;
    mPress = mCheck = mRelease = 0;
    leftSwipe = rightSwipe = 0;
    ControlsSwipeCheck(*this);
    if (upAndBack) canChangeDir = 0;
    return true;
}

// The later rule wins: a down press beats everything.
void PlayerFighter::readCodes() {
    const Config* config = Singleton<Config>(rt());
    const bool phone = config && config->mobile;
    input = InputCode::None;
    if (leftCheck) input = InputCode::LeftHeld;
    if (rightCheck) input = InputCode::RightHeld;
    if ((rightPress && !phone) || rightSwipe) input = InputCode::Right;
    if ((leftPress && !phone) || leftSwipe) input = InputCode::Left;
    if (upPress) input = InputCode::Up;
    if (downPress) input = InputCode::Down;
    inputAct = TutorialInputCode::None;
    inputActFrom = MoveSource::Touch;
    if (mRelease && !swipeFired)
        inputAct = mx < rt().windowWidth() / 2.0 ? TutorialInputCode::TapLeft : TutorialInputCode::TapRight;
    if (upPress) inputAct = TutorialInputCode::Up;
    if (downPress) inputAct = TutorialInputCode::Down;
    if (rightSwipe) inputAct = TutorialInputCode::SwipeRight;
    if (leftSwipe) inputAct = TutorialInputCode::SwipeLeft;
    somePress = (leftPress || rightPress || upPress || downPress || mPress) ? 1 : 0;
    someSwipe = (leftSwipe || rightSwipe) ? 1 : 0;
}

// On a computer a left or right key press is the tap on that half and a double press the swipe, so that a
// player on the keys can make every move the lesson asks for. Up and down have their codes already.
void PlayerFighter::keyLessonCode() {
    if (OnPhone() || (!leftPress && !rightPress)) return;
    if (ControlsDoubleTap(*this)) {
        if (rightPress) inputAct = TutorialInputCode::SwipeRight;
        if (leftPress) inputAct = TutorialInputCode::SwipeLeft;
    } else if (inputAct == TutorialInputCode::None) {
        if (leftPress) inputAct = TutorialInputCode::TapLeft;
        if (rightPress) inputAct = TutorialInputCode::TapRight;
    } else {
        return;
    }
    inputActFrom = MoveSource::Keys;
}

// A hero in a conversation presses for that conversation and its panel only: the press that goes on with
// a line (or ends the talk) never also fires the sign or the door beside which the talk takes place.
void PlayerFighter::talkToNpcs() {
    eng::Runtime& runtime = rt();
    Npc* talking = NpcTalkingWith(*this);
    if (talking && (somePress || runtime.input().mousePressed(eng::MouseButton::Left)))
        NpcInteraction(*talking);
    if (!somePress && !someSwipe) return;
    upToNpc = npcTalkingTo(runtime, id) ? 1 : 0;
    if (!talking) PlayerInput(*this, input);
    if (!somePress || !upToNpc) return;
    if (input == InputCode::Up) {
        if (Npc* npc = npcToEngage(runtime, id)) {
            NpcEngage(*this, *npc);
            roll = 0;
            angle = 0;
            RigJump(*this, -3, hSpeed);
        }
    } else if (input == InputCode::Down) {
        Npc* npc = NpcWaitingOnPanel(runtime);
        const CampPanelHooks& panels = NpcPanelsOf(runtime);
        if (npc && panels.closeReady && panels.closeReady() && panels.closeSwipe) panels.closeSwipe(*npc);
    }
}

void PlayerFighter::performMoves() {
    Weapon* w = rt().find<Weapon>(weapon);
    if (somePress) {
        if (w) w->rangedShots = 0;
        if (keyPress) {
            ControlsKeyLog(*this, static_cast<int>(rt().input().lastKey()));
            keyLessonCode();
        }
        freeze = 0;
        endSlowMotion(heroClock(rt()));
        longTouchUsed = 0;
        touchTime = 0;
    }
    countHold();
    const int facing = bdir;
    if (canChangeDir) {
        if (leftPress) bdir = -1;
        if (rightPress) bdir = 1;
    }
    const bool turned = bdir != facing;
    holdSlowMotion();
    if (dirFlip) {
        RigJump(*this, -5, -0.8 * hSpeedMax * bdir);
        RigRoll(*this, 360, -10 * bdir);
        rollEndJump = 0;
        speedDelay = 0;
    }
    if ((upAndBack || backAndBack) && roll < kFlipMaxRollLeft) {
        backflipUppercut();
    } else if (leftPress || rightPress || mPress || someSwipe) {
        horizontalMove(turned);
    }
    if (!kb && roll <= 0 && onGround) {
        thSpeed = hSpeedMax * bdir;
        dir = bdir;
    }
    if (upPress) upMove();
    if (downPress) downMove();
}

// A touch counts its own hold; a held key counts here.
void PlayerFighter::countHold() {
    if (mCheck) return;
    if (leftCheck || rightCheck) {
        ++touchTime;
    } else {
        // Letting go re-arms the burst for the next hold.
        touchTime = 0;
        longTouchUsed = 0;
    }
}

void PlayerFighter::holdSlowMotion() {
    Misc& clock = heroClock(rt());
    if (touchTime <= kLongHold || longTouchUsed) {
        settleSlowMotion(clock);
        return;
    }
    if (clock.spd > kSlowest + kEpsilon) clock.spd -= kSlowStep;
    WeaponTrailSetMaxPoints(rt(), 10 / clock.spd);
    if (touchTime > kRangedHold) rangedBurst();
}

// The burst's shots follow each other by the weapon's delay; after the last one the hero hops back and the
// slow motion lingers.
bool PlayerFighter::rangedBurst() {
    Weapon* w = rt().find<Weapon>(weapon);
    const double before = hSpeed;
    if (WeaponDoStrike(*this, StrikeRow::Ranged, StrikeType::Ranged)) {
        touchTime = std::max(1, touchTime - (w ? w->rangedShotDelay : 0));
        return true;
    }
    inputAct = bdir > 0 ? TutorialInputCode::HopRight : TutorialInputCode::HopLeft;
    inputActFrom = mCheck ? MoveSource::Touch : MoveSource::Keys;
    longTouchUsed = 1;
    RigJump(*this, -2, -0.8 * hSpeedMax * bdir, false);
    thSpeed = 0.7 * before;
    heroClock(rt()).spdStay = kSlowHoldAfterBurst;
    if (w) w->rangedShots = 0;
    pin = 0;
    return false;
}

void PlayerFighter::backflipUppercut() {
    endSlowMotion(heroClock(rt()));
    pin = 0;
    RigJump(*this, altitude > kHardSlamHeight ? -2 : -6, -1.2 * hSpeedMax * bdir);
    WeaponDoStrike(*this, StrikeRow::BackflipUppercut, StrikeType::BackflipUppercut);
    RigRoll(*this, 360, 10 * bdir);
    rollEndJump = 0;
    speedDelay = 0;
}

// The first that applies of dash, basic strike, turn strike and air strike.
bool PlayerFighter::horizontalMove(bool turned) {
    endSlowMotion(heroClock(rt()));
    pin = 0;
    if (dash()) return true;
    Weapon* w = rt().find<Weapon>(weapon);
    if (roll <= 0 && !striking(w)) {
        if (onGround) {
            RigJump(*this, -3, hSpeedMax * bdir, false);
            kb = 0;
        }
        WeaponDoStrike(
            *this, w && w->lastStrike == StrikeRow::Downswing ? StrikeRow::Upswing : StrikeRow::Downswing);
        return true;
    }
    if (turned && (roll > 0 || striking(w))) {
        roll = 0;
        angle = 0;
        if (spam < 90) RigJump(*this, -3, hSpeedMax * bdir, false);
        WeaponDoStrike(*this, StrikeRow::Upswing);
        return true;
    }
    if (roll < kFlipMaxRollLeft && altitude > kAirStrikeHeight) {
        roll = 0;
        angle = 0;
        WeaponDoStrike(*this, StrikeRow::Downswing);
        return true;
    }
    return false;
}

// A front flip forward: a double tap of a key or a swipe, once in a while.
bool PlayerFighter::dash() {
    const bool asked = (keyPress && ControlsDoubleTap(*this)) || someSwipe;
    const double now = heroClock(rt()).step;
    if (!asked || now - lastDashTime <= kDashGap || roll >= kDashMaxRollLeft) return false;
    lastDashTime = now;
    RigJump(*this, -5, 3 * hSpeedMax * bdir);
    thSpeed = hSpeedMax * bdir;
    WeaponDoStrike(*this, StrikeRow::Frontflip, StrikeType::Frontflip);
    RigRoll(*this, roll + 360, -10 * bdir);
    const double back = bdir > 0 ? 180 : 0;
    PartCircleInRange(ps, basex + hSpeedMax * bdir, basey, cloudParticle, 3, back - 30, back + 30);
    return true;
}

void PlayerFighter::upMove() {
    dir = bdir;
    Weapon* w = rt().find<Weapon>(weapon);
    if ((roll > 0 && onGround) || jumpCount == 0) {
        roll = 0;
        angle = 0;
        CharJumpParticles(*this);
        RigJump(*this, -8, hSpeedMax * bdir);
        WeaponDoStrike(*this, StrikeRow::Upswing, StrikeType::Uppercut);
    } else if ((jumpCount == 1 || jumpCount == 2 || (w && w->lastStrike == StrikeRow::Frontflip)) &&
               roll < kFlipMaxRollLeft) {
        // A further press in the air, or one after a front flip, becomes a backflip unless half a
        // turn or more remains.
        roll = 0;
        angle = 0;
        RigJump(*this, -8, hSpeedMax * bdir);
        WeaponDoStrike(*this, StrikeRow::BackflipUppercut, StrikeType::BackflipUppercut);
        RigRoll(*this, 360, 10 * bdir);
    } else if (!striking(w)) {
        CharJumpParticles(*this);
        angle = 0;
        roll = 0;
        // Higher up the strike comes without a new jump.
        if (altitude < kAirStrikeHeight) RigJump(*this, -8, hSpeedMax * bdir);
        WeaponDoStrike(*this, StrikeRow::Upswing, StrikeType::Uppercut);
    }
}

void PlayerFighter::downMove() {
    touchTime = 0;
    // The hold counts as spent, so keeping a direction down does not lead into a burst.
    longTouchUsed = 1;
    pin = 0;
    // Height picks the move: 150 gives the hard slam, 100 the plain one, and a hero standing on
    // the ground rolls forward.
    if (altitude > kHardSlamHeight) {
        angle = 0;
        roll = 0;
        WeaponDoStrike(*this, StrikeRow::Downswing, StrikeType::DownSlamHard);
        vSpeed += kSlamPush;
        targetAngle = 0;
    } else if ((!onGround && kb) || jumpCount != 0 || altitude > kSlamHeight) {
        angle = 0;
        roll = 0;
        WeaponDoStrike(*this, StrikeRow::Downswing, StrikeType::DownSlam);
        vSpeed += kSlamPush;
        targetAngle = -10 * dir;
    } else if (jumpCount == 0 || onGround) {
        thSpeed = hSpeed = rollingSpeed * bdir;
        dir = bdir;
        RigRoll(*this, 360, -10 * bdir);
        CharLandParticles(*this);
    }
    // Cleared last, because the plain slam's condition reads it.
    kb = 0;
}

// Talking: the hero keeps a polite distance from the character it faces. A talk is no fight, so time
// goes back to normal: the moves that would bring it back wait until the talk is over, and a hold that
// slowed it on the way in would otherwise keep the whole conversation slow.
void PlayerFighter::waitForNpc() {
    settleSlowMotion(heroClock(rt()));
    thSpeed = 0;
    if (RealEqual(hSpeed, 0)) roll = 0;
    const Npc* npc = rt().find<Npc>(target);
    if (!npc) return;
    bdir = npc->x >= x ? 1 : -1;
    if (!onGround) return;
    if (npc->distToTarget < kNpcTooClose) {
        hSpeed = thSpeed = -kNpcWalk * bdir;
    } else if (npc->distToTarget > kNpcTooFar) {
        hSpeed = thSpeed = kNpcWalk * bdir;
    } else {
        hSpeed *= 0.9;
    }
}
