#pragma once
// The application going to the background and coming back, and the device's
// wall clock as the game sees it across that. Windowed, the window's focus
// drives it and the wall clock is the real one. Headless, a script drives it
// and the wall clock is simulated: it starts where the real clock stood when
// the engine was made (or where a test pins it), runs with the engine's
// unscaled clock and jumps by the time spent away, so runs stay repeatable.
#include <chrono>
#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Subsystem.h"

namespace platform {

class AppLifecycle final : public engine::Subsystem {
public:
    using WallClock = std::chrono::system_clock;

    explicit AppLifecycle(engine::Engine& engine);
    static AppLifecycle& Of(engine::Engine& engine) { return engine.GetSubsystem<AppLifecycle>(); }

    WallClock::time_point Now() const;
    bool simulated() const { return simulated_; }
    // Pins the simulated clock: Now() is `start` at the current unscaled time.
    void SetWallClock(WallClock::time_point start);

    // Reports the application paused; components hear OnApplicationPause(true).
    void GoToBackground();
    // Reports it resumed after `awaySeconds` (headless: the simulated clock moves on by it).
    void ReturnToForeground(double awaySeconds = 0.0);
    bool inBackground() const { return engine_.applicationPaused(); }

    // Headless script: at `atSeconds` of the unscaled clock the application goes
    // away for `awaySeconds` of wall clock, and comes back on the next frame.
    void ScheduleAway(double atSeconds, double awaySeconds);

    std::uint32_t phases() const override { return engine::PhaseBit(engine::FramePhase::Input); }
    void RunPhase(engine::FramePhase phase) override;

private:
    struct Away {
        double at = 0.0;
        double seconds = 0.0;
    };

    engine::Engine& engine_;
    bool simulated_;
    WallClock::time_point start_;  // simulated clock at unscaled time startUnscaled_
    double startUnscaled_ = 0.0;
    double awayTotal_ = 0.0;
    std::vector<Away> script_;
    bool returnPending_ = false;
    double returnAway_ = 0.0;
};

}  // namespace platform
