/*
 * Poses a fighter's body from its motion, draws it part by part, and puts its weapon in its hand.
 * RigAlignBodyParts picks a pose from the vertical speed, the pose functions write part angles and
 * a target angle into the Character, and RigUpdateImageAngle then eases the drawn angle toward
 * that target or turns a somersault. RigDraw changes nothing: it works out joints and angles from
 * those fields and draws from back to front. Jumps, rolls, knock-back and flashes write the same
 * Character fields, which the next pose or draw picks up.
 */
#include "fighters/Rig.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/MathHelpers.hpp"
#include "core/Misc.hpp"
#include "core/Named.hpp"
#include "core/Singletons.hpp"
#include "engine/Runtime.hpp"
#include "fighters/Character.hpp"
#include "fighters/Weapon.hpp"
#include "items/Items.hpp"

namespace {

const NamedSound kSoundStep{"snd_step"};

struct Point {
    double x, y;
};

// Every fighter's legs swing on one wave of the frame clock. A floor holds a handful of fighters, each
// asking for it every frame: the sine is taken once for each clock reading, and slow motion changing `spd`
// between two fighters gives a new reading.
double gaitWave(double step, double spd) {
    struct Reading {
        // The NaN start differs from every step, so the first call computes the wave.
        double step = std::numeric_limits<double>::quiet_NaN(), spd = 0, wave = 0;
    };
    thread_local Reading last;
    if (step != last.step || spd != last.spd) last = {step, spd, std::sin(step * 0.3 * spd)};
    return last.wave;
}

// Degrees run counter-clockwise while y grows downward, hence the minus: 10 at 90 degrees from (0,
// 0) gives (0, -10), straight up.
Point along(Point from, double distance, double degrees) {
    const double rad = degrees * M_PI / 180;
    return {from.x + std::cos(rad) * distance, from.y - std::sin(rad) * distance};
}

// Looked up by id at each use, so callers must handle null: a fighter may have no weapon.
Weapon* weaponOf(const Character& self) {
    return self.rt().find<Weapon>(self.weapon);
}

// The two airborne phases share their backward pose.
void poseBackwardsInAir(Character& self, double s) {
    self.legAngle = {30 + 5 * s, 30 + 5 * s};
    self.earAngle = {60 + 10 * s, 10 * s};
}

// Ears are pulled in by 3 here and pushed out by 3 in poseFalling. Whether the body moves the way
// it faces (`dir` against `bdir`) decides between leaning back and leaning forward.
void poseRising(Character& self, double s) {
    self.earDistWiggle = -3;
    self.eyeAngle = {10, 10};
    if (self.dir == self.bdir) {
        self.legAngle = {-30 + 5 * s, -30 + 5 * s};
        self.earAngle = {45 + 10 * s, -45 + 10 * s};
        self.targetAngle = 10 * self.dir;
    } else {
        poseBackwardsInAir(self, s);
        self.targetAngle = -10 * self.dir;
    }
}

void poseFalling(Character& self, double s) {
    self.earDistWiggle = 3;
    if (self.dir == self.bdir) {
        self.eyeAngle = {-30, -30};
        self.earAngle = {-45 + 10 * s, 45 + 10 * s};
        self.legAngle = {30 + 5 * s, 30 + 5 * s};
        self.targetAngle = -10 * self.dir;
    } else {
        self.eyeAngle = {0, 0};
        poseBackwardsInAir(self, s);
        self.targetAngle = -5 * self.dir;
    }
}

// Footsteps come faster the faster a hero runs.
void countFootsteps(Character& self) {
    // A `nextTap` of 0 switches footsteps off. The default of 1 makes the first running frame
    // sound.
    if (!self.isPlayer || self.nextTap == 0) return;
    if (--self.nextTap > 0) return;
    PlaySound(kSoundStep, 0.3);
    // Full speed gives 15 - 5 = 10 frames to the next step, half speed 15 - 2 = 13. With
    // `hSpeedMod` capped at 1 this doesn't reach 0, which would silence the steps for good.
    self.nextTap = 15 - static_cast<int>(std::floor(5 * self.hSpeedMod));
}

void poseRunning(Character& self, double s) {
    // Range and speed come before RigMoveLeg, which reads both. Only leg 0 is stepped; leg 1
    // mirrors it, so the two can't drift out of phase.
    self.legRange = self.legRangeMax * self.hSpeedMod;
    self.legSpd = std::max(0.1, self.legSpdMax * self.hSpeedMod);
    RigMoveLeg(self, 0);
    self.legAngle[1] = -self.legPos[0] * self.legRange;
    // The bob is 0 at mid-swing and -5 at either end of the swing at full speed, so the body bobs
    // twice for each full leg cycle.
    self.bodyWiggle = -std::fabs(5 * self.hSpeedMod * self.legPos[0]);
    if (self.dir == self.bdir) {
        self.earAngle = {10 * s, -10 * s};
        self.targetAngle = 10 * self.dir;
    } else {
        self.targetAngle = -5 * self.dir;
    }
    countFootsteps(self);
}

void poseStanding(Character& self, double s) {
    self.earDistWiggle = 0;
    self.eyeAngle = {-10, -10};
    if (self.hSpeed != 0) {
        poseRunning(self, s);
        return;
    }
    const double sin01 = MiscSin01();
    self.earAngle = {10 * sin01, -10 * sin01};
    // Resting legs go back to mid-swing, so the next run starts from the same point.
    self.legAngle = {0, 0};
    self.legPos = {0, 0};
    self.legDir = {1, -1};
    self.targetAngle = 0;
}

// `roll` holds the degrees still to turn and shrinks whichever way the body spins: 360 at a speed
// of 5 lasts 72 frames when `spd` is 1.
void turnSomersault(Character& self, double spd) {
    self.angle += self.rollSpeed * spd;
    self.roll -= std::fabs(self.rollSpeed * spd);
    // Half the angle makes one dip per turn: nothing at 0 and 360 degrees, the full
    // `rollHeightFix` at 180.
    self.y += self.rollHeightFix * std::fabs(std::sin(self.angle / 2 * M_PI / 180));
    if (self.roll > 0) return;
    self.roll = 0;
    self.targetAngle = 0;
    // Back to 0 rather than 360, so the easing that follows has nothing to unwind.
    self.angle = 0;
    if (self.onGround && !self.dead && self.rollEndJump) RigJump(self, -4, self.hSpeed, false);
}

void setVisible(Character& self, bool shown) {
    self.visible = shown;
    if (Weapon* w = weaponOf(self)) w->visible = shown;
}

// The part positions of one drawn frame.
struct RigLayout {
    // In the leg and ear pairs, RigDraw draws `f2` and `r2` before the body and `f1` and `r1`
    // after it, so the second is the far one.
    Point c, f1, f2, r1, r2, e, eye1, eye2, h, s;
};

RigLayout layoutOf(const Character& self, double b) {
    const double f = self.bdir;
    const double smod = self.smod;
    RigLayout l;
    l.c = {self.x, self.y};
    // `f` mirrors the offset. Unscaled, without lean or bob, a `b` of 0 facing right gives 265
    // degrees, about 3 left of the centre and 36 below; a `b` of 180 facing left gives -85, 3 to
    // the right at the same depth.
    const Point feet =
        along(l.c, 36 * smod - self.bodyWiggle, b + self.legStartAngle * f - self.bodyLean * f);
    l.f1 = along(feet, 16 * smod, b - 180);
    l.f2 = along(feet, 16 * smod - 6 * self.hSpeedMod, b);
    const Point ears = along(l.c, 36 + self.earDistWiggle, b + 95 * f);
    l.r1 = along(ears, 24 * smod, b - 180);
    l.r2 = along(ears, 24 * smod, b);
    double w = -0.2 * self.bodyWiggle;
    // Bobs smaller than 0.75 leave the face still; a full bob of -5 pushes it out by 1.
    if (std::fabs(w) < 0.15) w = 0;
    l.e = along(l.c, 38 + w, b + 55 * f);
    l.eye1 = along(l.e, 12.5, b);
    l.eye2 = along(l.e, 12.5, b - 180);
    l.h = along(l.c, self.bodyWiggle / 2, b - 90 * f);
    l.s = along(l.c, 28 + w, b + 20 * f);
    return l;
}

// Part angles relative to the body, turned by the facing.
struct RigAngles {
    double leg[2], ear[2], eye[2], snout;
};

// Takes the body angle without the half turn layoutOf gets: a leg angle of 30 on a level body
// becomes 30 facing right and -30 facing left.
RigAngles anglesOf(const Character& self, double b) {
    const double f = self.bdir;
    RigAngles a{};
    for (int i = 0; i < 2; ++i) {
        a.leg[i] = b + self.legAngle[i] * f;
        a.ear[i] = b + self.earAngle[i] * f;
        a.eye[i] = b + self.eyeAngle[i] * f;
    }
    a.snout = b + self.snoutAngle * f;
    return a;
}

// Worn pieces cover the body fully, whatever the body's own opacity.
void drawWorn(const Character& self, eng::SpriteId sprite, double frame) {
    if (sprite == eng::kNoSprite) return;
    self.rt().draw().sprite(sprite, frame, self.x, self.y, self.xscale, self.yscale, self.angle, self.blend,
                            1);
}

// `hatDepth` sets the hat's layer: 0 under the eyes, -1 over the glasses, -2 later still, in
// RigDraw after the near ear. A `glassDepth` of -1 leaves out the eyes.
void drawFace(const Character& self, const RigLayout& l, const RigAngles& a) {
    if (self.hatDepth == 0) draw_rig_sprite(self, self.hatSprite, 0, l.h.x, l.h.y, self.angle);
    if (self.eyeSprite != eng::kNoSprite && self.glassDepth != -1) {
        draw_rig_sprite(self, self.eyeSprite, 0, l.eye1.x, l.eye1.y, a.eye[0]);
        draw_rig_sprite(self, self.eyeSprite, 0, l.eye2.x, l.eye2.y, a.eye[1]);
    }
    draw_rig_sprite(self, self.glassSprite, 0, l.e.x, l.e.y, self.angle);
    if (self.hatDepth == -1) draw_rig_sprite(self, self.hatSprite, 0, l.h.x, l.h.y, self.angle);
}

}  // namespace

