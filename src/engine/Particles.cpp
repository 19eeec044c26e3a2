/*
 * Keeps particle systems and particle types in two arrays, addressed by index ids that are checked
 * before use, and simulates and draws the particles in them. Emission goes through spawn, which
 * fixes a particle's random values at birth; update then drops the expired particles and moves the
 * rest; drawing derives colour, alpha, scale and frame from age and type without changing the
 * particle. The type is looked up by id in both passes, with its trigonometry cached per type in
 * motions_. Angles run counter-clockwise in degrees while y points down, which is why the vertical
 * part of a velocity carries a minus sign.
 */
#include "engine/Particles.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace eng {

namespace {

constexpr double kDegToRad = std::numbers::pi / 180;
constexpr double kRadToDeg = 180 / std::numbers::pi;
// Frames of one wiggle swing: slow enough to read as a sway, quick enough to show within a short life.
constexpr double kWigglePeriod = 12;

// One frame's turn of the wiggle wave, as a rotation: cheaper than a sine per particle per frame.
const double kWaveCos = std::cos(2 * std::numbers::pi / kWigglePeriod);
const double kWaveSin = std::sin(2 * std::numbers::pi / kWigglePeriod);

// atan2 in degrees to within 2e-8 radians (a series of Abramowitz and Stegun, 4.4.49): the library call
// was the most expensive part of a frame with thousands of falling particles.
double headingOf(double x, double y) {
    constexpr double kC[] = {-0.3333314528, 0.1999355085, -0.1420889944, 0.1065626393,
                             -0.0752896400, 0.0429096138, -0.0161657367, 0.0028662257};
    const double ax = std::abs(x), ay = std::abs(y);
    // Dividing the smaller side by the larger keeps the series argument between 0 and 1; the
    // conditions after the series unfold the result to the full turn.
    const double lo = std::min(ax, ay), hi = std::max(ax, ay);
    // A zero vector has no direction and would divide 0 by 0 below.
    if (hi == 0) return 0;
    const double a = lo / hi, s = a * a;
    double poly = kC[7];
    for (int i = 6; i >= 0; --i)
        poly = poly * s + kC[i];
    double r = a + a * s * poly;
    // The unfolding order matters: first the swapped axes, then the left half, then the sign of y.
    // For (-1, 1) the series gives 45 degrees, the left half turns it into 135, and y leaves it
    // positive. Results run from -180 to 180.
    if (ay > ax) r = std::numbers::pi / 2 - r;
    if (x < 0) r = std::numbers::pi - r;
    if (y < 0) r = -r;
    return r * kRadToDeg;
}

double lerp(double a, double b, double t) {
    return a + (b - a) * t;
}

// The cosine and sine of an angle in degrees from a table of one turn, read between its steps: off by
// under 5e-6, a thousandth of a pixel for the fastest particle. A wiggling particle's step turns by a new
// angle every frame, and the library call was the dearest part of its update.
struct UnitTable {
    static constexpr int kSteps = 1024;
    // The extra entry repeats the start of the turn, so reading i + 1 from the last step, 1023,
    // stays inside the table.
    std::array<double, kSteps + 1> cosines{}, sines{};
    UnitTable() {
        for (int i = 0; i <= kSteps; ++i) {
            cosines[static_cast<std::size_t>(i)] = std::cos(2 * std::numbers::pi * i / kSteps);
            sines[static_cast<std::size_t>(i)] = std::sin(2 * std::numbers::pi * i / kSteps);
        }
    }
    std::pair<double, double> at(double degrees) const {
        const double steps = degrees * (kSteps / 360.0);
        // Far beyond any turn a particle makes in its life, or not a number: the library knows.
        if (!(std::fabs(steps) < 1e15)) return {std::cos(degrees * kDegToRad), std::sin(degrees * kDegToRad)};
        // Rounding down, not toward zero, keeps the fraction from 0 to 1 for negative angles too.
        // For -90 degrees, steps is -256, the mask makes it 768, and the entry there is the cosine
        // and sine of 270 degrees.
        const double whole = std::floor(steps), part = steps - whole;
        // A power of two: the mask wraps negative steps too.
        const auto i = static_cast<std::size_t>(static_cast<std::int64_t>(whole) & (kSteps - 1));
        return {lerp(cosines[i], cosines[i + 1], part), lerp(sines[i], sines[i + 1], part)};
    }
};
const UnitTable kUnit;

// Each channel is mixed and rounded on its own, so nothing carries from one channel into the next.
Color lerpColor(Color a, Color b, double t) {
    auto channel = [t](int x, int y) { return static_cast<int>(std::lround(lerp(x, y, t))); };
    return makeColor(channel(colorRed(a), colorRed(b)), channel(colorGreen(a), colorGreen(b)),
                     channel(colorBlue(a), colorBlue(b)));
}

// Where t falls among `stages` evenly spread values: the pair it lies between and the fraction across it.
std::pair<int, double> stageAt(int stages, double t) {
    // With three stages, t = 0.75 gives along = 1.5: pair 1 and fraction 0.5. At t = 1, along is 2
    // and the cap on first gives pair 1 with fraction 1, so the caller's first + 1 never passes
    // the last stage.
    if (stages <= 1) return {0, 0};
    const double along = std::clamp(t, 0.0, 1.0) * (stages - 1);
    const int first = std::min(static_cast<int>(along), stages - 2);
    return {first, along - first};
}

// Size and orientation wiggles are applied only when drawing, but they read the same wave, so any
// of the four must keep it turning.
bool wiggles(const ParticleType& type) {
    return type.size.wiggle != 0 || type.speed.wiggle != 0 || type.direction.wiggle != 0 ||
           type.orientation.wiggle != 0;
}

double pick(const ParticleRange& r, Random& random) {
    return random.realRange(r.min, r.max);
}

// The cosine and sine in m must belong to the same angle as degrees, which is used only for the
// heading. With 90 degrees, a velocity of (1, 0) becomes (0, -1), upward on screen.
void rotate(Particle& p, const ParticleMotion& m, double degrees) {
    // Counter-clockwise on screen with y pointing down.
    const double vx = p.vx * m.turnCos + p.vy * m.turnSin;
    // Still needs the old p.vx, so the new components are stored only after both are known.
    const double vy = -p.vx * m.turnSin + p.vy * m.turnCos;
    p.vx = vx;
    p.vy = vy;
    p.heading += degrees;
}

double length(double x, double y) {
    return std::sqrt(x * x + y * y);
}

void changeSpeed(Particle& p, double increment) {
    const double s = length(p.vx, p.vy);
    const double next = std::max(0.0, s + increment);
    if (s > 0) {
        p.vx *= next / s;
        p.vy *= next / s;
    } else {
        p.vx = next * std::cos(p.heading * kDegToRad);
        p.vy = -next * std::sin(p.heading * kDegToRad);
    }
}

// The stored frame counter is never wrapped, so it is folded here when read: frame 7 of 5 shows
// frame 2.
double wrapFrame(double frame, int frames) {
    return frame < frames ? frame : std::fmod(frame, frames);
}

// The step actually taken: the velocity, swung by the speed and direction wiggles.
std::pair<double, double> displacement(const Particle& p, const ParticleType& type) {
    // Without these wiggles the velocity is the step, which avoids the square root and the table.
    // Otherwise the step is rebuilt from speed and heading and never written back to the velocity.
    if (type.speed.wiggle == 0 && type.direction.wiggle == 0) return {p.vx, p.vy};
    const double s = std::max(0.0, length(p.vx, p.vy) + type.speed.wiggle * p.wave);
    const auto [c, n] = kUnit.at(p.heading + type.direction.wiggle * p.wave);
    return {s * c, -s * n};
}

void stepParticle(Particle& p, const ParticleType& type, const ParticleMotion& m) {
    // Speed, turn and gravity are applied before the step is taken, so a change in a type's
    // settings shows in the very next movement.
    if (type.speed.increment != 0) changeSpeed(p, type.speed.increment);
    if (type.direction.increment != 0) rotate(p, m, type.direction.increment);
    if (type.gravityAmount != 0) {
        p.vx += m.gravityX;
        p.vy += m.gravityY;
        // The heading is refreshed only for types whose picture follows the travel or that wiggle.
        // A zero velocity leaves the last heading in place, and y is negated to turn screen
        // coordinates into an upward angle.
        if ((type.orientRelative || m.wiggling) && (p.vx != 0 || p.vy != 0))
            p.heading = headingOf(p.vx, -p.vy);
    }
    if (m.wiggling) {
        // Sine and cosine of the phase advance together by the angle addition formulas. The new
        // sine waits in a local because the cosine needs the old one. From wave 0 and waveCos 1,
        // one frame gives 0.5 and about 0.866.
        const double wave = p.wave * kWaveCos + p.waveCos * kWaveSin;
        p.waveCos = p.waveCos * kWaveCos - p.wave * kWaveSin;
        p.wave = wave;
    }
    const auto [dx, dy] = displacement(p, type);
    p.x += dx;
    p.y += dy;
    // A particle shrunk to 0 is not removed; it stays in the list until its age runs out.
    p.size = std::max(0.0, p.size + type.size.increment);
    p.orientation += type.orientation.increment;
    if (type.animate && !type.stretch) p.frame += 1;
    ++p.age;
}

}  // namespace

