/*
 * Plays the part of the ad networks without showing an ad. Requests other than a banner move leave
 * lines of text in calls, readiness questions are answered from plain fields, and results are
 * posted to the queue as platform events by the fire methods. No request triggers a result by
 * itself, so whoever calls the fire methods decides when, and whether, an ad finishes, fails or
 * loads.
 */
#include "services/Ads.hpp"

namespace svc {

namespace {

eng::AsyncEvent platformEvent(std::string_view type) {
    eng::AsyncEvent event;
    event.kind = eng::AsyncEvent::Kind::Platform;
    event.type = std::string(type);
    return event;
}

}  // namespace

void ScriptedAds::post(eng::AsyncEvent event) {
    // The queue is used without a null test, so queue_ must be set before a fire method runs.
    queue_->post(std::move(event));
}

void ScriptedAds::fireUnityFinished(std::string_view placement, std::string_view finishState) {
    eng::AsyncEvent event = platformEvent("402");
    event.values["placement_id"] = std::string(placement);
    event.values["finish_state"] = std::string(finishState);
    post(std::move(event));
}

void ScriptedAds::fireUnityError() {
    post(platformEvent("401"));
}

void ScriptedAds::fireChartboostRewardCompleted() {
    post(platformEvent("919"));
}

void ScriptedAds::fireBannerLoaded() {
    eng::AsyncEvent event = platformEvent("banner_load");
    // The size is read at the moment of firing, and bannerShown is not consulted.
    event.values["width"] = std::to_string(bannerWidth);
    event.values["height"] = std::to_string(bannerHeight);
    post(std::move(event));
}

void ScriptedAds::fire(std::string_view type) {
    post(platformEvent(type));
}

void ScriptedAds::unityInit(std::string_view gameId) {
    calls.push_back("unityInit " + std::string(gameId));
}

// Any other placement counts as not ready. unityShow does not clear these flags, so a video stays
// ready until its field is changed.
bool ScriptedAds::unityReady(std::string_view placement) const {
    if (placement == "video") return unityVideoReady;
    if (placement == "rewardedVideo") return unityRewardedReady;
    return false;
}

void ScriptedAds::unityShow(std::string_view placement) {
    calls.push_back("unityShow " + std::string(placement));
}

void ScriptedAds::chartboostInit(std::string_view appId, std::string_view signature) {
    calls.push_back("chartboostInit " + std::string(appId) + " " + std::string(signature));
}

void ScriptedAds::chartboostSetAutoCache(bool on) {
    calls.push_back(std::string("chartboostSetAutoCache ") + (on ? "1" : "0"));
}

void ScriptedAds::chartboostCacheInterstitial(int location) {
    calls.push_back("chartboostCacheInterstitial " + std::to_string(location));
}

void ScriptedAds::chartboostCacheRewarded(int location) {
    calls.push_back("chartboostCacheRewarded " + std::to_string(location));
}

void ScriptedAds::chartboostShowInterstitial(int location) {
    calls.push_back("chartboostShowInterstitial " + std::to_string(location));
}

void ScriptedAds::chartboostShowRewarded(int location) {
    calls.push_back("chartboostShowRewarded " + std::to_string(location));
}

void ScriptedAds::googleInit(std::string_view interstitialUnit) {
    calls.push_back("googleInit " + std::string(interstitialUnit));
}

void ScriptedAds::googleLoadInterstitial() {
    // Loading leaves googleInterstitialReady as it is, so the status text does not change by this
    // call.
    calls.push_back("googleLoadInterstitial");
}

std::string ScriptedAds::googleInterstitialStatus() const {
    return googleInterstitialReady ? "Ready" : "Not Ready";
}

void ScriptedAds::googleShowInterstitial() {
    calls.push_back("googleShowInterstitial");
}

void ScriptedAds::googleAddBanner(std::string_view unit, int type, double x, double y) {
    // The line holds the unit and type only; the position goes to bannerX and bannerY.
    calls.push_back("googleAddBanner " + std::string(unit) + " " + std::to_string(type));
    bannerShown = true;
    bannerX = x;
    bannerY = y;
}

void ScriptedAds::googleMoveBanner(double x, double y) {
    // The position changes even when no banner is shown.
    bannerX = x;
    bannerY = y;
}

void ScriptedAds::googleRemoveBanner() {
    calls.push_back("googleRemoveBanner");
    bannerShown = false;
}

}  // namespace svc
