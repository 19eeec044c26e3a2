/*
 * Builds the game's particle systems and types in the runtime's particle world, fires bursts from
 * them, and draws a separate growing ring of sprites. CreateParticleSystem has to run first,
 * because the setters and emitters look types up by fixed id. The dust bursts go through the ring
 * emitters, which rewrite the shared type's direction before each particle. The pictures of dust
 * and blood can be swapped later without touching how those particles move. ParticleCircle stays
 * outside the particle world and runs on its own create, alarm, step and draw events.
 */
#include "core/Particles.hpp"

#include <cmath>
#include <numbers>
#include <string>

#include "core/MathHelpers.hpp"
#include "core/Named.hpp"
#include "core/Value.hpp"
#include "engine/Runtime.hpp"

namespace {

// Performance mode, kept in the game's runtime.
struct ParticleSettings {
    bool performance = false;
};

// Returned by reference, so SetParticlePerformance writes the same flag that the dust bursts test.
bool& performance() {
    return eng::Runtime::current().gameData<ParticleSettings>().performance;
}

// Angles are in degrees and grow counter-clockwise on a screen whose y points down, so 90 is up.
constexpr double kUp = 90;
constexpr double kDown = 270;

eng::ParticleWorld& world() {
    return GameParticles();
}

eng::ParticleType& typeOf(eng::ParticleTypeId t) {
    return world().type(t);
}

// Gives a type its picture by name; a picture the art library lacks leaves a plain disk, said once.
void usePicture(eng::ParticleType& type, const std::string& name, bool animated = false,
                bool random = false) {
    eng::Runtime& rt = eng::Runtime::current();
    const eng::SpriteId sprite = SpriteNamed(name);
    if (sprite == eng::kNoSprite) {
        rt.debug().write("particle picture missing, drawn as a disk: " + name);
        type.setShape(eng::ParticleShape::Disk);
        return;
    }
    // The frame count comes from the sprite itself, so a picture that gains frames needs no change
    // here.
    type.setSprite(sprite, rt.sprites().info(sprite).frames, animated, false, random);
}

eng::ParticleType& withPicture(eng::ParticleTypeId id, const std::string& picture, bool animated = false,
                               bool random = false) {
    usePicture(typeOf(id), picture, animated, random);
    return typeOf(id);
}

void createSystems() {
    // In the order of their ids: ps, psFront, psPlayerFront, psBack.
    for (const int depth : {-999, -999999, -11, 100})
        world().createSystem(depth);
}

void createProjectileTypes() {
    withPicture(pBrizoBeam, "sprite_part_beam", true);
    typeOf(pBrizoBeam).setLife(4, 4);

    withPicture(pSpellSpike, "sprite_part_spike");
    eng::ParticleType& spike = typeOf(pSpellSpike);
    spike.setSize(1, 1, -0.01);
    spike.setSpeed(8, 8, -0.3);
    spike.setDirection(90, 90);
    spike.setOrientation(0, 0, 0, 0, true);
    spike.setLife(25, 30);

    withPicture(pAura, "sprite_part_aura");
    eng::ParticleType& aura = typeOf(pAura);
    aura.setSize(1, 1.1, -0.02);
    aura.setSpeed(2, 2, -0.1);
    aura.setDirection(80, 100, 0, 10);
    aura.setOrientation(0, 0, 0, 0, true);
    aura.setGravity(0.2, kUp);
    aura.setLife(15, 20);

    withPicture(pTrail, "sprite_part_trail");
    eng::ParticleType& trail = typeOf(pTrail);
    trail.setSize(0.9, 0.9, -0.08);
    trail.setOrientation(0, 0, 0, 0, true);
    trail.setAlpha(0.7, 0.1);
    trail.setLife(20, 20);

    withPicture(arrows, "sprite_part_arrow");
    eng::ParticleType& arrow = typeOf(arrows);
    arrow.setSize(1, 1, -0.01);
    arrow.setOrientation(0, 0, 0, 0, true);
    arrow.setAlpha(1, 0);
    arrow.setLife(60, 60);
}

void createSparkTypes() {
    withPicture(pLeaves, "sprite_part_leaf", false, true);
    eng::ParticleType& leaves = typeOf(pLeaves);
    leaves.setSize(0.8, 1.2);
    leaves.setSpeed(5, 7, -0.2);
    leaves.setDirection(0, 360, 0, 30);
    leaves.setOrientation(0, 360, 0, 45);
    leaves.setGravity(0.3, kDown);
    leaves.setLife(30, 60);

    // Size, speed and life each get equal limits, so sparks fired together stay in step and a ring
    // of them keeps its shape. No direction is set here; a ring emitter supplies it as it fires.
    auto spark = [](eng::ParticleTypeId id, const std::string& picture, double size, double grow,
                    double speed, double slow, int life) {
        eng::ParticleType& t = withPicture(id, picture);
        t.setSize(size, size, grow);
        t.setSpeed(speed, speed, slow);
        t.setOrientation(0, 0, 0, 0, true);
        t.setLife(life, life);
    };
    spark(pShield, "sprite_part_shield", 0.4, 0.01, 7, -0.2, 25);
    spark(pWhiteRectTiny2, "sprite_part_white_bit", 0.3, 0.01, 4, -0.3, 25);
    spark(pWhiteRectTiny, "sprite_part_white_bit_small", 0.1, 0.01, 4, -0.2, 15);
    spark(pWhiteRectTinier, "sprite_part_white_bit_small", 0.06, 0.006, 3, -0.3, 15);

    withPicture(starParticle, "sprite_part_star");
    eng::ParticleType& star = typeOf(starParticle);
    star.setSpeed(6, 6, -0.3);
    star.setOrientation(0, 360);
    star.setLife(13, 17);
}

// The shortest life is fixed at 40, so lifeMax must not be lower; the two dust types pass 46 and
// 50.
void setDust(eng::ParticleType& t, double sizeMin, double sizeMax, double grow, double speedMin,
             double speedMax, double slow, int lifeMax) {
    t.setSize(sizeMin, sizeMax, grow, 0.05);
    t.setSpeed(speedMin, speedMax, slow);
    t.setDirection(130, 160, 0, 15);
    t.setOrientation(0, 360, 1);
    t.setGravity(0.02, kUp);
    t.setAlpha(1, 1, 0.5);
    t.setLife(40, lifeMax);
}

void createDustTypes() {
    withPicture(dustParticle, "sprite_part_dust_forest");
    setDust(typeOf(dustParticle), 0.5, 0.5, 0.02, 5, 6, -2, 46);
    withPicture(dustParticle2, "sprite_part_dust_forest");
    setDust(typeOf(dustParticle2), 0.4, 0.45, 0.01, 6, 8, -0.9, 50);
}

// Sets the motion, fade and life that both kinds of drop share. Picture and size are left to the
// caller.
void setDrop(eng::ParticleType& t) {
    t.setSpeed(7, 11, -0.2);
    t.setDirection(0, 360);
    t.setOrientation(0, 0, 0, 0, true);
    t.setGravity(0.2, kDown);
    t.setAlpha(1, 1, 0.5);
    t.setLife(25, 30);
}

void createBloodTypes() {
    setDrop(typeOf(blood));
    // Gives `blood` its picture and size, which setDrop leaves out. SettingsUpdate later applies
    // the player's own choice.
    ParticleBloodShow(true);
    withPicture(starBlood, "sprite_part_star");
    setDrop(typeOf(starBlood));
    typeOf(starBlood).setSize(0.5, 0.8);
}

// Starts every puff with a full circle of directions and rotations. A type that needs something
// else overrides it after this call, since puff would overwrite an earlier setting.
void puff(eng::ParticleTypeId id, const std::string& picture, double sizeMin, double sizeMax, double grow,
          double speedMin, double speedMax, double slow, int lifeMin, int lifeMax) {
    eng::ParticleType& t = withPicture(id, picture);
    t.setSize(sizeMin, sizeMax, grow);
    t.setSpeed(speedMin, speedMax, slow);
    t.setDirection(0, 360);
    t.setOrientation(0, 360);
    t.setLife(lifeMin, lifeMax);
}

void createSmokeTypes() {
    puff(cloudPoison, "sprite_part_poison", 0.4, 0.4, 0.01, 3, 4, -0.5, 30, 30);
    puff(pFadeUp, "sprite_part_poison", 0.8, 0.9, -0.009, 4, 5, -0.25, 40, 40);
    typeOf(pFadeUp).setGravity(0.2, kUp);
    puff(cloudTrail, "sprite_part_smoke", 0.4, 0.4, 0.01, 3, 4, -0.5, 30, 30);
    puff(cloudParticle, "sprite_part_smoke", 1, 1, -0.02, 6, 7, -0.5, 30, 45);
    // Replaces the full circle that puff has just set with the single direction 0.
    typeOf(cloudParticle).setDirection(0, 0);
    typeOf(cloudParticle).setGravity(0.3, kUp);
    puff(shotgunShot, "sprite_part_smoke", 0.7, 0.7, -0.02, 9, 10, -0.45, 25, 35);
    typeOf(shotgunShot).setDirection(0, 0);
}

// Fires one particle in each direction.
template <class DirectionOf>
void ring(eng::ParticleSystemId system, double x, double y, eng::ParticleTypeId type, int count,
          DirectionOf directionOf) {
    eng::Random& random = eng::Runtime::current().random();
    for (int i = 0; i < count; ++i) {
        const double dir = directionOf(i);
        // The direction belongs to the type and not to the emit call, so it is set anew before
        // each single particle. Emitting all of them in one call would give them one shared
        // direction.
        typeOf(type).setDirection(dir, dir);
        world().emit(system, type, x, y, 1, random);
    }
}

}  // namespace

