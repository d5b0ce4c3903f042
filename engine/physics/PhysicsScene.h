#pragma once
// The engine's side of the physics library: collision objects and bodies for the
// colliders and rigid bodies in play, their roles, the step, and the queries.
// Only this class (and its .cpp files) knows the library; the header names its
// types without including it.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/QueryLog.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/physics/ColliderGeometry.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/RaycastCommand.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btCollisionObject;
class btCollisionShape;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
class btOverlapFilterCallback;
class btRigidBody;
class btStridingMeshInterface;
class btVector3;
struct btDbvtBroadphase;
struct btDbvtNode;

namespace engine {

class CharacterController;
class Collider;
class Engine;
class Object;
class Transform;

// A sweep or overlap result for the character controller.
struct ControllerContact {
    Collider* collider = nullptr;
    Vector3 point{0.0f};
    Vector3 normal{0.0f};   // pointing towards the controller
    float distance = 0.0f;  // sweeps: travelled before the hit; overlaps: penetration depth
};

class PhysicsScene : private TransformWatcher {
public:
    // Records every query and step into the log while one is attached (benchmarks), and
    // tells it how still pieces are filtered; nullptr detaches.
    void AttachQueryLog(QueryLog* log);

    explicit PhysicsScene(Engine& engine);
    ~PhysicsScene();
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    // --- colliders and bodies coming and going ---
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    // For a collider or body torn down without OnDisable: no look at its object's others.
    void DropCollider(Collider& collider);
    // Gone for good: what it kept while switched off goes too.
    void DestroyCollider(Collider& collider);
    void DropBody(Rigidbody& body);
    void ColliderChanged(Collider& collider);  // trigger flag
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void BodySettingsChanged(Rigidbody& body);
    Rigidbody* AttachedBody(const Collider& collider) const;

    // --- body state (only for bodies in play) ---
    Vector3 Velocity(const Rigidbody& body) const;
    Vector3 AngularVelocity(const Rigidbody& body) const;
    void SetVelocity(const Rigidbody& body, const Vector3& v);
    void SetAngularVelocity(const Rigidbody& body, const Vector3& w);
    void AddForce(const Rigidbody& body, const Vector3& force, ForceMode mode);
    void SetTargetPosition(const Rigidbody& body, const Vector3& position);
    void SetTargetRotation(const Rigidbody& body, const Quaternion& rotation);

    // --- the step ---
    const Vector3& gravity() const { return gravity_; }
    void SetGravity(const Vector3& g);
    // Brings moved and reshaped colliders up to date once per step or frame.
    void EnsureSynced();
    void SyncAll();
    void MarkStale() { stampFrame_ = -1; }
    void Simulate(float dt);
    void CollectContacts(std::vector<ObservedContact>& out, const ContactTracker& tracker);

    // --- queries ---
    bool queriesHitTriggers = true;
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, LayerMask mask,
                 TriggerInteraction triggers, RaycastHit& hit, const Object* ignoreTree = nullptr);
    void RaycastBatch(std::span<const RaycastCommand> commands, std::span<RaycastHit> results);
    int OverlapSphere(const Vector3& center, float radius, std::span<Collider*> results,
                      LayerMask mask, TriggerInteraction triggers, bool stopAtFirst = false);

    // --- the character controller's needs ---
    // Sweeps the controller's capsule, grown by its skin, ignoring its own object tree
    // and triggers.
    bool SweepController(const CharacterController& controller, const Vector3& from,
                         const Vector3& to, ControllerContact& hit);
    // Solid colliders overlapping the controller's capsule (not grown) at `center`.
    int ControllerOverlaps(const CharacterController& controller, const Vector3& center,
                           std::span<ControllerContact> out);
    // The controller moved: its collision object follows now.
    void ControllerMoved(const CharacterController& controller);
    // Reshapes the controller now if its dimensions changed.
    void RefreshController(const CharacterController& controller);
    // A collider's shape parameters changed: rebuilt at the next sync.
    void MarkReshaped(int slot);

    // --- bake input ---
    void CollectStaticGeometry(LayerMask mask, std::vector<Vector3>& vertices,
                               std::vector<int>& indices) const;

    int colliderCount() const { return static_cast<int>(sync_.size()); }
    int bodyCount() const { return liveBodies_; }
    int pairCount() const;

private:
    QueryLog* queryLog_ = nullptr;
    void LogMovers(float dt);
    void LogCapsule(const CharacterController& controller, const Vector3& from, const Vector3& to, bool sweep);
    enum class Role : std::uint8_t { Static, Trigger, Body, Follower, Controller };

    struct ColliderSlot {
        ColliderSlot();
        ~ColliderSlot();
        ColliderSlot(ColliderSlot&&) noexcept;
        ColliderSlot& operator=(ColliderSlot&&) noexcept;

