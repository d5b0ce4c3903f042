#pragma once
// The physics subsystem of an engine (GetSubsystem<PhysicsWorld>()): it runs the
// engine step of each physics step (sync moved colliders, integrate rigid bodies,
// compute contacts, send trigger and collision events) and answers queries. Game
// code usually goes through the Physics statics instead.
//
// Contacts: a trigger and another collider make enter and exit events when one of
// them is a character controller or is moved by a rigid body (attachedRigidbody); a
// plain collider beside a controller on its object does not count twice. Two solid
// colliders make a collision-enter when one is a dynamic body's. Each side hears it
// through the components of its own object. Colliders of one body, or of a
// controller's object and below, never meet each other.
//
// Queries run on the main thread and do not allocate; results go into the caller's
// buffers. Poses are brought up to date at each step and at the first query of each
// step or frame after it; SyncTransforms() forces it in between. Only colliders whose
// transforms changed are looked at, so standing pieces cost nothing per step; a
// collider that moves (carried by a controller, or seen moving) is kept apart from them,
// and one switched off keeps its shape for its return, so play does not allocate.
#include <limits>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/QueryLog.h"
#include "engine/core/Subsystem.h"
#include "engine/math/Math.h"
#include "engine/physics/RaycastCommand.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/TriggerInteraction.h"

namespace engine {

class Collider;
class ContactTracker;
class Engine;
class PhysicsScene;
struct ObservedContact;

class PhysicsWorld : public Subsystem {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;

    std::uint32_t phases() const override { return PhaseBit(FramePhase::PhysicsStep); }
    void RunPhase(FramePhase phase) override;

    // One engine step of `dt` seconds; the frame loop calls it once per physics step.
    void Step(float dt);

    Vector3 gravity() const;
    void SetGravity(const Vector3& gravity);
    // Whether queries with TriggerInteraction::UseGlobal report triggers (default yes).
    bool queriesHitTriggers() const;
    void SetQueriesHitTriggers(bool hit);

    // Closest hit along the ray, up to maxDistance. Colliders the ray starts inside are
    // not hit; mesh colliders are hit from the front only.
    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                 float maxDistance = kInfinity, LayerMask layerMask = kAllLayers,
                 TriggerInteraction triggers = TriggerInteraction::UseGlobal);
    // Each command as one Raycast, results[i] for commands[i] (collider null on a miss).
    // Extra commands beyond the result buffer are not run.
    void RaycastBatch(std::span<const RaycastCommand> commands, std::span<RaycastHit> results);
    // Colliders touching the sphere, in the order they entered physics, at most
    // results.size() of them; returns how many were stored.
    int OverlapSphere(const Vector3& center, float radius, std::span<Collider*> results,
                      LayerMask layerMask = kAllLayers,
                      TriggerInteraction triggers = TriggerInteraction::UseGlobal);
    bool CheckSphere(const Vector3& center, float radius, LayerMask layerMask = kAllLayers,
                     TriggerInteraction triggers = TriggerInteraction::UseGlobal);
    void SyncTransforms();

    // Walkable geometry for a navigation bake: the boxes and meshes of static, solid,
    // active colliders on the mask's layers, as world-space triangles appended to the
    // buffers (three indices per triangle, wound outwards).
    void CollectStaticGeometry(LayerMask layerMask, std::vector<Vector3>& vertices,
                               std::vector<int>& indices);

    int colliderCount() const;
    int bodyCount() const;
    int contactPairCount() const;

    // Records every query and step into `log` while set; null stops (benchmarks).
    void SetQueryLog(QueryLog* log);

private:
    friend class Collider;
    friend class Rigidbody;
    friend class CharacterController;

    PhysicsScene& scene() { return *scene_; }
    ContactTracker& contacts() { return *contacts_; }

    Engine& engine_;
    std::unique_ptr<PhysicsScene> scene_;
    std::unique_ptr<ContactTracker> contacts_;
    std::vector<ObservedContact> observed_;
};

}  // namespace engine
