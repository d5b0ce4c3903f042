/*
 * Pins down the text form of the advertising policy: what ToJson writes and what FromJson makes of
 * whole, partial and broken text. FromJson accepts any JSON object and gives default values to
 * members that are missing or unusable, but returns false for other text and leaves the target
 * untouched. A caller can therefore keep the policy it has when the result is false.
 */
#include <gtest/gtest.h>

#include "API/Ads/Scripts/AdsRemoteSetting.h"
#include "engine/testing/TestWorld.h"

TEST(AdsRemoteSettingTest, TextFormHasExactlyTheMembersInOrder) {
    AdsRemoteSetting s;
    // Compares the whole string, so a member added, renamed or moved fails here. Enums are written
    // as numbers: the default BottomCenter appears as 7.
    EXPECT_EQ(
        s.ToJson(),
        R"({"IsUseAppOpenAd":false,"IsShowBanner":false,"IsUseCollapsibleBanner":false,"BannerColor":1,)"
        R"("BannerPos":7,"MaxClickBanner":3,"IsRefocusShowAds":true,"TimeBetweenRefocusShow":5,)"
        R"("TimeBetweenShowFull":20,"TimeBetweenRewardAndShowFull":10,"MaxClickFull":3,"MaxClickVideo":3,)"
        R"("IsOffAds":false})");
}

TEST(AdsRemoteSettingTest, RoundTripsEveryField) {
    AdsRemoteSetting s;
    // The flags, times and click caps all get values other than their defaults, so one that is
    // lost on the way would come back as its default and break the comparison.
    s.IsUseAppOpenAd = s.IsShowBanner = s.IsUseCollapsibleBanner = s.IsOffAds = true;
    s.IsRefocusShowAds = false;
    s.BannerColor = BannerColor::Black;
    s.BannerPos = BannerPos::TopRight;
    s.MaxClickBanner = 9;
    s.TimeBetweenRefocusShow = 60;
    s.TimeBetweenShowFull = 45;
    s.TimeBetweenRewardAndShowFull = 30;
    s.MaxClickFull = 0;
    s.MaxClickVideo = -1;
    AdsRemoteSetting back;
    ASSERT_TRUE(AdsRemoteSetting::FromJson(s.ToJson(), back));
    EXPECT_EQ(back, s);
}

TEST(AdsRemoteSettingTest, MissingMembersTakeFreshDefaultsAndBadOnesAreReported) {
    engine::testing::TestWorld world;
    AdsRemoteSetting out;
    out.MaxClickBanner = 99;  // not kept: a text describes a whole policy
    // Here 30.7 loses its fraction and becomes 30, while 12 is no valid BannerPos and the number 1
    // is not accepted as true, so those two fall back to defaults.
    ASSERT_TRUE(AdsRemoteSetting::FromJson(
        R"({"IsShowBanner":true,"MaxClickBanner":"three","BannerPos":12,"TimeBetweenShowFull":30.7,"IsOffAds":1})",
        out));
    EXPECT_TRUE(out.IsShowBanner);
    EXPECT_EQ(out.MaxClickBanner, 3);
    EXPECT_EQ(out.BannerPos, BannerPos::BottomCenter);
    EXPECT_EQ(out.TimeBetweenShowFull, 30);
    EXPECT_FALSE(out.IsOffAds);
    EXPECT_TRUE(world.Logged("\"MaxClickBanner\" is not a whole number"));
    EXPECT_TRUE(world.Logged("\"BannerPos\" 12 is out of range"));
    EXPECT_TRUE(world.Logged("\"IsOffAds\" is not true or false"));
}

TEST(AdsRemoteSettingTest, TextThatIsNotAnObjectLeavesThePolicyAlone) {
    engine::testing::TestWorld world;
    // [1,2] and 42 are valid JSON but not objects. The last text is a complete object with a stray
    // x behind it, so it is refused only if the parser checks up to the end.
    for (const char* text :
         {"", "O", "{\"IsOffAds\":", "[1,2]", "42", "{\"MaxClickFull\": 1e20}x"}) {
        AdsRemoteSetting out;
        // Set away from its default of false, so a failed parse that merely reset the policy would
        // be noticed too.
        out.IsOffAds = true;
        EXPECT_FALSE(AdsRemoteSetting::FromJson(text, out)) << text;
        EXPECT_TRUE(out.IsOffAds) << text;
    }
}