eng::ParticleWorld& GameParticles() {
    return eng::Runtime::current().particles();
}

// The order matters: the reset empties the world so that ids count from 0 again, and all types are
// created before the first one is set up by id. Running it again also drops a dust picture set
// since.
void CreateParticleSystem() {
    world().reset();
    createSystems();
    for (int i = 0; i < kParticleTypeCount; ++i)
        world().createType();
    createProjectileTypes();
    createSparkTypes();
    createDustTypes();
    createBloodTypes();
    createSmokeTypes();
}

void PartCircle(eng::ParticleSystemId system, double x, double y, eng::ParticleTypeId type, int count) {
    // An empty ring leaves before the random start is drawn, so it does not advance the game's
    // random sequence.
    if (count <= 0) return;
    const auto start = static_cast<double>(eng::Runtime::current().random().range(0, 360));
    // Even steps round the circle from a random start: 6 particles starting at 20 fire at 20, 80,
    // 140, 200, 260 and 320.
    ring(system, x, y, type, count, [&](int i) { return start + 360.0 / count * i; });
}

void PartCircleTop(eng::ParticleSystemId system, double x, double y, eng::ParticleTypeId type, int count) {
    // The upper half is cut into equal slices and each particle takes the middle of one, so none
    // flies flat along the ground. With 4 particles the angles are 22.5, 67.5, 112.5 and 157.5.
    ring(system, x, y, type, count, [&](int i) { return 180.0 / count * (i + 0.5); });
}

