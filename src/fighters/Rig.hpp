#pragma once

#include <array>
#include <cmath>
#include <optional>

#include "core/Value.hpp"
#include "engine/Color.hpp"
#include "engine/Sprites.hpp"

class Character;

// What the rig poses every end step from a body's motion: its size, the drawn angle's easing, the lean and
// bob of the body, the legs' swing and the parts' angles, the hand that holds the weapon, the footsteps.
// Mixed into Character.
struct RigPose {
    double size = 2;
    double scale = 1;
    double smod = 1;
    int autoAngle = 1;
    double targetAngle = 0;
    double bodyAngle = 0;
    double deathAngle = 90;
    double bodyLean = 0;
    double maxBodyLean = 0;
    double bodyWiggle = 0;
    double bodyWiggleMax = 3;
    double hSpeedMod = 1;
    double legMoveMod = 4.5;
    double legStartAngle = 265;
    double legSpd = 0.1;
    double legSpdMax = 0.2;
    double legRange = 90;
    double legRangeMax = 90;
    std::array<double, 2> legPos{0, 0};
    std::array<double, 2> legDir{1, -1};
    std::array<double, 2> legAngle{0, 0};
    std::array<double, 2> eyeAngle{-30, -30};
    std::array<double, 2> earAngle{0, 0};
    double snoutAngle = 0;
    double earDistWiggle = 0;
    double rollHeightFix = 32;  // how far a somersaulting body dips
    double tmpAngle = 0;
    double wpnOffAngle = 0;
    double wpnOffLen = 0;
    double wpnImgAngle = 0;
    int weaponDrawOnChar = 0;
    int nextTap = 1;
};

// The pictures the rig draws around the joints: the pig's own parts and the pieces it wears. Mixed into
// Character.
struct RigParts {
    eng::SpriteId legSprite = eng::kNoSprite;
    eng::SpriteId earSprite = eng::kNoSprite;
    eng::SpriteId eyeSprite = eng::kNoSprite;
    eng::SpriteId snoutSprite = eng::kNoSprite;
    eng::SpriteId hatSprite = eng::kNoSprite;
    eng::SpriteId neckSprite = eng::kNoSprite;
    eng::SpriteId pantsSprite = eng::kNoSprite;
    eng::SpriteId glassSprite = eng::kNoSprite;
    int hatDepth = 0;
    int glassDepth = 0;
    double neckAnim = 0;
    double neckFrame = 0;
};

// The hit flash the rig plays on a body. Mixed into Character and into every boss part.
struct HitFlash {
    int flashTimes = 0;
    int flashColor = 0;  // a colour, or -1: the flash blinks the body out
    int blendColor = static_cast<int>(eng::kWhite);
    int flashDur = 7;
    // The blend colour as the flash sees it: a colour, or -1 while a blink-out flash shows.
    int imageBlend = static_cast<int>(eng::kWhite);
};

// Starts `times` flashes of `colour`, one every `frames` frames; the caller shows the colour at once.
void HitFlashStart(HitFlash& flash, int colour, int times, int frames);

// One frame of a flash on the frame clock `step`: every `flashDur` frames the body turns to the flash colour
// (one flash fewer) or back to its own, and between flashes it keeps its own. `show` puts a colour (-1: a
// blink-out) on the body. True on the frame the body turns back while flashes are still to come.
template <class Show>
bool HitFlashStep(HitFlash& flash, double step, Show&& show) {
    if (flash.flashTimes <= 0) {
        show(flash.blendColor);
        return false;
    }
    if (flash.flashDur <= 0 || !RealEqual(std::fmod(step, flash.flashDur), 0)) return false;
    if (flash.imageBlend != flash.blendColor) {
        show(flash.blendColor);
        return true;
    }
    show(flash.flashColor);
    if (--flash.flashTimes == 0) show(flash.blendColor);
    return false;
}

// Somersaults and knock-back: the turn still to make and how, the push under way and what pushes do to the
// body. Mixed into Character.
struct Tumble {
    double roll = 0;
    double rollSpeed = 5;
    int rollEndJump = 0;
    double rollingSpeed = 5;
    int kb = 0;
    int kbCooldown = 0;
    int kbvDir = 0;
    int canBeKnocked = 1;
    int canBeFlipped = 1;
    double weight = 1;
    int canBeInterrupted = 1;
};

// The pig body: a ball with legs, ears, eyes, a snout and up to four worn pieces, posed from its motion
// every end step and drawn in a fixed order around its joints.
void RigInit(Character& self);
void RigDressUp(Character& self, eng::SpriteId hat, eng::SpriteId pants, eng::SpriteId neck,
                eng::SpriteId glasses);
void RigAlignBodyParts(Character& self);
void RigUpdateImageAngle(Character& self);
void RigMoveLeg(Character& self, int leg);
void RigJump(Character& self, double vSpeed, double hSpeed, bool counted = true);
void RigRoll(Character& self, double degrees, double speed);
bool RigOnGround(Character& self);
bool RigIsFrozen(const Character& self);
void RigDraw(const Character& self);
// The worn neck piece runs through its frames while the body shows.
void RigAnimateWorn(Character& self);
void draw_rig_sprite(const Character& self, eng::SpriteId sprite, double frame, double x, double y,
                     double angle, std::optional<double> xscale = std::nullopt);
void RigFlashing(Character& self);
// The blend colour now; -1 hides the body and its weapon until a colour comes back.
void RigSetBlend(Character& self, int colour);
// Places the held weapon in the hand; then, unless placeOnly, runs the weapon's per-frame update.
void WeaponAlign(Character& self, bool placeOnly = false);
void KnockBackHard(Character& ch, int dir, double vert, double hor, bool canRoll = true);

// The pig's part pictures by name.
inline constexpr const char* kSpriteChar = "sprite_char";
inline constexpr const char* kSpriteCharEye = "sprite_char_eye";
inline constexpr const char* kSpriteCharEyeDead = "sprite_char_eye_dead";
inline constexpr const char* kSpriteCharLeg = "sprite_char_leg";
inline constexpr const char* kSpriteCharEar = "sprite_char_ear";
inline constexpr const char* kSpriteCharSnout = "sprite_char_snout";
inline constexpr const char* kSpriteCharHalo = "sprite_char_halo";
inline constexpr const char* kSpriteCharHaloDead = "sprite_char_halo_dead";
