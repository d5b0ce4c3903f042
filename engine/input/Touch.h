#pragma once
// One finger on the screen this frame. Positions are pixels, origin bottom-left.
#include "engine/math/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position{0.0f};
    Vector2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

// What a device (or a timeline, or the autopilot) says happened to a finger.
enum class FingerAction { Down, Move, Up, Cancel };

}  // namespace engine
