#pragma once
// Installs the stand-in attribution service.
#include <string>

#include "platform/attribution/AttributionStandIn.h"

namespace platform {

// Lines go to `path` (attribution.jsonl in the data directory; empty: memory
// only), stamped with the current engine's game clock.
AttributionStandIn& InstallAttributionStandIn(std::string path);

}  // namespace platform
