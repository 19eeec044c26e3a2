#include "fighters/Shadows.hpp"

#include <algorithm>

#include "core/Config.hpp"
#include "core/Game.hpp"
#include "core/Misc.hpp"
#include "core/Named.hpp"
#include "core/Settings.hpp"
#include "core/Singletons.hpp"
#include "core/Value.hpp"
#include "engine/Runtime.hpp"
#include "fighters/Character.hpp"
#include "fighters/Projectile.hpp"

namespace {

const NamedSprite kSpriteCharShadow{"sprite_char_shadow"};
const NamedSprite kSpriteBloodDecal{"sprite_blood_decal"};
const NamedSprite kSpriteObjectMarkers{"sprite_object_markers"};

// In front of the floor's tiles, behind the fighters standing on them.
constexpr int kShadowsDepth = 900;
constexpr double kMinShadowScale = 0.3;
constexpr double kShrinkPerPixel = 0.005;
constexpr double kProjectileShadowSize = 0.7;
constexpr double kDecalFullScale = 1.6;
constexpr double kDecalGrowth = 0.3;
constexpr double kDecalFade = 0.1;
constexpr double kDecalVisible = 0.1;
constexpr int kDecalFrames = 6;
constexpr int kAppendedHold = 120;
// Room for the decals of a busy fight, taken at once rather than a doubling at a time while hits land.
constexpr std::size_t kDecalRoom = 256;
constexpr double kMarkerDrop = 64;
constexpr double kMarkerSwing = 3;

double shadowScale(double altitude) {
    return std::max(kMinShadowScale, 1 - altitude * kShrinkPerPixel);
}

bool isFree(double opacity) {
    return RealEqual(opacity, 0);
}

// Reused slots hold longest; a slot appended while the pool is full goes sooner, so bursts of hits do not
// keep the pool large for long.
int reusedHold(eng::Random& random) {
    return 360 + 5 * static_cast<int>(random.range(0, 10));
}

// The lowest free index, or the pool's size when every slot is taken.
std::size_t freeSlot(const Shadows& pool) {
    const auto found = std::find_if(pool.blooda.begin(), pool.blooda.end(), isFree);
    return static_cast<std::size_t>(found - pool.blooda.begin());
}

void appendSlot(Shadows& pool) {
    for (auto* array : {&pool.bloodx, &pool.bloody, &pool.blooda, &pool.bloods})
        array->push_back(0);
    pool.bloodi.push_back(0);
    pool.bloodd.push_back(0);
}

}  // namespace

void Shadows::onCreate() {
    persistent = true;
    depth = kShadowsDepth;
    for (auto* array : {&bloodx, &bloody, &blooda, &bloods})
        array->reserve(kDecalRoom);
    bloodi.reserve(kDecalRoom);
    bloodd.reserve(kDecalRoom);
}

void Shadows::onDraw() {
    const Config* config = Singleton<Config>(rt());
    if (config && config->showShadows) drawShadows();
    drawDecals();
    // An ended run leaves nothing to go after: its results stand where an arrow at the view's edge would lie.
    if ((!config || !config->screenshot) && !GameEnded()) drawMarkers();
}

void Shadows::drawShadows() {
    eng::Runtime& runtime = rt();
    eng::Renderer& renderer = runtime.renderer();
    const eng::SpriteId shadow = kSpriteCharShadow.id();
    for (Character& c : runtime.each<Character>()) {
        if (!c.hasShadow || !c.inView || !c.visible) continue;
        const double scale = shadowScale(c.altitude) * c.size;
        renderer.drawSprite(shadow, 0, c.x, c.ground, scale, scale, 0, eng::kWhite, 1);
    }
    for (Projectile& p : runtime.each<Projectile>()) {
        if (!p.hasShadow || p.altitude <= 0) continue;
        const double scale = shadowScale(p.altitude) * kProjectileShadowSize;
        renderer.drawSprite(shadow, 0, p.x, p.ground, scale, scale, 0, eng::kWhite, 1);
    }
}

// The decals grow, hold and fade while they show.
void Shadows::onEndStep() {
    if (!visible) return;
    for (std::size_t slot = 0; slot < blooda.size(); ++slot)
        advanceDecal(slot);
}

void Shadows::drawDecals() const {
    const eng::SpriteId decal = kSpriteBloodDecal.id();
    eng::Renderer& renderer = rt().renderer();
    for (std::size_t slot = 0; slot < blooda.size(); ++slot) {
        if (blooda[slot] > kDecalVisible)
            renderer.drawSprite(decal, bloodi[slot], bloodx[slot], bloody[slot], bloods[slot], bloods[slot],
                                0, eng::kWhite, blooda[slot]);
    }
}

// Grows in 6 frames (0.1 to 1.9), holds, then fades in 10.
void Shadows::advanceDecal(std::size_t slot) {
    if (bloods[slot] < kDecalFullScale || RealEqual(bloods[slot], kDecalFullScale)) {
        bloods[slot] += kDecalGrowth;
    } else if (bloodd[slot] > 0) {
        --bloodd[slot];
    } else if (!isFree(blooda[slot])) {
        blooda[slot] = std::max(0.0, blooda[slot] - kDecalFade);
        if (isFree(blooda[slot])) blooda[slot] = 0;
    }
}

// One arrow per side at most: the first enemy in creation order beyond each edge of the view.
void Shadows::drawMarkers() {
    eng::Runtime& runtime = rt();
    const eng::View& view = runtime.view();
    const Misc* misc = Singleton<Misc>(rt());
    const double swing = kMarkerSwing * (misc ? misc->sin01 : 0);
    const eng::SpriteId marker = kSpriteObjectMarkers.id();
    const Character* leftOne = nullptr;
    const Character* rightOne = nullptr;
    for (Character& c : runtime.each<Character>()) {
        if (!c.isEnemy || c.dead || !c.visible) continue;
        if (!leftOne && c.x < view.x) leftOne = &c;
        if (!rightOne && c.x > view.x + view.w) rightOne = &c;
    }
    eng::Renderer& renderer = runtime.renderer();
    if (leftOne)
        renderer.drawSprite(marker, 1, view.x, leftOne->ground + kMarkerDrop, -1, 1, swing, eng::kWhite, 1);
    if (rightOne)
        renderer.drawSprite(marker, 1, view.x + view.w, rightOne->ground + kMarkerDrop, 1, 1, -swing,
                            eng::kWhite, 1);
}

void Shadows::onRoomEnd() {
    std::fill(blooda.begin(), blooda.end(), 0.0);
}

bool BloodSplat(double x, double y) {
    Shadows* pool = Singleton<Shadows>();
    if (!pool || !Cfg("cfgShowBlood").truthy() || Cfg("cfgPerformance").truthy()) return false;
    eng::Random& random = eng::Runtime::current().random();
    const std::size_t slot = freeSlot(*pool);
    const bool reused = slot < pool->blooda.size();
    if (!reused) appendSlot(*pool);
    pool->bloodx[slot] = x;
    pool->bloody[slot] = y;
    pool->blooda[slot] = 1;
    pool->bloodi[slot] = static_cast<int>(random.range(0, kDecalFrames - 1));
    pool->bloodd[slot] = reused ? reusedHold(random) : kAppendedHold;
    pool->bloods[slot] = 0.1;
    return true;
}