// Replaces all four values, so leaving out increment and wiggle sets them back to 0. The next
// three setters work the same way.
void ParticleType::setSize(double min, double max, double increment, double wiggle) {
    size = {min, max, increment, wiggle};
}

void ParticleType::setSpeed(double min, double max, double increment, double wiggle) {
    speed = {min, max, increment, wiggle};
}

void ParticleType::setDirection(double min, double max, double increment, double wiggle) {
    direction = {min, max, increment, wiggle};
}

void ParticleType::setOrientation(double min, double max, double increment, double wiggle, bool relative) {
    orientation = {min, max, increment, wiggle};
    orientRelative = relative;
}

void ParticleType::setGravity(double amount, double directionDeg) {
    gravityAmount = amount;
    gravityDirection = directionDeg;
}

// The colour setters repeat the last colour in unused slots and clear colorMix, because
// particleColorAt tests that flag before it looks at the stages.
void ParticleType::setColor(Color one) {
    colors = {one, one, one};
    colorStages = 1;
    colorMix = false;
}

void ParticleType::setColor(Color one, Color two) {
    colors = {one, two, two};
    colorStages = 2;
    colorMix = false;
}

void ParticleType::setColor(Color one, Color two, Color three) {
    colors = {one, two, three};
    colorStages = 3;
    colorMix = false;
}

