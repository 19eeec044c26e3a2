/*
 * Runs the objects a hero meets along a floor: sign, door, end marker and number plate. Each step
 * the sign and the door work out whether they can be used, show their prompt and accept a tap;
 * direction inputs come in through `LevelObjectsTakeInput`, and both ways end in
 * `LevelObjectTrigger`, which calls the object's `fire`. The sign then lengthens the camp floor,
 * while the door saves the run and restarts the room. The marker needs no input: it moves the run
 * on when its hero passes it. Values set by whoever places a door or plate are read one frame
 * later, in alarm 0.
 */
#include "world/LevelObject.hpp"

#include <cmath>

#include "core/Camera.hpp"
#include "core/Config.hpp"
#include "core/DrawHelpers.hpp"
#include "core/Game.hpp"
#include "core/InfoBar.hpp"
#include "core/MathHelpers.hpp"
#include "core/Misc.hpp"
#include "core/Named.hpp"
#include "core/Particles.hpp"
#include "core/Singletons.hpp"
#include "engine/Runtime.hpp"
#include "fighters/Character.hpp"
#include "fighters/ChatBubble.hpp"
#include "fighters/Npc.hpp"
#include "fighters/Player.hpp"
#include "world/Floors.hpp"
#include "world/LevelControl.hpp"
#include "world/LevelObjectKinds.hpp"

namespace {

const NamedSprite kSpriteCircle128{"sprite_circle_128"};
const NamedSprite kSpriteActionArrow{"sprite_action_arrow"};
const NamedSprite kSpritePoleSign{"sprite_pole_sign"};
const NamedSprite kSpriteCharShadow{"sprite_char_shadow"};

const NamedSound kSoundDoor{"snd_door"};
const NamedSound kSoundSign{"snd_sign"};

constexpr int kPromptFrames = 15;
constexpr double kFloorGrowth = 1024;
constexpr double kLeftBoundGrowth = 512;
constexpr double kDoorMargin = 64;
constexpr double kPlateDrop = 32;
constexpr double kPlateViewMargin = 128;
constexpr eng::Color kPromptColour = kPaletteLeaf;
constexpr eng::Color kDungeonPlate = eng::makeColor(192, 192, 192);

// While a hero talks with a camp character every press, click and tap belongs to that conversation: a
// sign or door fired then would send the character away, or end the room, in the middle of it.
bool conversationRuns(eng::Runtime& rt) {
    return NpcInConversation(rt) != nullptr;
}

bool firstHeroReaches(const LevelObject& object) {
    const Character* hero = GameFirstHero(object.rt());
    return hero && object.reaches(*hero);
}

double cameraLeftBound(eng::Runtime& rt) {
    const Camera* camera = Singleton<Camera>(rt);
    return camera ? camera->leftBound : 0;
}

// A tap is the pointer (a finger on a phone) let go this frame inside the box around the object.
bool tappedOn(const eng::Instance& inst) {
    const eng::Pointer p = inst.rt().pointer();
    if (!p.released) return false;
    const eng::Vec2 at = p.room;
    return at.x >= inst.x - 128 && at.x <= inst.x + 128 && at.y >= inst.y - 256 && at.y <= inst.y + 128;
}

// The tap fires the object and is used up, so nothing else acts on it.
void fireOnTap(LevelObject& object) {
    if (!tappedOn(object)) return;
    if (Character* hero = GameFirstHero(object.rt())) LevelObjectTrigger(object, *hero);
    // Cleared even when the trigger refuses or there is no hero, since the tap was on the object
    // either way.
    object.rt().input().clear();
}

// A hidden prompt goes back to its starting values, so each showing grows anew: the scale rises
// from 0.1 by 0.05 a step to about 0.6 in some ten steps, while the offset eases from 64 towards
// 164.
void promptEase(LevelObject& object) {
    if (!object.showIcon) {
        object.iconOffset = 64;
        object.iconIndex = 0;
        object.iconScale = 0.1;
        return;
    }
    if (object.iconScale < 0.6) object.iconScale += 0.05;
    object.iconIndex += 0.1;
    object.iconOffset = reach_tween(object.iconOffset, 164, 5);
}

void drawPrompt(const LevelObject& object, double arrowTurn) {
    if (!object.showIcon) return;
    eng::Renderer& renderer = object.rt().renderer();
    const double at = object.y - object.iconOffset;
    renderer.drawSprite(kSpriteCircle128.id(), 0, object.x, at, object.iconScale, object.iconScale, 0,
                        kPromptColour, 1);
    const double arrowScale = object.iconScale + std::fabs(0.1 * MiscSin01());
    renderer.drawSprite(kSpriteActionArrow.id(), object.iconIndex, object.x, at, arrowScale, arrowScale,
                        2 * MiscSin01() + arrowTurn, eng::kWhite, 1);
}

// The rest of the camp floor opens: the floor and those after it move right, the walls with them.
void lengthenCurrentFloor(eng::Runtime& rt) {
    LevelControl* control = Singleton<LevelControl>(rt);
    if (!control) return;
    // `lower_bound` starts at the current floor, so the floors already passed stay where they are.
    for (auto it = control->levels.lower_bound(control->level); it != control->levels.end(); ++it)
        it->second.startx += kFloorGrowth;
    if (control->current) control->current->dist += kFloorGrowth;
    // New records add `push` to their start, so floors built after this line up with the ones just
    // moved.
    control->push += kFloorGrowth;
    control->rightBound += kFloorGrowth;
    // The left wall moves only half as far as the right one, so the space between them grows by
    // 512.
    control->leftBound += kLeftBoundGrowth;
    if (Camera* camera = Singleton<Camera>(rt)) {
        camera->rightBound += kFloorGrowth;
        camera->leftBound += kLeftBoundGrowth;
    }
}

void fireSign(Sign& sign) {
    for (Npc& npc : sign.rt().each<Npc>()) {
        // An active character holds back the rune countdown in `LevelControl`, so sending them all
        // away lets it run again.
        npc.active = 0;
        npc.showIcon = 0;
    }
    PlaySound(kSoundSign);
    // `rotate` is the turn still to go and `angleSpd` the turn per step; `spin` uses both up.
    sign.rotate = 480 + static_cast<double>(sign.rt().random().range(0, 150));
    sign.angleSpd = 25;
    lengthenCurrentFloor(sign.rt());
}

void fireDoor(Door& door) {
    PlaySoundAtGain(kSoundDoor, 0.7);
    const LevelControl* control = Singleton<LevelControl>(door.rt());
    // The door leads one floor on: from index 4 the new room starts at index 5. Its own level
    // counts only when there is no controller.
    const int next = (control ? control->level : door.level) + 1;
    LevelTransitionToBiome(door.value, next);
}

}  // namespace

