/*
 * Carries the game from one room to the next by stepping a single persistent instance through
 * phases, one step a frame. TransitionToRoom or TransitionSplash creates it, an alarm sets it
 * going, and the end step then follows tranDir: 0 waits on the picture, 1 closes, -1 opens until
 * the instance destroys itself. The phases share transition, which runs from -0.5, drawn back past
 * the screen edge, to 1, shut; drawing turns it into pixels. The menu and advertisement hooks are
 * read from the runtime's game data.
 */
#include "core/Transition.hpp"

#include <cmath>

#include "core/Misc.hpp"
#include "core/Named.hpp"
#include "core/Particles.hpp"
#include "core/Value.hpp"

namespace {

const NamedSprite kSpriteTransSwordBlade{"sprite_trans_sword_blade"};
const NamedSprite kSpriteTransSwordTip{"sprite_trans_sword_tip"};

const NamedSound kSoundCurtainSlam{"snd_curtain_slam"};
const NamedSound kSoundHit{"snd_hit"};

// Above the HUD, the menus and the pop-ups: nothing shows through a closed curtain.
constexpr int kCurtainDepth = -1000000;
constexpr double kColumn = 128;
constexpr double kReachMargin = 96;
constexpr int kSlamShake = 25;
constexpr int kAdHold = 20;

const CurtainHooks& curtainHooks(eng::Runtime& rt) {
    return rt.gameData<CurtainHooks>();
}

// An unregistered hook counts as no advertisement, so the curtain opens without the hold.
bool adShown(eng::Runtime& rt) {
    const auto show = curtainHooks(rt).showAd;
    return show && show();
}

RoomTransition* raiseCurtain(eng::RoomId room) {
    RoomTransition* curtain = eng::Runtime::current().create<RoomTransition>(0, 0);
    curtain->nextRoom = room;
    return curtain;
}

void clearParticles() {
    eng::ParticleWorld& particles = GameParticles();
    for (eng::ParticleSystemId system : {ps, psFront, psPlayerFront, psBack})
        particles.clear(system);
}

// Fades step by tenths and twentieths; compared with the game's tolerance they end on the frame they should.
bool atLeast(double value, double bound) {
    return value > bound || RealEqual(value, bound);
}

bool atMost(double value, double bound) {
    return value < bound || RealEqual(value, bound);
}

}  // namespace

void RoomTransition::onCreate() {
    persistent = true;
    depth = kCurtainDepth;
    alpha = 1;
    alarm[0] = 1;
}

void RoomTransition::onAlarm(int n) {
    if (n == 0) active = 1;
}

void RoomTransition::onEndStep() {
    advance();
    shakeShift = shakeOffset();
}

void RoomTransition::advance() {
    if (!active) return;
    if (wait > 0) {
        --wait;
        return;
    }
    ++step;
    // close() sets tranDir to -1 and shake to 25 together, so opening waits until shakeOffset()
    // has counted down to 0. waitOnPicture() is tested last, so the closing it asks for begins a
    // frame later.
    if (tranDir == 1) close();
    if (tranDir == -1 && shake == 0) open();
    if (tranDir == 0) waitOnPicture();
}

// From -0.5 the growing speed adds 1.65 in ten frames, so the tenth passes 1 and is clamped. A
// splash curtain already stands at 1 and slams on its first closing frame.
void RoomTransition::close() {
    tranSpd += 0.03;
    transition += tranSpd;
    if (!atLeast(transition, 1)) return;
    transition = 1;
    tranDir = -1;
    shake = kSlamShake;
    tranSpd = 0;
    PlaySound(kSoundCurtainSlam, 0.7);
    PlaySound(kSoundHit, 0.8);
    if (showAd && adShown(rt())) wait = kAdHold;
    rt().gotoRoom(nextRoom);
}

