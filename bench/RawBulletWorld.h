#pragma once
// The library's own collision world, for benchmarks that set the engine beside it:
// static boxes (solid or trigger, each on a layer), capsules standing for controllers,
// and the plain library calls for rays, capsule sweeps and contact tests, used as the
// library's documentation shows, with the static pieces asleep.
#include <memory>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/math/Math.h"
#include "engine/physics/ColliderGeometry.h"

class btBroadphaseInterface;
class btCapsuleShape;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btCollisionObject;
class btCollisionShape;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
class btSphereShape;

namespace bench {

class RawBulletWorld {
public:
    RawBulletWorld();
    ~RawBulletWorld();

    void AddBox(const engine::ColliderGeometry& box, int layer, bool trigger);
    // A capsule (and its sweep shape, grown by `skin`); returns its index.
    int AddCapsule(float radius, float height, float skin);
    void PlaceCapsule(int capsule, const engine::Vector3& center);

    bool Ray(const engine::Vector3& from, const engine::Vector3& direction, float distance,
             engine::LayerMask mask, engine::Vector3& point);
    // The grown capsule swept from `from` to `to`, past triggers and capsules.
    bool Sweep(int capsule, const engine::Vector3& from, const engine::Vector3& to, float& fraction);
    // Solid pieces the capsule overlaps at `center`.
    int CapsuleContacts(int capsule, const engine::Vector3& center);
    // Pieces on the mask a sphere touches.
    int SphereContacts(const engine::Vector3& center, float radius, engine::LayerMask mask);
    void Step(float dt);

private:
    struct Capsule {
        std::unique_ptr<btCapsuleShape> shape;
        std::unique_ptr<btCapsuleShape> sweep;
        std::unique_ptr<btCollisionObject> object;
    };

    std::unique_ptr<btCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btCollisionObject>> boxes_;
    std::vector<Capsule> capsules_;
    std::unique_ptr<btSphereShape> unitSphere_;
    std::unique_ptr<btCollisionObject> probe_;
};

}  // namespace bench
