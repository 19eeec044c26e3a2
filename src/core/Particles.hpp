#pragma once

#include "engine/Instance.hpp"
#include "engine/Particles.hpp"

// The game's particle systems, at their depths: `ps` -999, `psFront` -999999, `psPlayerFront` (also
// `psMid`) -11, `psBack` 100, and its particle types. CreateParticleSystem makes them in a fresh particle
// world in this order, so every game gives them these ids.
inline constexpr eng::ParticleSystemId ps = 0;
inline constexpr eng::ParticleSystemId psFront = 1;
inline constexpr eng::ParticleSystemId psPlayerFront = 2;
inline constexpr eng::ParticleSystemId psMid = psPlayerFront;
inline constexpr eng::ParticleSystemId psBack = 3;

inline constexpr eng::ParticleTypeId pBrizoBeam = 0;
inline constexpr eng::ParticleTypeId pSpellSpike = 1;
inline constexpr eng::ParticleTypeId pAura = 2;
inline constexpr eng::ParticleTypeId pTrail = 3;
inline constexpr eng::ParticleTypeId arrows = 4;
inline constexpr eng::ParticleTypeId pLeaves = 5;
inline constexpr eng::ParticleTypeId pShield = 6;
inline constexpr eng::ParticleTypeId pWhiteRectTiny2 = 7;
inline constexpr eng::ParticleTypeId pWhiteRectTiny = 8;
inline constexpr eng::ParticleTypeId pWhiteRectTinier = 9;
inline constexpr eng::ParticleTypeId starParticle = 10;
inline constexpr eng::ParticleTypeId dustParticle = 11;
inline constexpr eng::ParticleTypeId dustParticle2 = 12;
inline constexpr eng::ParticleTypeId blood = 13;
inline constexpr eng::ParticleTypeId starBlood = 14;
inline constexpr eng::ParticleTypeId cloudPoison = 15;
inline constexpr eng::ParticleTypeId pFadeUp = 16;
inline constexpr eng::ParticleTypeId cloudTrail = 17;
inline constexpr eng::ParticleTypeId cloudParticle = 18;
inline constexpr eng::ParticleTypeId shotgunShot = 19;
inline constexpr int kParticleTypeCount = 20;

// The particle world the game's systems live in.
eng::ParticleWorld& GameParticles();

// Creates the four systems and every type in a fresh particle world; once, at start-up.
void CreateParticleSystem();

// Ring emitters: count particles at one point, one per direction; each sets the type's direction to the
// angle it fires and leaves it there.
void PartCircle(eng::ParticleSystemId system, double x, double y, eng::ParticleTypeId type, int count);
void PartCircleTop(eng::ParticleSystemId system, double x, double y, eng::ParticleTypeId type, int count);
void PartCircleInRange(eng::ParticleSystemId system, double x, double y, eng::ParticleTypeId type, int count,
                       double fromAngle, double toAngle);

// count particles of a type at a point, with the type's own direction: the direct way to emit.
void ParticlesCreate(eng::ParticleSystemId system, double x, double y, eng::ParticleTypeId type, int count);

// Performance mode switches the dust bursts off; Config passes its `performance` here whenever it changes.
void SetParticlePerformance(bool performance);

// Dust bursts at a character's x, floor line `ground` and facing `bdir`.
void CharJumpParticles(double x, double ground);
void CharLandParticles(double x, double ground);
void ZombieSpawnParticles(double x, double ground, double bdir);
// The same, run in a character: CharLandParticles(*this).
template <class Character>
void CharJumpParticles(const Character& self) {
    CharJumpParticles(self.x, self.ground);
}
template <class Character>
void CharLandParticles(const Character& self) {
    CharLandParticles(self.x, self.ground);
}
template <class Character>
void ZombieSpawnParticles(const Character& self) {
    ZombieSpawnParticles(self.x, self.ground, self.bdir);
}

// The picture of both dust types (the biome's dust puff); the blood setting's choice for `blood`.
void ParticleDustSprite(eng::SpriteId sprite);
void ParticleBloodShow(bool showBlood);

// A ring of sprites that grows to its full radius, waits and fades; its owner moves and destroys it.
class ParticleCircle : public eng::Object<ParticleCircle> {
  public:
    double radStart = 16;
    double radEnd = 64;
    double radLerp = 0.15;
    double rad = 16;
    int count = 7;
    double angleStart = 0;
    double angleStep = 360.0 / 7;
    double scale = 1;
    int hide = 0;
    int hideDelay = 5;
    // The opacity is the instance's own `alpha`.

    void onCreate() override;
    void onAlarm(int n) override;
    void onStep() override;
    void onDrawEnd() override;

  private:
    void fade();
};
