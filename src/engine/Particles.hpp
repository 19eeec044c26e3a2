#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Color.hpp"
#include "engine/Random.hpp"
#include "engine/Render.hpp"
#include "engine/Sprites.hpp"

namespace eng {

using ParticleSystemId = int;
using ParticleTypeId = int;
inline constexpr ParticleSystemId kNoParticleSystem = -1;
inline constexpr ParticleTypeId kNoParticleType = -1;

// What a type without a sprite draws instead: a flat shape of kParticleShapeSize pixels at scale 1.
enum class ParticleShape { Disk, Square };
inline constexpr double kParticleShapeSize = 32;

// A value picked per particle from [min, max], changed by `increment` every frame and swung by up to
// `wiggle` either way on a wave of its own (the swing never accumulates).
struct ParticleRange {
    double min = 0, max = 0, increment = 0, wiggle = 0;
};

// How new particles look and move. Particles keep a reference to their type, so a picture, colour, alpha
// or increment changed at run time shows on the live particles too; the ranges only matter at birth.
struct ParticleType {
    SpriteId sprite = kNoSprite;
    int spriteFrames = 1;
    ParticleShape shape = ParticleShape::Disk;
    bool animate = false;      // the sprite's frames advance one per frame
    bool stretch = false;      // with animate: the frames are spread over the particle's life instead
    bool randomFrame = false;  // each particle starts at a random frame
    ParticleRange size{1, 1};
    double xscale = 1, yscale = 1;
    ParticleRange speed;
    ParticleRange direction;
    ParticleRange orientation;
    bool orientRelative = false;  // the picture turns with the direction of travel
    double gravityAmount = 0;
    double gravityDirection = 270;
    std::array<Color, 3> colors{kWhite, kWhite, kWhite};
    int colorStages = 1;    // 1 to 3, spread evenly over the life
    bool colorMix = false;  // instead of stages: each particle a fixed random mix of colors[0] and [1]
    std::array<double, 3> alphas{1, 1, 1};
    int alphaStages = 1;    // 1 to 3, spread evenly over the life
    bool additive = false;  // for back ends that blend additively; the renderer has no blend modes yet
    int lifeMin = 100, lifeMax = 100;

    void setSize(double min, double max, double increment = 0, double wiggle = 0);
    void setSpeed(double min, double max, double increment = 0, double wiggle = 0);
    void setDirection(double min, double max, double increment = 0, double wiggle = 0);
    void setOrientation(double min, double max, double increment = 0, double wiggle = 0,
                        bool relative = false);
    void setGravity(double amount, double directionDeg);
    void setColor(Color one);
    void setColor(Color one, Color two);
    void setColor(Color one, Color two, Color three);
    void setColorMix(Color one, Color two);
    void setAlpha(double one);
    void setAlpha(double one, double two);
    void setAlpha(double one, double two, double three);
    void setLife(int min, int max);
    void setSprite(SpriteId s, int frames, bool animated = false, bool stretched = false,
                   bool random = false);
    void setShape(ParticleShape s);  // drops the sprite
};

// Where a region emission places its particles: uniformly over a rectangle or the ellipse inside it.
struct ParticleRegion {
    enum class Shape { Rectangle, Ellipse };
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    Shape shape = Shape::Rectangle;
};

// One live particle. Plain data; a system keeps its particles in one array, oldest first.
struct Particle {
    double x = 0, y = 0;
    double vx = 0, vy = 0;  // velocity, pixels per frame, y downward
    double heading = 0;     // direction of travel, kept while the particle stands still
    double size = 1;
    double orientation = 0;
    double frame = 0;
    double wave = 0;     // the wiggle wave now, -1 to 1: the sine of its phase
    double waveCos = 1;  // and the cosine, which turns the wave on by a frame
    double mix = 0;      // colour mix, 0 to 1
    int age = 0;
    int life = 1;
    ParticleTypeId type = kNoParticleType;
};

// What a type's settings come to per frame, worked out once for all its particles.
struct ParticleMotion {
    double gravityX = 0, gravityY = 0;
    double turnCos = 1, turnSin = 0;
    bool wiggling = false;
};

// Every particle system and type of a game. Systems draw in the world layer at their depth (a larger depth
// is drawn first, as for instances); a particle is moved by `life` updates and removed by the next.
class ParticleWorld {
  public:
    ParticleSystemId createSystem(int depth);
    ParticleTypeId createType();
    // Removes every system and type (ids start again from 0).
    void reset();

    bool validSystem(ParticleSystemId s) const;
    bool validType(ParticleTypeId t) const;
    // An unknown id gives a scratch type that no particle uses, so a bad id never crashes a script.
    ParticleType& type(ParticleTypeId t);
    const ParticleType& type(ParticleTypeId t) const;
    int depth(ParticleSystemId s) const;
    void setDepth(ParticleSystemId s, int depth);

    void emit(ParticleSystemId s, ParticleTypeId t, double x, double y, int n, Random& random);
    void emitRegion(ParticleSystemId s, ParticleTypeId t, const ParticleRegion& region, int n,
                    Random& random);
    void clear(ParticleSystemId s);
    void clearAll();

    int count(ParticleSystemId s) const;
    int count() const;
    const std::vector<Particle>& particles(ParticleSystemId s) const;

    void update();
    // Draws the systems whose depth is `depth`, in creation order.
    void draw(Renderer& renderer, int depth) const;
    // Draws every system, larger depths first: for a world without instances in between.
    void drawAll(Renderer& renderer) const;
    // The distinct depths of the systems, largest first: the order in which to interleave them with
    // instances.
    std::vector<int> depths() const;
    // The same into a list the caller keeps, so that a frame's drawing allocates nothing.
    void depthsInto(std::vector<int>& out) const;

  private:
    struct System {
        int depth = 0;
        std::vector<Particle> particles;
    };
    Particle spawn(const ParticleType& type, ParticleTypeId t, double x, double y, Random& random) const;
    static ParticleMotion motionOf(const ParticleType& type);
    void drawSystem(Renderer& renderer, const System& system) const;
    void drawParticle(Renderer& renderer, const Particle& p, const ParticleType& type) const;

    std::vector<System> systems_;
    std::vector<ParticleType> types_;
    // A type's motion with the settings it was worked out from; worked out again only when they change.
    struct MotionOfType {
        double gravityDirection = 0, gravityAmount = 0, turn = 0;
        ParticleMotion motion;
        bool known = false;
        std::uint64_t checked = 0;  // the update that last looked at the settings
    };
    const ParticleMotion& motionThisUpdate(std::size_t type);
    std::vector<MotionOfType> motions_;
    std::uint64_t updates_ = 0;
    ParticleType scratch_;
};

// The colour and alpha a type gives at a fraction of life (0 at birth, 1 at death); exposed for tests.
Color particleColorAt(const ParticleType& type, double t, double mix);
double particleAlphaAt(const ParticleType& type, double t);

}  // namespace eng
