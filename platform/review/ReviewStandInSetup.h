#pragma once
// Installs the stand-in review service.
#include "engine/core/Engine.h"
#include "platform/review/ReviewStandIn.h"

namespace platform {

// Latencies run on the engine's unscaled clock; answers are pumped every frame.
ReviewStandIn& InstallReviewStandIn(engine::Engine& engine, ReviewStandInSettings settings = {});

}  // namespace platform
