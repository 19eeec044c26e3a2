#pragma once

// Advertisements: set-up, the banner and the reward of a rewarded video.
void AdsInit();
bool AdsHaveMemory();
void AdsSetShowTime();
bool AdsShouldShowBanner();
void AdsShowBanner();
// Removes a loaded banner; false when none had loaded.
bool AdsHideBanner();
// Grants what the finished rewarded video was watched for (`Config`'s `adIntent` and `adArg`).
void AdsRewardFinished();
