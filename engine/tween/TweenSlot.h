#pragma once
// The state of one tween, kept in the TweenService's pooled slots. Internal to
// engine/tween: game code holds Tween handles.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/InlineCallback.h"
#include "engine/math/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenOptions.h"

namespace engine {

class Object;
class Transform;

enum class TweenKind : std::uint8_t {
    Float,
    Vector,
    Colour,
    Position,
    LocalPosition,
    PositionAxis,
    Rotation,            // world, shortest way
    LocalRotation,       // local, shortest way
    RotationEuler,       // world Euler angles as numbers
    LocalRotationEuler,  // local Euler angles as numbers
    LocalScale,
    Path,
    Jump,
    Shake,
};

struct TweenSlot {
    std::uint32_t generation = 0;
    bool live = false;     // the slot holds a tween (it may have ended, awaiting release)
    bool ended = false;    // completed or killed: handles no longer reach it
    bool started = false;  // start value read
    bool paused = false;
    bool unscaled = false;
    bool relative = false;
    bool hasFrom = false;  // the start value was given rather than read
    bool quaternionEnd = false;
    bool snapping = false;
    int busy = 0;  // nesting of this tween's own calls (setters, callbacks) in progress

    TweenKind kind = TweenKind::Float;
    Ease ease = kDefaultEase;
    LoopMode loopMode = LoopMode::Restart;
    PathShape pathShape = PathShape::Linear;
    Axis axis = Axis::X;
    int plays = 1;      // negative: forever
    int playsDone = 0;  // whole plays behind the current one
    float duration = 0;
    float delayLeft = 0;
    double time = 0;  // seconds into the current play

    Object* target = nullptr;
    Transform* transform = nullptr;

    // Floats use x, vectors and Euler angles xyz, colours all four.
    Vector4 from{0.0f};
    Vector4 to{0.0f};
    Quaternion fromRotation = IdentityRotation();
    Quaternion toRotation = IdentityRotation();

    float jumpPower = 0;
    int jumps = 1;
    Vector3 shakeStrength{0.0f};
    int vibrato = 10;
    float randomness = 90;
    bool fadeOut = true;

    std::vector<Vector3> points;   // path waypoints as given / shake offsets
    std::vector<Vector3> samples;  // path polyline
    std::vector<float> distances;  // along the polyline

    std::function<float()> getFloat;
    std::function<void(float)> setFloat;
    std::function<Vector3()> getVector;
    std::function<void(const Vector3&)> setVector;
    std::function<Color()> getColour;
    std::function<void(const Color&)> setColour;
    InlineCallback onUpdate;  // kept in the slot: setting one allocates nothing
    InlineCallback onComplete;
};

}  // namespace engine
