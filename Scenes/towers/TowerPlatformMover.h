#pragma once
// Moves a tower's platform from waypoint to waypoint and back (or round), resting at each.
// Its place is a pure function of the physics clock, so runs repeat exactly and the
// autopilot can wait for it; nothing is integrated from step to step.
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

class TowerPlatformMover : public engine::Component {
public:
    // --- configured (world points) ---
    std::vector<engine::Vector3> waypoints;
    float speed = 1.0f;
    float pause = 0.0f;
    bool loop = false;

    // Where the platform's centre is at physics time t.
    engine::Vector3 PositionAt(double t) const;

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    // The stops in visiting order (there and back, or round), the seconds each leg takes.
    std::vector<engine::Vector3> stops_;
    std::vector<double> legTime_;
    double period_ = 0.0;
};
