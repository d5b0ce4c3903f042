#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "platform/ads/AdMediationStandIn.h"

namespace platform {
namespace {

// One event copied out of its handler, so that it can be examined after the pump has returned.
struct Heard {
    AdFormat format;
    AdEventType type;
    std::string unit;
    AdInfo info;
    AdError error;
    // The clock when the event was handed over, which can be up to a frame after it fell due.
    double at;
};

// A stand-in on a hand-driven clock, with every event it hands over recorded.
class StandIn : public ::testing::Test {
protected:
    // Replaces any earlier service and subscribes the recorder for all four formats. It does not
    // reset the clock or the recorded events, so a test that calls it in a loop clears heard and
    // now first.
    void Make(AdStandInSettings s, std::uint64_t seed = 7) {
        service = std::make_unique<AdMediationStandIn>(
            std::move(s), [this] { return now; }, seed);
        for (AdFormat f :
             {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::Banner, AdFormat::AppOpen})
            service->Subscribe(f, [this](const AdEvent& e) {
                heard.push_back({e.format, e.type, e.adUnitId, e.info, e.error, now});
            });
        service->SubscribeInitialized(
            [this](const SdkConfiguration& c) { country = c.countryCode; });
        service->SetFocusHandler([this](bool paused) { focus.push_back(paused); });
    }
    // Settings that leave nothing to chance: every load succeeds after 1 s, a show lasts 5 s, and
    // nobody clicks or closes early. A test then changes only the values it is about.
    static AdStandInSettings Certain() {
        AdStandInSettings s;
        s.initLatency = 0.0;
        for (AdFormat f :
             {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::Banner, AdFormat::AppOpen}) {
            auto& b = s.For(f);
            b.fillRate = 1.0;
            b.loadLatencyMin = b.loadLatencyMax = 1.0;
            b.displayLength = 5.0;
            b.clickRate = b.earlyCloseRate = b.displayFailureRate = 0.0;
        }
        return s;
    }
    // Advances the clock in frames of 0.1 s, pumping once per frame.
    void Run(double seconds) {
        // The small margin absorbs rounding. Ten additions of 0.1 give slightly less than 1.0, so
        // without it Run(1.0) would take an eleventh frame.
        for (double end = now + seconds - 1e-9; now < end;) {
            now += 0.1;
            service->Pump();
        }
    }
    // Relies on an initialization latency of zero, as Certain sets it, because it pumps once
    // without moving the clock.
    void Start() {
        service->SetSdkKey("key");
        service->Initialize();
        service->Pump();
        ASSERT_TRUE(service->IsInitialized());
    }
    // Reduces the record to its order of event types, for comparison with an expected sequence.
    std::vector<AdEventType> Types() const {
        std::vector<AdEventType> out;
        for (const auto& h : heard) out.push_back(h.type);
        return out;
    }

    // The service reads its time from this member through the closure made in Make, so changing it
    // is all that moves time.
    double now = 0.0;
    std::unique_ptr<AdMediationStandIn> service;
    std::vector<Heard> heard;
    // True when an advertisement takes the user away from the game and false when it gives them
    // back.
    std::vector<bool> focus;
    std::string country;
};

TEST_F(StandIn, WithoutKeyNeverInitializesAndLoadsFail) {
    // The missing key is deliberate here, so log output is kept off the test's error stream. The
    // switch is static and is turned back on at the end for the tests that follow.
    engine::Logger::SetStderr(false);
    Make(Certain());
    service->Initialize();
    Run(10.0);
    EXPECT_FALSE(service->IsInitialized());
    EXPECT_TRUE(country.empty());
    service->Load(AdFormat::Rewarded, "r");
    // The refusal arrives as an event too, so a frame has to be pumped before it can be seen.
    Run(0.1);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].type, AdEventType::LoadFailed);
    EXPECT_EQ(heard[0].error.code, AdErrorCode::NotInitialized);
    EXPECT_FALSE(service->IsReady(AdFormat::Rewarded, "r"));
    engine::Logger::SetStderr(true);
}

