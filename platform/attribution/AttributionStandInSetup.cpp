#include "platform/attribution/AttributionStandInSetup.h"

#include "engine/core/Engine.h"

namespace platform {

// Time is taken from whichever engine is current when a line is written, or is 0 without one. The
// downcast holds because Install returns the service it was given.
AttributionStandIn& InstallAttributionStandIn(std::string path) {
    auto clock = [] {
        engine::Engine* e = engine::Engine::Current();
        return e ? e->time().time : 0.0;
    };
    return static_cast<AttributionStandIn&>(
        *Attribution::Install(std::make_unique<AttributionStandIn>(std::move(path), clock)));
}

}  // namespace platform