void RigInit(Character& self) {
    self.size = 1;
    self.sprite = SpriteNamed(kSpriteChar);
    self.eyeSprite = SpriteNamed(kSpriteCharEye);
    self.legSprite = SpriteNamed(kSpriteCharLeg);
    self.earSprite = SpriteNamed(kSpriteCharEar);
    self.snoutSprite = SpriteNamed(kSpriteCharSnout);
    self.hatSprite = eng::kNoSprite;
    self.hatDepth = -1;
    self.neckSprite = eng::kNoSprite;
    self.neckAnim = 0;
    self.neckFrame = 0;
    self.pantsSprite = eng::kNoSprite;
    self.glassSprite = eng::kNoSprite;
    self.glassDepth = 0;
    self.tmpAngle = 0;
    self.earDistWiggle = 0;
    self.bodyWiggle = 0;
}

void RigDressUp(Character& self, eng::SpriteId hat, eng::SpriteId pants, eng::SpriteId neck,
                eng::SpriteId glasses) {
    self.hatSprite = hat;
    self.pantsSprite = pants;
    self.neckSprite = neck;
    self.glassSprite = glasses;
    // A wig goes under the eyes and glasses. Any other hat keeps the depth already set, which is
    // -1 after RigInit.
    const Item* wig = ItemGetById("itemHatWig");
    if (wig && hat != eng::kNoSprite && hat == SpriteNamed(wig->itemSprite)) self.hatDepth = 0;
}

