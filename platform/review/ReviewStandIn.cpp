/*
 * Plays a review service from configured results. A request or launch settles its result at the
 * call, and the queue hands it to the callback from Pump once the latency has passed. A token ties
 * the two steps together: a successful request makes one live, and the next launch uses it up.
 */
#include "platform/review/ReviewStandIn.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace platform {
namespace {

void ReadCode(const engine::Json& section, const char* name, ReviewErrorCode& value) {
    auto it = section.find(name);
    if (it == section.end()) return;
    std::optional<ReviewErrorCode> code;
    if (it->is_string()) code = ParseReviewErrorCode(it->get<std::string>());
    if (code) {
        value = *code;
    } else {
        // `value` is still unchanged here, so the log names the code that is kept.
        engine::LogError("review stand-in: unknown \"{}\" {}, keeping {}", name, engine::PrintableJson(*it),
                         ReviewErrorCodeName(value));
    }
}

void ReadSeconds(const engine::Json& section, const char* name, double& value) {
    auto it = section.find(name);
    if (it == section.end()) return;
    if (it->is_number() && it->get<double>() >= 0) {
        value = it->get<double>();
    } else {
        engine::LogError("review stand-in: \"{}\" must be a number of seconds, keeping {}", name,
                         value);
    }
}

}  // namespace

ReviewStandInSettings ReviewStandInSettings::FromJson(const engine::Json& section) {
    ReviewStandInSettings settings;
    if (!section.is_object()) return settings;
    ReadCode(section, "requestResult", settings.requestResult);
    ReadCode(section, "launchResult", settings.launchResult);
    ReadSeconds(section, "requestLatency", settings.requestLatency);
    ReadSeconds(section, "launchLatency", settings.launchLatency);
    return settings;
}

ReviewStandIn::ReviewStandIn(ReviewStandInSettings settings, HandOverQueue::Clock clock)
    : settings(settings), queue(std::move(clock)) {}

void ReviewStandIn::RequestReviewFlow(RequestDone done) {
    ++requests;
    // Copied now, so a change made through Settings() while the answer waits affects later
    // requests only.
    const ReviewErrorCode result = settings.requestResult;
    std::optional<ReviewInfo> info;
    if (result == ReviewErrorCode::NoError) {
        // Tokens start at 1, which leaves 0 free to mean none. A newer success replaces the live
        // token: after requests 1 and 2, launching with 1 is refused. A failed request leaves the
        // earlier token live.
        info = ReviewInfo{nextToken++};
        liveToken = info->token;
    }
    queue.Post(settings.requestLatency, [done = std::move(done), result, info] {
        if (done) done(result, info);
    });
}

void ReviewStandIn::LaunchReviewFlow(const ReviewInfo& info, LaunchDone done) {
    ++launches;
    ReviewErrorCode result = settings.launchResult;
    double latency = settings.launchLatency;
    if (info.token == 0 || info.token != liveToken) {
        // Information from an older request, or used already.
        result = ReviewErrorCode::InvalidRequest;
        // A refused launch shows no card, so there is no time to wait out; the answer still goes
        // through the queue.
        latency = 0.0;
    }
    // Cleared whatever the result, so a launch that was refused or set to fail also needs a new
    // request before the next try.
    liveToken = 0;
    if (result == ReviewErrorCode::NoError) {
        showing = true;
        engine::Log("review stand-in: the review card is shown (headless: not drawn)");
    }
    queue.Post(latency, [this, done = std::move(done), result] {
        // Lowered before the callback, which therefore already sees Showing() as false.
        showing = false;
        if (done) done(result);
    });
}

}  // namespace platform
