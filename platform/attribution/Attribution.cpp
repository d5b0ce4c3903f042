#include "platform/attribution/Attribution.h"

#include "engine/core/EngineServices.h"

namespace platform {

// In the current engine's registry, so it goes with the engine.
Attribution* Attribution::Current() {
    return engine::EngineServices::Current().Find<Attribution>();
}

Attribution* Attribution::Install(std::unique_ptr<Attribution> service) {
    return engine::EngineServices::Current().Install(std::move(service));
}

}  // namespace platform
