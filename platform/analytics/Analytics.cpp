#include "platform/analytics/Analytics.h"

#include "engine/core/EngineServices.h"

namespace platform {

// In the current engine's registry, so it goes with the engine.
Analytics* Analytics::Current() {
    return engine::EngineServices::Current().Find<Analytics>();
}

Analytics* Analytics::Install(std::unique_ptr<Analytics> service) {
    return engine::EngineServices::Current().Install(std::move(service));
}

}  // namespace platform
