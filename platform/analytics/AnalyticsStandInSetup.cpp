#include "platform/analytics/AnalyticsStandInSetup.h"

#include "engine/core/Engine.h"

namespace platform {

// The clock looks up the engine at each call and gives 0 when there is none. The cast relies on
// Install returning the service just handed to it.
AnalyticsStandIn& InstallAnalyticsStandIn(std::string path) {
    auto clock = [] {
        engine::Engine* e = engine::Engine::Current();
        return e ? e->time().time : 0.0;
    };
    return static_cast<AnalyticsStandIn&>(
        *Analytics::Install(std::make_unique<AnalyticsStandIn>(std::move(path), clock)));
}

}  // namespace platform