void PartCircleInRange(eng::ParticleSystemId system, double x, double y, eng::ParticleTypeId type, int count,
                       double fromAngle, double toAngle) {
    const double turn = NormalizedAngle(toAngle - fromAngle);
    const double span = turn > 180 ? 360 - turn : turn;
    // Slice middles again, counted up from fromAngle: 3 particles from 45 to 135 have a span of 90
    // and fire at 60, 90 and 120.
    ring(system, x, y, type, count, [&](int i) { return fromAngle + span / count * (i + 0.5); });
}

void ParticlesCreate(eng::ParticleSystemId system, double x, double y, eng::ParticleTypeId type, int count) {
    world().emit(system, type, x, y, count, eng::Runtime::current().random());
}

void SetParticlePerformance(bool on) {
    performance() = on;
}

void CharJumpParticles(double x, double ground) {
    if (performance()) return;
    PartCircleTop(psMid, x + 24, ground + 8, dustParticle2, 4);
    PartCircleTop(psMid, x + 32, ground - 16, dustParticle2, 3);
}

void CharLandParticles(double x, double ground) {
    if (performance()) return;
    PartCircleTop(psMid, x + 24, ground + 8, dustParticle2, 6);
}

void ZombieSpawnParticles(double x, double ground, double bdir) {
    if (performance()) return;
    PartCircle(psMid, x, ground - 16, dustParticle, 6);
    PartCircleTop(psMid, x, ground, dustParticle, 6);
    // The two bursts at 32 either side mirror each other through bdir, so a facing of 1 or -1
    // swaps which side fires first but covers both.
    PartCircleTop(psMid, x + 32 * bdir, ground + 8, dustParticle2, 6);
    PartCircleTop(psMid, x - 32 * bdir, ground + 8, dustParticle2, 6);
    PartCircleTop(psMid, x, ground, dustParticle2, 6);
}

