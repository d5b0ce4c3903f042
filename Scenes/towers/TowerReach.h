#pragma once
// What a route step may ask of the player, from the figures the player's tuning pins
// (see Scenes/PlayerTuning.h and the test that measures them), with the margins level
// design keeps so that the autopilot and a person both make every move.
#include <algorithm>
#include <cmath>

struct TowerReach {
    // --- measured on the player ---
    static constexpr float groundSpeed = 8.5f;
    static constexpr float jumpHeight = 3.0f;
    static constexpr float jumpLength = 6.4f;  // flat to flat at full speed
    static constexpr float doubleJumpHeight = 6.3f;
    static constexpr float ledgeHeight = 5.0f;  // highest ledge top climbed
    static constexpr float slideLength = 13.2f;
    static constexpr float padHeightAtPowerThree = 28.3f;
    static constexpr float fallDeath = 20.0f;
    static constexpr float bodyHeight = 3.0f;
    static constexpr float bodyRadius = 0.6f;
    static constexpr float slideBodyHeight = 1.5f;
    static constexpr float stepOffset = 0.4f;
    // How close a step's goal counts as reached (the autopilot's rule).
    static constexpr float arrival = 0.6f;

    // --- margins ---
    static constexpr float lengthShare = 0.85f;   // of a reach
    static constexpr float heightSpare = 0.5f;    // below a height
    static constexpr float fallSpare = 5.0f;      // below the killing fall
    static constexpr float slideClearance = 1.8f; // a bar's underside above the slide floor

    // A jump is a parabola: rises jumpHeight, lands flat after jumpLength at groundSpeed.
    static constexpr float flightTime = jumpLength / groundSpeed;
    static float Gravity() { return 8.0f * jumpHeight / (flightTime * flightTime); }
    static float LaunchSpeed(float apex) { return std::sqrt(2.0f * Gravity() * apex); }
    // Seconds from take-off with upward speed v0 until the feet are `rise` higher, on the
    // way down; negative when the arc never gets that high.
    static float LandingTime(float v0, float rise) {
        const float g = Gravity();
        const float d = v0 * v0 - 2.0f * g * rise;
        return d < 0.0f ? -1.0f : (v0 + std::sqrt(d)) / g;
    }
    // Horizontal distance covered by a jump landing `rise` higher (negative: lower).
    static float JumpReach(float rise) {
        const float t = LandingTime(LaunchSpeed(jumpHeight), rise);
        return t < 0.0f ? 0.0f : groundSpeed * t;
    }
    // The second jump starts at the top of the first.
    static float DoubleJumpReach(float rise) {
        const float first = flightTime * 0.5f;
        const float t = LandingTime(LaunchSpeed(doubleJumpHeight - jumpHeight), rise - jumpHeight);
        return t < 0.0f ? 0.0f : groundSpeed * (first + t);
    }
    // Jump pads throw higher with the square of their power.
    static float PadHeight(float power) {
        const float k = power / 3.0f;
        return padHeightAtPowerThree * k * k;
    }
    static float PadReach(float power, float rise) {
        const float t = LandingTime(LaunchSpeed(PadHeight(power)), rise);
        return t < 0.0f ? 0.0f : groundSpeed * t;
    }
};
