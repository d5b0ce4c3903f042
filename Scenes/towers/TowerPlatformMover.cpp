/*
 * Lays out the stops and the seconds of each leg once in Awake; after that every fixed step only
 * looks up where the clock time falls in that timetable.
 */
#include "Scenes/towers/TowerPlatformMover.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

using engine::Vector3;

void TowerPlatformMover::Awake() {
    stops_ = waypoints;
    // Going there and back, the inner waypoints are listed again in reverse without either end, so
    // no end is rested at twice: A B C becomes A B C B, and the closing leg leads back to A.
    if (!loop)
        for (int i = static_cast<int>(waypoints.size()) - 2; i > 0; --i) stops_.push_back(waypoints[static_cast<std::size_t>(i)]);
    const std::size_t n = stops_.size();
    legTime_.assign(n, 0.0);
    period_ = 0.0;
    for (std::size_t i = 0; n > 1 && i < n; ++i) {
        legTime_[i] = glm::distance(stops_[i], stops_[(i + 1) % n]) / std::max(speed, 1e-3f);
        period_ += legTime_[i] + pause;
    }
}

Vector3 TowerPlatformMover::PositionAt(double t) const {
    if (stops_.size() < 2 || period_ <= 0.0) return stops_.empty() ? Vector3(0.0f) : stops_.front();
    double s = std::fmod(t, period_);
    if (s < 0.0) s += period_;
    for (std::size_t i = 0; i < stops_.size(); ++i) {
        if (s < pause) return stops_[i];
        s -= pause;
        if (s < legTime_[i]) {
            const float k = static_cast<float>(s / legTime_[i]);
            return glm::mix(stops_[i], stops_[(i + 1) % stops_.size()], k);
        }
        s -= legTime_[i];
    }
    return stops_.front();
}

void TowerPlatformMover::FixedUpdate() {
    transform().SetPosition(PositionAt(engine().time().fixedTime));
}
