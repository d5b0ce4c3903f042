#include <gtest/gtest.h>

#include "AdsTestWorld.h"

using platform::AdEventType;
using platform::AdFormat;

TEST_F(AdsTestWorld, RewardEarnedAnswersTrueOnTheFrameAfterTheReward) {
    AdManager& m = Started();
    ASSERT_TRUE(m.IsRewardVideoAvailable());
    int rewardFrame = -1;
    // Notes the frame in which the service reports the reward, so the comparison below can show
    // that the answer comes exactly one frame later and not inside the event.
    sdk().Subscribe(AdFormat::Rewarded, [&](const platform::AdEvent& e) {
        if (e.type == AdEventType::RewardReceived) rewardFrame = Frame();
    });
    Answer a;
    m.ShowRewardedVideo("use_shield_lv0_map1", [&](bool earned) {
        // The new Answer is built from the old count, so a second callback would leave calls at 2
        // instead of passing unnoticed.
        a = {a.calls + 1, earned, Frame()};
    });
    EXPECT_EQ(a.calls, 0);
    EXPECT_TRUE(m.triggerCompleteMethod);
    ASSERT_TRUE(world.FramesUntil([&] { return a.calls > 0; }, 600));
    EXPECT_TRUE(a.value);
    EXPECT_EQ(a.frame, rewardFrame + 1);
    Frames(5);
    EXPECT_EQ(a.calls, 1) << "the close after the reward answers nothing more";
    EXPECT_FALSE(m.triggerCompleteMethod);
    EXPECT_EQ(m.numRewardShowed, 1);
    EXPECT_EQ(engine::Prefs::GetInt("NumRewardShowed"), 1);
    EXPECT_TRUE(log.Has("show_rewarded_ads use_shield_lv0_map1"));
    EXPECT_TRUE(log.Has("show_rewarded_ads_sucess use_shield_lv0_map1"));
    // After the name come count, placement, level and map: reward number 1, level 0, map 1.
    EXPECT_TRUE(log.Has("impdau_reward_passed 1 use_shield_lv0_map1 0 1"));
    // Loads take 1 s in the fixture, so 1.2 s is enough for the next one to finish.
    RealSeconds(1.2f);
    EXPECT_TRUE(m.IsRewardVideoAvailable()) << "the next one is loaded";
}

// How a rewarded request ends, for each way the advertisement can go.
struct RewardedCase {
    const char* name;
    const char* behaviour;
    bool earned;
    // True when the callback runs inside ShowRewardedVideo, before any further frame.
    bool answeredAtOnce;
};

class RewardedOutcome : public AdsTestWorld, public ::testing::WithParamInterface<RewardedCase> {};