TEST_F(StandIn, InitializesAfterLatencyWithCountry) {
    auto s = Certain();
    s.initLatency = 0.5;
    s.countryCode = "VN";
    Make(s);
    service->SetSdkKey("key");
    service->Initialize();
    service->Pump();  // same instant: not yet due
    EXPECT_FALSE(service->IsInitialized());
    Run(0.4);
    EXPECT_FALSE(service->IsInitialized());
    // The fifth frame brings the clock to 0.5, exactly the latency: an event is due as soon as its
    // time is reached.
    Run(0.1);
    EXPECT_TRUE(service->IsInitialized());
    EXPECT_EQ(country, "VN");
}

TEST_F(StandIn, EventsAskedForInsideAHandlerComeInALaterPump) {
    auto s = Certain();
    // With no latency and no fill, each answer is a failure due at the very instant of its
    // request. This is the case in which a repeated request could keep a single pump busy for
    // ever.
    s.interstitial.loadLatencyMin = s.interstitial.loadLatencyMax = 0.0;
    s.interstitial.fillRate = 0.0;
    Make(s);
    Start();
    int failures = 0;
    // Added beside the recorder from Make. It asks again on each failure, as a game that retries
    // would.
    service->Subscribe(AdFormat::Interstitial, [&](const AdEvent& e) {
        if (e.type != AdEventType::LoadFailed) return;
        ++failures;
        service->Load(AdFormat::Interstitial, "i");  // answered at once would loop inside one pump
    });
    service->Load(AdFormat::Interstitial, "i");
    EXPECT_EQ(failures, 0) << "nothing is handed over from inside the request";
    // The clock stands still between the two pumps, yet each hands over just one failure: the
    // request made during the first waits for the second.
    service->Pump();
    EXPECT_EQ(failures, 1);
    service->Pump();
    EXPECT_EQ(failures, 2);
}

TEST_F(StandIn, FillDecidesLoadOutcome) {
    struct Case {
        double fill;
        AdEventType expected;
        bool ready;
    };
    for (const Case& c :
         {Case{1.0, AdEventType::Loaded, true}, Case{0.0, AdEventType::LoadFailed, false}}) {
        // Time and record start afresh for each fill rate, because Make leaves both alone.
        heard.clear();
        now = 0.0;
        auto s = Certain();
        s.rewarded.fillRate = c.fill;
        Make(s);
        Start();
        service->Load(AdFormat::Rewarded, "r");
        // The latency is 1 s, so nothing may arrive by 0.9 s, and the answer must be there by 1.1
        // s.
        Run(0.9);
        EXPECT_TRUE(heard.empty()) << "answered after the load latency only";
        Run(0.2);
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(heard[0].type, c.expected);
        EXPECT_EQ(service->IsReady(AdFormat::Rewarded, "r"), c.ready);
        if (!c.ready) {
            EXPECT_EQ(heard[0].error.code, AdErrorCode::NoFill);
        }
        if (c.ready) {
            EXPECT_EQ(heard[0].info.adUnitId, "r");
            EXPECT_EQ(heard[0].info.adFormat, "REWARDED");
            EXPECT_FALSE(heard[0].info.networkName.empty());
        }
    }
}

TEST_F(StandIn, RewardedRunsItsCourseAndTakesTheUserAway) {
    Make(Certain());
    Start();
    service->Load(AdFormat::Rewarded, "r");
    // Long enough for the load of 1 s. The record is then cleared so that only events of the show
    // remain.
    Run(1.1);
    heard.clear();
    service->Show(AdFormat::Rewarded, "r");
    // Readiness ends with the call to Show and not when the advertisement closes, so the same load
    // cannot be shown twice.
    EXPECT_FALSE(service->IsReady(AdFormat::Rewarded, "r")) << "a shown advertisement is used up";
    ASSERT_NE(service->CurrentShowing(), nullptr);
    Run(6.0);
    EXPECT_EQ(Types(),
              (std::vector<AdEventType>{AdEventType::Displayed, AdEventType::RevenuePaid,
                                        AdEventType::RewardReceived, AdEventType::Hidden}));
    // Measures from Displayed to RewardReceived. Events come out only on frames of 0.1 s, so the 5
    // s may be off by one frame plus rounding.
    EXPECT_NEAR(heard[2].at - heard[0].at, 5.0, 0.11);
    EXPECT_GT(heard[1].info.revenue, 0.0);
    EXPECT_EQ(service->CurrentShowing(), nullptr);
    EXPECT_EQ(focus, (std::vector<bool>{true, false}));
}

