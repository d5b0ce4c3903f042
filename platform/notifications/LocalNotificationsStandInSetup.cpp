#include "platform/notifications/LocalNotificationsStandInSetup.h"

#include "platform/os/AppLifecycle.h"

namespace platform {

LocalNotificationsStandIn& InstallLocalNotificationsStandIn(engine::Engine& engine,
                                                            std::string path) {
    engine.GetSubsystem<AppLifecycle>();
    // The current engine at each call: the service is installed for the process.
    auto clock = [] {
        engine::Engine* e = engine::Engine::Current();
        return e ? AppLifecycle::Of(*e).Now() : std::chrono::system_clock::now();
    };
    return static_cast<LocalNotificationsStandIn&>(*LocalNotifications::Install(
        std::make_unique<LocalNotificationsStandIn>(std::move(path), clock)));
}

}  // namespace platform
