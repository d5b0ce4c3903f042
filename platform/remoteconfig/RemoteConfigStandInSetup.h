#pragma once
// Configures and installs the stand-in remote-configuration service.
#include <string>

#include "engine/core/Engine.h"
#include "platform/remoteconfig/RemoteConfigStandIn.h"

namespace platform {

// The behaviour from the shipped file (`contentFile`, its "standIn" section)
// with the `--remote-config` option applied:
// - no option: fetches serve the shipped file's "values";
// - an http:// URL: fetches GET it (loopback only); its document holds "values";
// - a file: fetches read its "values", and its own "standIn" section is laid
//   over the shipped one, so one file sets both the values and the outcomes.
RemoteConfigStandInSettings LoadRemoteConfigStandInSettings(const std::string& contentFile,
                                                            const std::string& option = "");

// Installs the stand-in for the run, with the engine's unscaled clock and seed,
// keeping activated values in `activatedPath` (empty: not kept), and pumps it every frame.
RemoteConfigStandIn& InstallRemoteConfigStandIn(engine::Engine& engine,
                                                RemoteConfigStandInSettings settings,
                                                std::string activatedPath = "");

}  // namespace platform