// ---------------------------------------------------------------- LevelObject

void LevelObject::onCreate() {
    // The frame's delay lets the creator fill in fields before a derived `onAlarm` reads them. An
    // override of `onCreate` has to call this one to keep it.
    alarm[0] = 1;
}

// Only the horizontal distance counts, so a jumping hero is in reach as well.
bool LevelObject::reaches(const Character& hero) const {
    return std::fabs(hero.x - x) < triggerRange;
}

// Returns 1 if the object fired, else 0. The conversation is tested again here because one may
// have begun since the object's last step set `canBeTriggered`.
int LevelObjectTrigger(LevelObject& object, Character&) {
    if (!object.canBeTriggered || conversationRuns(object.rt())) return 0;
    // Cleared before `fire`, so the object is already spent while its effect runs; the next step
    // then hides the prompt and blocks the trigger.
    object.active = 0;
    object.fire();
    return 1;
}

// ---------------------------------------------------------------- Sign

void Sign::fire() {
    fireSign(*this);
}

void Sign::onCreate() {
    LevelObject::onCreate();
    type = LevelObjectType::Sign;
    trigger = TriggerKind::Input;
    triggerInput = InputCode::Right;
    triggerRange = kTriggerRange;
    active = 1;
    depth += 100;
    actionString = OnPhone() ? "SWIPE RIGHT" : "PRESS RIGHT";
    iconOffset = 64;
    iconIndex = 0;
    iconScale = 0.1;
    angle = 0;
    sprite = SpriteNamed("sprite_sign");
}

// The sign stands short of the floor's right end, and a hero who runs on past it stops at the wall there,
// beyond its range: from anywhere between the sign and that wall the way on is still the sign.
bool Sign::reaches(const Character& hero) const {
    if (LevelObject::reaches(hero)) return true;
    const LevelControl* control = Singleton<LevelControl>(rt());
    // The wall itself is included, as a hero stopped there can stand exactly on it.
    return control && hero.x > x && hero.x <= control->rightBound;
}

// While a hero talks with a camp character the info bar is the conversation's: the sign offers itself
// again once the talk is over, not between its lines.
void Sign::onStep() {
    showIcon = active && firstHeroReaches(*this) && !conversationRuns(rt()) ? 1 : 0;
    // Has to be set before the tap is handled, because the trigger refuses while it is 0.
    canBeTriggered = showIcon;
    if (showIcon) {
        InfoBarShowWithIcon(actionString + " to continue fighting!", kSpriteActionArrow.id(), 0,
                            kPromptFrames, this);
        fireOnTap(*this);
    }
    // Comes after the tap, so a sign fired in this step starts turning at once.
    spin();
    promptEase(*this);
}

