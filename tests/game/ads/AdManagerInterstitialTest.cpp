/*
 * Checks when a full-screen advertisement may show, how its caller is answered and how failed
 * loads are retried. A refused ShowFull answers false at once, while one that was shown answers
 * true a frame after the close. Gaps and retry delays follow the game clock, so tests let an
 * advertisement play out with RealSeconds and then use Seconds to land just before or after a
 * limit.
 */
#include <gtest/gtest.h>

#include "AdsTestWorld.h"
#include "engine/core/Time.h"

using platform::AdFormat;

TEST_F(AdsTestWorld, InterstitialShownAnswersTrueOnTheFrameAfterItCloses) {
    AdManager& m = Started();
    ASSERT_TRUE(m.HaveShowFull());
    ASSERT_TRUE(m.CanShowFull()) << "the first interstitial is not held back";
    // Subscribing before the show lets the test record the frame of the close and compare it with
    // the frame of the answer.
    int hiddenFrame = -1;
    sdk().Subscribe(AdFormat::Interstitial, [&](const platform::AdEvent& e) {
        if (e.type == platform::AdEventType::Hidden) hiddenFrame = Frame();
    });
    Answer a;
    m.ShowFull("winlv0_map1", [&](bool shown) { a = {a.calls + 1, shown, Frame()}; });
    EXPECT_TRUE(m.isAdsLeaveApp);
    EXPECT_EQ(a.calls, 0) << "the caller waits for the close";
    ASSERT_TRUE(world.FramesUntil([&] { return a.calls > 0; }, 600));
    EXPECT_TRUE(a.value);
    EXPECT_EQ(a.frame, hiddenFrame + 1) << "deferred by exactly one frame";
    // Extra frames would expose a second answer to the same caller.
    Frames(10);
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(m.numInterShowed, 1);
    EXPECT_EQ(engine::Prefs::GetInt("NumInterShowed"), 1);
    EXPECT_EQ(m.LogData.InterstitialShowNum, 1);
    EXPECT_TRUE(log.Has("show_interstitial_ads winlv0_map1"));
    EXPECT_TRUE(log.Has("show_interstitial_ads_suscces winlv0_map1"));
    EXPECT_TRUE(log.Has("impdau_inter_passed 1 winlv0_map1 0 1"));
}

TEST_F(AdsTestWorld, ImpressionReportCarriesTheStoredMapAndLevel) {
    // The stored map counts from 0 and the report from 1, so 2 is reported as 3 and the level is
    // read from the key for map 3. The count goes from 8 to 9.
    engine::Prefs::SetInt("idMap", 2);
    engine::Prefs::SetInt("mapid_3IdOrder", 5);
    engine::Prefs::SetInt("NumInterShowed", 8);
    AdManager& m = Started();
    m.ShowFull("reset_map5_map3", {});
    RealSeconds(5.2f);
    EXPECT_TRUE(log.Has("impdau_inter_passed 9 reset_map5_map3 5 3"));
}

TEST_F(AdsTestWorld, InterstitialGapsHoldBackTheNextOne) {
    AdManager& m = Started();
    m.ShowFull("first", {});
    RealSeconds(5.2f);  // shown and closed; reloaded 1 s later
    RealSeconds(1.2f);
    ASSERT_TRUE(m.HaveShowFull());
    const float shownAt = m.lastTimeShowFull;
    // Waits only for what is left of the 19 s, whatever the playing and reloading took.
    Seconds(19.0f - (GameTime() - shownAt));
    Answer a;
    m.ShowFull("second", [&](bool shown) { a = {a.calls + 1, shown, Frame()}; });
    EXPECT_EQ(a.calls, 1) << "19 s later: answered at once";
    EXPECT_FALSE(a.value);
    EXPECT_EQ(sdk().ShowRequests(AdFormat::Interstitial), 1);
    // This brings the total to 20.05 s. The refusal at 19 s must not have restarted the gap, or
    // this would still be too early.
    Seconds(1.05f);
    EXPECT_TRUE(m.CanShowFull()) << "at 20 s it may show";
}

TEST_F(AdsTestWorld, RecentRewardedAdvertisementHoldsBackTheInterstitial) {
    AdManager& m = Started();
    m.ShowRewardedVideo("use_hint_lv0_map1", {});
    const float rewardAt = GameTime();
    RealSeconds(5.2f);
    Seconds(9.0f - (GameTime() - rewardAt));
    // With an advertisement loaded, the refusal below can only come from the gap.
    ASSERT_TRUE(m.HaveShowFull());
    EXPECT_FALSE(m.CanShowFull()) << "9 s after a rewarded advertisement";
    bool answer = true;
    m.ShowFull("capping_Time_lv0_map1", [&](bool shown) { answer = shown; });
    EXPECT_FALSE(answer);
    // At 10.05 s it may show, so the gap after a rewarded advertisement is 10 s, half of that
    // between interstitials.
    Seconds(1.05f);
    EXPECT_TRUE(m.CanShowFull());
}

