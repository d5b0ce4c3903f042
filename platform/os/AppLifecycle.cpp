/*
 * Derives the wall clock from the engine's unscaled time when simulated, and plays the scripted
 * absences one step per RunPhase call.
 */
#include "platform/os/AppLifecycle.h"

#include <algorithm>

namespace platform {

AppLifecycle::AppLifecycle(engine::Engine& engine)
    : engine_(engine),
      simulated_(engine.config().headless),
      start_(WallClock::now()),
      startUnscaled_(engine.time().unscaledTime) {}

AppLifecycle::WallClock::time_point AppLifecycle::Now() const {
    if (!simulated_) return WallClock::now();
    // With startUnscaled_ 10, unscaled time 25 and 3600 s away, Now() is start_ plus 3615 s.
    const double seconds = engine_.time().unscaledTime - startUnscaled_ + awayTotal_;
    return start_ +
           std::chrono::duration_cast<WallClock::duration>(std::chrono::duration<double>(seconds));
}

void AppLifecycle::SetWallClock(WallClock::time_point start) {
    simulated_ = true;
    start_ = start;
    // Rebasing the unscaled time and clearing the time away make Now() equal start at this moment.
    startUnscaled_ = engine_.time().unscaledTime;
    awayTotal_ = 0.0;
}

void AppLifecycle::GoToBackground() {
    engine_.SetApplicationPaused(true);
}

void AppLifecycle::ReturnToForeground(double awaySeconds) {
    // Added before the resume is reported, so a component that reads Now() on resuming already
    // sees the jump.
    if (simulated_ && awaySeconds > 0.0) awayTotal_ += awaySeconds;
    engine_.SetApplicationPaused(false);
}

void AppLifecycle::ScheduleAway(double atSeconds, double awaySeconds) {
    script_.push_back({atSeconds, std::max(0.0, awaySeconds)});
    std::stable_sort(script_.begin(), script_.end(),
                     [](const Away& a, const Away& b) { return a.at < b.at; });
}

void AppLifecycle::RunPhase(engine::FramePhase) {
    if (returnPending_) {
        returnPending_ = false;
        ReturnToForeground(returnAway_);
        return;  // one change a frame, as a device would report them
    }
    if (script_.empty() || script_.front().at > engine_.time().unscaledTime) return;
    // Copied out before the erase, since the return happens in a later call.
    returnAway_ = script_.front().seconds;
    script_.erase(script_.begin());
    returnPending_ = true;
    GoToBackground();
}

}  // namespace platform
