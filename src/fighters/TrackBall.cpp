/*
 * Moves a focus point after the tracked hero at the end of each step and tells the camera which
 * zoom to go to. The value of type chooses the framing, which yields the goal px, and the point
 * then covers a small part of the way to px and py. The framing helpers also set moreOffset, so
 * they have to run before py is worked out.
 */
#include "fighters/TrackBall.hpp"

#include <algorithm>

#include "core/Camera.hpp"
#include "core/Game.hpp"
#include "core/LevelData.hpp"
#include "core/Rooms.hpp"
#include "core/Settings.hpp"
#include "core/Singletons.hpp"
#include "engine/Runtime.hpp"
#include "fighters/Character.hpp"

namespace {

Character* character(eng::Runtime& rt, eng::InstanceId id) {
    return rt.find<Character>(id);
}

double meanPlayerX(eng::Runtime& rt, double fallback) {
    double sum = 0;
    int n = 0;
    for (Character& c : rt.each<Character>()) {
        if (!c.isPlayer) continue;
        sum += c.x;
        ++n;
    }
    // The fallback also avoids a division by zero when there is no player.
    return n > 0 ? sum / n : fallback;
}

bool bossExists(eng::Runtime& rt) {
    for (Character& c : rt.each<Character>()) {
        if (c.boss) return true;
    }
    return false;
}

// The hero the first engaged non-player character talks to.
const Character* conversationHero(eng::Runtime& rt) {
    for (Character& c : rt.each<Character>()) {
        if (c.engaged && !c.isPlayer) return character(rt, c.target);
    }
    return nullptr;
}

double sign(double v) {
    return (v > 0) - (v < 0);
}

}  // namespace

void TrackBall::onCreate() {
    vertOffset = Cfg("cfgCameraVertOffset").number();
}

void TrackBall::onEndStep() {
    const Character* hero = character(rt(), track);
    Camera* camera = Singleton<Camera>(rt());
    if (!hero || !camera) return;
    // Not every framing sets a shift, so the last step's value must be cleared first.
    moreOffset = 0;
    double smoothing = 0.05;
    switch (type) {
        case 1:
            camera->zoomTo = 1.4;
            px = meanPlayerX(rt(), hero->x);
            smoothing = 0.04;
            break;
        case 3:
            px = frameConversation(*hero, *camera);
            break;
        default:
            px = frameOneHero(*hero, *camera);
            break;
    }
    const FloorRow* row = FloorRowOf(rt());
    // std::clamp needs leftBound to be no greater than rightBound.
    if (rt().room() == RoomGame && row) px = std::clamp(px, row->leftBound, row->rightBound);
    py = (row ? row->ground : 0) + vertOffset + moreOffset;
    // With 200 to go and a smoothing of 0.05 the point moves 10, then 9.5, slowing as it nears the
    // goal.
    x += (px - x) * smoothing;
    y += (py - y) * smoothing;
}

// The view leads the hero: ahead of its facing and further ahead while it runs.
double TrackBall::frameOneHero(const Character& hero, Camera& camera) {
    camera.zoomTo = bossExists(rt()) ? 1.4 : kRestZoom;
    if (hero.dead) {
        camera.zoomTo = 1.13;
        moreOffset = -92;
    }
    // With bdir 1 the lead is 128 at rest, 256 running forward and 0 moving backwards, where the
    // two terms cancel.
    return hero.x + 128 * hero.bdir + 128 * sign(hero.hSpeed);
}

// The hero stands at the view's left with the character it talks to in the middle.
double TrackBall::frameConversation(const Character& hero, Camera& camera) {
    moreOffset = -128;
    if (GamePlayerCount() > 1) {
        camera.zoomTo = 1.2;
        const Character* talker = conversationHero(rt());
        return (talker ? talker->x : hero.x) + 356;
    }
    camera.zoomTo = 1.1;
    return hero.x + 356;
}
