/*
 * Registers the game's sprites and sounds and makes their content on worker threads while the
 * caller goes on. Constructing a Making adds the sprites and starts painting; finish adds the
 * sounds, starts their synthesis, fills the font list and delivers both to the renderer and audio.
 * The sinks, job lists and pools in Parts carry the state between the two steps. buildAll runs
 * both in one go for callers with nothing to do in between.
 */
#include "art/Art.hpp"

#include "art/Families.hpp"

namespace art {

namespace {

// The game's fonts by id. Font 0 is the drawing font (DejaVu Sans Bold); numbers in the HUD use the
// digit sprites instead.
void addFonts(std::vector<eng::FontInfo>& fonts) {
    fonts.clear();
    fonts.push_back({.name = "font0", .size = 32, .bold = true});
}

}  // namespace

struct Making::Parts {
    // A count of 0 means one thread per core as coreCount tells it; 3 means three.
    Parts(eng::SpriteTable& table, bool pixels, unsigned count, Showing showing)
        : threads(count > 0 ? count : coreCount()), sprites(table, pixels, showing) {}
    unsigned threads;
    SpriteSink sprites;
    SoundSink sounds;
    std::vector<Job> spriteJobs, soundJobs;
    // Last, so that their threads stop before the jobs and sinks they use go.
    std::unique_ptr<JobPool> painting, synthesis;
};

namespace {

// The pool's function refers to the list itself, so the list must outlive the pool and stay
// unchanged while it runs. No jobs give a null pool, which finish skips.
std::unique_ptr<JobPool> startJobs(const std::vector<Job>& jobs, unsigned threads) {
    if (jobs.empty()) return nullptr;
    return std::make_unique<JobPool>(
        jobs.size(), [&jobs](std::size_t i) { jobs[i](); }, threads);
}

}  // namespace

Making::Making(eng::SpriteTable& sprites, bool pixels, unsigned threads, Showing showing)
    : parts_(std::make_unique<Parts>(sprites, pixels, threads, showing)) {
    SpriteSink& spriteSink = parts_->sprites;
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
    // Comes after the last add call and before the pool starts, so the job list is complete when
    // threads begin to read it.
    spriteSink.queueJobs(parts_->spriteJobs);
    parts_->painting = startJobs(parts_->spriteJobs, parts_->threads);
}

// Defined here because destroying parts_ needs the complete Parts type.
Making::~Making() = default;

void Making::finish(eng::Renderer& renderer, eng::Audio& audio, std::vector<eng::FontInfo>& fonts) {
    SoundSink& soundSink = parts_->sounds;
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
    soundSink.enter(audio, parts_->soundJobs);
    // Synthesis starts before the sprites are delivered, so the sounds are being made meanwhile.
    parts_->synthesis = startJobs(parts_->soundJobs, parts_->threads);
    addFonts(fonts);
    parts_->sprites.deliver(renderer);
    soundSink.deliver(audio);
    // Once both pools are joined, no job is left running when finish returns.
    for (auto* pool : {parts_->painting.get(), parts_->synthesis.get()}) {
        if (pool) pool->join();
    }
}

void buildAll(eng::SpriteTable& sprites, eng::Renderer& renderer, eng::Audio& audio,
              std::vector<eng::FontInfo>& fonts, unsigned threads, Showing showing) {
    // The renderer must exist already, as it says whether pixels are wanted.
    Making making(sprites, renderer.wantsPixels(), threads, showing);
    making.finish(renderer, audio, fonts);
}

}  // namespace art