// With a tenth of the closing acceleration, the way back from 1 to below -0.5 takes 32 frames.
void RoomTransition::open() {
    tranSpd -= 0.003;
    transition += tranSpd;
    if (transition < -0.5) destroy();
}

// The curtain fades in, the picture holds for `delay` frames and fades out; then closing starts. A curtain
// without a picture passes straight through to closing.
void RoomTransition::waitOnPicture() {
    if (atMost(alpha, 0.9)) {
        alpha += 0.1;
        return;
    }
    if (delay > 0) {
        --delay;
        if (atMost(spritea, 0.9)) spritea += 0.1;
    }
    if (delay != 0) return;
    if (atLeast(spritea, 0.05)) {
        spritea -= 0.05;
    } else {
        spritea = 0;
        tranDir = 1;
    }
}

void RoomTransition::onDrawOverlay() {
    drawSwords(shakeShift);
    drawPicture();
}

// The shake runs down every frame, also while the curtain holds after an advertisement.
int RoomTransition::shakeOffset() {
    if (shake <= 0) return 0;
    --shake;
    // Integer division after the decrement: the first frame has 24 left and shifts by at most 12,
    // never to the left.
    return static_cast<int>(rt().random().range(0, shake / 2));
}

void RoomTransition::drawSwords(double shift) {
    eng::Runtime& runtime = rt();
    const eng::SpriteId blade = kSpriteTransSwordBlade.id();
    const eng::SpriteId tip = kSpriteTransSwordTip.id();
    eng::Renderer& renderer = runtime.renderer();
    const double w = runtime.overlayWidth();
    const double h = runtime.overlayHeight();
    // Negative while transition is: a height of 1080 gives -222 at the start and 444 when shut.
    // The stretched blades need a positive length, hence the tests below.
    const double d = (h / 2 - kReachMargin) * transition;
    // Starting a column left of the screen keeps the edge covered when the shake moves the rows
    // right.
    for (int i = -1; i < w / kColumn + 2; ++i) {
        const double x = i * kColumn + shift;
        if (d > 0) renderer.drawSpriteStretched(blade, 0, x - kColumn / 2, 0, kColumn, d, eng::kWhite, alpha);
        renderer.drawSprite(tip, 0, x, d, 1, 1, 0, eng::kWhite, alpha);
        renderer.drawSprite(tip, 0, x + kColumn / 2, h - d, 1, -1, 0, eng::kWhite, alpha);
        if (d > 0) renderer.drawSpriteStretched(blade, 0, x, h - d, kColumn, d, eng::kWhite, alpha);
    }
}

void RoomTransition::drawPicture() {
    if (sprite == eng::kNoSprite) return;
    eng::Runtime& runtime = rt();
    const double sway = 5 * std::sin(step * 0.05);
    runtime.renderer().drawSprite(sprite, 0, runtime.overlayWidth() / 2, runtime.overlayHeight() / 2, 1, 1,
                                  sway, eng::kWhite, spritea);
}

bool TransitionToRoom(eng::RoomId room, int ad) {
    eng::Runtime& rt = eng::Runtime::current();
    clearParticles();
    if (rt.exists<RoomTransition>()) return false;
    if (const auto hide = curtainHooks(rt).hideMenus) hide(rt);
    raiseCurtain(room)->showAd = ad;
    return true;
}

bool TransitionRunning() {
    return eng::Runtime::current().exists<RoomTransition>();
}

void TransitionSplash(eng::RoomId room) {
    RoomTransition* curtain = raiseCurtain(room);
    curtain->transition = 1;
    // Replaces the opaque start from onCreate, so the shut curtain fades in over ten frames before
    // the picture fades out.
    curtain->alpha = 0;
    curtain->sprite = SpriteNamed("sprite_splash");
    curtain->spritea = 1;
    curtain->delay = 1;
}

void TransitionRegister(eng::Runtime& rt, const CurtainHooks& hooks) {
    rt.gameData<CurtainHooks>() = hooks;
}
