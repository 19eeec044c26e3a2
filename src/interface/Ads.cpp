#include "interface/Ads.hpp"

#include <vector>
#include "engine/Clock.hpp"

#include "engine/Runtime.hpp"
#include "fighters/Player.hpp"
#include "interface/InfoBar.hpp"
#include "items/Coins.hpp"
#include "shell/Config.hpp"
#include "shell/Misc.hpp"
#include "shell/Settings.hpp"
#include "shell/Singletons.hpp"
#include "shell/Stats.hpp"

namespace {

constexpr int kChartboostLocation = 117;
constexpr int kIntentRevive = 1;
constexpr int kIntentCoins = 3;
constexpr double kMinutesBetweenAds = 4;
constexpr double kMinutesPerDay = 24 * 60;
constexpr double kPlaysBeforeAds = 3;
// Outside identifiers are settings of the release build; none is kept in the repository.
constexpr const char* kBannerUnit = "";
constexpr const char* kInterstitialUnit = "";
constexpr const char* kUnityGameId = "";
constexpr const char* kChartboostAppId = "";
constexpr const char* kChartboostSignature = "";

svc::Ads* sdk() {
    Config* config = Singleton<Config>();
    return config ? config->sdks.ads.get() : nullptr;
}

bool network() {
    return eng::Runtime::current().platformInfo().network;
}

void grantCoins(double amount) {
    CoinsChange(amount);
    PlaySound("snd_coin");
    InfoBarShow("Oink! Awarded +" + Value(amount).text() + " coins!#Thank you for supporting the game!", 300);
}

// Ids first: a revival may change the set of heroes being visited.
void reviveEveryHero() {
    std::vector<eng::InstanceId> heroes;
    for (Player& hero : eng::Runtime::current().each<Player>())
        heroes.push_back(hero.id);
    for (eng::InstanceId hero : heroes) {
        PlayerRevive(hero);
        PlaySoundAtGain("snd_revive", 0.5);
    }
}

bool googleInterstitialReady(const svc::Ads& ads) {
    return ads.googleInterstitialStatus() == "Ready";
}

// The first check of a launch clears the flag, and saves it, whatever else held the advertisement back.
bool firstRunHolds() {
    if (!Cfg("cfgFirstRun").truthy()) return false;
    Cfg("cfgFirstRun", 0);
    CfgSave();
    return true;
}

bool tooSoon() {
    const double minutes = (eng::dateNow() - Cfg("cfgLastAdTime").number()) * kMinutesPerDay;
    return StatTotal("statPlays").number() < kPlaysBeforeAds || minutes < kMinutesBetweenAds;
}

void showFirstReadyInterstitial(svc::Ads& ads) {
    if (ads.unityReady("video"))
        ads.unityShow("video");
    else if (ads.chartboostHasInterstitial(kChartboostLocation))
        ads.chartboostShowInterstitial(kChartboostLocation);
    else if (googleInterstitialReady(ads))
        ads.googleShowInterstitial();
    else
        ads.googleLoadInterstitial();
}

}  // namespace

void AdsInit() {
    svc::Ads* ads = sdk();
    if (!ads) return;
    if (PlatformString() == "android") {
        ads->unityInit(kUnityGameId);
        ads->chartboostInit(kChartboostAppId, kChartboostSignature);
        ads->googleInit(kInterstitialUnit);
        ads->googleLoadInterstitial();
    }
    ads->chartboostSetAutoCache(true);
    ads->chartboostCacheRewarded(kChartboostLocation);
    ads->chartboostCacheInterstitial(kChartboostLocation);
}

bool AdsHaveMemory() {
    return true;
}

void AdsSetShowTime() {
    Cfg("cfgLastAdTime", eng::dateNow());
}

bool AdsShouldShow() {
    if (!sdk() || !network() || !AdsHaveMemory()) return false;
    const bool firstRun = firstRunHolds();
    const bool soon = tooSoon();
    return !firstRun && !soon;
}

bool AdsAvailable() {
    const svc::Ads* ads = sdk();
    return ads && (ads->unityReady("video") || ads->chartboostHasInterstitial(kChartboostLocation) ||
                   googleInterstitialReady(*ads));
}

bool AdsShow() {
    if (!AdsShouldShow() || !AdsAvailable()) return false;
    MusicSilence();
    AdsSetShowTime();
    StatTotalChange("adPlays", 1, true);
    showFirstReadyInterstitial(*sdk());
    return true;
}

bool AdsShouldShowBanner() {
    svc::Ads* ads = sdk();
    return ads && AdsHaveMemory() && network() && !ads->unityReady("video");
}

void AdsShowBanner() {
    if (!AdsShouldShowBanner()) return;
    sdk()->googleAddBanner(kBannerUnit, 1, -1, -1);
}

bool AdsHideBanner() {
    Config* config = Singleton<Config>();
    if (!config || RealEqual(config->bannerHeight, 0)) return false;
    if (svc::Ads* ads = sdk()) ads->googleRemoveBanner();
    config->bannerHeight = 0;
    return true;
}

void AdsRewardFinished() {
    Config* config = Singleton<Config>();
    if (!config) return;
    StatTotalChange("adPlays", 1, true);
    AdsSetShowTime();
    if (config->adIntent == kIntentRevive) reviveEveryHero();
    if (config->adIntent == kIntentCoins && config->adArg > 0) grantCoins(config->adArg);
    config->adIntent = 0;
    config->adArg = -1;
}

// Until the advertising screen lands, the first SDK with a video ready plays it.
bool AdsHasRewardedVideo() {
    svc::Ads* ads = sdk();
    return ads && (ads->unityReady("rewardedVideo") || ads->chartboostHasRewarded(kChartboostLocation));
}

void AdsShowRewarded(int intent, double arg) {
    Config* config = Singleton<Config>();
    svc::Ads* ads = sdk();
    if (!config || !ads || !AdsHasRewardedVideo()) return;
    config->adIntent = intent;
    config->adArg = arg;
    MusicSilence();
    if (ads->unityReady("rewardedVideo"))
        ads->unityShow("rewardedVideo");
    else
        ads->chartboostShowRewarded(kChartboostLocation);
}
