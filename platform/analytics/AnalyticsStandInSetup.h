#pragma once
// Installs the stand-in analytics service.
#include <string>

#include "platform/analytics/AnalyticsStandIn.h"

namespace platform {

// Lines go to `path` (empty: memory only), stamped with the current engine's game clock.
AnalyticsStandIn& InstallAnalyticsStandIn(std::string path);

}  // namespace platform