void RigAlignBodyParts(Character& self) {
    if (RigIsFrozen(self)) return;
    self.snoutAngle = 0;
    self.bodyLean = self.maxBodyLean;
    const double spd = MiscSpd();
    const double s = gaitWave(MiscStep(), spd);
    // Share of full running speed, needed by the poses below: with `legMoveMod` 4.5 and `spd` 1, a
    // speed of 2.25 gives 0.5, and 9 is capped at 1.
    self.hSpeedMod = std::min(1.0, std::fabs(self.hSpeed) / self.legMoveMod * spd);
    // A body in the air with no vertical speed, as at the top of a jump, keeps the rising pose;
    // standing needs both zero speed and ground.
    if (self.vSpeed < 0 || (self.vSpeed == 0 && !self.onGround)) {
        poseRising(self, s);
    } else if (self.vSpeed > 0) {
        poseFalling(self, s);
    } else {
        poseStanding(self, s);
    }
    // Runs last because the pose has just written `targetAngle`.
    RigUpdateImageAngle(self);
}

// Later rules override earlier ones: the pose's target gives way to hanging, then to the death
// angle once any roll is done, and a living flyer is levelled. With `autoAngle` off the angle is
// left alone.
void RigUpdateImageAngle(Character& self) {
    if (!self.autoAngle) return;
    if (self.hang > 0) self.targetAngle = 15 * self.bdir;
    self.groundDistFix = 0;
    if (self.dead) {
        self.bodyWiggleMax = 0;
        if (self.roll <= 0) self.targetAngle = self.deathAngle * self.bdir;
    }
    if (self.roll > 0) {
        turnSomersault(self, MiscSpd());
    } else if (self.flying && !self.dead) {
        self.targetAngle = 0;
    }
    // While a roll lasts, turnSomersault owns the angle and easing is skipped, but a pin still
    // forces it to 0 unless the body flies.
    if (self.pin > 0 && !self.flying) {
        self.angle = 0;
    } else if (self.roll <= 0) {
        self.angle = AngleCloser(self.angle, self.targetAngle, 4);
    }
}