TEST_F(AdsTestWorld, PausedTimeDoesNotCountTowardsTheGaps) {
    AdManager& m = Started();
    m.ShowFull("first", {});
    RealSeconds(6.5f);
    engine::Time::SetTimeScale(0.0f);
    RealSeconds(60.0f);
    EXPECT_FALSE(m.CanShowFull()) << "a minute of pause is no gap at all";
    engine::Time::SetTimeScale(1.0f);
    // Only about 6.5 s of game time have passed despite the pause, so some 13.5 s are still to
    // run.
    Seconds(20.05f - (GameTime() - m.lastTimeShowFull));
    EXPECT_TRUE(m.CanShowFull());
}

TEST_F(AdsTestWorld, ResetShowFullTimeRestartsTheGap) {
    AdManager& m = Started();
    ASSERT_TRUE(m.CanShowFull());
    // The reset acts like a show at this moment: the gap applies although no interstitial has been
    // on screen.
    m.ResetShowFullTime();
    EXPECT_FALSE(m.CanShowFull());
}

TEST_F(AdsTestWorld, InterstitialLoadFailuresRetryOnACappedDoublingDelay) {
    // Each load fails without latency, so the time between two requests is the retry delay alone.
    standIn["interstitial"] = {{"fillRate", 0}, {"loadLatency", 0}};
    Make();
    RealSeconds(0.55f);
    ASSERT_EQ(sdk().LoadRequests(AdFormat::Interstitial), 1);
    std::vector<float> loads{GameTime()};
    while (loads.size() < 8) {
        const int before = sdk().LoadRequests(AdFormat::Interstitial);
        ASSERT_TRUE(world.FramesUntil(
            [&] { return sdk().LoadRequests(AdFormat::Interstitial) > before; }, 6000));
        loads.push_back(GameTime());
    }
    // Eight requests give seven delays. They double from 2 s up to 64 s at the sixth failure, and
    // the seventh stays there.
    const float expected[] = {2, 4, 8, 16, 32, 64, 64};
    for (int i = 0; i < 7; ++i)
        EXPECT_NEAR(loads[i + 1] - loads[i], expected[i], 0.1f) << "failure " << i + 1;
}

TEST_F(AdsTestWorld, InterstitialLoadRetryWaitsOnTheGameClock) {
    standIn["interstitial"] = {{"fillRate", 0}, {"loadLatency", 0}};
    Make();
    RealSeconds(0.6f);
    const int before = sdk().LoadRequests(AdFormat::Interstitial);
    engine::Time::SetTimeScale(0.0f);
    RealSeconds(10.0f);
    EXPECT_EQ(sdk().LoadRequests(AdFormat::Interstitial), before);
    engine::Time::SetTimeScale(1.0f);
    // Just past the first delay of 2 s; the next is 4 s, so exactly one more request fits.
    Seconds(2.1f);
    EXPECT_EQ(sdk().LoadRequests(AdFormat::Interstitial), before + 1);
}

TEST_F(AdsTestWorld, DisplayFailureStillCompletesTheCaller) {
    standIn["interstitial"] = {{"displayFailureRate", 1}};
    AdManager& m = Started();
    Answer a;
    m.ShowFull("winlv0_map1", [&](bool shown) { a = {a.calls + 1, shown, Frame()}; });
    Frames(3);
    EXPECT_EQ(a.calls, 1);
    // True therefore does not prove that an advertisement was seen; the shown count below stays at
    // 0.
    EXPECT_TRUE(a.value) << "the attempt went through: the caller goes on as after a close";
    EXPECT_EQ(m.numInterShowed, 0);
    RealSeconds(1.2f);
    EXPECT_TRUE(m.HaveShowFull()) << "loaded again";
}

TEST_F(AdsTestWorld, OffAdsAnswersInterstitialsFalseWithoutAsking) {
    policy.IsOffAds = true;
    AdManager& m = Started();
    // Starts as true so that the false below must have come from the callback, which is still
    // called with advertising off.
    bool answer = true;
    m.ShowFull("winlv0_map1", [&](bool shown) { answer = shown; });
    EXPECT_FALSE(answer);
    EXPECT_EQ(sdk().ShowRequests(AdFormat::Interstitial), 0);
    EXPECT_TRUE(log.calls.empty());
}

TEST_F(AdsTestWorld, RequestWhileOneIsOnScreenLeavesThatCallerItsAnswer) {
    AdManager& m = Started();
    Answer first, second;
    m.ShowFull("first", [&](bool shown) { first = {first.calls + 1, shown, Frame()}; });
    // Gives the first advertisement time to be on screen before the second request comes in.
    Frames(2);
    m.ShowFull("second", [&](bool shown) { second = {second.calls + 1, shown, Frame()}; });
    EXPECT_EQ(second.calls, 1);
    EXPECT_FALSE(second.value);
    // The close must answer the first caller alone; a second request that replaced the waiting
    // callback would leave it without an answer.
    RealSeconds(5.2f);
    EXPECT_EQ(first.calls, 1);
    EXPECT_TRUE(first.value);
    EXPECT_EQ(second.calls, 1) << "answered once only";
}

TEST_F(AdsTestWorld, ClickedInterstitialCountsTowardsTheCap) {
    standIn["interstitial"] = {{"clickRate", 1}};
    AdManager& m = Started();
    m.ShowFull("winlv0_map1", {});
    RealSeconds(5.2f);
    EXPECT_EQ(m.LogData.InterstitialClickNum, 1);
    // The click is logged under the placement text that was given to ShowFull.
    EXPECT_TRUE(log.Has("show_interstitial_ads_click winlv0_map1"));
}