void ParticleType::setColorMix(Color one, Color two) {
    colors = {one, two, two};
    colorStages = 1;
    colorMix = true;
}

void ParticleType::setAlpha(double one) {
    alphas = {one, one, one};
    alphaStages = 1;
}

void ParticleType::setAlpha(double one, double two) {
    alphas = {one, two, two};
    alphaStages = 2;
}

void ParticleType::setAlpha(double one, double two, double three) {
    alphas = {one, two, three};
    alphaStages = 3;
}

// Accepts the bounds in either order and keeps both at 1 or more, since drawParticle divides by
// the life: (5, 0) becomes 1 to 5.
void ParticleType::setLife(int min, int max) {
    lifeMin = std::max(1, std::min(min, max));
    lifeMax = std::max(lifeMin, std::max(min, max));
}

void ParticleType::setSprite(SpriteId s, int frames, bool animated, bool stretched, bool random) {
    sprite = s;
    // At least one frame, because spawn picks from 0 to spriteFrames - 1 and wrapFrame takes a
    // remainder by it.
    spriteFrames = std::max(1, frames);
    animate = animated;
    stretch = stretched;
    randomFrame = random;
}

void ParticleType::setShape(ParticleShape s) {
    sprite = kNoSprite;
    spriteFrames = 1;
    shape = s;
}

