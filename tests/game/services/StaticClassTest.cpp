#include <gtest/gtest.h>

#include "API/Common/MyAPIExtention.h"
#include "API/Common/RateAppExt.h"
#include "API/Common/StaticClass.h"
#include "engine/prefs/Prefs.h"
#include "game/services/ServicesTestWorld.h"
#include "platform/os/ShareSheetHeadless.h"
#include "platform/os/UrlOpenerHeadless.h"
#include "platform/os/UrlStorePage.h"
#include "platform/review/ReviewStandInSetup.h"

namespace {

using engine::Prefs;

TEST(StaticClassText, DeviceTypeByAspect) {
    struct Case {
        float aspect;
        DeviceType type;
    };
    // Ratios below 1 are classed like their inverse: 0.45 is 2.22 the other way round and Long,
    // 0.6 is 1.67 and Tablet. 2.0 and 0.5 themselves already count as Long. The order of the
    // ratios does not decide alone: 1.3 is Normal, though 1.0 and 1.3333334 on either side of it
    // are Tablet.
    const Case cases[] = {
        {1.5f, DeviceType::Tablet},         {1.8f, DeviceType::Normal},
        {2.1f, DeviceType::Long},           {0.45f, DeviceType::Long},
        {0.55f, DeviceType::Normal},        {0.6f, DeviceType::Tablet},
        {1.0f, DeviceType::Tablet},         {1.3333334f, DeviceType::Tablet},
        {1.3f, DeviceType::Normal},         {1.775f, DeviceType::Normal},
        {2.0f, DeviceType::Long},           {0.5f, DeviceType::Long},
        {0.5633803f, DeviceType::Normal},   {16.0f / 9.0f, DeviceType::Normal},
        {9.0f / 16.0f, DeviceType::Normal},
    };
    for (const auto& c : cases) EXPECT_EQ(StaticClass::GetDeviceType(c.aspect), c.type) << c.aspect;
}

TEST(StaticClassText, PlacementsAndRemoteTexts) {
    EXPECT_EQ(StaticClass::CheckStringLogEvent("get_skin_lv 3_map1_Gorvano"),
              "get_skin_lv_3_map1_Gorvano");
    // Each space becomes its own underscore; runs are not merged.
    EXPECT_EQ(StaticClass::CheckStringLogEvent("a  b"), "a__b");
    // Only the carriage returns go, and the line feed between the two lines stays.
    EXPECT_EQ(MyAPIExtention::CheckCorrect("1|2\r\n3\r"), "1|2\n3");
    EXPECT_EQ(MyAPIExtention::CheckCorrect(""), "");
    EXPECT_TRUE(StaticClass::IsAndroid());
    EXPECT_FALSE(StaticClass::IsIOS());
}

class StaticClassTest : public ServicesTestWorld {
protected:
    // The base constructor has already built the world when the opener is installed. Install takes
    // ownership, so the pointer kept here is only for looking at what was opened.
    StaticClassTest() {
        opener = static_cast<platform::HeadlessUrlOpener*>(
            platform::UrlOpener::Install(std::make_unique<platform::HeadlessUrlOpener>()));
    }
    platform::HeadlessUrlOpener* opener;
};

TEST_F(StaticClassTest, MoreGamesWithoutALinkRatesTheApp) {
    StaticClass::MoreGame();
    EXPECT_EQ(opener->Opened(), (std::vector<std::string>{platform::StorePageUrl()}));
    EXPECT_EQ(Prefs::GetInt(StaticClass::RATE, 0), 1);
}

// The test stores three links and opens after each, yet expects one opened address. A refused link
// therefore opens nothing at all: neither the https link stored earlier nor the store page, which
// would have set RATE to 1.
TEST_F(StaticClassTest, MoreGamesOpensTheStoredLinkButNeverAnUnsafeOne) {
    StaticClass::MoreGameLink("https://example.com/games");
    StaticClass::MoreGame();
    StaticClass::MoreGameLink("file:///etc/passwd");
    StaticClass::MoreGame();
    StaticClass::MoreGameLink("--no-sandbox");
    StaticClass::MoreGame();
    EXPECT_EQ(opener->Opened(), (std::vector<std::string>{"https://example.com/games"}));
    EXPECT_EQ(Prefs::GetInt(StaticClass::RATE, 0), 0);
    EXPECT_TRUE(Logged("open url refused"));
}

TEST_F(StaticClassTest, ShareAppSendsTheStorePageAsPlainText) {
    auto* sheet = static_cast<platform::HeadlessShareSheet*>(
        platform::ShareSheet::Install(std::make_unique<platform::HeadlessShareSheet>()));
    StaticClass::ShareApp();
    ASSERT_EQ(sheet->SharedIntents().size(), 1u);
    const auto& shared = sheet->SharedIntents()[0];
    EXPECT_EQ(shared.intent.action, "ACTION_SEND");
    EXPECT_EQ(shared.intent.type, "text/plain");
    ASSERT_EQ(shared.intent.extras.size(), 1u);
    EXPECT_EQ(shared.intent.extras[0].first, "EXTRA_TEXT");
    // Searches for the address instead of comparing the whole text, so the words around it may
    // change.
    EXPECT_NE(shared.intent.extras[0].second.find(platform::StorePageUrl()), std::string::npos);
    EXPECT_EQ(shared.chooserTitle, "");
}

class RateAppExtTest : public ServicesTestWorld {
protected:
    RateAppExt& Make(platform::ReviewStandInSettings settings = {}) {
        review = &platform::InstallReviewStandIn(engine(), settings);
        RateAppExt* ext = RateAppExt::Instance();
        EXPECT_NE(ext, nullptr);
        return *ext;
    }
    platform::ReviewStandIn* review = nullptr;
};

TEST_F(RateAppExtTest, InstanceIsMadeOnAPersistentObject) {
    auto& ext = Make();
    EXPECT_EQ(ext.gameObject().name, "(Singleton) RateAppExt");
    EXPECT_EQ(RateAppExt::Instance(), &ext);
    EXPECT_EQ(ext.reviewManager, platform::ReviewService::Current());
}

TEST_F(RateAppExtTest, ShowRequestsThenLaunchesAndMarksTheRating) {
    auto& ext = Make();
    ext.ShowInAppReview();
    ASSERT_TRUE(testWorld().FramesUntil([&] { return ext.isShowingIAR; }));
    ext.ShowInAppReview();  // while the review is on screen: nothing
    ASSERT_TRUE(testWorld().FramesUntil([&] { return !ext.isShowingIAR; }, 300));
    // One launch shows that the second call, made while the review was on screen, was dropped and
    // not queued for later.
    EXPECT_EQ(review->LaunchCount(), 1);
    EXPECT_EQ(Prefs::GetInt(StaticClass::RATE, 0), 1);
    EXPECT_TRUE(Logged("Show review success full"));
    // A fresh request follows, so the review can be shown again.
    ASSERT_TRUE(testWorld().FramesUntil([&] { return ext.isReviewAvailable; }));
    EXPECT_EQ(review->RequestCount(), 2);
}

// The first call has to wait for the review information, and the second must not add another
// launch to that wait. Three seconds leave time for a second launch to show up.
TEST_F(RateAppExtTest, TwoShowsBeforeTheInformationArrivesLaunchOnce) {
    auto& ext = Make();
    ext.ShowInAppReview();
    ext.ShowInAppReview();
    Seconds(3.0f);
    EXPECT_EQ(review->LaunchCount(), 1);
}

// Goes through three stages on one object: the request fails, then a request succeeds but the
// launch fails, then both succeed. RATE may change only in the last.
TEST_F(RateAppExtTest, AFailedRequestWaitsForALaterOneAndAFailedLaunchCanBeRetried) {
    platform::ReviewStandInSettings settings;
    settings.requestResult = platform::ReviewErrorCode::ServiceUnavailable;
    settings.launchResult = platform::ReviewErrorCode::InternalError;
    auto& ext = Make(settings);
    ext.ShowInAppReview();
    Seconds(1.0f);
    EXPECT_FALSE(ext.isReviewAvailable);
    EXPECT_EQ(review->LaunchCount(), 0);
    EXPECT_TRUE(Logged("Request review fail ServiceUnavailable"));

    review->Settings().requestResult = platform::ReviewErrorCode::NoError;
    // Only a request is made here, with no new ShowInAppReview. The launch that follows comes from
    // the call made before the failed request, which is still waiting.
    ext.RequestReviewFlow();
    // The count alone could be reached while the review is still showing; waiting for the flag to
    // drop as well lets the result be handled before the log and RATE are read.
    ASSERT_TRUE(testWorld().FramesUntil(
        [&] { return review->LaunchCount() == 1 && !ext.isShowingIAR; }, 300));
    EXPECT_TRUE(Logged("Fail to show review: InternalError"));
    EXPECT_EQ(Prefs::GetInt(StaticClass::RATE, 0), 0);

    review->Settings().launchResult = platform::ReviewErrorCode::NoError;
    // After a failed launch, another show is enough; the test does not have to request the
    // information again.
    ext.ShowInAppReview();
    ASSERT_TRUE(testWorld().FramesUntil(
        [&] { return review->LaunchCount() == 2 && !ext.isShowingIAR; }, 300));
    EXPECT_EQ(Prefs::GetInt(StaticClass::RATE, 0), 1);
}

}  // namespace