TEST_F(StandIn, OutcomeMatrixOfAShow) {
    struct Case {
        const char* name;
        // Chances, set to 0 or 1 so that each row has a single possible course.
        double earlyClose, displayFailure, click;
        std::vector<AdEventType> expected;
    };
    // Closing early still earns revenue but gives no reward. A failed display yields neither, and
    // no Hidden event follows it.
    const std::vector<Case> cases = {
        {"closed early",
         1.0,
         0.0,
         0.0,
         {AdEventType::Displayed, AdEventType::RevenuePaid, AdEventType::Hidden}},
        {"display fails", 0.0, 1.0, 0.0, {AdEventType::DisplayFailed}},
        {"clicked",
         0.0,
         0.0,
         1.0,
         {AdEventType::Displayed, AdEventType::RevenuePaid, AdEventType::Clicked,
          AdEventType::RewardReceived, AdEventType::Hidden}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        now = 0.0;
        auto s = Certain();
        s.rewarded.earlyCloseRate = c.earlyClose;
        s.rewarded.displayFailureRate = c.displayFailure;
        s.rewarded.clickRate = c.click;
        Make(s);
        Start();
        service->Load(AdFormat::Rewarded, "r");
        Run(1.1);
        heard.clear();
        service->Show(AdFormat::Rewarded, "r");
        Run(6.0);
        EXPECT_EQ(Types(), c.expected);
        // Holds for the failed display too: the loaded advertisement is spent even though it never
        // appeared.
        EXPECT_FALSE(service->IsReady(AdFormat::Rewarded, "r"));
    }
}

TEST_F(StandIn, ShowWithoutALoadedAdFailsToDisplay) {
    Make(Certain());
    Start();
    // Nothing was loaded for this unit. The refusal comes as an event on the next pump, with its
    // own error code.
    service->Show(AdFormat::Interstitial, "i");
    service->Pump();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].type, AdEventType::DisplayFailed);
    EXPECT_EQ(heard[0].error.code, AdErrorCode::FullscreenAdNotReady);
}

TEST_F(StandIn, CloseButtonRewardsOnlyAfterTheCountdown) {
    // One time on each side of the 5 s display length: closing at 2.0 comes too soon for the
    // reward, and 5.5 is late enough.
    for (double closeAfter : {2.0, 5.5}) {
        heard.clear();
        now = 0.0;
        auto s = Certain();
        s.autoClose = false;  // as the windowed page: only the close button ends it
        Make(s);
        Start();
        service->Load(AdFormat::Rewarded, "r");
        Run(1.1);
        heard.clear();
        service->Show(AdFormat::Rewarded, "r");
        Run(closeAfter);
        // Still showing at 5.5 s although the countdown is over, because automatic closing is off.
        ASSERT_NE(service->CurrentShowing(), nullptr);
        service->CloseShowing();
        Run(0.2);
        bool rewarded = false;
        // Looks for a reward anywhere in the record, since the point at which it is handed over is
        // not what this test fixes.
        for (const auto& h : heard) rewarded |= h.type == AdEventType::RewardReceived;
        EXPECT_EQ(rewarded, closeAfter > 5.0) << closeAfter;
        EXPECT_EQ(heard.back().type, AdEventType::Hidden);
        EXPECT_EQ(service->CurrentShowing(), nullptr);
    }
}