// Swings `pos` between -1 and 1. At the top the second test runs in the same call: with a speed of
// 0.2, 0.9 turns round and drops to 0.7 at once. At the bottom the leg only changes direction and
// moves on the next call.
void RigMoveLeg(Character& self, int leg) {
    double& pos = self.legPos[leg];
    double& way = self.legDir[leg];
    if (way == 1) {
        if (pos <= 1 - self.legSpd) {
            pos += self.legSpd;
        } else {
            way = -1;
        }
    }
    if (way == -1) {
        if (pos >= -1 + self.legSpd) {
            pos -= self.legSpd;
        } else {
            way = 1;
        }
    }
    self.legAngle[leg] = pos * self.legRange;
}

void RigJump(Character& self, double vSpeed, double hSpeed, bool counted) {
    if (counted) {
        ++self.jumpCount;
        self.jumping = 1;
    }
    self.onGround = 0;
    self.vSpeed = vSpeed;
    self.hSpeed = hSpeed;
    // Lifts the body off the ground line at once; otherwise RigOnGround would still find it there
    // and report a landing.
    self.basey -= std::fabs(vSpeed);
    self.kb = 0;
    self.thSpeed = hSpeed;
}

// `degrees` is the amount to turn and must be positive to start a roll; the sign of `speed` gives
// the direction.
void RigRoll(Character& self, double degrees, double speed) {
    self.roll = degrees;
    self.rollSpeed = speed;
    self.rollEndJump = 1;
}

// More than a test: a body at or below the line is snapped onto it. `onGround` itself is left to
// the caller.
bool RigOnGround(Character& self) {
    const double line = self.ground - self.heightFix + self.groundDistFix;
    if (self.basey < line) return false;
    self.basey = line;
    return true;
}

bool RigIsFrozen(const Character& self) {
    return self.freeze > 0 || self.frozen || self.ghost;
}

void draw_rig_sprite(const Character& self, eng::SpriteId sprite, double frame, double x, double y,
                     double angle, std::optional<double> xscale) {
    if (sprite == eng::kNoSprite) return;
    self.rt().draw().sprite(sprite, frame, x, y, xscale.value_or(self.xscale), self.yscale, angle, self.blend,
                            self.alpha);
}

void RigDraw(const Character& self) {
    if (!self.inView) return;
    const double f = self.bdir;
    // The parts turn with the body's angle; a body facing left lays them out half a turn round.
    const RigAngles a = anglesOf(self, self.bodyAngle);
    const RigLayout l = layoutOf(self, f < 0 ? self.angle + 180 : self.bodyAngle);
    // The order of these calls is the layering: whatever is drawn later covers what came before.
    draw_rig_sprite(self, self.legSprite, 0, l.f2.x, l.f2.y, a.leg[1]);
    draw_rig_sprite(self, self.earSprite, 0, l.r2.x, l.r2.y, a.ear[1], -self.xscale);
    draw_rig_sprite(self, self.sprite, self.frame, l.c.x, l.c.y, self.angle + self.bodyLean * f);
    drawWorn(self, self.pantsSprite, 0);
    drawWorn(self, self.neckSprite, self.neckFrame);
    drawFace(self, l, a);
    draw_rig_sprite(self, self.earSprite, 0, l.r1.x, l.r1.y, a.ear[0]);
    if (self.hatDepth == -2) draw_rig_sprite(self, self.hatSprite, 0, l.h.x, l.h.y, self.angle);
    draw_rig_sprite(self, self.legSprite, 0, l.f1.x, l.f1.y, a.leg[0]);
    if (self.glassDepth != -2) draw_rig_sprite(self, self.snoutSprite, 0, l.s.x, l.s.y, a.snout);
    if (self.weaponDrawOnChar) {
        if (Weapon* w = weaponOf(self)) WeaponDrawHeld(*w);
    }
}

