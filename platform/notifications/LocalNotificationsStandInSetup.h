#pragma once
// Installs the stand-in notification service.
#include <string>

#include "engine/core/Engine.h"
#include "platform/notifications/LocalNotificationsStandIn.h"

namespace platform {

// The schedule file is `path` (empty: memory only); firing times follow the
// application's wall clock (simulated headless, see AppLifecycle).
LocalNotificationsStandIn& InstallLocalNotificationsStandIn(engine::Engine& engine,
                                                            std::string path);

}  // namespace platform