// Changes only the picture of the two types, so their size, motion and life from setDust stay. The
// types must already exist.
void ParticleDustSprite(eng::SpriteId sprite) {
    const int frames = eng::Runtime::current().sprites().info(sprite).frames;
    typeOf(dustParticle).setSprite(sprite, frames);
    typeOf(dustParticle2).setSprite(sprite, frames);
}

// The star gets a larger size range than the blood drop. Motion, gravity and life come from
// setDrop and are left alone, so the setting can change while the game runs.
void ParticleBloodShow(bool showBlood) {
    eng::ParticleType& t = typeOf(blood);
    if (showBlood) {
        usePicture(t, "sprite_part_blood");
        t.setSize(0.5, 0.8);
    } else {
        usePicture(t, "sprite_part_star");
        t.setSize(0.8, 1);
    }
}

void ParticleCircle::onCreate() {
    sprite = SpriteNamed("sprite_particle_circle");
    rad = radStart;
    // The spacing waits for the alarm, so an owner can still change `count` just after creating
    // the ring. The starting radius has no such delay: it is copied from radStart here.
    alarm[0] = 1;
}

void ParticleCircle::onAlarm(int n) {
    // An empty ring keeps its old step instead of dividing by zero. A count of 8 gives 45 degrees.
    if (n == 0 && count > 0) angleStep = 360.0 / count;
}

void ParticleCircle::onStep() {
    // Covers a fixed share of the remaining distance each step, so growth slows towards the end:
    // from 16 to 64 at 0.15 the radius goes to 23.2, then 29.32.
    rad += (radEnd - rad) * radLerp;
    if (hide == 0) {
        // The easing only creeps towards radEnd, so whole numbers are compared. With the default
        // values the radius passes 63.5 on the 29th step, and fading starts on the step after.
        if (std::lround(rad) == std::lround(radEnd)) hide = 1;
        return;
    }
    fade();
}

void ParticleCircle::fade() {
    if (hideDelay > 0) {
        --hideDelay;
    } else if (alpha > 0.1 + kEpsilon) {  // ten steps of 0.1 do not add up to exactly 1
        alpha -= 0.1;
    } else {
        alpha = 0;
    }
}

void ParticleCircle::onDrawEnd() {
    if (alpha <= 0) return;
    eng::Draw& draw = rt().draw();
    for (int i = 0; i < count; ++i) {
        const double a = angleStart + i * angleStep;
        const double r = a * std::numbers::pi / 180;
        // The sine is subtracted because y grows downwards; this keeps each place on the ring in
        // line with the rotation `a` given to its sprite.
        const double px = x + rad * std::cos(r), py = y - rad * std::sin(r);
        // Without the picture each place on the ring gets a plain circle of radius 8, scaled like
        // the sprite.
        if (sprite == eng::kNoSprite) {
            rt().renderer().drawCircle(px, py, 8 * scale, eng::kWhite, alpha, false);
        } else {
            draw.sprite(sprite, 0, px, py, scale, scale, a, eng::kWhite, alpha);
        }
    }
}
