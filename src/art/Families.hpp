#pragma once

#include "art/Registry.hpp"

// Each family of pictures and sounds declares itself to the sinks; Art.cpp calls them all.
namespace art {

void addDigitSprites(SpriteSink& sink);
void addTransitionSprites(SpriteSink& sink);
void addLogoSprites(SpriteSink& sink);
void addEffectSprites(SpriteSink& sink);
void addParticleSprites(SpriteSink& sink);
void addGroundSprites(SpriteSink& sink);
void addHeroSprites(SpriteSink& sink);
void addEnemySprites(SpriteSink& sink);
// The bosses' pieces: the Stomper's cabin, pilot, legs, launchers, pipe and blade; the Pumpkin's body,
// wheel and eyes.
void addBossSprites(SpriteSink& sink);
void addWearSprites(SpriteSink& sink);
void addWeaponSprites(SpriteSink& sink);
void addItemIconSprites(SpriteSink& sink);
void addPortraitSprites(SpriteSink& sink);
void addBadgeSprites(SpriteSink& sink);
// The floors' pictures: the forest and dungeon tile sets (surface variants side by side in the first row,
// the fill piece at the start of the second, 32 px margins and gutters around 256 x 256 pieces), the
// backdrops behind the world and the dungeon's ground fill.
void addWorldSprites(SpriteSink& sink);
void addInterfaceSprites(SpriteSink& sink);
// The item cells, the panel buttons and the item grid's pager.
void addShopSprites(SpriteSink& sink);
// The widgets of the side panels and the panels themselves.
void addWidgetSprites(SpriteSink& sink);
void addHudSprites(SpriteSink& sink);
// The props on a floor: sign, doors, end-of-floor marker and the prompt bubble.
void addLevelObjectSprites(SpriteSink& sink);
void addFeedbackSprites(SpriteSink& sink);
// Every projectile kind's picture (bright-rimmed, pointing right) and the spent casings.
void addProjectileSprites(SpriteSink& sink);
// The bomber plane and its eject arrow; the hired chicken's body and legs.
void addVehicleSprites(SpriteSink& sink);
// The input tutorial's hint rings, divider and move icons.
void addTutorialSprites(SpriteSink& sink);
// The camp characters' outfit pieces, their kind icons and the pointer under an icon.
void addNpcSprites(SpriteSink& sink);

// The share button's plaque, character, camera and coin badge, the statistics panel's share button and the
// promotion panel's icons.
void addSharingSprites(SpriteSink& sink);

void addEffectSounds(SoundSink& sink);
void addMusic(SoundSink& sink);
void addHeroSounds(SoundSink& sink);
void addInterfaceSounds(SoundSink& sink);
void addShopSounds(SoundSink& sink);
void addWidgetSounds(SoundSink& sink);
void addHudSounds(SoundSink& sink);
void addFeedbackSounds(SoundSink& sink);
void addProjectileSounds(SoundSink& sink);
void addSharingSounds(SoundSink& sink);
void addTutorialSounds(SoundSink& sink);

}  // namespace art
