#pragma once
// Position curves behind path, jump and shake tweens. Buffers belong to the caller
// (a tween slot), so a reused slot builds its curve without allocating.
#include <span>
#include <vector>

#include "engine/math/Math.h"
#include "engine/tween/TweenOptions.h"

namespace engine {

class RandomGenerator;

// A polyline through `points` (smooth shapes are sampled finely), with the
// distance along it at each sample, so that it can be run at constant speed.
void BuildPath(std::span<const Vector3> points, PathShape shape, std::vector<Vector3>& samples,
               std::vector<float>& distances);
// The point at fraction t (clamped to [0, 1]) of the path's length.
Vector3 SamplePath(const std::vector<Vector3>& samples, const std::vector<float>& distances,
                   float t);

// From `from` to `to` at progress t, lifted by `jumps` arcs of height `power`.
Vector3 JumpArc(const Vector3& from, const Vector3& to, float power, int jumps, float t);

// Offsets a shake passes through: at rest, then `vibrato` swings a second, each
// roughly opposite the last (off by up to `randomness` degrees), scaled by
// `strength` per axis, shrinking to nothing when `fadeOut`, and back at rest.
void BuildShake(RandomGenerator& random, float duration, const Vector3& strength, int vibrato,
                float randomness, bool fadeOut, std::vector<Vector3>& offsets);
// The offset at progress t (clamped to [0, 1]), swinging evenly between the offsets.
Vector3 SampleShake(const std::vector<Vector3>& offsets, float t);

}  // namespace engine
