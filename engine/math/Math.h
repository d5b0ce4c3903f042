#pragma once
// Vector, quaternion, colour and angle helpers on glm, with the engine's conventions:
// Y up, +Z forward, +X right; Euler angles in degrees, applied roll (Z), then pitch (X),
// then yaw (Y); a positive yaw turns clockwise seen from above, so yaw = atan2(x, z).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

namespace vec3 {
inline constexpr Vector3 zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 one{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 down{0.0f, -1.0f, 0.0f};
inline constexpr Vector3 forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 back{0.0f, 0.0f, -1.0f};
inline constexpr Vector3 right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 left{-1.0f, 0.0f, 0.0f};
}  // namespace vec3

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

inline Quaternion IdentityRotation() { return Quaternion(1.0f, 0.0f, 0.0f, 0.0f); }

struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Yellow() { return {1, 0.92f, 0.016f, 1}; }

    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    friend bool operator==(const Color&, const Color&) = default;
};

Color LerpUnclamped(const Color& a, const Color& b, float t);

// Euler angles (degrees) to a rotation, and back (each angle in [0, 360)).
Quaternion Euler(const Vector3& degrees);
inline Quaternion Euler(float pitch, float yaw, float roll) { return Euler(Vector3(pitch, yaw, roll)); }
Vector3 EulerAngles(const Quaternion& q);
Quaternion AngleAxis(float degrees, const Vector3& axis);
// Rotation whose forward (+Z) is `forward` and whose up leans to `up`.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = vec3::up);
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
// Turns `from` towards `to` by at most maxDegrees.
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
float Angle(const Quaternion& a, const Quaternion& b);

// Yaw of a direction in degrees: atan2(x, z).
inline float YawOf(const Vector3& direction) { return std::atan2(direction.x, direction.z) * kRad2Deg; }
// Unsigned angle between two vectors, degrees in [0, 180].
float Angle(const Vector3& from, const Vector3& to);
// Angle from `from` to `to` around `axis`, degrees in [-180, 180].
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
// Shortest difference between two angles, degrees in [-180, 180].
float DeltaAngle(float current, float target);
float MoveTowardsAngle(float current, float target, float maxDelta);
float MoveTowards(float current, float target, float maxDelta);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance);
float Repeat(float t, float length);
float PingPong(float t, float length);
float InverseLerp(float a, float b, float value);

inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Clamp01(t); }
inline Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
inline float Distance(const Vector3& a, const Vector3& b) { return glm::length(a - b); }
inline float SqrMagnitude(const Vector3& v) { return glm::dot(v, v); }
inline float Magnitude(const Vector3& v) { return glm::length(v); }
// Unit vector, or zero for a (nearly) zero vector.
inline Vector3 Normalized(const Vector3& v) {
    float len = glm::length(v);
    return len > 1e-5f ? v / len : vec3::zero;
}
inline Vector3 ProjectOnPlane(const Vector3& v, const Vector3& normal) {
    return v - normal * glm::dot(v, normal) / std::max(glm::dot(normal, normal), 1e-12f);
}
inline Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
    float len = glm::length(v);
    return len > maxLength && len > 0.0f ? v * (maxLength / len) : v;
}

}  // namespace engine
