#pragma once
// Local stand-in for the in-app review service: requests and launches answer
// with configured results after configured latencies. Headless, the review
// card is not drawn: a launch is logged and answers once its time is up.
#include <cstdint>

#include "engine/core/Json.h"
#include "platform/remoteconfig/HandOverQueue.h"
#include "platform/review/ReviewService.h"

namespace platform {

struct ReviewStandInSettings {
    ReviewErrorCode requestResult = ReviewErrorCode::NoError;  // "requestResult": a code name
    ReviewErrorCode launchResult = ReviewErrorCode::NoError;   // "launchResult"
    double requestLatency = 0.2;                               // seconds
    double launchLatency = 2.0;                                // seconds the card stays up

    // Anything missing keeps its default; a malformed value is logged.
    static ReviewStandInSettings FromJson(const engine::Json& section);
};

class ReviewStandIn final : public ReviewService {
public:
    ReviewStandIn(ReviewStandInSettings settings, HandOverQueue::Clock clock);

    void RequestReviewFlow(RequestDone done) override;
    void LaunchReviewFlow(const ReviewInfo& info, LaunchDone done) override;
    void Pump() override { queue.Pump(); }

    ReviewStandInSettings& Settings() { return settings; }
    int RequestCount() const { return requests; }
    int LaunchCount() const { return launches; }
    bool Showing() const { return showing; }

private:
    ReviewStandInSettings settings;
    HandOverQueue queue;
    std::uint64_t nextToken = 1;
    std::uint64_t liveToken = 0;  // the one information good for a launch
    int requests = 0;
    int launches = 0;
    bool showing = false;
};

}  // namespace platform
