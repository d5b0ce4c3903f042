/*
 * Simulates an ad service in-process: a request draws its outcome at once and queues timed
 * entries, and Pump later passes the due ones to Run, which updates the unit, banner or showing
 * state and tells the subscribers. Show is stricter with its state: it uses up the loaded
 * advertisement and marks the screen as taken immediately. Tokens tie entries to one full-screen
 * show or one banner impression, so ending it drops what was still to come. Loads fail until
 * SetSdkKey, Initialize and a later Pump have run in that order.
 */
#include "platform/ads/AdMediationStandIn.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace platform {

AdMediationStandIn::AdMediationStandIn(AdStandInSettings settings, Clock clock, std::uint64_t seed)
    : settings(std::move(settings)),
      clock(std::move(clock)),
      rngState(seed ^ 0x6a09e667f3bcc909ull) {
    pending.reserve(32);
    dueNow.reserve(32);
}

// splitmix64: small, fast and the same on every standard library.
double AdMediationStandIn::Uniform() {
    // Each call advances the state once, so adding, removing or reordering a draw anywhere shifts
    // the later outcomes for the same seed.
    std::uint64_t z = (rngState += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    z ^= z >> 31;
    // The top 53 bits are scaled by 2^-53, which gives 0 up to but not including 1; a shifted
    // value of 2^52 gives 0.5. So Chance(0) never succeeds and Chance(1) always does.
    return static_cast<double>(z >> 11) * (1.0 / 9007199254740992.0);
}

void AdMediationStandIn::SetSdkKey(std::string_view key) {
    sdkKey = key;
}

void AdMediationStandIn::Initialize() {
    // A repeated call while starting or started queues nothing more. A call refused for want of a
    // key leaves both flags false, so it can be made again after SetSdkKey.
    if (initializing || initialized) return;
    if (sdkKey.empty()) {
        // The key itself is never written anywhere; only its absence is worth a line.
        engine::LogError("ads: no SDK key set, the mediation service does not start");
        return;
    }
    initializing = true;
    Enqueue(Now() + settings.initLatency, Work::Initialized, 0, {});
}

int AdMediationStandIn::SubscribeInitialized(InitializedHandler handler) {
    Subscriber s;
    // Ids start at 1, which leaves 0 free to mark a cleared subscriber.
    s.id = nextSubscriberId++;
    s.initialized = true;
    s.onInitialized = std::move(handler);
    subscribers.push_back(std::move(s));
    return subscribers.back().id;
}

int AdMediationStandIn::Subscribe(AdFormat format, EventHandler handler) {
    Subscriber s;
    s.id = nextSubscriberId++;
    s.format = format;
    s.onEvent = std::move(handler);
    subscribers.push_back(std::move(s));
    return subscribers.back().id;
}

void AdMediationStandIn::Unsubscribe(int id) {
    for (auto& s : subscribers) {
        if (s.id != id) continue;
        // Cleared rather than erased: Pump may be walking the list right now.
        s.id = 0;
        s.onEvent = nullptr;
        s.onInitialized = nullptr;
        pruneSubscribers = true;
    }
    // Outside Pump the entry can go at once. During Pump the erase waits for the end, because it
    // would shift the indexes that Run and Deliver are counting through.
    if (!pumping && pruneSubscribers) {
        std::erase_if(subscribers, [](const Subscriber& s) { return s.id == 0; });
        pruneSubscribers = false;
    }
}

// Adds the unit when it is not known yet. That may move the whole vector, so do not hold the
// returned reference across a call that can add another unit.
AdMediationStandIn::Unit& AdMediationStandIn::UnitFor(AdFormat format, std::string_view adUnitId) {
    for (auto& u : units)
        if (u.format == format && u.adUnitId == adUnitId) return u;
    Unit u;
    u.format = format;
    u.adUnitId = adUnitId;
    units.push_back(std::move(u));
    return units.back();
}

const AdMediationStandIn::Unit* AdMediationStandIn::FindUnit(AdFormat format,
                                                             std::string_view adUnitId) const {
    for (const auto& u : units)
        if (u.format == format && u.adUnitId == adUnitId) return &u;
    return nullptr;
}

AdInfo AdMediationStandIn::MakeInfo(AdFormat format, std::string_view adUnitId) {
    const AdFormatBehaviour& b = settings.For(format);
    AdInfo info;
    // The network is drawn before the revenue. With three networks a draw of 0.7 gives 2.1, so
    // index 2. An empty list gives 0, and the size() - 1 below, which would wrap around, is then
    // not evaluated.
    std::size_t pick = static_cast<std::size_t>(Uniform() * static_cast<double>(b.networks.size()));
    info.networkName =
        b.networks.empty() ? "StandInNetwork" : b.networks[std::min(pick, b.networks.size() - 1)];
    info.adUnitId = adUnitId;
    info.adFormat = AdFormatLabel(format);
    info.revenue = Between(b.revenueMin, b.revenueMax);
    info.revenuePrecision = b.revenuePrecision;
    return info;
}

void AdMediationStandIn::Load(AdFormat format, std::string_view adUnitId) {
    if (format == AdFormat::Banner) {
        engine::LogError("ads: banners load through CreateBanner");
        return;
    }
    // Counted before the checks below, so failed and repeated requests count too.
    ++loadRequests[Index(format)];
    Unit& unit = UnitFor(format, adUnitId);
    const AdFormatBehaviour& b = settings.For(format);
    const double at = Now();
    if (!initialized) {
        AdError error{AdErrorCode::NotInitialized, "Not initialized",
                      "the mediation service has not finished starting"};
        EnqueueEvent(at, 0, format, AdEventType::LoadFailed, adUnitId, {}, std::move(error));
        return;
    }
    // One load at a time per unit, and a loaded advertisement stays until it is shown.
    if (unit.state != UnitState::Idle) return;
    // Held until Run handles the answer. Further loads in between return without an event, so one
    // load gets one answer.
    unit.state = UnitState::Loading;
    const double latency = Between(b.loadLatencyMin, b.loadLatencyMax);
    // The outcome is settled here and only its news is delayed: limits of 1 and 3 with a draw of
    // 0.25 give 1.5 seconds. The unit stays unready, with no info, until Run handles Loaded.
    if (Chance(b.fillRate)) {
        EnqueueEvent(at + latency, 0, format, AdEventType::Loaded, adUnitId,
                     MakeInfo(format, adUnitId));
    } else {
        AdError error{AdErrorCode::NoFill, "No fill",
                      "no network had an advertisement for this unit"};
        EnqueueEvent(at + latency, 0, format, AdEventType::LoadFailed, adUnitId, {},
                     std::move(error));
    }
}

bool AdMediationStandIn::IsReady(AdFormat format, std::string_view adUnitId) const {
    const Unit* unit = FindUnit(format, adUnitId);
    return unit && unit->state == UnitState::Ready;
}

void AdMediationStandIn::Show(AdFormat format, std::string_view adUnitId) {
    if (format == AdFormat::Banner) {
        ShowBanner(adUnitId);
        return;
    }
    ++showRequests[Index(format)];
    Unit& unit = UnitFor(format, adUnitId);
    const double at = Now();
    if (unit.state != UnitState::Ready) {
        AdError error{AdErrorCode::FullscreenAdNotReady, "Ad not ready",
                      "show was asked before a load completed"};
        EnqueueEvent(at, 0, format, AdEventType::DisplayFailed, adUnitId, {}, std::move(error));
        return;
    }
    // The unit stays Ready on this path, so the refused advertisement can still be shown once the
    // current one is gone.
    if (showing) {
        AdError error{AdErrorCode::FullscreenAdAlreadyShowing, "Already showing",
                      "another full-screen advertisement is on screen"};
        EnqueueEvent(at, 0, format, AdEventType::DisplayFailed, adUnitId, unit.info,
                     std::move(error));
        return;
    }
    const AdFormatBehaviour& b = settings.For(format);
    // All three draws are made even when the display fails, so each show that gets this far takes
    // the same number from the generator.
    const bool fails = Chance(b.displayFailureRate);
    const bool clicked = Chance(b.clickRate);
    const bool closesEarly = Chance(b.earlyCloseRate);
    // Copied before the unit is emptied, since the events below still carry it.
    AdInfo info = unit.info;
    unit.state = UnitState::Idle;  // a shown advertisement is used up
    unit.info = {};
    if (fails) {
        AdError error{AdErrorCode::AdDisplayFailed, "Display failed",
                      "the advertisement could not be presented"};
        EnqueueEvent(at, 0, format, AdEventType::DisplayFailed, adUnitId, info, std::move(error));
        return;
    }
    Showing s;
    s.format = format;
    s.adUnitId = adUnitId;
    s.startedAt = at;
    s.length = b.displayLength;
    s.token = nextToken++;
    s.info = info;
    // Set now rather than when Displayed is delivered: a second Show in the same frame is refused,
    // and TokenLive needs it to let this show's entries through.
    showing = s;
    const double end = at + b.displayLength;
    // With a length of 30 and earlyCloseAt of 0.4 the close falls 12 seconds in and a click at 6;
    // without an early close they fall at 30 and 15.
    const double closeAt = closesEarly ? at + b.displayLength * b.earlyCloseAt : end;
    Enqueue(at, Work::FocusPause, s.token, {});
    EnqueueEvent(at, s.token, format, AdEventType::Displayed, adUnitId, info);
    EnqueueEvent(at, s.token, format, AdEventType::RevenuePaid, adUnitId, info);
    if (clicked)
        EnqueueEvent(at + (closeAt - at) * 0.5, s.token, format, AdEventType::Clicked, adUnitId,
                     info);
    // Queued before Hidden on purpose of order: both may be due at the same moment, and the lower
    // order number goes first, so the reward arrives before the close.
    if (format == AdFormat::Rewarded && !closesEarly)
        EnqueueEvent(end, s.token, format, AdEventType::RewardReceived, adUnitId, info);
    // With autoClose off and no early close, no timer ends the show; it stays up until
    // CloseShowing.
    if (closesEarly || settings.autoClose)
        EnqueueEvent(closeAt, s.token, format, AdEventType::Hidden, adUnitId, info);
}

void AdMediationStandIn::CloseShowing() {
    if (!showing) return;
    // Whatever has not happened yet (a reward before the countdown ended) never will.
    const Showing s = *showing;
    // This also drops a Hidden that is already queued, by the timer or by an earlier call in the
    // same frame, so one close is reported. The showing itself stays set until Run handles the new
    // Hidden, as TokenLive would otherwise reject it.
    CancelToken(s.token);
    EnqueueEvent(Now(), s.token, s.format, AdEventType::Hidden, s.adUnitId, s.info);
}

void AdMediationStandIn::ClickShowing() {
    if (!showing) return;
    EnqueueEvent(Now(), showing->token, showing->format, AdEventType::Clicked, showing->adUnitId,
                 showing->info);
}

AdMediationStandIn::BannerState& AdMediationStandIn::BannerFor(std::string_view adUnitId) {
    for (auto& b : banners)
        if (b.adUnitId == adUnitId) return b;
    BannerState b;
    b.adUnitId = adUnitId;
    banners.push_back(std::move(b));
    return banners.back();
}

const AdMediationStandIn::BannerState* AdMediationStandIn::Banner(std::string_view adUnitId) const {
    // Unlike BannerFor this adds nothing for an unknown unit. The pointer goes stale once another
    // banner is added.
    for (const auto& b : banners)
        if (b.adUnitId == adUnitId) return &b;
    return nullptr;
}

void AdMediationStandIn::CreateBanner(std::string_view adUnitId, BannerPosition position) {
    ++loadRequests[Index(AdFormat::Banner)];
    BannerState& banner = BannerFor(adUnitId);
    banner.position = position;
    // The position is kept, but this failure is not retried by Run; the caller has to create the
    // banner again once the service is initialized.
    if (!initialized) {
        AdError error{AdErrorCode::NotInitialized, "Not initialized",
                      "the mediation service has not finished starting"};
        EnqueueEvent(Now(), 0, AdFormat::Banner, AdEventType::LoadFailed, adUnitId, {},
                     std::move(error));
        return;
    }
    // A repeated call only moves the banner while a load is running or done.
    if (!banner.loading && !banner.loaded) StartBannerLoad(banner, Now());
}

void AdMediationStandIn::StartBannerLoad(BannerState& banner, double at) {
    const AdFormatBehaviour& b = settings.For(AdFormat::Banner);
    banner.loading = true;
    const double latency = Between(b.loadLatencyMin, b.loadLatencyMax);
    if (Chance(b.fillRate)) {
        EnqueueEvent(at + latency, 0, AdFormat::Banner, AdEventType::Loaded, banner.adUnitId,
                     MakeInfo(AdFormat::Banner, banner.adUnitId));
    } else {
        AdError error{AdErrorCode::NoFill, "No fill", "no network had a banner for this unit"};
        EnqueueEvent(at + latency, 0, AdFormat::Banner, AdEventType::LoadFailed, banner.adUnitId,
                     {}, std::move(error));
    }
}

// A banner on screen earns once per load, may be clicked, and reloads after the refresh time.
void AdMediationStandIn::StartBannerImpression(BannerState& banner) {
    const AdFormatBehaviour& b = settings.For(AdFormat::Banner);
    // A fresh token sets this impression apart from earlier ones: HideBanner cancels by it, and
    // entries with an older token fail TokenLive. With a refresh of 30 a click falls at 15 and the
    // reload at 30.
    banner.impression = nextToken++;
    const double at = Now();
    EnqueueEvent(at, banner.impression, AdFormat::Banner, AdEventType::RevenuePaid, banner.adUnitId,
                 banner.info);
    if (Chance(b.clickRate))
        EnqueueEvent(at + settings.bannerRefresh * 0.5, banner.impression, AdFormat::Banner,
                     AdEventType::Clicked, banner.adUnitId, banner.info);
    AdEvent reload;
    reload.format = AdFormat::Banner;
    reload.adUnitId = banner.adUnitId;
    Enqueue(at + settings.bannerRefresh, Work::BannerReload, banner.impression, std::move(reload));
}

void AdMediationStandIn::SetBannerWidth(std::string_view adUnitId, float width) {
    BannerFor(adUnitId).width = width;
}

void AdMediationStandIn::SetBannerBackgroundColor(std::string_view adUnitId, AdColor color) {
    BannerFor(adUnitId).background = color;
}

void AdMediationStandIn::ShowBanner(std::string_view adUnitId) {
    ++showRequests[Index(AdFormat::Banner)];
    BannerState& banner = BannerFor(adUnitId);
    if (banner.visible) return;
    banner.visible = true;
    // A banner that is not loaded yet is only marked visible; Run starts the impression when
    // Loaded arrives.
    if (banner.loaded) StartBannerImpression(banner);
}

void AdMediationStandIn::HideBanner(std::string_view adUnitId) {
    BannerState& banner = BannerFor(adUnitId);
    if (!banner.visible) return;
    banner.visible = false;
    // Takes the waiting revenue, click and reload with it. The banner stays loaded, so showing it
    // again starts a new impression with a full refresh wait.
    CancelToken(banner.impression);
    banner.impression = 0;
}

void AdMediationStandIn::ClickBanner(std::string_view adUnitId) {
    const BannerState* banner = Banner(adUnitId);
    if (!banner || !banner->visible || !banner->loaded) return;
    EnqueueEvent(Now(), banner->impression, AdFormat::Banner, AdEventType::Clicked, adUnitId,
                 banner->info);
}

void AdMediationStandIn::Enqueue(double dueAt, Work work, std::uint64_t token, AdEvent event) {
    Pending p;
    p.due = dueAt;
    p.order = nextOrder++;
    p.pumpGeneration = pumpGeneration;
    p.work = work;
    p.token = token;
    p.event = std::move(event);
    pending.push_back(std::move(p));
}

void AdMediationStandIn::EnqueueEvent(double dueAt, std::uint64_t token, AdFormat format,
                                      AdEventType type, std::string_view adUnitId,
                                      const AdInfo& info, AdError error) {
    AdEvent e;
    e.format = format;
    e.type = type;
    e.adUnitId = adUnitId;
    e.info = info;
    // Failures often come with an empty info; filling in the unit and format lets handlers read
    // them from there for every event.
    if (e.info.adUnitId.empty()) e.info.adUnitId = adUnitId;
    if (e.info.adFormat.empty()) e.info.adFormat = AdFormatLabel(format);
    e.error = std::move(error);
    Enqueue(dueAt, Work::Deliver, token, std::move(e));
}

void AdMediationStandIn::CancelToken(std::uint64_t token) {
    // Loads, start-up and focus returns share token 0, so cancelling it would wipe unrelated work.
    if (token == 0) return;
    std::erase_if(pending, [token](const Pending& p) { return p.token == token; });
}

bool AdMediationStandIn::TokenLive(std::uint64_t token) const {
    // CancelToken reaches only the pending list. Entries that Pump has already moved to dueNow are
    // stopped here instead, when an earlier handler in the same pump has hidden the banner or the
    // show has ended.
    if (token == 0) return true;
    if (showing && showing->token == token) return true;
    for (const auto& b : banners)
        if (b.visible && b.impression == token) return true;
    return false;
}

void AdMediationStandIn::Pump() {
    // A handler that calls Pump gets nothing from it; a nested run would clear dueNow while the
    // outer one is walking it.
    if (pumping) return;
    pumping = true;
    ++pumpGeneration;
    const double now = Now();
    // Only what was queued before this pump began and is due: a handler's own
    // requests are answered in a later frame.
    dueNow.clear();
    for (auto& p : pending)
        if (p.pumpGeneration < pumpGeneration && p.due <= now) dueNow.push_back(std::move(p));
    if (!dueNow.empty()) {
        // Must match the test above exactly, with the same time, or entries would be lost or run
        // twice. The moved-from entries can still be tested because moving leaves their plain
        // numbers unchanged.
        std::erase_if(pending, [this, now](const Pending& p) {
            return p.pumpGeneration < pumpGeneration && p.due <= now;
        });
        // std::sort does not keep equal elements in place, so the order number settles ties.
        // Displayed and RevenuePaid, due at the same moment, rely on it.
        std::sort(dueNow.begin(), dueNow.end(), [](const Pending& a, const Pending& b) {
            return a.due != b.due ? a.due < b.due : a.order < b.order;
        });
        // Run adds new work to pending, never to dueNow, so the item reference holds while
        // handlers run.
        for (auto& item : dueNow)
            if (TokenLive(item.token)) Run(item);
        dueNow.clear();
    }
    pumping = false;
    if (pruneSubscribers) {
        std::erase_if(subscribers, [](const Subscriber& s) { return s.id == 0; });
        pruneSubscribers = false;
    }
}

void AdMediationStandIn::Run(Pending& item) {
    switch (item.work) {
        case Work::Initialized: {
            // Both flags change before the handlers are called, so a handler can load
            // advertisements straight away.
            initializing = false;
            initialized = true;
            SdkConfiguration config{settings.countryCode};
            const std::size_t count = subscribers.size();
            for (std::size_t i = 0; i < count; ++i) {
                if (!subscribers[i].initialized || !subscribers[i].onInitialized) continue;
                // Called through a copy: the handler may unsubscribe itself, which empties the
                // stored one, or subscribe another, which may move the list.
                InitializedHandler handler = subscribers[i].onInitialized;
                handler(config);
            }
            return;
        }
        case Work::FocusPause:
            if (focusHandler) focusHandler(true);
            return;
        case Work::FocusResume:
            if (focusHandler) focusHandler(false);
            return;
        case Work::BannerReload: {
            BannerState& banner = BannerFor(item.event.adUnitId);
            // A visible banner counts as not loaded until the next Loaded event, which starts its
            // next impression. Clearing the impression also invalidates anything left from the old
            // one.
            banner.loaded = false;
            banner.impression = 0;
            StartBannerLoad(banner, Now());
            return;
        }
        case Work::Deliver:
            break;
    }

    const AdEvent& e = item.event;
    if (e.format == AdFormat::Banner) {
        BannerState& banner = BannerFor(e.adUnitId);
        if (e.type == AdEventType::Loaded) {
            banner.loading = false;
            banner.loaded = true;
            banner.info = e.info;
        } else if (e.type == AdEventType::LoadFailed &&
                   e.error.code != AdErrorCode::NotInitialized) {
            // Banners keep trying on their own, at the refresh pace.
            banner.loading = false;
            // The retry has token 0, so hiding the banner does not stop it.
            AdEvent retry;
            retry.format = AdFormat::Banner;
            retry.adUnitId = e.adUnitId;
            Enqueue(Now() + settings.bannerRefresh, Work::BannerReload, 0, std::move(retry));
        } else if (e.type == AdEventType::Clicked) {
            // Token 0 here as well: hiding the banner during the click must not cancel the return,
            // or the game would stay paused.
            Enqueue(Now(), Work::FocusPause, 0, {});
            Enqueue(Now() + settings.clickAwaySeconds, Work::FocusResume, 0, {});
        }
        // Delivered after the state change above, so handlers see the banner as the event
        // describes it.
        Deliver(e);
        // Looked up again: a handler may have created another banner meanwhile.
        BannerState& after = BannerFor(e.adUnitId);
        // If a handler's own ShowBanner has just begun an impression, this one replaces its token
        // and the first one's entries are dropped unpaid.
        if (e.type == AdEventType::Loaded && after.visible && after.loaded)
            StartBannerImpression(after);
        return;
    }

    Unit& unit = UnitFor(e.format, e.adUnitId);
    if (e.type == AdEventType::Loaded) {
        unit.state = UnitState::Ready;
        unit.info = e.info;
    } else if (e.type == AdEventType::LoadFailed && unit.state == UnitState::Loading) {
        // Only a running load is reset; a NotInitialized failure leaves an Idle or Ready unit as
        // it is.
        unit.state = UnitState::Idle;
    }
    const bool closes = e.type == AdEventType::Hidden && showing && showing->token == item.token;
    // Cleared before delivery, so CurrentShowing() is already null when Hidden handlers run.
    if (closes) showing.reset();
    Deliver(e);
    // The show's token is dead by now, so the return of focus has to be queued without it.
    if (closes) Enqueue(Now(), Work::FocusResume, 0, {});
}

void AdMediationStandIn::Deliver(const AdEvent& event) {
    // Handlers may subscribe or unsubscribe; new subscribers hear from the next event on.
    const std::size_t count = subscribers.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (subscribers[i].initialized || subscribers[i].format != event.format ||
            !subscribers[i].onEvent)
            continue;
        EventHandler handler = subscribers[i].onEvent;
        handler(event);
    }
}

}  // namespace platform
