#pragma once

#include <optional>

#include "engine/Sprites.hpp"

class Character;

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
void RigDraw(Character& self);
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
