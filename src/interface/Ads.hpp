#pragma once

// Advertisements: set-up, the banner and the reward of a rewarded video.

// The id of every button and cell that offers a rewarded video.
inline constexpr const char* kBtnAdRewardVideo = "btnAdRewardVideo";
void AdsInit();
bool AdsHaveMemory();
void AdsSetShowTime();
// The interstitial rule: network, memory, never the first check of a launch, from the third play on and at
// least four minutes after the last advertisement.
bool AdsShouldShow();
bool AdsAvailable();
// Shows the first ready interstitial when the rule allows one; true when it did (the music is muted then).
bool AdsShow();
bool AdsShouldShowBanner();
void AdsShowBanner();
// Removes a loaded banner; false when none had loaded.
bool AdsHideBanner();
// Grants what the finished rewarded video was watched for (`Config`'s `adIntent` and `adArg`), once.
void AdsRewardFinished();
// Drops what a rewarded video would grant: after its answer, whatever it was, and at every room change, so
// that no later answer grants it again or grants it for the wrong screen.
void AdsForgetReward();
// Whether a rewarded video can play now.
bool AdsHasRewardedVideo();
// Plays a rewarded video for an intent (1 revive, 3 coins) with its argument, granted when it finishes;
// nothing (and no intent kept) when no video is ready.
void AdsShowRewarded(int intent, double arg);