TEST_F(StandIn, SameSeedSameAdvertisements) {
    // Plays twenty rounds of loading and showing with the given seed and returns everything heard
    // as one string. The clock restarts at zero so that the times of two recordings can be
    // compared.
    auto record = [&](std::uint64_t seed) {
        heard.clear();
        now = 0.0;
        auto s = Certain();
        s.interstitial.fillRate = 0.5;
        s.interstitial.loadLatencyMin = 0.2;
        s.interstitial.loadLatencyMax = 2.0;
        s.interstitial.networks = {"A", "B", "C"};
        Make(s, seed);
        Start();
        std::string trace;
        for (int i = 0; i < 20; ++i) {
            service->Load(AdFormat::Interstitial, "i");
            // Covers the longest load of 2.0 s, and the 5.1 s below covers a show of 5 s, so each
            // round is over before the next begins.
            Run(2.1);
            if (service->IsReady(AdFormat::Interstitial, "i"))
                service->Show(AdFormat::Interstitial, "i");
            Run(5.1);
        }
        // Outcome, network, revenue and time all go into the text, so a difference in any of these
        // random choices shows. Fixed precision hides tiny rounding differences.
        for (const auto& h : heard)
            trace += fmt::format("{}:{}:{}:{:.6f}:{:.1f};", static_cast<int>(h.type),
                                 h.info.networkName, h.unit, h.info.revenue, h.at);
        return trace;
    };
    const std::string a = record(11);
    EXPECT_EQ(a, record(11));
    // The second half of the check: without it, a service that ignored its seed would pass.
    EXPECT_NE(a, record(12));
}

TEST_F(StandIn, BannerEarnsWhileShownAndStopsWhenHidden) {
    auto s = Certain();
    s.bannerRefresh = 10.0;
    s.clickAwaySeconds = 2.0;
    s.banner.clickRate = 1.0;
    Make(s);
    Start();
    // Width and colour are set before the banner exists, and the last lines of the test check that
    // they were kept.
    service->SetBannerWidth("b", 350.0f);
    service->SetBannerBackgroundColor("b", {1, 1, 1, 0});
    service->CreateBanner("b", BannerPosition::BottomCenter);
    Run(1.1);
    // Creating a banner loads it but does not show it. ShowBanner is a separate step.
    ASSERT_EQ(Types(), std::vector<AdEventType>{AdEventType::Loaded});
    EXPECT_FALSE(service->Banner("b")->visible);
    heard.clear();
    // Spans two refresh periods of 10 s, so a refresh or an impression on the hidden banner would
    // have been recorded.
    Run(20.0);
    EXPECT_TRUE(heard.empty()) << "a hidden banner earns nothing";

    service->ShowBanner("b");
    Run(5.1);  // revenue at once, the click half-way through the refresh
    EXPECT_EQ(Types(), (std::vector<AdEventType>{AdEventType::RevenuePaid, AdEventType::Clicked}));
    // The click came about 5 s after showing and keeps the user away for 2 s, so by 7.2 s they are
    // back.
    Run(2.1);
    EXPECT_EQ(focus, (std::vector<bool>{true, false})) << "a click takes the user away and back";
    heard.clear();
    // Brings the time since showing to 11.2 s: the refresh falls at 10 s and its load takes 1 s
    // more, so the new impression comes at about 11 s.
    Run(4.0);  // refresh: a fresh load, then its impression
    EXPECT_EQ(Types(), (std::vector<AdEventType>{AdEventType::Loaded, AdEventType::RevenuePaid}));
    heard.clear();
    service->HideBanner("b");
    Run(30.0);
    // Only clicks are ruled out here. Other events after hiding are left open.
    for (const auto& h : heard)
        EXPECT_NE(h.type, AdEventType::Clicked) << "no clicks on a hidden banner";
    EXPECT_EQ(service->Banner("b")->width, 350.0f);
    EXPECT_EQ(service->Banner("b")->background.a, 0.0f);
}

TEST_F(StandIn, UnsubscribedHandlersHearNothing) {
    Make(Certain());
    Start();
    int calls = 0;
    int id = service->Subscribe(AdFormat::AppOpen, [&](const AdEvent&) { ++calls; });
    service->Load(AdFormat::AppOpen, "a");
    // Removed after the request but before its answer is due, so the pending event must pass this
    // handler by.
    service->Unsubscribe(id);
    Run(1.1);
    EXPECT_EQ(calls, 0);
    // The load itself goes on without the handler, since readiness is kept by the service and not
    // by its listeners.
    EXPECT_TRUE(service->IsReady(AdFormat::AppOpen, "a"));
}

}  // namespace
}  // namespace platform