void RigAnimateWorn(Character& self) {
    if (self.visible && self.inView && self.neckSprite != eng::kNoSprite) self.neckFrame += self.neckAnim;
}

void RigSetBlend(Character& self, int colour) {
    self.imageBlend = colour;
    // A blink-out changes `imageBlend` but not `blend`, so the real tint survives. Setting a
    // colour here doesn't make a hidden body visible.
    if (colour >= 0) self.blend = static_cast<eng::Color>(colour);
    if (colour == -1) setVisible(self, false);
}

void HitFlashStart(HitFlash& flash, int colour, int times, int frames) {
    flash.flashColor = colour;
    flash.flashTimes = times;
    flash.flashDur = frames;
}

void RigFlashing(Character& self) {
    const auto show = [&self](int colour) { RigSetBlend(self, colour); };
    // A blink-out flash hides the body; it shows again as the flash turns back.
    if (HitFlashStep(self, MiscStep(), show) && self.flashColor == -1) setVisible(self, true);
    // Copied on each call, so the weapon shares the body's tint.
    if (Weapon* w = weaponOf(self)) w->blend = self.blend;
}

void WeaponAlign(Character& self, bool placeOnly) {
    Weapon* w = weaponOf(self);
    if (!w || self.frozen) return;
    double h = w->handAngle;
    if (self.roll > 0) w->spin = 0;
    if (self.dead) {
        h = 190;
        w->state = WeaponState::Idle;
    }
    const double f = self.bdir;
    // Facing left mirrors the arm: on a level body, a hand angle of 30 stays 30 facing right and
    // becomes 180 - 30 = 150 facing left.
    const double base = f >= 0 ? self.bodyAngle : self.bodyAngle + 180;
    const double hold = f >= 0 ? w->wpnAngle : 180 - w->wpnAngle;
    const double handAngle = base + h * f;
    self.wpnImgAngle = handAngle + hold;
    Point pivot{self.xprevious, self.yprevious};
    if (self.wpnOffLen != 0) {
        pivot = along(pivot, self.wpnOffLen, f >= 0 ? self.wpnOffAngle : 180 - self.wpnOffAngle);
    }
    const Point hand = along(pivot, w->handRad * self.scale * self.size, handAngle);
    eng::Random& random = self.rt().random();
    const auto shake = static_cast<std::int64_t>(w->shake);
    w->x = hand.x + static_cast<double>(random.range(0, shake));
    w->y = hand.y + static_cast<double>(random.range(0, shake));
    w->angle = self.wpnImgAngle + w->idleWiggle;
    w->xscale = f;
    // The weapon is placed first, so its update works from the new position.
    if (!placeOnly) w->eventUser(0);
}

void KnockBackHard(Character& ch, int dir, double vert, double hor, bool canRoll) {
    // A body already in the air without flying keeps its own vertical speed; the sideways push can
    // still reach it.
    if (ch.onGround || ch.flying) {
        ch.vSpeed = vert / ch.weight;
        ch.basey += vert;
    }
    ch.kb = 1;
    ch.kbCooldown = 10;
    if ((vert < -4 || ch.roll > 0 || hor > 6) && ch.canBeFlipped && canRoll) {
        // Whole turns left over are dropped before new ones are added, so repeated hits don't pile
        // up, while the part turn is kept so the body ends upright: 450 becomes 90 + 360.
        ch.roll = std::fmod(ch.roll, 360.0) + (ch.altitude > 40 ? 720 : 360);
        ch.rollSpeed = -10 * dir / ch.weight;
    }
    // A body already moving that way at `hor` or faster isn't slowed: at speed 8, a push of 6
    // changes nothing. The test uses `hor` before `weight` divides it.
    if (!(ch.hSpeed * dir >= hor)) {
        ch.thSpeed = ch.hSpeed = hor * dir / ch.weight;
        ch.dir = dir;
    }
    ch.basex += 2 * ch.thSpeed;
}