// The turn slows by 0.5 a step until it is down to 3 and goes on at that pace until `rotate` is
// used up. The first step after firing turns by 24.5, so a `rotate` of 480 falls to 455.5.
void Sign::spin() {
    if (rotate <= 0) return;
    if (angleSpd > 3) angleSpd -= 0.5;
    rotate -= angleSpd;
    angle += angleSpd;
    if (x < cameraLeftBound(rt())) destroy();
}

void Sign::onDraw() {
    eng::Renderer& renderer = rt().renderer();
    renderer.drawSprite(sprite, 0, x, y, xscale, yscale, 0, blend, alpha);
    // Only the board turns; the pole below it is drawn with angle 0.
    renderer.drawSprite(kSpritePoleSign.id(), signIndex, x, y - 64, xscale, yscale, angle, blend, alpha);
    drawPrompt(*this, 0);
}

// ---------------------------------------------------------------- Door

void Door::fire() {
    fireDoor(*this);
}

void Door::onCreate() {
    LevelObject::onCreate();
    type = LevelObjectType::Door;
    trigger = TriggerKind::Input;
    triggerInput = InputCode::Up;
    triggerRange = kTriggerRange;
    active = 1;
    // Matches neither picture, so a door whose `ID` is never set keeps its sprite and offset in
    // the alarm.
    ID = -1;
    actionString = OnPhone() ? "SWIPE UP" : "PRESS UP";
}

// The picture follows `ID` and the text follows `value`, so whoever places the door must set the
// two to match. A negative offset lifts the door above the ground line, as y grows downwards.
void Door::onAlarm(int n) {
    if (n != 0) return;
    if (ID == 0) {
        offset = -48;
        sprite = SpriteNamed("sprite_door_dungeon");
    } else if (ID == 1) {
        offset = -64;
        sprite = SpriteNamed("sprite_door_metal_ladder");
    }
    locationString = value == Biome::Dungeon ? "THE DUNGEON" : "THE FOREST";
    y = ground + offset;
}

// `errorShown` limits the warning to one per door, however often a hero comes back before the
// floor is cleared.
void Door::warnOnce(bool heroNear, bool cleared) {
    if (!active || !heroNear || cleared || errorShown) return;
    errorShown = 1;
    Chat(*this, "Enemies are nearby!");
}

void Door::onStep() {
    const LevelControl* control = Singleton<LevelControl>(rt());
    const bool cleared = control && control->stageClear;
    const bool heroNear = firstHeroReaches(*this);
    warnOnce(heroNear, cleared);
    // Unlike the sign, the door also waits for the floor to be cleared.
    showIcon = active && heroNear && cleared && !conversationRuns(rt()) ? 1 : 0;
    canBeTriggered = showIcon;
    if (showIcon) {
        InfoBarShowWithIcon(actionString + " to explore " + locationString + "!", kSpriteActionArrow.id(), 90,
                            kPromptFrames, this);
    }
    if (cleared) {
        // The two scales move against each other, so the door seems to breathe: when `MiscSin01`
        // gives 1 it is 1.05 wide and 0.95 high.
        xscale = 1 + 0.05 * MiscSin01();
        yscale = 1 - 0.05 * MiscSin01();
    }
    if (canBeTriggered) fireOnTap(*this);
    promptEase(*this);
    if (alive() && x < cameraLeftBound(rt()) - kDoorMargin) destroy();
}

void Door::onDraw() {
    rt().renderer().drawSprite(sprite, 0, x, y, xscale, yscale, 0, blend, alpha);
    drawPrompt(*this, 90);
}

// ---------------------------------------------------------------- Marker

void Marker::onCreate() {
    // With several players the last one visited is tracked, and only that hero can set the marker
    // off.
    for (const Player& player : rt().each<Player>())
        track = player.id;
    sprite = SpriteNamed("sprite_marker_end");
    alarm[1] = 30;
}

// The two alarms take turns: alarm 1 starts a row of arrows, alarm 0 adds them one by one, and the
// last arrow sets alarm 1 again.
void Marker::onAlarm(int n) {
    if (n == 1) arrowVolley();
    if (n == 0) nextArrow();
}

