/*
 * Runs the ad manager against a simulated ad SDK and checks when its banner is created, shown,
 * hidden or refused. Tests change policy or standIn before Started(), so the manager starts up
 * with those values. The outcome is read from the SDK's banner, the click count in LogData and the
 * logs.
 */
#include <gtest/gtest.h>

#include "AdsTestWorld.h"

TEST_F(AdsTestWorld, BannerIsHiddenAfterMaxClicksAndStaysHidden) {
    policy.IsShowBanner = true;
    AdManager& m = Started();
    m.ShowBanner(false);
    ASSERT_TRUE(sdk().Banner("banner")->visible);
    // MaxClickBanner keeps its starting value, which this loop takes to be 3.
    for (int click = 1; click <= 3; ++click) {
        ASSERT_TRUE(sdk().Banner("banner")->visible) << "before click " << click;
        sdk().ClickBanner("banner");
        Frames(2);
        EXPECT_EQ(m.LogData.BannerClickNum, click);
    }
    EXPECT_FALSE(sdk().Banner("banner")->visible) << "hidden after the third click";
    EXPECT_EQ(log.Count("ClickBanner"), 3);
    EXPECT_TRUE(m.isAdsLeaveApp);
    // Emptied so that the refusal found next can only come from the second ShowBanner.
    world.ClearLog();
    m.ShowBanner(false);
    EXPECT_TRUE(world.Logged("Can't Request Banner"));
    EXPECT_FALSE(sdk().Banner("banner")->visible);
    sdk().ClickBanner("banner");  // a fourth click cannot happen on a hidden banner
    Frames(2);
    EXPECT_EQ(m.LogData.BannerClickNum, 3);
}

TEST_F(AdsTestWorld, BannerSwitchedOffByThePolicyIsNeverShown) {
    AdManager& m = Started();
    m.ShowBanner(false);
    EXPECT_TRUE(world.Logged("Can't Show Banner"));
    // The banner object exists even so: the policy stops the showing, not the creation.
    EXPECT_FALSE(sdk().Banner("banner")->visible);
}

TEST_F(AdsTestWorld, BannerTakesThePolicysPlaceAndColour) {
    policy.BannerPos = BannerPos::TopLeft;
    policy.BannerColor = BannerColor::Black;
    policy.IsShowBanner = true;
    AdManager& m = Started();
    const auto* banner = sdk().Banner("banner");
    EXPECT_EQ(banner->position, platform::BannerPosition::TopLeft);
    // Alpha tells opaque black from a transparent background whose red is also 0.
    EXPECT_EQ(banner->background.a, 1.0f);
    EXPECT_EQ(banner->background.r, 0.0f);
    m.ShowBanner(false);
    EXPECT_TRUE(sdk().Banner("banner")->visible);
    m.HideAllBanner();
    EXPECT_FALSE(sdk().Banner("banner")->visible);
}

TEST_F(AdsTestWorld, BannerAlreadyAtItsCapIsNotRequested) {
    // Zero clicks already reach a cap of 0, so 0 means no banner rather than no limit.
    policy.MaxClickBanner = 0;
    Started();
    EXPECT_TRUE(world.Logged("RequestCan'tRequest"));
    EXPECT_EQ(sdk().Banner("banner"), nullptr);
}

TEST_F(AdsTestWorld, TabletBannerIsWider) {
    standIn["tablet"] = true;
    Started();
    EXPECT_EQ(sdk().Banner("banner")->width, 800.0f);
}

TEST_F(AdsTestWorld, BannerLoadFailureIsLogged) {
    standIn["banner"] = {{"fillRate", 0}};
    Started();
    EXPECT_TRUE(world.Logged("FailLoadBanner"));
}
