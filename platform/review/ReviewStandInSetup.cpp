#include "platform/review/ReviewStandInSetup.h"

#include "platform/review/ReviewPump.h"

namespace platform {

// `engine` should be the current engine: the service goes into the current engine's registry, the
// pump into `engine`.
ReviewStandIn& InstallReviewStandIn(engine::Engine& engine, ReviewStandInSettings settings) {
    auto clock = [] {
        engine::Engine* e = engine::Engine::Current();
        return e ? e->time().unscaledTime : 0.0;
    };
    auto& installed = static_cast<ReviewStandIn&>(
        *ReviewService::Install(std::make_unique<ReviewStandIn>(settings, clock)));
    engine.GetSubsystem<ReviewPump>();
    return installed;
}

}  // namespace platform
