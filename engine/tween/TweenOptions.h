#pragma once
// Small choices a tween is made with.
#include <cstdint>

namespace engine {

// What a looping tween does at the end of each play.
enum class LoopMode : std::uint8_t {
    Restart,  // jump back to the start value and play again
    Yoyo,     // play backwards, then forwards, ...
};

// How a rotation tween turns.
enum class RotateMode : std::uint8_t {
    Shortest,  // the short way between the two orientations
    Euler,     // angle by angle as plain numbers, so 0 -> 720 turns twice
};

// How a path tween runs through its waypoints.
enum class PathShape : std::uint8_t {
    Linear,  // straight lines between waypoints
    Smooth,  // a curve through every waypoint
};

enum class Axis : std::uint8_t { X, Y, Z };

// Plays to pass to WithLoops for a tween that never ends on its own.
inline constexpr int kInfiniteLoops = -1;

}  // namespace engine