Color particleColorAt(const ParticleType& type, double t, double mix) {
    // A mixed colour depends only on the particle's own mix, so it stays the same as the particle
    // ages.
    if (type.colorMix) return lerpColor(type.colors[0], type.colors[1], mix);
    const auto [first, across] = stageAt(type.colorStages, t);
    if (type.colorStages <= 1) return type.colors[0];
    return lerpColor(type.colors[first], type.colors[first + 1], across);
}

double particleAlphaAt(const ParticleType& type, double t) {
    const auto [first, across] = stageAt(type.alphaStages, t);
    if (type.alphaStages <= 1) return type.alphas[0];
    return lerp(type.alphas[first], type.alphas[first + 1], across);
}

// The id is the index. Systems are only appended or all dropped by reset, so an id stays good
// until then.
ParticleSystemId ParticleWorld::createSystem(int depth) {
    systems_.push_back(System{depth, {}});
    return static_cast<ParticleSystemId>(systems_.size()) - 1;
}

ParticleTypeId ParticleWorld::createType() {
    // Growing the array can move the types, so a reference obtained from type() must not be kept
    // across this call.
    types_.emplace_back();
    return static_cast<ParticleTypeId>(types_.size()) - 1;
}

// Particles hold type indexes, so both arrays go together. The cached motions may stay: updates_
// keeps counting and the settings are compared again, so a new type under an old id gets its own
// motion.
void ParticleWorld::reset() {
    systems_.clear();
    types_.clear();
}

bool ParticleWorld::validSystem(ParticleSystemId s) const {
    return s >= 0 && s < static_cast<int>(systems_.size());
}

bool ParticleWorld::validType(ParticleTypeId t) const {
    return t >= 0 && t < static_cast<int>(types_.size());
}

ParticleType& ParticleWorld::type(ParticleTypeId t) {
    // The scratch type is put back to its defaults on each such call, so settings written through
    // one bad id don't show up at the next.
    if (!validType(t)) return scratch_ = ParticleType{};
    return types_[static_cast<std::size_t>(t)];
}

const ParticleType& ParticleWorld::type(ParticleTypeId t) const {
    return validType(t) ? types_[static_cast<std::size_t>(t)] : scratch_;
}

int ParticleWorld::depth(ParticleSystemId s) const {
    return validSystem(s) ? systems_[static_cast<std::size_t>(s)].depth : 0;
}

void ParticleWorld::setDepth(ParticleSystemId s, int depth) {
    if (validSystem(s)) systems_[static_cast<std::size_t>(s)].depth = depth;
}

// The order of the draws decides which random number each field receives; moving one changes what
// a given random sequence produces.
Particle ParticleWorld::spawn(const ParticleType& type, ParticleTypeId t, double x, double y,
                              Random& random) const {
    Particle p;
    p.x = x;
    p.y = y;
    p.type = t;
    p.size = pick(type.size, random);
    p.heading = pick(type.direction, random);
    const double speed = pick(type.speed, random);
    p.vx = speed * std::cos(p.heading * kDegToRad);
    p.vy = -speed * std::sin(p.heading * kDegToRad);
    p.orientation = pick(type.orientation, random);
    p.life = static_cast<int>(random.range(type.lifeMin, type.lifeMax));
    // A random starting phase keeps particles born together from swaying in unison. Both parts
    // must come from the same phase, as stepParticle turns them as a pair.
    const double phase = random.real(2 * std::numbers::pi);
    p.wave = std::sin(phase);
    p.waveCos = std::cos(phase);
    p.mix = random.real(1);
    p.frame = type.randomFrame ? static_cast<double>(random.range(0, type.spriteFrames - 1)) : 0;
    return p;
}