TEST_P(RewardedOutcome, AnswersOnceWithTheOutcome) {
    const RewardedCase& c = GetParam();
    // Has to come before Started, which hands standIn to the service. Keys under "rewarded"
    // concern that format alone, and an empty object leaves the fixture's behaviour as it is.
    standIn["rewarded"] = engine::Json::parse(c.behaviour);
    AdManager& m = Started();
    Answer a;
    m.ShowRewardedVideo("use_hint_lv0_map1", [&](bool earned) {
        a = {a.calls + 1, earned, Frame()};
    });
    EXPECT_EQ(a.calls, c.answeredAtOnce ? 1 : 0);
    // An advertisement lasts 5 s, so 6 s covers its whole run and leaves time for a wrong second
    // answer to show.
    RealSeconds(6.0f);
    EXPECT_EQ(a.calls, 1) << "every request is answered, and only once";
    EXPECT_EQ(a.value, c.earned);
    if (!c.answeredAtOnce) EXPECT_FALSE(m.triggerCompleteMethod) << "nothing left waiting";
    EXPECT_EQ(m.numRewardShowed, c.earned ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Rewarded, RewardedOutcome,
    ::testing::Values(RewardedCase{"watched", R"({})", true, false},
                      RewardedCase{"closedEarly", R"({"earlyCloseRate": 1})", false, false},
                      RewardedCase{"displayFails", R"({"displayFailureRate": 1})", false, false},
                      RewardedCase{"noFill", R"({"fillRate": 0})", false, true}),
    [](const ::testing::TestParamInfo<RewardedCase>& info) {
        // gtest accepts only letters, digits and underscores in these names, so a case name must
        // not contain blanks or dashes.
        return std::string(info.param.name);
    });

TEST_F(AdsTestWorld, OffAdsGrantsTheRewardAtOnceWithoutAskingTheService) {
    policy.IsOffAds = true;
    AdManager& m = Started();
    // Taken after start-up, so only a load caused by the request itself could change the count.
    const int loads = sdk().LoadRequests(AdFormat::Rewarded);
    Answer a;
    m.ShowRewardedVideo("use_jetPack_lv0_map1", [&](bool earned) {
        a = {a.calls + 1, earned, Frame()};
    });
    EXPECT_EQ(a.calls, 1);
    EXPECT_TRUE(a.value);
    EXPECT_EQ(sdk().ShowRequests(AdFormat::Rewarded), 0);
    EXPECT_EQ(sdk().LoadRequests(AdFormat::Rewarded), loads);
    EXPECT_FALSE(log.Has("show_rewarded_ads use_jetPack_lv0_map1"));
}

TEST_F(AdsTestWorld, NothingReadyAsksForALoadAndAnswersFalse) {
    // A 3 s load outlasts the 1.6 s that Started runs, so nothing is ready when the request comes.
    standIn["rewarded"] = {{"loadLatency", 3}};
    AdManager& m = Started();
    ASSERT_FALSE(m.IsRewardVideoAvailable());
    bool answer = true;
    m.ShowRewardedVideo("Skip_0_map1", [&](bool earned) { answer = earned; });
    EXPECT_FALSE(answer);
    EXPECT_TRUE(log.Has("show_rewarded_ads Skip_0_map1"));
}

TEST_F(AdsTestWorld, RewardedLoadFailuresRetryAtOnceThreeTimesInARow) {
    standIn["rewarded"] = {{"fillRate", 0}, {"loadLatency", 0.2}};
    AdManager& m = Make();
    // The service starts after 0.5 s and four loads of 0.2 s end at about 1.3 s. The rest of the 5
    // s shows that no fifth load follows.
    RealSeconds(5.0f);
    EXPECT_EQ(sdk().LoadRequests(AdFormat::Rewarded), 4) << "the first load and three retries";
    EXPECT_EQ(m.currentRetryRewardedVideo, 3);
    EXPECT_TRUE(world.Logged("Rewarded ad failed to load with error code: NoFill"));
    // Changes the running service, so the load asked for by the next request succeeds, and 0.3 s
    // is enough for its 0.2 s.
    sdk().Settings().rewarded.fillRate = 1.0;
    m.ShowRewardedVideo("use_hint_lv0_map1", {});  // asks for a load
    RealSeconds(0.3f);
    EXPECT_EQ(m.currentRetryRewardedVideo, 0) << "a load that succeeds resets the count";
}

TEST_F(AdsTestWorld, RewardedClickMarksThatTheGameSentTheUserAway) {
    standIn["rewarded"] = {{"clickRate", 1}};
    AdManager& m = Started();
    m.ShowRewardedVideo("use_hint_lv0_map1", {});
    // Cleared after the show call, so a true value later comes from what happens while the
    // advertisement runs.
    m.isAdsLeaveApp = false;
    RealSeconds(3.0f);
    EXPECT_TRUE(m.isAdsLeaveApp);
    EXPECT_EQ(m.LogData.RewardClickNum, 1);
    EXPECT_TRUE(log.Has("show_rewarded_ads_click use_hint_lv0_map1"));
}

TEST_F(AdsTestWorld, ClickCapHoldsBackOnlyTheStartUpLoadNotLaterRewards) {
    // A cap of 0 is reached before any click has happened, which is what holds back the start-up
    // load.
    policy.MaxClickVideo = 0;
    AdManager& m = Started();
    EXPECT_EQ(sdk().LoadRequests(AdFormat::Rewarded), 0) << "no load at start-up at the cap";
    bool first = true;
    m.ShowRewardedVideo("use_hint_lv0_map1", [&](bool earned) { first = earned; });
    EXPECT_FALSE(first);
    // The refused request still asked for a load, and 1.2 s lets that 1 s load finish before the
    // second request.
    RealSeconds(1.2f);
    Answer a;
    m.ShowRewardedVideo("use_hint_lv0_map1", [&](bool earned) {
        a = {a.calls + 1, earned, Frame()};
    });
    RealSeconds(5.5f);
    EXPECT_EQ(a.calls, 1) << "the reward of a later request is still heard";
    EXPECT_TRUE(a.value);
}