void Marker::arrowVolley() {
    arrowCount = 0;
    const Character* hero = GameFirstHero(rt());
    // Taken once per row, so the arrows stay in line on the ground while the hero runs past them.
    arrowStartX = (hero ? hero->x : x) + 128;
    alarm[0] = 1;
}

void Marker::nextArrow() {
    if (arrowCount >= arrowMax) return;
    const Character* hero = GameFirstHero(rt());
    const double at = arrowStartX + arrowDist * arrowCount;
    GameParticles().emit(psBack, arrows, at, hero ? hero->ground : ground, 1, rt().random());
    ++arrowCount;
    if (arrowCount < arrowMax)
        alarm[0] = arrowDelay;
    else
        alarm[1] = arrowSetDelay;
}

void Marker::onStep() {
    y = ground;
    if (const Character* hero = rt().find<Character>(track)) {
        scale = 1 + std::fabs(0.2 * MiscSin01());
        if (trackDir == 1 && hero->x > x && !hero->dead) {
            MarkerReached();
            // Dropping the tracked hero keeps the floor from being completed again in the next
            // steps, and stops the pulse from overwriting the shrinking scale.
            track = eng::kNoone;
            hide = 1;
            scale = 1.6;
        }
    }
    if (!hide) return;
    // From 1.6 the marker shrinks away in about thirty steps.
    scale -= 0.05;
    if (scale < 0.1) destroy();
}

void Marker::onDraw() {
    rt().renderer().drawSprite(sprite, frame, x, y, scale, scale, 0, blend, alpha);
}

// ---------------------------------------------------------------- LevelMarker

std::string LevelMarkerText(int floorIndex) {
    const int number = floorIndex + 1;
    return (number < 10 ? "0" : "") + std::to_string(number);
}

void LevelMarker::onCreate() {
    // Only the newest plate stays; the visit includes this one, hence the id test.
    rt().with<LevelMarker>([this](LevelMarker& other) {
        if (other.id != id) other.destroy();
    });
    depth = 200;
    // Hidden until the alarm has read the floor's level, biome and ground, which are not known yet
    // here.
    visible = false;
    alarm[0] = 1;
}

void LevelMarker::onAlarm(int n) {
    if (n != 0) return;
    const Config* config = Singleton<Config>(rt());
    // Without a config, or in a biome that is neither of these two, the plate keeps the colour it
    // has.
    if (biome == Biome::Forest && config) color = config->colorGreenLight;
    if (biome == Biome::Dungeon) color = kDungeonPlate;
    visible = true;
    lvlStr = LevelMarkerText(level);
    // Starts 32 above its resting place, so a new plate drops into view.
    y = ground - padd - kPlateDrop;
    onGround = 0;
}

// Moves first and speeds up after, then snaps to the resting height, so a fast plate never ends a
// step below it.
void LevelMarker::fall() {
    if (onGround) return;
    y += vSpeed;
    vSpeed += 0.4;
    if (y < ground - padd) return;
    y = ground - padd;
    onGround = 1;
    vSpeed = 0;
}

// The plate falls while it shows, and goes once the view has left it far below.
void LevelMarker::onEndStep() {
    if (!visible) return;
    fall();
    if (y < rt().view().y - kPlateViewMargin) destroy();
}

void LevelMarker::onDraw() {
    const eng::View& view = rt().view();
    if (x <= view.x - kPlateViewMargin || x >= view.x + view.w + kPlateViewMargin) return;
    // The shadow is drawn from the resting height, so it stays on the ground while the number
    // hops.
    rt().renderer().drawSprite(kSpriteCharShadow.id(), 0, x + 48, ground - padd + 30, 1.1, 1.1, 0,
                               eng::kWhite, 1);
    DrawNumber(lvlStr, x, y, 1, color);
}

// A plate in the air is skipped, so hops never add up. One hop lifts it by 8 at once and by
// another 12.8 over eight steps, as the speed goes from -3 to -0.2, before it falls back.
void LevelMarkersHop(eng::Runtime& rt) {
    for (LevelMarker& plate : rt.each<LevelMarker>()) {
        if (!plate.onGround) continue;
        plate.y -= 8;
        plate.vSpeed = -3;
        plate.onGround = 0;
    }
}

void LevelObjectsTakeInput(Character& hero, InputCode code) {
    for (LevelObject& object : hero.rt().each<LevelObject>()) {
        if (!object.active || object.trigger != TriggerKind::Input || object.triggerInput != code) continue;
        if (!object.reaches(hero)) continue;
        LevelObjectTrigger(object, hero);
        // One input goes to one object at most: the first match ends the search even if its
        // trigger refuses.
        return;
    }
}
