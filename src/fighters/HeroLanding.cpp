#include "fighters/HeroLanding.hpp"

#include <algorithm>
#include <string>

#include "engine/Runtime.hpp"
#include "fighters/Rig.hpp"
#include "fighters/Weapon.hpp"
#include "shell/Camera.hpp"
#include "shell/Config.hpp"
#include "shell/Misc.hpp"
#include "shell/Particles.hpp"
#include "shell/Singletons.hpp"
#include "shell/Stats.hpp"

namespace {

constexpr double kHardLanding = 19;
constexpr double kSlamLanding = 10;
constexpr double kLandingShake = 25;
constexpr int kHoverDepth = -100;
constexpr double kHaloMax = 1.2;
constexpr double kHaloStep = 0.1;
constexpr double kTrailHeight = 60;

double miscStep() {
    const Misc* misc = Singleton<Misc>();
    return misc ? misc->step : 0;
}

bool performanceMode() {
    const Config* config = Singleton<Config>();
    return config && config->performance;
}

bool everyNth(int n) {
    return static_cast<long long>(miscStep()) % n == 0;
}

bool isSlam(const Weapon* w) {
    return w && (w->strikeType == kStrikeDownSlamHard || w->strikeType == kStrikeDownSlam);
}

}  // namespace

void PlayerFighter::onEndStep() {
    mask = roll > 0 ? rt().sprites().find(kSpriteCharRoll) : eng::kNoSprite;
    slamLanding();
    Player::onEndStep();
    runningDust();
    flightTrail();
    countCombo();
}

// A slam that hits the ground hard enough stops the hero for a moment and rolls it on.
void PlayerFighter::slamLanding() {
    if (!justLanded || !isSlam(rt().find<Weapon>(weapon))) return;
    int frames = 0;
    double vertical = 0;
    if (landingSpeed > kHardLanding) {
        frames = 5;
        vertical = 3;
    } else if (landingSpeed > kSlamLanding) {
        frames = 2;
        vertical = 2;
    } else {
        return;
    }
    freeze = frames;
    RigRoll(*this, 360, -10 * bdir);
    CameraShake(kLandingShake, 1, vertical);
    ZombieSpawnParticles(*this);
    thSpeed = hSpeed = rollingSpeed * bdir;
    dir = bdir;
    kb = 0;
}

void PlayerFighter::runningDust() {
    if (!onGround || frozen || hSpeed == 0 || performanceMode()) return;
    const bool against = (hSpeed > 0 ? 1 : -1) != bdir;
    if (!(std::fabs(hSpeed) > 3 || against) || !everyNth(5)) return;
    eng::Random& random = rt().random();
    const double behindY = ground - static_cast<double>(random.range(0, 12)) - 6;
    ParticlesCreate(psBack, x + 24, behindY, dustParticle, 1);
    const double frontX = x + static_cast<double>(random.range(0, 16)) + 4;
    ParticlesCreate(psPlayerFront, frontX, ground + static_cast<double>(random.range(0, 6)), dustParticle, 1);
}

void PlayerFighter::flightTrail() {
    if (!kb || altitude <= kTrailHeight || dead || performanceMode() || !everyNth(2)) return;
    ParticlesCreate(psBack, x, y, cloudTrail, 1);
}

void PlayerFighter::countCombo() {
    if (comboTimer <= 0) return;
    if (--comboTimer == 0) PlayerComboSet(id);
}

void PlayerFighter::onDraw() {
    drawHalo();
    RigDraw(*this);
}

// The halo grows behind a hero hovering after its death or revival and shrinks away after.
void PlayerFighter::drawHalo() {
    eng::Draw& draw = rt().draw();
    if (hang > 0) {
        depth = kHoverDepth;
        tmpAngle += 2;
        if (pwscale < kHaloMax) pwscale += kHaloStep;
        const eng::SpriteId halo = rt().sprites().find(dead ? kSpriteCharHaloDead : kSpriteCharHalo);
        const double s = pwscale + 0.1 * CharSin01();
        draw.sprite(halo, 0, x, y, s, s, tmpAngle, eng::kWhite, 1);
    } else if (pwscale > 0) {
        pwscale -= kHaloStep;
        const eng::SpriteId halo = rt().sprites().find(kSpriteCharHalo);
        draw.sprite(halo, 0, x, y, pwscale, pwscale, tmpAngle, eng::kWhite, 1);
    }
}

void PlayerAddComboHit(eng::InstanceId hero) {
    PlayerFighter* h = eng::Runtime::current().find<PlayerFighter>(hero);
    if (!h) return;
    ++h->combo;
    if (h->comboScaleBump < 0) h->comboScaleBump = 0;
    // Two hits within one frame bump the number once.
    if (h->comboTimer != h->comboSpan) {
        double bump = 0.2;
        for (int over : {10, 25, 50})
            bump += h->combo > over ? 0.1 : 0;
        h->comboScaleBump = std::clamp(h->comboScaleBump + bump, 0.0, 0.6);
    }
    h->comboStr = std::to_string(h->combo);
    h->comboTimer = h->comboSpan;
}

void PlayerComboSet(eng::InstanceId hero) {
    PlayerFighter* h = eng::Runtime::current().find<PlayerFighter>(hero);
    if (!h) return;
    const double combo = h->combo;
    if (combo > StatRun("combo").number()) StatRunSet("combo", combo);
    if (h->combo >= 10) StatXpAdd(h->combo / 10);
    if (combo > StatTotal("combo").number()) StatTotalSet("combo", combo);
    h->combo = 0;
}
