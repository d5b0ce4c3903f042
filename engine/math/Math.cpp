/*
 * Implements the rotation, angle and stepping helpers under the engine's convention of Y up and +Z
 * forward. Euler and EulerAngles are a pair and must agree on the order of the axes. The stepping
 * functions stop at the target instead of overshooting, and the angle ones build on Repeat and
 * DeltaAngle to take the shorter way round.
 */
#include "engine/math/Math.h"

namespace engine {

Color LerpUnclamped(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    return glm::angleAxis(degrees * kDeg2Rad, Normalized(axis));
}

Quaternion Euler(const Vector3& degrees) {
    // Roll first, then pitch, then yaw: q = yaw * pitch * roll.
    return AngleAxis(degrees.y, vec3::up) * AngleAxis(degrees.x, vec3::right) *
           AngleAxis(degrees.z, vec3::forward);
}

namespace {
// Brings -90 to 270. Values within rounding of a full turn become 0, so a tiny negative angle does
// not show up as almost 360.
float Wrap360(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    if (r < 0.0f) r += 360.0f;
    if (r >= 359.9995f) r = 0.0f;
    return r;
}
}  // namespace

Vector3 EulerAngles(const Quaternion& q) {
    Vector3 f = q * vec3::forward;
    Vector3 r = q * vec3::right;
    Vector3 u = q * vec3::up;
    float pitch = std::asin(std::clamp(-f.y, -1.0f, 1.0f));
    float yaw, roll;
    if (std::abs(f.y) > 0.99999f) {
        // Looking straight up or down: yaw and roll share an axis, give it all to yaw.
        roll = 0.0f;
        yaw = std::atan2(-r.z, r.x);
    } else {
        yaw = std::atan2(f.x, f.z);
        roll = std::atan2(r.y, u.y);
    }
    return {Wrap360(pitch * kRad2Deg), Wrap360(yaw * kRad2Deg), Wrap360(roll * kRad2Deg)};
}

// A zero direction gives the identity. If `up` is parallel to the direction their cross product
// vanishes, so another axis, one not close to the direction, stands in for it.
Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 f = Normalized(forward);
    if (f == vec3::zero) return IdentityRotation();
    Vector3 r = glm::cross(up, f);
    if (SqrMagnitude(r) < 1e-10f) r = glm::cross(std::abs(f.y) < 0.9f ? vec3::up : vec3::forward, f);
    r = Normalized(r);
    Vector3 u = glm::cross(f, r);
    glm::mat3 basis(r, u, f);  // columns: right, up, forward
    return glm::normalize(glm::quat_cast(basis));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return glm::slerp(a, b, Clamp01(t));
}

// q and -q are the same rotation, hence the absolute value. Angles below about 0.16 degrees count
// as 0, which makes RotateTowards return its target.
float Angle(const Quaternion& a, const Quaternion& b) {
    float d = std::min(std::abs(glm::dot(a, b)), 1.0f);
    return d > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(d) * kRad2Deg;
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle <= 0.0f) return to;
    return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

float Angle(const Vector3& from, const Vector3& to) {
    float denom = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
    if (denom < 1e-15f) return 0.0f;
    return std::acos(std::clamp(glm::dot(from, to) / denom, -1.0f, 1.0f)) * kRad2Deg;
}

// From forward to right around up is +90. When the cross product has no part along the axis, the
// sign is positive.
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    float unsignedAngle = Angle(from, to);
    float sign = glm::dot(axis, glm::cross(from, to)) < 0.0f ? -1.0f : 1.0f;
    return unsignedAngle * sign;
}

// Floor makes negatives wrap upwards: Repeat(-30, 360) is 330. The clamp catches rounding at the
// ends.
float Repeat(float t, float length) { return std::clamp(t - std::floor(t / length) * length, 0.0f, length); }

// PingPong(5, 3) is 1: up to 3, then 2 back.
float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - std::abs(t - length);
}

// From 350 to 10 gives 20, from 10 to 350 gives -20; exactly half a turn stays +180.
float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

// The result is not wrapped: from 350 towards 10 by at most 15 gives 365.
float MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance) {
    Vector3 d = target - current;
    float len = glm::length(d);
    // The zero test prevents a division by zero when maxDistance is negative.
    if (len <= maxDistance || len == 0.0f) return target;
    return current + d / len * maxDistance;
}

// Also works with a above b: InverseLerp(10, 0, 7.5) is 0.25. An empty range gives 0.
float InverseLerp(float a, float b, float value) {
    return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
}

}  // namespace engine
