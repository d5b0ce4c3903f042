#include "Scenes/autopilot/AutopilotNoise.h"

#include <algorithm>
#include <cmath>

#include "Scenes/autopilot/AutopilotTuning.h"

using T = AutopilotTuning;

namespace {

// Keeps the hand's numbers apart from the engine's, which the same seed starts.
constexpr std::uint64_t kHandSalt = 0x9E3779B97F4A7C15ull;

}  // namespace

AutopilotNoise::AutopilotNoise(std::uint64_t seed) : random_(seed ^ kHandSalt) {}

void AutopilotNoise::BeginStep(RouteMove move) {
    cueAt_ = -1.0f;
    late_ = false;
    aim_ = random_.Range(-T::aimErrorDegrees, T::aimErrorDegrees);
    // Against a wall, on a carrier or through a teleport the body goes where it is taken.
    if (move != RouteMove::Run && move != RouteMove::Jump && move != RouteMove::DoubleJump && move != RouteMove::Slide)
        aim_ = 0.0f;
    // A slide is lined up down its lane before it starts, and then cannot be steered: a
    // run's error carried over its whole length would put a person off lanes they keep.
    if (move == RouteMove::Slide) aim_ *= T::slideAimShare;
    switch (move) {
        case RouteMove::Jump:
        case RouteMove::DoubleJump:
            late_ = random_.Value() < T::lateJumpChance;
            delay_ = late_ ? random_.Range(T::lateJumpMin, T::lateJumpMax) : random_.Range(0.0f, T::tapJitter);
            break;
        case RouteMove::WaitPlatform: delay_ = random_.Range(T::reactionMin, T::reactionMax); break;
        default: delay_ = 0.0f; break;
    }
}

void AutopilotNoise::Anticipate() {
    cueAt_ = -1.0f;
    delay_ = random_.Range(0.0f, T::tapJitter);
}

bool AutopilotNoise::Acts(float now) {
    if (cueAt_ < 0.0f) cueAt_ = now;
    return now - cueAt_ >= delay_;
}

engine::Vector3 AutopilotNoise::Aim(engine::Vector3 want, float distance) const {
    const float r = glm::radians(aim_) * std::clamp(distance / T::aimFadeDistance, 0.0f, 1.0f);
    const float c = std::cos(r), s = std::sin(r);
    // A positive angle turns clockwise seen from above, as yaw does.
    return engine::Vector3(want.x * c + want.z * s, want.y, -want.x * s + want.z * c);
}
