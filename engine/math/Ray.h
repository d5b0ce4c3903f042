#pragma once
// A half-line: where it starts and the way it points (kept unit length).
#include "engine/math/Math.h"

namespace engine {

struct Ray {
    Vector3 origin{0.0f};
    Vector3 direction = vec3::forward;

    Ray() = default;
    Ray(const Vector3& from, const Vector3& towards)
        : origin(from), direction(Normalized(towards)) {}

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
