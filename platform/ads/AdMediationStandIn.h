#pragma once
// Local stand-in for the ad mediation service. Outcomes are drawn from its own
// seeded generator, so a run with the same seed and calls gives the same
// advertisements; every event is queued and handed over by Pump in a later
// frame. Headless, an advertisement closes by itself after its display length;
// a windowed advertisement page may close or click it earlier.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/AdMediation.h"
#include "platform/ads/AdStandInSettings.h"

namespace platform {

class AdMediationStandIn final : public AdMediation {
public:
    // Seconds on a clock that the game's time scale does not stop.
    using Clock = std::function<double()>;
    // Told when an advertisement takes the user away from the game (true) and back (false).
    using FocusHandler = std::function<void(bool paused)>;

    AdMediationStandIn(AdStandInSettings settings, Clock clock, std::uint64_t seed);

    void SetSdkKey(std::string_view key) override;
    void Initialize() override;
    bool IsInitialized() const override { return initialized; }

    int SubscribeInitialized(InitializedHandler handler) override;
    int Subscribe(AdFormat format, EventHandler handler) override;
    void Unsubscribe(int id) override;

    void Load(AdFormat format, std::string_view adUnitId) override;
    bool IsReady(AdFormat format, std::string_view adUnitId) const override;
    void Show(AdFormat format, std::string_view adUnitId) override;

    void CreateBanner(std::string_view adUnitId, BannerPosition position) override;
    void SetBannerWidth(std::string_view adUnitId, float width) override;
    void SetBannerBackgroundColor(std::string_view adUnitId, AdColor color) override;
    void ShowBanner(std::string_view adUnitId) override;
    void HideBanner(std::string_view adUnitId) override;

    bool IsTablet() const override { return settings.tablet; }

    void Pump() override;

    // The full-screen advertisement on screen, for the advertisement page and tests.
    struct Showing {
        AdFormat format = AdFormat::Interstitial;
        std::string adUnitId;
        double startedAt = 0.0;
        double length = 0.0;
        std::uint64_t token = 0;
        AdInfo info;
    };
    const Showing* CurrentShowing() const { return showing ? &*showing : nullptr; }
    // The close button: a rewarded advertisement rewards only once its time is up.
    void CloseShowing();
    void ClickShowing();

    struct BannerState {
        std::string adUnitId;
        BannerPosition position = BannerPosition::BottomCenter;
        float width = 0.0f;
        AdColor background;
        bool visible = false;
        bool loaded = false;
        bool loading = false;
        AdInfo info;
        std::uint64_t impression = 0;  // changes whenever the banner is hidden or reloaded
    };
    const BannerState* Banner(std::string_view adUnitId) const;
    void ClickBanner(std::string_view adUnitId);

    void SetFocusHandler(FocusHandler handler) { focusHandler = std::move(handler); }

    // What the game asked for, per format: loads and shows requested.
    int LoadRequests(AdFormat format) const { return loadRequests[Index(format)]; }
    int ShowRequests(AdFormat format) const { return showRequests[Index(format)]; }

    AdStandInSettings& Settings() { return settings; }

private:
    enum class UnitState { Idle, Loading, Ready, Showing };
    struct Unit {
        AdFormat format = AdFormat::Interstitial;
        std::string adUnitId;
        UnitState state = UnitState::Idle;
        AdInfo info;
    };
    enum class Work { Deliver, Initialized, BannerReload, FocusPause, FocusResume };
    struct Pending {
        double due = 0.0;
        std::uint64_t order = 0;
        std::uint64_t pumpGeneration = 0;
        Work work = Work::Deliver;
        std::uint64_t token = 0;  // show or banner impression it belongs to; 0 for none
        AdEvent event;
    };
    struct Subscriber {
        int id = 0;
        bool initialized = false;  // an "initialized" subscriber rather than an event one
        AdFormat format = AdFormat::Interstitial;
        EventHandler onEvent;
        InitializedHandler onInitialized;
    };

    static int Index(AdFormat format) { return static_cast<int>(format); }
    double Now() const { return clock ? clock() : 0.0; }
    double Uniform();
    bool Chance(double p) { return Uniform() < p; }
    double Between(double lo, double hi) { return lo + (hi - lo) * Uniform(); }

    Unit& UnitFor(AdFormat format, std::string_view adUnitId);
    const Unit* FindUnit(AdFormat format, std::string_view adUnitId) const;
    BannerState& BannerFor(std::string_view adUnitId);
    AdInfo MakeInfo(AdFormat format, std::string_view adUnitId);

    void Enqueue(double due, Work work, std::uint64_t token, AdEvent event);
    void EnqueueEvent(double due, std::uint64_t token, AdFormat format, AdEventType type,
                      std::string_view adUnitId, const AdInfo& info, AdError error = {});
    void CancelToken(std::uint64_t token);
    bool TokenLive(std::uint64_t token) const;
    void Run(Pending& item);
    void Deliver(const AdEvent& event);
    void StartBannerLoad(BannerState& banner, double at);
    void StartBannerImpression(BannerState& banner);

    AdStandInSettings settings;
    Clock clock;
    std::uint64_t rngState;
    FocusHandler focusHandler;

    std::string sdkKey;
    bool initializing = false;
    bool initialized = false;

    std::vector<Unit> units;
    std::vector<BannerState> banners;
    std::optional<Showing> showing;

    std::vector<Pending> pending;
    std::vector<Pending> dueNow;  // reused by Pump
    std::uint64_t nextOrder = 1;
    std::uint64_t pumpGeneration = 0;
    std::uint64_t nextToken = 1;
    bool pumping = false;

    std::vector<Subscriber> subscribers;
    int nextSubscriberId = 1;
    bool pruneSubscribers = false;

    int loadRequests[4] = {};
    int showRequests[4] = {};
};

}  // namespace platform
