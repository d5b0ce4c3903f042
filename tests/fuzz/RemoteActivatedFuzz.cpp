// The activated-values file and the stand-in's settings, read at start-up from
// whatever a previous run (or a damaged disk) left.
#include "FuzzSupport.h"
#include "engine/core/ContentPath.h"
#include "platform/remoteconfig/RemoteConfigStandIn.h"
#include "platform/remoteconfig/RemoteConfigStandInSetup.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzQuietLog();
    const std::string path = FuzzFile("remote_config_active.json", FuzzText(data, size));
    const platform::RemoteConfigStandInSettings settings = platform::LoadRemoteConfigStandInSettings(
        engine::ContentPath("remote_config.json"), path);
    FUZZ_CHECK(settings.latency >= 0.0 && settings.fetchTimeout >= 0.0);
    FUZZ_CHECK(settings.fetchFailureRate >= 0.0 && settings.fetchFailureRate <= 1.0);
    platform::RemoteConfigStandIn service({}, [] { return 0.0; }, 1, path);
    for (const auto& [key, text] : service.Activated()) {
        (void)service.GetBoolean(key);
        (void)service.GetLong(key);
        (void)service.GetDouble(key);
    }
    return 0;
}
