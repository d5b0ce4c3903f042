#pragma once
// What a stretch of play asked of physics and navigation, query by query, for benchmarks
// that replay the same queries straight against the libraries. A scene records into a log
// only while one is attached; the caller reserves the lists, so recording does not allocate
// until they are full.
#include <cstdint>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/math/Math.h"

namespace engine {

struct QueryLog {
    struct Ray {
        Vector3 from, direction;
        float distance;
        LayerMask mask;
        bool batched;
    };
    struct Sphere {
        Vector3 center;
        float radius;
        LayerMask mask;
    };
    // A character controller's capsule swept or tested for overlaps where it stands.
    struct Capsule {
        float radius, height, skin;
        Vector3 from, to;
        bool sweep;
    };
    struct Nav {
        enum class Kind : std::uint8_t { Nearest, Path, MoveAlong } kind;
        Vector3 a, b, extents;
    };

    std::vector<Ray> rays;
    std::vector<Sphere> spheres;
    std::vector<Capsule> capsules;
    std::vector<Nav> nav;
    std::vector<float> steps;

    void Reserve(std::size_t each) {
        rays.reserve(each);
        spheres.reserve(each);
        capsules.reserve(each);
        nav.reserve(each);
        steps.reserve(each);
    }
    void Clear() {
        rays.clear();
        spheres.clear();
        capsules.clear();
        nav.clear();
        steps.clear();
    }
};

}  // namespace engine
