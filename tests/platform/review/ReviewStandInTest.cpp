#include <gtest/gtest.h>

#include "platform/review/ReviewStandIn.h"

namespace {

using platform::ReviewErrorCode;

class ReviewStandInTest : public ::testing::Test {
protected:
    void Make(platform::ReviewStandInSettings settings) {
        service = std::make_unique<platform::ReviewStandIn>(settings, [this] { return now; });
    }
    // Pumps in steps of a tenth of a second. Ten additions of 0.1 give slightly less than 1.0, and
    // without the small tolerance the loop would take an eleventh step.
    void Seconds(double s) {
        for (double end = now + s; now < end - 1e-9;) {
            now += 0.1;
            service->Pump();
        }
    }
    double now = 0.0;
    std::unique_ptr<platform::ReviewStandIn> service;
};

TEST_F(ReviewStandInTest, RequestThenLaunchWithTheConfiguredResults) {
    struct Case {
        ReviewErrorCode request;
        ReviewErrorCode launch;
    };
    // One pass where both succeed, then one failure at each step. Make gives each pass a new
    // service, while the clock runs on.
    for (const Case c : {Case{ReviewErrorCode::NoError, ReviewErrorCode::NoError},
                         Case{ReviewErrorCode::ServiceUnavailable, ReviewErrorCode::NoError},
                         Case{ReviewErrorCode::NoError, ReviewErrorCode::InternalError}}) {
        platform::ReviewStandInSettings settings;
        settings.requestResult = c.request;
        settings.launchResult = c.launch;
        settings.requestLatency = 0.2;
        settings.launchLatency = 1.0;
        Make(settings);

        std::optional<ReviewErrorCode> requested;
        std::optional<platform::ReviewInfo> info;
        service->RequestReviewFlow(
            [&](ReviewErrorCode code, std::optional<platform::ReviewInfo> i) {
                requested = code;
                info = i;
            });
        EXPECT_FALSE(requested);
        Seconds(0.3);
        ASSERT_EQ(requested, c.request);
        EXPECT_EQ(info.has_value(), c.request == ReviewErrorCode::NoError);
        // A failed request brings no information, so there is nothing to launch with.
        if (!info) continue;

        std::optional<ReviewErrorCode> launched;
        service->LaunchReviewFlow(*info, [&](ReviewErrorCode code) { launched = code; });
        // A launch set to fail shows no card, yet its answer still takes the full latency: nothing
        // after 0.5 seconds, the result by 1.1.
        EXPECT_EQ(service->Showing(), c.launch == ReviewErrorCode::NoError);
        Seconds(0.5);
        EXPECT_FALSE(launched) << "the card stays up for its time";
        Seconds(0.6);
        EXPECT_EQ(launched, c.launch);
        EXPECT_FALSE(service->Showing());
    }
}

TEST_F(ReviewStandInTest, InformationIsGoodForOneLaunch) {
    Make({});
    std::optional<platform::ReviewInfo> info;
    service->RequestReviewFlow(
        [&](ReviewErrorCode, std::optional<platform::ReviewInfo> i) { info = i; });
    Seconds(0.3);
    ASSERT_TRUE(info);
    std::vector<ReviewErrorCode> results;
    service->LaunchReviewFlow(*info, [&](ReviewErrorCode c) { results.push_back(c); });
    // The same information a second time. This refusal is answered before the first launch, whose
    // card is still up, so InvalidRequest leads the results although it was asked for last.
    service->LaunchReviewFlow(*info, [&](ReviewErrorCode c) { results.push_back(c); });
    Seconds(2.5);
    EXPECT_EQ(results, (std::vector<ReviewErrorCode>{ReviewErrorCode::InvalidRequest,
                                                     ReviewErrorCode::NoError}));
}

TEST(ReviewStandInSettings, ReadsCodesByName) {
    // The code name matches in any case, and launchResult, which is not given, keeps its default.
    auto s = platform::ReviewStandInSettings::FromJson(
        engine::Json::parse(R"({"requestResult": "serviceunavailable", "launchLatency": 0.5})"));
    EXPECT_EQ(s.requestResult, ReviewErrorCode::ServiceUnavailable);
    EXPECT_EQ(s.launchResult, ReviewErrorCode::NoError);
    EXPECT_DOUBLE_EQ(s.launchLatency, 0.5);
}

}  // namespace
