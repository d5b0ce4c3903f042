/*
 * Pumps whichever service is current in each input phase, or does nothing without one.
 */
#include "platform/remoteconfig/RemoteConfigPump.h"

#include "platform/remoteconfig/RemoteConfig.h"

namespace platform {

void RemoteConfigPump::RunPhase(engine::FramePhase) {
    if (RemoteConfig* service = RemoteConfig::Current()) service->Pump();
}

}  // namespace platform
