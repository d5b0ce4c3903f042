#include "platform/ads/AdMediation.h"

#include "engine/core/EngineServices.h"

namespace platform {

// In the current engine's registry, so it goes with the engine.
AdMediation* AdMediation::Current() {
    return engine::EngineServices::Current().Find<AdMediation>();
}

AdMediation* AdMediation::Install(std::unique_ptr<AdMediation> service) {
    return engine::EngineServices::Current().Install(std::move(service));
}

}  // namespace platform