void ParticleWorld::emit(ParticleSystemId s, ParticleTypeId t, double x, double y, int n, Random& random) {
    if (!validSystem(s) || !validType(t) || n <= 0) return;
    auto& list = systems_[static_cast<std::size_t>(s)].particles;
    const ParticleType& ty = types_[static_cast<std::size_t>(t)];
    for (int i = 0; i < n; ++i)
        list.push_back(spawn(ty, t, x, y, random));
}

void ParticleWorld::emitRegion(ParticleSystemId s, ParticleTypeId t, const ParticleRegion& region, int n,
                               Random& random) {
    if (!validSystem(s) || !validType(t) || n <= 0) return;
    // Centre and half extents let u and v run from -1 to 1. Swapped corners only make a half
    // extent negative, which covers the same area.
    const double cx = (region.x1 + region.x2) / 2, cy = (region.y1 + region.y2) / 2;
    const double rx = (region.x2 - region.x1) / 2, ry = (region.y2 - region.y1) / 2;
    for (int i = 0; i < n; ++i) {
        // For an ellipse the same two numbers are reused as radius and angle. A quarter of the
        // draws give r below 0.5, matching the quarter of the disk's area that lies there.
        double u = random.realRange(-1, 1), v = random.realRange(-1, 1);
        if (region.shape == ParticleRegion::Shape::Ellipse) {
            // Square root of the radius keeps the density even across the disk.
            const double r = std::sqrt((u + 1) / 2), a = (v + 1) * std::numbers::pi;
            u = r * std::cos(a);
            v = r * std::sin(a);
        }
        emit(s, t, cx + u * rx, cy + v * ry, 1, random);
    }
}

void ParticleWorld::clear(ParticleSystemId s) {
    if (validSystem(s)) systems_[static_cast<std::size_t>(s)].particles.clear();
}

void ParticleWorld::clearAll() {
    for (System& system : systems_)
        system.particles.clear();
}

int ParticleWorld::count(ParticleSystemId s) const {
    return validSystem(s) ? static_cast<int>(systems_[static_cast<std::size_t>(s)].particles.size()) : 0;
}

int ParticleWorld::count() const {
    std::size_t n = 0;
    for (const System& system : systems_)
        n += system.particles.size();
    return static_cast<int>(n);
}

const std::vector<Particle>& ParticleWorld::particles(ParticleSystemId s) const {
    // An empty list that outlives the call, so an unknown id can still return a reference.
    static const std::vector<Particle> none;
    return validSystem(s) ? systems_[static_cast<std::size_t>(s)].particles : none;
}

ParticleMotion ParticleWorld::motionOf(const ParticleType& type) {
    const double g = type.gravityDirection * kDegToRad, turn = type.direction.increment * kDegToRad;
    return {.gravityX = type.gravityAmount * std::cos(g),
            .gravityY = -type.gravityAmount * std::sin(g),
            .turnCos = std::cos(turn),
            .turnSin = std::sin(turn),
            .wiggling = wiggles(type)};
}

void ParticleWorld::update() {
    // Must come before the loop, since motionThisUpdate indexes this array and returns references
    // into it. Existing entries are kept.
    motions_.resize(types_.size());
    // Raised before use, so a fresh entry, whose checked is 0, never passes for one already looked
    // at.
    ++updates_;
    // Expired particles go before the rest move. With life 2, updates one and two move the
    // particle and the third removes it, so its age reaches its life and drawParticle can see a
    // fraction of exactly 1.
    for (System& system : systems_) {
        // A particle is moved by `life` updates and removed by the next; the order of the rest stays.
        std::erase_if(system.particles, [](const Particle& p) { return p.age >= p.life; });
        for (Particle& p : system.particles) {
            const auto t = static_cast<std::size_t>(p.type);
            stepParticle(p, types_[t], motionThisUpdate(t));
        }
    }
}

