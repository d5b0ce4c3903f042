/*
 * Builds the tables that paths and shakes are sampled from, and computes jumps directly. BuildPath
 * fills points and their running distances, which SamplePath needs as a matching pair to advance
 * by length travelled. BuildShake fills offsets at equal time steps, which SampleShake joins with
 * straight lines. Random numbers are drawn only while building, so sampling the same table repeats
 * exactly.
 */
#include "engine/tween/TweenCurves.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"

namespace engine {
namespace {

// Samples per waypoint gap of a smooth path: fine enough that the polyline reads as a curve.
constexpr int kSmoothSamples = 16;

// Passes through p1 at t = 0 and p2 at t = 1; p0 and p3 only shape the tangents there, (p2 - p0) /
// 2 and (p3 - p1) / 2.
Vector3 CatmullRom(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3,
                   float t) {
    float t2 = t * t;
    float t3 = t2 * t;
    return 0.5f * ((2.0f * p1) + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

// Equal slices of z cover equal areas of a sphere, so drawing z and the angle evenly does not
// crowd the poles.
Vector3 RandomDirection(RandomGenerator& random) {
    float z = random.Range(-1.0f, 1.0f);
    float phi = random.Range(0.0f, 2.0f * kPi);
    float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(phi), r * std::sin(phi), z};
}

// Keeps a direction to the axes the shake moves along.
Vector3 Masked(const Vector3& direction, const Vector3& strength) {
    // The result can be zero when nothing is left on the kept axes; BuildShake checks for that.
    Vector3 m(strength.x != 0.0f ? direction.x : 0.0f, strength.y != 0.0f ? direction.y : 0.0f,
              strength.z != 0.0f ? direction.z : 0.0f);
    return Normalized(m);
}

Vector3 FirstAxis(const Vector3& strength) {
    if (strength.x != 0.0f) return vec3::right;
    if (strength.y != 0.0f) return vec3::up;
    return vec3::forward;
}

}  // namespace

void BuildPath(std::span<const Vector3> points, PathShape shape, std::vector<Vector3>& samples,
               std::vector<float>& distances) {
    samples.clear();
    distances.clear();
    if (points.empty()) return;
    const std::size_t n = points.size();
    // Fewer than three points cannot bend, so they stay a straight line.
    if (shape == PathShape::Linear || n < 3) {
        samples.assign(points.begin(), points.end());
    } else {
        // Mirrored end tangents, so the curve leaves the first point and reaches the last
        // one heading along the neighbouring gap.
        samples.reserve((n - 1) * kSmoothSamples + 1);
        for (std::size_t i = 0; i + 1 < n; ++i) {
            Vector3 p0 = i == 0 ? 2.0f * points[0] - points[1] : points[i - 1];
            Vector3 p3 = i + 2 < n ? points[i + 2] : 2.0f * points[n - 1] - points[n - 2];
            // Stops short of the gap's end, which is the next gap's first sample; the last point
            // is added after the loop. Three points give 2 * 16 + 1 = 33 samples.
            for (int s = 0; s < kSmoothSamples; ++s)
                samples.push_back(CatmullRom(p0, points[i], points[i + 1], p3,
                                             static_cast<float>(s) / kSmoothSamples));
        }
        samples.push_back(points[n - 1]);
    }
    distances.reserve(samples.size());
    float total = 0.0f;
    // distances[i] is the length from the start to samples[i], so the list never decreases and
    // matches samples in size.
    distances.push_back(0.0f);
    for (std::size_t i = 1; i < samples.size(); ++i) {
        total += Distance(samples[i - 1], samples[i]);
        distances.push_back(total);
    }
}

Vector3 SamplePath(const std::vector<Vector3>& samples, const std::vector<float>& distances,
                   float t) {
    if (samples.empty()) return vec3::zero;
    const float total = distances.back();
    // No length to travel: all samples share one spot.
    if (total <= 0.0f) return t < 1.0f ? samples.front() : samples.back();
    const float d = Clamp01(t) * total;
    // Finds the first distance beyond d, which skips zero-length gaps. With distances 0, 3, 10 and
    // t = 0.5, d is 5, i is 2 and f is 2 / 7.
    auto it = std::upper_bound(distances.begin(), distances.end(), d);
    if (it == distances.end()) return samples.back();
    const std::size_t i = static_cast<std::size_t>(it - distances.begin());  // i >= 1
    const float span = distances[i] - distances[i - 1];
    const float f = span > 0.0f ? (d - distances[i - 1]) / span : 0.0f;
    return LerpUnclamped(samples[i - 1], samples[i], f);
}

Vector3 JumpArc(const Vector3& from, const Vector3& to, float power, int jumps, float t) {
    // The exact end avoids rounding from the interpolation.
    Vector3 p = t == 1.0f ? to : LerpUnclamped(from, to, t);
    if (jumps < 1) return p;
    float phase = Clamp01(t) * static_cast<float>(jumps);
    phase -= std::floor(phase);  // 0 at every landing, the end included
    // The parabola peaks at 1 when phase is 0.5, so power is the height of each hop: with 2 jumps,
    // t = 0.25 is the first peak.
    p.y += power * 4.0f * phase * (1.0f - phase);
    return p;
}

void BuildShake(RandomGenerator& random, float duration, const Vector3& strength, int vibrato,
                float randomness, bool fadeOut, std::vector<Vector3>& offsets) {
    offsets.clear();
    // vibrato is swings per second: 10 over 0.5 s gives 5 segments. The minimum of 2 leaves at
    // least one offset between the zero ends.
    const int segments =
        std::max(2, static_cast<int>(std::lround(std::max(0, vibrato) * duration)));
    offsets.reserve(segments + 1);
    offsets.push_back(vec3::zero);
    Vector3 direction = Masked(RandomDirection(random), strength);
    if (direction == vec3::zero) direction = FirstAxis(strength);
    for (int i = 1; i < segments; ++i) {
        if (i > 1) {
            // Swing back the other way, bent off the line by up to `randomness` degrees.
            Vector3 axis = Normalized(glm::cross(direction, RandomDirection(random)));
            float angle = random.Range(-randomness, randomness);
            Vector3 next = -direction;
            if (axis != vec3::zero) next = AngleAxis(angle, axis) * next;
            next = Masked(next, strength);
            // If masking removes everything, plain reversal still stays on the kept axes.
            direction = next == vec3::zero ? -direction : next;
        }
        // With 5 segments the fading amplitudes are 0.8, 0.6, 0.4 and 0.2.
        float amplitude =
            fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(segments) : 1.0f;
        offsets.push_back(direction * strength * amplitude);
    }
    offsets.push_back(vec3::zero);
}

Vector3 SampleShake(const std::vector<Vector3>& offsets, float t) {
    if (offsets.size() < 2) return vec3::zero;
    const float segments = static_cast<float>(offsets.size() - 1);
    const float x = Clamp01(t) * segments;
    // At t = 1, x equals the segment count; the cap keeps i + 1 inside the list and the fraction
    // becomes 1.
    const std::size_t i = std::min(static_cast<std::size_t>(x), offsets.size() - 2);
    return LerpUnclamped(offsets[i], offsets[i + 1], x - static_cast<float>(i));
}

}  // namespace engine
