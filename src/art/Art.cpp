/*
 * Gathers all the game's sprites and sounds, family by family, and then has them made in one go.
 * The add calls pass their entries to two sinks, one in front of the sprite table and renderer,
 * the other in front of the audio. makeQueued then takes both sinks and the thread count, so it
 * has to follow the last add call.
 */
#include "art/Art.hpp"

#include "art/Families.hpp"

namespace art {

namespace {

// The game's fonts by id. Font 0 is the drawing font (DejaVu Sans Bold); numbers in the HUD use the
// digit sprites instead.
void addFonts(std::vector<eng::FontInfo>& fonts) {
    // Clearing first puts font0 at index 0 whatever the caller's vector held, and a second build
    // with the same vector does not add it twice.
    fonts.clear();
    fonts.push_back({.name = "font0", .size = 32, .bold = true});
}

}  // namespace

void buildAll(eng::SpriteTable& sprites, eng::Renderer& renderer, eng::Audio& audio,
              std::vector<eng::FontInfo>& fonts, unsigned threads) {
    SpriteSink spriteSink(sprites, renderer);
    addDigitSprites(spriteSink);
    addTransitionSprites(spriteSink);
    addLogoSprites(spriteSink);
    addEffectSprites(spriteSink);
    addParticleSprites(spriteSink);
    addGroundSprites(spriteSink);
    addWorldSprites(spriteSink);
    addHeroSprites(spriteSink);
    addEnemySprites(spriteSink);
    addBossSprites(spriteSink);
    addWearSprites(spriteSink);
    addWeaponSprites(spriteSink);
    addItemIconSprites(spriteSink);
    addPortraitSprites(spriteSink);
    addBadgeSprites(spriteSink);
    addInterfaceSprites(spriteSink);
    addShopSprites(spriteSink);
    addWidgetSprites(spriteSink);
    addHudSprites(spriteSink);
    addLevelObjectSprites(spriteSink);
    addFeedbackSprites(spriteSink);
    addProjectileSprites(spriteSink);
    addVehicleSprites(spriteSink);
    addTutorialSprites(spriteSink);
    addNpcSprites(spriteSink);
    addSharingSprites(spriteSink);

    SoundSink soundSink(audio);
    addEffectSounds(soundSink);
    addMusic(soundSink);
    addHeroSounds(soundSink);
    addInterfaceSounds(soundSink);
    addShopSounds(soundSink);
    addWidgetSounds(soundSink);
    addHudSounds(soundSink);
    addFeedbackSounds(soundSink);
    addProjectileSounds(soundSink);
    addTutorialSounds(soundSink);
    addSharingSounds(soundSink);

    addFonts(fonts);
    // A count of 0 is replaced by the number of cores, while 4 stays 4. The sinks are locals, so
    // the queued work has to be finished before this function returns.
    makeQueued(spriteSink, soundSink, threads > 0 ? threads : coreCount());
}

}  // namespace art