// The trigonometry of a type is the same for all its particles, and its settings seldom change: looked at
// once an update, and only for the types that have particles (a floor defines many more than it shows).
const ParticleMotion& ParticleWorld::motionThisUpdate(std::size_t type) {
    MotionOfType& m = motions_[type];
    if (m.checked == updates_) return m.motion;
    const ParticleType& t = types_[type];
    // These three settings are the only inputs of the sines and cosines, so an exact match lets
    // the stored motion be reused.
    if (!m.known || m.gravityDirection != t.gravityDirection || m.gravityAmount != t.gravityAmount ||
        m.turn != t.direction.increment) {
        m = {.gravityDirection = t.gravityDirection,
             .gravityAmount = t.gravityAmount,
             .turn = t.direction.increment,
             .motion = motionOf(t),
             .known = true};
    }
    // Wiggle settings are not part of the comparison above, so this flag is worked out again at
    // every check.
    m.motion.wiggling = wiggles(t);
    m.checked = updates_;
    return m.motion;
}

void ParticleWorld::drawParticle(Renderer& renderer, const Particle& p, const ParticleType& type) const {
    const double t = static_cast<double>(p.age) / p.life;
    const double alpha = particleAlphaAt(type, t);
    // The wiggle is added to a local value only, so the stored size never drifts. A swing below
    // zero hides the particle for that frame.
    const double scale = std::max(0.0, p.size + type.size.wiggle * p.wave);
    if (alpha <= 0 || scale <= 0) return;
    const Color color = particleColorAt(type, t, p.mix);
    if (type.sprite == kNoSprite) {
        // At scale 1 the shape reaches 16 pixels each way from its centre. Shapes ignore xscale,
        // yscale and the angle.
        const double half = kParticleShapeSize / 2 * scale;
        if (type.shape == ParticleShape::Disk) {
            renderer.drawCircle(p.x, p.y, half, color, alpha, false);
        } else {
            renderer.drawRect(p.x - half, p.y - half, p.x + half, p.y + half, color, alpha, false);
        }
        return;
    }
    const double angle =
        (type.orientRelative ? p.heading : 0) + p.orientation + type.orientation.wiggle * p.wave;
    // Stretched frames follow age: with 4 frames, t = 0.5 shows frame 2, and t = 1 would give 4
    // but is capped at 3.
    const double frame = type.animate && type.stretch
                             ? std::min(t * type.spriteFrames, type.spriteFrames - 1.0)
                             : wrapFrame(p.frame, type.spriteFrames);
    renderer.drawSprite(type.sprite, std::floor(frame), p.x, p.y, scale * type.xscale, scale * type.yscale,
                        angle, color, alpha);
}

void ParticleWorld::drawSystem(Renderer& renderer, const System& system) const {
    // Drawn in array order, so newer particles cover older ones of the same system.
    for (const Particle& p : system.particles)
        drawParticle(renderer, p, type(p.type));
}

void ParticleWorld::draw(Renderer& renderer, int depth) const {
    for (const System& system : systems_) {
        if (system.depth == depth) drawSystem(renderer, system);
    }
}

void ParticleWorld::drawAll(Renderer& renderer) const {
    // The depths are distinct, so no system is drawn twice.
    for (int d : depths())
        draw(renderer, d);
}

std::vector<int> ParticleWorld::depths() const {
    std::vector<int> out;
    depthsInto(out);
    return out;
}

void ParticleWorld::depthsInto(std::vector<int>& out) const {
    out.clear();
    for (const System& system : systems_)
        out.push_back(system.depth);
    // Sorting puts equal depths side by side, which unique needs: 5, 0, 5 becomes 5, 5, 0 and then
    // 5, 0.
    std::sort(out.begin(), out.end(), std::greater<>());
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

}  // namespace eng
