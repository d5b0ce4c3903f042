#pragma once
// A person's hand on the autopilot (sim --human): a moving platform is stepped on a
// reaction time after it came in reach, a planned jump is tapped a little late and now
// and then late enough to take off near the edge, and each step is steered a few degrees
// off its line. Drawn from its own generator seeded by the run's seed, so a seed gives
// the same hand every time and the game's own random numbers are left as they are.
#include <cstdint>

#include "Scenes/towers/TowerData.h"
#include "engine/core/Random.h"
#include "engine/math/Math.h"

class AutopilotNoise {
public:
    explicit AutopilotNoise(std::uint64_t seed);

    // A step of this kind begins: draws its aim error and how late its cue is acted on.
    void BeginStep(RouteMove move);
    // The cue was missed (the platform had gone by): the next one is looked out for, and
    // acted on as a planned jump is.
    void Anticipate();
    // Whether the hand acts on the step's cue by `now`; the first call is when the cue came.
    bool Acts(float now);
    // A flat direction toward a goal `distance` away, turned by the step's aim error.
    engine::Vector3 Aim(engine::Vector3 want, float distance) const;

    float delay() const { return delay_; }
    float aimDegrees() const { return aim_; }
    bool lateJump() const { return late_; }
    // The step's cue has come (Acts was asked).
    bool cued() const { return cueAt_ >= 0.0f; }

private:
    engine::RandomGenerator random_;
    float delay_ = 0.0f;
    float aim_ = 0.0f;
    bool late_ = false;
    float cueAt_ = -1.0f;
};
