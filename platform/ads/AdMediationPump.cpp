/*
 * Pumps the installed mediation service each input phase; does nothing without one.
 */
#include "platform/ads/AdMediationPump.h"

#include "platform/ads/AdMediation.h"

namespace platform {

void AdMediationPump::RunPhase(engine::FramePhase) {
    if (AdMediation* service = AdMediation::Current()) service->Pump();
}

}  // namespace platform
