#include "platform/notifications/LocalNotifications.h"

#include "engine/core/EngineServices.h"

namespace platform {

// In the current engine's registry, so it goes with the engine.
LocalNotifications* LocalNotifications::Current() {
    return engine::EngineServices::Current().Find<LocalNotifications>();
}

LocalNotifications* LocalNotifications::Install(std::unique_ptr<LocalNotifications> service) {
    return engine::EngineServices::Current().Install(std::move(service));
}

}  // namespace platform
