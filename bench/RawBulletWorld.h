#pragma once
// The library's own collision world, for benchmarks that set the engine beside it:
// static boxes (solid or trigger, each on a layer), capsules standing for controllers,
// and the plain library calls for rays, capsule sweeps and contact tests, used as the
// library's documentation shows, with the static pieces asleep. Movers (bodies, moving
// colliders and triggers, controllers' capsules) are placed by the caller before each step
// and stepped by the library, like the pieces a program on the library moves itself.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/QueryLog.h"

#include "engine/core/Layers.h"
#include "engine/math/Math.h"
#include "engine/physics/ColliderGeometry.h"

class btCapsuleShape;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btCollisionObject;
class btCollisionShape;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
struct btDbvtBroadphase;
class btOverlapFilterCallback;
class btSphereShape;

namespace bench {

class RawBulletWorld {
public:
    RawBulletWorld();
    ~RawBulletWorld();

    // Still boxes filtered as the library's examples do, unless `filters` is given.
    void AddBox(const engine::ColliderGeometry& box, int layer, bool trigger,
                const engine::QueryLog::StillFilters* filters = nullptr);
    // A capsule (and its sweep shape, grown by `skin`); returns its index. Out of the
    // world, it only serves sweeps and contact tests.
    int AddCapsule(float radius, float height, float skin, bool inWorld = true);
    // A mover shaped like `m`, in the world from now on; returns its index.
    int AddMover(const engine::QueryLog::Mover& m);
    // Where a step found the mover: placed anew only if it moved.
    void PlaceMover(int mover, const engine::QueryLog::Mover& m);
    void SetMoverInWorld(int mover, bool in);
    void PlaceCapsule(int capsule, const engine::Vector3& center);

    bool Ray(const engine::Vector3& from, const engine::Vector3& direction, float distance,
             engine::LayerMask mask, engine::Vector3& point);
    // The grown capsule swept from `from` to `to`, past triggers and capsules.
    // Movers of `family` (the controller's own tree) are passed by.
    bool Sweep(int capsule, const engine::Vector3& from, const engine::Vector3& to, float& fraction,
               std::uintptr_t family = 0);
    // Solid pieces the capsule overlaps at `center`.
    int CapsuleContacts(int capsule, const engine::Vector3& center, std::uintptr_t family = 0);
    // Pieces on the mask a sphere touches.
    int SphereContacts(const engine::Vector3& center, float radius, engine::LayerMask mask);
    void Step(float dt);

private:
    struct Capsule {
        std::unique_ptr<btCapsuleShape> shape;
        std::unique_ptr<btCapsuleShape> sweep;
        std::unique_ptr<btCollisionObject> object;
    };

    struct Mover {
        std::unique_ptr<btCollisionShape> shape;
        std::unique_ptr<btCollisionObject> object;
        int group = 0, mask = 0;
        bool inWorld = false;
    };

    std::unique_ptr<btCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btCollisionObject>> boxes_;
    std::vector<Capsule> capsules_;
    std::vector<Mover> movers_;
    std::unique_ptr<btOverlapFilterCallback> familyFilter_;
    bool stillAlone_ = false;  // still boxes filed in the broadphase only
    int optimizedFixedLeaves_ = 0;
    std::unique_ptr<btSphereShape> unitSphere_;
    std::unique_ptr<btCollisionObject> probe_;
};

}  // namespace bench