        Collider* collider = nullptr;
        CharacterController* controller = nullptr;
        btCollisionObject* object = nullptr;  // its own, or its body's
        std::unique_ptr<btCollisionObject> ownObject;
        std::unique_ptr<btCollisionShape> shape;
        std::unique_ptr<btCollisionShape> sweepShape;  // controllers: grown by the skin
        // Capsules this slot had before, by size: a controller that slides and stands up
        // again switches between a few sizes, and taking one back allocates nothing.
        std::vector<std::unique_ptr<btCollisionShape>> spareCapsules;
        std::unique_ptr<btStridingMeshInterface> meshData;
        std::shared_ptr<const void> meshKeepAlive;
        ColliderGeometry geometry;
        const Transform* parent = nullptr;  // at the last sync: a new one may mean a new body
        const Object* family = nullptr;     // colliders of one family never pair
        std::uint32_t shapeVersion = 0;
        float sweepSkin = 0.0f;
        int body = -1;
        int live = -1;            // index in sync_
        int nextOnTransform = -1;  // the next slot watching the same transform
        Role role = Role::Static;
        std::uint8_t movesSeen = 0;
        bool inWorld = false;
        // A collider without a body that moves (carried by a controller, or seen moving)
        // lives with the movers: kept out of the fixed tree, which then never churns.
        bool moving = false;
        bool seenMoving = false;
        bool queued = false;  // in dirty_, waiting for the next sync
        // Its own object has a broadphase entry: alone (static tree only) or in the
        // world's list, with `group`. A switched-off collider keeps it, out of every pair
        // and query (parked), so switching it back on allocates nothing.
        bool placed = false;
        bool alone = false;
        bool parked = false;
        int group = 0;
        bool badPoseLogged = false;
        bool reshapeQueued = false;
    };
    // What the per-step scan reads, packed: a collider is looked at only when its
    // transform's version moved on.
    struct SyncEntry {
        const Transform* transform = nullptr;
        std::uint32_t version = 0;
        int slot = -1;
    };
    struct BodySlot {
        BodySlot();
        ~BodySlot();
        BodySlot(BodySlot&&) noexcept;
        BodySlot& operator=(BodySlot&&) noexcept;

        Rigidbody* rb = nullptr;
        Object* object = nullptr;
        std::unique_ptr<btRigidBody> body;
        int primary = -1;      // collider slot whose shape the body uses
        Vector3 offset{0.0f};  // body origin from the object's, in object axes
        std::uint32_t transformVersion = 0;
        Vector3 targetPosition{0.0f};
        Quaternion targetRotation = IdentityRotation();
        bool hasTargetPosition = false;
        bool hasTargetRotation = false;
        bool inWorld = false;
    };

    // registration helpers (PhysicsScene.cpp)
    int FindBodyOn(const Object& object) const;
    bool HasControllerOn(const Object& object) const;
    int BodyFor(const Collider& collider) const;
    const Object* FamilyOf(const Collider& collider) const;
    void Release(Collider& collider, bool rebind, bool keep);
    void Park(int slot);
    void Discard(int slot);
    bool Reuse(int slot, Collider& collider);
    void Restore(ColliderSlot& s, int group);
    void FindPairs(btCollisionObject& object);
    void Rebind(Object& object, bool subtree);
    void Extract(int slot);
    void Insert(int slot);
    void TransformChanged(const Transform& transform, int tag) override;
    void Watch(int slot);
    void Unwatch(int slot);
    void Queue(int slot);
    bool Carried(const Collider& collider) const;
    static bool StandsStill(const ColliderSlot& s) {
        return (s.role == Role::Static || s.role == Role::Trigger) && !s.moving;
    }
    void Place(ColliderSlot& s, int group);
    void Unplace(ColliderSlot& s);
    void BuildShape(int slot);
    bool ResizeInPlace(ColliderSlot& s, std::unique_ptr<btCollisionShape>& shape,
                       std::unique_ptr<btCollisionShape>& sweep);
    static std::unique_ptr<btCollisionShape> TakeCapsule(ColliderSlot& s, float radius, float height);
    static void KeepCapsule(ColliderSlot& s, std::unique_ptr<btCollisionShape> shape);
    void UpdateSlotPose(int slot, bool teleportBody);
    void ReinsertBody(int body);
    void ApplyBodySettings(int body);
    void WriteBack(int body);
    bool ReadGeometry(ColliderSlot& s);
    const ColliderSlot* SlotOf(const btCollisionObject* object) const;
    bool Accepts(const ColliderSlot& s, LayerMask mask, bool hitTriggers,
                 const Object* ignoreTree) const;

    // query helpers (PhysicsSceneQueries.cpp)
    bool RayCore(const Vector3& origin, const Vector3& direction, float maxDistance, LayerMask mask,
                 bool hitTriggers, const Object* ignoreTree, RaycastHit& hit);
    bool RayAgainst(const ColliderSlot& s, const Vector3& origin, const Vector3& direction,
                    float maxDistance, float& distance, Vector3& normal) const;
    bool SphereAgainst(const ColliderSlot& s, const Vector3& center, float radius) const;
    template <class Visit>
    void VisitLeaves(const btVector3& lo, const btVector3& hi, Visit visit);
    bool HitTriggers(TriggerInteraction t) const {
        return t == TriggerInteraction::UseGlobal ? queriesHitTriggers
                                                  : t == TriggerInteraction::Collide;
    }

    Engine& engine_;
    Vector3 gravity_{0.0f, -9.81f, 0.0f};
    std::unique_ptr<btCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::unique_ptr<btCollisionShape> emptyShape_;

    std::vector<ColliderSlot> slots_;
    std::vector<int> freeSlots_;
    std::vector<SyncEntry> sync_;
    std::vector<int> dirty_;  // slots whose transform changed since the last sync
    std::vector<int> reshaped_;
    std::vector<BodySlot> bodies_;
    std::vector<int> freeBodies_;
    int liveBodies_ = 0;
    std::vector<const CharacterController*> controllers_;
    std::uint32_t nextSerial_ = 1;

    int optimizedFixedLeaves_ = 0;
    std::int64_t stampFrame_ = -1;
    double stampFixedTime_ = -1.0;

    // scratch, kept between calls so queries and steps do not allocate
    struct RayStep {
        const btDbvtNode* node;
        float enter;  // where the ray enters the node's box
    };
    std::vector<const btDbvtNode*> stack_;
    std::vector<RayStep> rayStack_;
    std::vector<Collider*> rebind_;
    std::vector<Collider*> overlapScratch_;
};

}  // namespace engine
