/*
 * Covers how the manager takes in a fetched policy text: each test puts one in remoteValue, which
 * the fixture's text source hands back, and calls OnRemoteSettingsReady by hand. A text that
 * parses replaces curSetting and the stored AdsSetting, the text O brings the stored policy back,
 * and one that fails to parse changes neither. The last two tests follow the app-open switch into
 * the first-open flags and the load requests.
 */
#include <gtest/gtest.h>

#include "AdsTestWorld.h"

using platform::AdFormat;

TEST_F(AdsTestWorld, RemotePolicyReplacesTheOneInForceWithoutCarriageReturns) {
    AdManager& m = Started();
    AdsRemoteSetting remote;
    remote.TimeBetweenShowFull = 45;
    remote.IsShowBanner = true;
    std::string text = remote.ToJson();
    // The first comma separates two members, so the line break lands between tokens, where JSON
    // allows white space. The text still parses, and only the stored copy can show that the
    // carriage return is gone.
    text.insert(text.find(',') + 1, "\r\n");
    remoteValue = text;
    m.OnRemoteSettingsReady();
    EXPECT_EQ(m.curSetting, remote);
    const std::string stored = engine::Prefs::GetString("AdsSetting");
    EXPECT_EQ(stored.find('\r'), std::string::npos);
    AdsRemoteSetting back;
    ASSERT_TRUE(AdsRemoteSetting::FromJson(stored, back));
    EXPECT_EQ(back, remote);
    EXPECT_TRUE(world.Logged("Key test_android: {"));
}

TEST_F(AdsTestWorld, AbsentRemotePolicyKeepsTheStoredOne) {
    AdsRemoteSetting stored;
    stored.MaxClickBanner = 7;
    engine::Prefs::SetString("AdsSetting", stored.ToJson());
    AdManager& m = Started();
    m.curSetting.MaxClickBanner = 1;  // something else in force meanwhile
    remoteValue = "O";
    m.OnRemoteSettingsReady();
    EXPECT_EQ(m.curSetting.MaxClickBanner, 7);
}

TEST_F(AdsTestWorld, RemotePolicyThatDoesNotParseLeavesTheLastGoodOneInForceAndStored) {
    AdManager& m = Started();
    const std::string before = engine::Prefs::GetString("AdsSetting");
    const AdsRemoteSetting inForce = m.curSetting;
    remoteValue = "{\"IsOffAds\": yes please}";
    m.OnRemoteSettingsReady();
    EXPECT_EQ(m.curSetting, inForce);
    EXPECT_EQ(engine::Prefs::GetString("AdsSetting"), before);
    EXPECT_TRUE(world.Logged("remote policy of test_android does not parse"));
}

TEST_F(AdsTestWorld, RemotePolicyWithoutAppOpenReleasesTheFirstOpenFlags) {
    AdManager& m = Started();
    ASSERT_FALSE(m.ShowFirstOpen());
    // A default policy has IsUseAppOpenAd false, so there is no first-open advertisement to wait
    // for and both flags must turn true.
    remoteValue = AdsRemoteSetting{}.ToJson();
    m.OnRemoteSettingsReady();
    EXPECT_TRUE(m.ShowFirstOpen());
    EXPECT_TRUE(m.ShowedFirstOpen());
}

TEST_F(AdsTestWorld, RemotePolicyTurningAppOpenOnRequestsItOnce) {
    AdManager& m = Started();
    EXPECT_EQ(sdk().LoadRequests(AdFormat::AppOpen), 0);
    AdsRemoteSetting remote;
    remote.IsUseAppOpenAd = true;
    remoteValue = remote.ToJson();
    m.OnRemoteSettingsReady();
    EXPECT_TRUE(m.isInitAOA);
    EXPECT_EQ(sdk().LoadRequests(AdFormat::AppOpen), 1);
    // The same policy arrives a second time with isInitAOA already true, so the count has to stay
    // at 1.
    m.OnRemoteSettingsReady();
    EXPECT_EQ(sdk().LoadRequests(AdFormat::AppOpen), 1);
}
