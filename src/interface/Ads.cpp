#include "interface/Ads.hpp"

#include "engine/Clock.hpp"
#include "engine/Runtime.hpp"
#include "interface/InfoBar.hpp"
#include "items/Coins.hpp"
#include "shell/Config.hpp"
#include "shell/Misc.hpp"
#include "shell/Settings.hpp"
#include "shell/Singletons.hpp"
#include "shell/Stats.hpp"

namespace {

constexpr int kChartboostLocation = 117;
constexpr int kIntentCoins = 3;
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
    if (config->adIntent == kIntentCoins && config->adArg > 0) grantCoins(config->adArg);
    config->adIntent = 0;
    config->adArg = -1;
}
