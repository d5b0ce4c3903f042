#pragma once
// The ad mediation service the game talks to. One is installed for the run
// (the app installs the configured stand-in; tests install their own); the
// game reaches it through Current().
#include <functional>
#include <memory>
#include <string_view>

#include "platform/ads/AdTypes.h"

namespace platform {

class AdMediation {
public:
    using InitializedHandler = std::function<void(const SdkConfiguration&)>;
    using EventHandler = std::function<void(const AdEvent&)>;

    virtual ~AdMediation() = default;

    // Start-up. Without a key the service never reports that it is initialized.
    virtual void SetSdkKey(std::string_view key) = 0;
    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;

    // Subscriptions return an id for Unsubscribe. Events arrive on the main
    // thread from Pump, never from inside the call that caused them.
    virtual int SubscribeInitialized(InitializedHandler handler) = 0;
    virtual int Subscribe(AdFormat format, EventHandler handler) = 0;
    virtual void Unsubscribe(int id) = 0;

    // Interstitial, rewarded and app-open advertisements.
    virtual void Load(AdFormat format, std::string_view adUnitId) = 0;
    virtual bool IsReady(AdFormat format, std::string_view adUnitId) const = 0;
    virtual void Show(AdFormat format, std::string_view adUnitId) = 0;

    // Banner.
    virtual void CreateBanner(std::string_view adUnitId, BannerPosition position) = 0;
    virtual void SetBannerWidth(std::string_view adUnitId, float width) = 0;
    virtual void SetBannerBackgroundColor(std::string_view adUnitId, AdColor color) = 0;
    virtual void ShowBanner(std::string_view adUnitId) = 0;
    virtual void HideBanner(std::string_view adUnitId) = 0;

    virtual bool IsTablet() const = 0;

    // Hands over the events that are due. Called once per frame on the main thread.
    virtual void Pump() = 0;

    static AdMediation* Current();
    // Replaces the installed service (nullptr uninstalls); returns it.
    static AdMediation* Install(std::unique_ptr<AdMediation> service);
};

}  // namespace platform
