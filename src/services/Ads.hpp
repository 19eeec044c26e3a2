#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Async.hpp"

namespace svc {

// The three advertising SDKs as the game drives them. Every answer (loaded, finished, failed) arrives later
// as an eng::AsyncEvent of kind Platform whose `type` names it: "banner_load", or the SDK's event code as
// text ("402" a Unity placement finished, "919" a Chartboost rewarded video completed ...).
class Ads {
  public:
    virtual ~Ads() = default;

    virtual void unityInit(std::string_view gameId) = 0;
    virtual bool unityReady(std::string_view placement) const = 0;
    virtual void unityShow(std::string_view placement) = 0;

    virtual void chartboostInit(std::string_view appId, std::string_view signature) = 0;
    virtual void chartboostSetAutoCache(bool on) = 0;
    virtual void chartboostCacheInterstitial(int location) = 0;
    virtual void chartboostCacheRewarded(int location) = 0;
    virtual bool chartboostHasInterstitial(int location) const = 0;
    virtual bool chartboostHasRewarded(int location) const = 0;
    virtual void chartboostShowInterstitial(int location) = 0;
    virtual void chartboostShowRewarded(int location) = 0;

    virtual void googleInit(std::string_view interstitialUnit) = 0;
    virtual void googleLoadInterstitial() = 0;
    // "Ready" once an interstitial has loaded.
    virtual std::string googleInterstitialStatus() const = 0;
    virtual void googleShowInterstitial() = 0;
    virtual void googleAddBanner(std::string_view unit, int type, double x, double y) = 0;
    virtual void googleMoveBanner(double x, double y) = 0;
    virtual void googleRemoveBanner() = 0;
    virtual double googleBannerWidth() const = 0;
    virtual double googleBannerHeight() const = 0;
};

// Desktops have no advertising SDK: nothing is ever ready and no answer ever comes.
class DesktopAds : public Ads {
  public:
    void unityInit(std::string_view) override {}
    bool unityReady(std::string_view) const override { return false; }
    void unityShow(std::string_view) override {}

    void chartboostInit(std::string_view, std::string_view) override {}
    void chartboostSetAutoCache(bool) override {}
    void chartboostCacheInterstitial(int) override {}
    void chartboostCacheRewarded(int) override {}
    bool chartboostHasInterstitial(int) const override { return false; }
    bool chartboostHasRewarded(int) const override { return false; }
    void chartboostShowInterstitial(int) override {}
    void chartboostShowRewarded(int) override {}

    void googleInit(std::string_view) override {}
    void googleLoadInterstitial() override {}
    std::string googleInterstitialStatus() const override { return "Not Ready"; }
    void googleShowInterstitial() override {}
    void googleAddBanner(std::string_view, int, double, double) override {}
    void googleMoveBanner(double, double) override {}
    void googleRemoveBanner() override {}
    double googleBannerWidth() const override { return 0; }
    double googleBannerHeight() const override { return 0; }
};

// A test double: readiness is set by the test, every call is recorded by name, and every answer the game
// acts on can be fired into the runtime's event queue as the real SDKs would.
class ScriptedAds : public Ads {
  public:
    explicit ScriptedAds(eng::AsyncQueue& queue) : queue_(&queue) {}

    bool unityVideoReady = false;
    bool unityRewardedReady = false;
    bool chartboostInterstitialReady = false;
    bool chartboostRewardedReady = false;
    bool googleInterstitialReady = false;
    double bannerWidth = 320, bannerHeight = 50;
    bool bannerShown = false;
    double bannerX = -1, bannerY = -1;
    std::vector<std::string> calls;

    // Unity Ads: a placement ended; `finishState` is "COMPLETED", "SKIPPED" or "ERROR".
    void fireUnityFinished(std::string_view placement, std::string_view finishState);
    void fireUnityError();
    void fireChartboostRewardCompleted();
    void fireBannerLoaded();
    // Any answer by its type, with no values.
    void fire(std::string_view type);

    void unityInit(std::string_view gameId) override;
    bool unityReady(std::string_view placement) const override;
    void unityShow(std::string_view placement) override;

    void chartboostInit(std::string_view appId, std::string_view signature) override;
    void chartboostSetAutoCache(bool on) override;
    void chartboostCacheInterstitial(int location) override;
    void chartboostCacheRewarded(int location) override;
    bool chartboostHasInterstitial(int) const override { return chartboostInterstitialReady; }
    bool chartboostHasRewarded(int) const override { return chartboostRewardedReady; }
    void chartboostShowInterstitial(int location) override;
    void chartboostShowRewarded(int location) override;

    void googleInit(std::string_view interstitialUnit) override;
    void googleLoadInterstitial() override;
    std::string googleInterstitialStatus() const override;
    void googleShowInterstitial() override;
    void googleAddBanner(std::string_view unit, int type, double x, double y) override;
    void googleMoveBanner(double x, double y) override;
    void googleRemoveBanner() override;
    double googleBannerWidth() const override { return bannerWidth; }
    double googleBannerHeight() const override { return bannerHeight; }

  private:
    void post(eng::AsyncEvent event);
    eng::AsyncQueue* queue_;
};

}  // namespace svc
