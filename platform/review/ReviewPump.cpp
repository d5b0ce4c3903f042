/*
 * Pumps the installed review service whenever its phase runs, if there is one.
 */
#include "platform/review/ReviewPump.h"

#include "platform/review/ReviewService.h"

namespace platform {

void ReviewPump::RunPhase(engine::FramePhase) {
    if (ReviewService* service = ReviewService::Current()) service->Pump();
}

}  // namespace platform
