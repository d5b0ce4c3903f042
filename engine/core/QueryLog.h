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
        std::uintptr_t family;  // the controller's object tree, which it does not meet
        float radius, height, skin;
        Vector3 from, to;
        bool sweep;
    };
    struct Nav {
        enum class Kind : std::uint8_t { Nearest, Path, MoveAlong } kind;
        Vector3 a, b, extents;
    };

    // A body or moving collider as a step found it, before the library stepped: what a
    // program written on the library would place (and the library then simulate) too.
    struct Mover {
        enum class Shape : std::uint8_t { Box, Sphere, Capsule, Empty, Other };
        std::uintptr_t id;      // the same while its collider lives
        std::uintptr_t family;  // objects of one family never pair
        int layer;              // -1: a body without a collider
        Shape shape;
        Vector3 size;  // box: half extents; sphere: x radius; capsule: x radius, y half segment
        Vector3 position;
        Quaternion rotation;
        Vector3 velocity;
        float inverseMass;  // -1: not a rigid body; 0: a kinematic one
        int flags;          // the library's collision flags (static, kinematic, no response)
        int group, mask;    // broadphase filter
        int activation;
    };
    // The broadphase filters the scene gives still pieces, so a replay pairs as the scene does.
    struct StillFilters {
        int solidGroup = 0, solidMask = 0, triggerGroup = 0, triggerMask = 0;
    };

    std::vector<Ray> rays;
    std::vector<Sphere> spheres;
    std::vector<Capsule> capsules;
    std::vector<Nav> nav;
    std::vector<float> steps;
    // Movers of step i: movers[stepMoversEnd[i - 1] .. stepMoversEnd[i]).
    std::vector<Mover> movers;
    std::vector<int> stepMoversEnd;
    StillFilters still;

    void Reserve(std::size_t each) {
        rays.reserve(each);
        spheres.reserve(each);
        capsules.reserve(each);
        nav.reserve(each);
        steps.reserve(each);
        movers.reserve(each);
        stepMoversEnd.reserve(each);
    }
    void Clear() {
        rays.clear();
        spheres.clear();
        capsules.clear();
        nav.clear();
        steps.clear();
        movers.clear();
        stepMoversEnd.clear();
    }
};

}  // namespace engine
