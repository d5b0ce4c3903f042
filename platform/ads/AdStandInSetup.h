#pragma once
// Installs the stand-in mediation service for an engine: its clock is the
// engine's unscaled clock, its seed the engine's, and full-screen
// advertisements and clicks take the application to the background and back.
#include "engine/core/Engine.h"
#include "engine/core/Json.h"
#include "platform/ads/AdMediationStandIn.h"

namespace platform {

// `config` is the advertising configuration (LoadAdsConfig); its "standIn"
// section sets the behaviour. The service's events are pumped every frame.
AdMediationStandIn& InstallAdStandIn(engine::Engine& engine, const engine::Json& config);

}  // namespace platform
