/*
 * Decides when advertisements may appear, shows them through the SDKs held by Config, and pays out
 * rewarded videos. A full-screen one must pass checks of SDK, network, memory, first run, play
 * count and elapsed time before the first ready network shows it. For a rewarded video the intent
 * and its argument are stored in Config before the show, and the platform's later answer either
 * grants them or drops them. Music is silenced when an advertisement starts, and the code handling
 * the answers brings it back.
 */
#include "interface/Ads.hpp"

#include <vector>

#include "core/Config.hpp"
#include "core/InfoBar.hpp"
#include "core/Misc.hpp"
#include "core/Named.hpp"
#include "core/Rooms.hpp"
#include "core/Settings.hpp"
#include "core/Singletons.hpp"
#include "core/Stats.hpp"
#include "engine/Clock.hpp"
#include "engine/Device.hpp"
#include "engine/Files.hpp"
#include "engine/Runtime.hpp"
#include "fighters/Player.hpp"
#include "interface/ButtonActivated.hpp"
#include "interface/ShopItem.hpp"
#include "items/Coins.hpp"

namespace {

const NamedSound kSoundCoin{"snd_coin"};
const NamedSound kSoundRevive{"snd_revive"};

constexpr int kChartboostLocation = 117;
// Intents are kept in Config's adIntent, where 0 means none is pending, so a new one needs a
// nonzero value of its own.
constexpr int kIntentRevive = 1;
constexpr int kIntentCoins = 3;
constexpr double kMinutesBetweenAds = 4;
constexpr double kMinutesPerDay = 24 * 60;
constexpr double kPlaysBeforeAds = 3;
constexpr double kMinimumFreeMegabytes = 15;

// The advertising identifiers are settings of the release, kept in the "ads" section of "services.ini"
// and never in the repository; without them the SDKs are set up with empty ids and serve nothing.
std::string adId(const char* key) {
    // The file is opened again on each call, which suits the few calls at start-up and for a
    // banner.
    const eng::Ini ini(eng::Runtime::current().files(), kServicesFile);
    return ini.readString("ads", key, "");
}

svc::Ads* sdk() {
    Config* config = Singleton<Config>();
    // Null both before Config exists and when it holds no ads service; callers test for it and
    // then do nothing.
    return config ? config->sdks.ads.get() : nullptr;
}

bool network() {
    return eng::Runtime::current().platformInfo().network;
}

void grantCoins(double amount) {
    CoinsChange(amount);
    PlaySound(kSoundCoin);
    InfoBarShow("Oink! Awarded +" + Value(amount).text() + " coins!#Thank you for supporting the game!", 300);
    // Runs after the balance has changed, so that shop items are judged by the new number of
    // coins.
    ShopItemsRecomputeAvailable();
}

// Ids first: a revival may change the set of heroes being visited. Only the heroes of a run are revived:
// a video that ends after the player has left for the main screen revives nobody.
void reviveEveryHero() {
    eng::Runtime& rt = eng::Runtime::current();
    if (rt.room() != RoomGame) return;
    std::vector<eng::InstanceId> heroes;
    for (Player& hero : rt.each<Player>())
        heroes.push_back(hero.id);
    for (eng::InstanceId hero : heroes) {
        PlayerRevive(hero);
        PlaySoundAtGain(kSoundRevive, 0.5);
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
    // Dates are counted in days, so the difference is turned into minutes: 0.002 days is 2.88
    // minutes, under the 4 required, and so too soon.
    const double minutes = (eng::dateNow() - Cfg("cfgLastAdTime").number()) * kMinutesPerDay;
    return StatTotal("statPlays").number() < kPlaysBeforeAds || minutes < kMinutesBetweenAds;
}

// Google's interstitial is not cached by the SDK itself: a shown one is replaced at once, so that the next
// run start finds one ready.
void showGoogleInterstitial(svc::Ads& ads) {
    ads.googleShowInterstitial();
    ads.googleLoadInterstitial();
}

void showFirstReadyInterstitial(svc::Ads& ads) {
    // The order sets the priority: Unity, then Chartboost, then Google. If none is ready, nothing
    // is shown and a Google interstitial is requested for a later try.
    if (ads.unityReady("video"))
        ads.unityShow("video");
    else if (ads.chartboostHasInterstitial(kChartboostLocation))
        ads.chartboostShowInterstitial(kChartboostLocation);
    else if (googleInterstitialReady(ads))
        showGoogleInterstitial(ads);
    else
        ads.googleLoadInterstitial();
}

}  // namespace

void AdsInit() {
    svc::Ads* ads = sdk();
    if (!ads) return;
    const std::string platform = PlatformString();
    if (platform == "ios") {
        ads->chartboostInit(adId("chartboostAppIdIos"), adId("chartboostSignatureIos"));
        ads->unityInit(adId("unityGameIdIos"));
        ads->chartboostInit(adId("chartboostAppIdIos2"), adId("chartboostSignatureIos2"));
    } else if (platform == "android") {
        ads->unityInit(adId("unityGameIdAndroid"));
        ads->chartboostInit(adId("chartboostAppIdAndroid"), adId("chartboostSignatureAndroid"));
    }
    if (platform == "ios" || platform == "android") {
        ads->googleInit(adId("googleInterstitialUnit"));
        ads->googleLoadInterstitial();
    }
    ads->chartboostSetAutoCache(true);
    // Cached for the same location that the ready checks and show calls use; changing one without
    // the others would leave them asking for something not cached.
    ads->chartboostCacheRewarded(kChartboostLocation);
    ads->chartboostCacheInterstitial(kChartboostLocation);
}

bool AdsHaveMemory() {
    if (PlatformString() != "android") return true;
    // Exactly 15 megabytes free is still too little. Platforms other than Android skip the check.
    return eng::freeMemoryMegabytes() > kMinimumFreeMegabytes;
}

void AdsSetShowTime() {
    Cfg("cfgLastAdTime", eng::dateNow());
}

bool AdsShouldShow() {
    if (!sdk() || !network() || !AdsHaveMemory()) return false;
    // Both checks are run before they are combined, so the first-run flag is cleared even when the
    // play count or the time would have refused anyway. A refusal on the line above leaves the
    // flag as it was.
    const bool firstRun = firstRunHolds();
    const bool soon = tooSoon();
    return !firstRun && !soon;
}

bool AdsAvailable() {
    const svc::Ads* ads = sdk();
    // Lists the same three sources as showFirstReadyInterstitial; a network added there has to be
    // added here too, or AdsShow will not count it.
    return ads && (ads->unityReady("video") || ads->chartboostHasInterstitial(kChartboostLocation) ||
                   googleInterstitialReady(*ads));
}

bool AdsShow() {
    // The order matters, as AdsShouldShow may clear and save the first-run flag even if no
    // advertisement turns out to be available.
    if (!AdsShouldShow() || !AdsAvailable()) return false;
    MusicSilence();
    AdsSetShowTime();
    StatTotalChange("adPlays", 1, true);
    showFirstReadyInterstitial(*sdk());
    return true;
}

bool AdsShouldShowBanner() {
    svc::Ads* ads = sdk();
    // A Unity video that is ready holds the banner back.
    return ads && AdsHaveMemory() && network() && !ads->unityReady("video");
}

void AdsShowBanner() {
    if (!AdsShouldShowBanner()) return;
    sdk()->googleAddBanner(adId("googleBannerUnit"), 1, -1, -1);
}

bool AdsHideBanner() {
    Config* config = Singleton<Config>();
    // The height is filled in when a banner reports itself loaded, so zero means there is none to
    // remove; a second call in a row returns false.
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
    // An intent matching neither line, such as 0 after a reset, grants nothing, though the play
    // and the time are still counted.
    if (config->adIntent == kIntentRevive) reviveEveryHero();
    if (config->adIntent == kIntentCoins && config->adArg > 0) grantCoins(config->adArg);
    // Clears the intent after the grant, so a second answer for the same video cannot pay twice.
    AdsForgetReward();
}

void AdsForgetReward() {
    Config* config = Singleton<Config>();
    if (!config) return;
    config->adIntent = 0;
    // Below zero, so it fails the amount test for coins.
    config->adArg = -1;
}

bool AdsHasRewardedVideo() {
    svc::Ads* ads = sdk();
    return ads && network() &&
           (ads->unityReady("rewardedVideo") || ads->chartboostHasRewarded(kChartboostLocation));
}

void AdsShowRewarded(int intent, double arg) {
    Config* config = Singleton<Config>();
    svc::Ads* ads = sdk();
    if (!config || !ads || !AdsHasRewardedVideo()) return;
    // Stored before the video starts, because the answer arrives later as an event and carries no
    // intent of its own.
    config->adIntent = intent;
    config->adArg = arg;
    MusicSilence();
    AdsSetShowTime();
    // The check above found at least one of the two networks ready, so if it is not Unity it is
    // Chartboost.
    if (ads->unityReady("rewardedVideo"))
        ads->unityShow("rewardedVideo");
    else
        ads->chartboostShowRewarded(kChartboostLocation);
}
