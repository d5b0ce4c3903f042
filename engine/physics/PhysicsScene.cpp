#include "engine/physics/PhysicsScene.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletBlockPool.h"
#include "engine/physics/BulletConversions.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"

namespace engine {
namespace {

// Broadphase groups. Pairs are only made where an event or a response can come of
// them, so the thousands of static course pieces never meet each other.
enum Group : int {
    kStatic = 1,         // solid, no body
    kTrigger = 2,        // trigger, no body
    kBody = 4,           // dynamic body
    kKinematic = 8,      // kinematic body, or a solid collider moved with a body
    kController = 16,    // character controller
    kMoverTrigger = 32,  // trigger moved with a body
    kAllGroups = 63
};

int MaskOf(int group) {
    switch (group) {
        case kStatic:
            return kBody | kMoverTrigger;
        case kTrigger:
            return kBody | kKinematic | kController | kMoverTrigger;
        case kKinematic:
            return kBody | kTrigger | kMoverTrigger;
        case kController:
            return kBody | kTrigger | kMoverTrigger;
        default:
            return kAllGroups;
    }
}

// Group masks both ways, and never two colliders of one object.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
        const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
        return o0->getUserPointer() != o1->getUserPointer();
    }
};

// Bullet's own allocations go through operator new (so allocation counters and leak
// checkers see them like any other), by way of a pool that reuses freed blocks.
// Under AddressSanitizer every block goes to the heap, so a use after free inside the
// physics library is still caught; elsewhere freed blocks are reused.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPoolBlocks = false;
#else
constexpr bool kPoolBlocks = true;
#endif
void* BulletAllocate(size_t size) {
    return kPoolBlocks ? BulletBlockPool::Allocate(size) : ::operator new(size);
}
void BulletFree(void* block) {
    if (kPoolBlocks) {
        BulletBlockPool::Free(block);
    } else {
        ::operator delete(block);
    }
}
void RouteBulletAllocations() {
    static const bool routed = [] {
        btAlignedAllocSetCustom(BulletAllocate, BulletFree);
        return true;
    }();
    (void)routed;
}

constexpr float kMinExtent = 1e-4f;
constexpr int kRebuildFixedTreeAfter = 32;
// Capsule sizes a slot keeps for reuse (shape and sweep of standing and sliding, and spare).
constexpr std::size_t kSpareCapsules = 6;
// A piece placed once (a builder moving it into place) stays with the static pieces;
// one seen moving at this many syncs is a mover from then on.
constexpr int kMovesBeforeMoving = 2;
// Contact hysteresis: a pair starts when the shapes overlap and lasts while they stay
// within a hair of each other, so resting contacts do not flicker.
constexpr float kTriggerEnter = 0.0f;
constexpr float kTriggerStay = 0.005f;
constexpr float kCollisionEnter = 0.005f;
constexpr float kCollisionStay = 0.02f;

bool SameDims(const ColliderGeometry& a, const ColliderGeometry& b) {
    if (a.kind != b.kind) return false;
    switch (a.kind) {
        case ShapeKind::Box:
            return a.halfExtents == b.halfExtents;
        case ShapeKind::Sphere:
            return a.radius == b.radius;
        case ShapeKind::Capsule:
            return a.radius == b.radius && a.halfSegment == b.halfSegment;
        case ShapeKind::Mesh:
            return a.meshScale == b.meshScale;
    }
    return false;
}

}  // namespace

PhysicsScene::ColliderSlot::ColliderSlot() = default;
PhysicsScene::ColliderSlot::~ColliderSlot() = default;
PhysicsScene::ColliderSlot::ColliderSlot(ColliderSlot&&) noexcept = default;
PhysicsScene::ColliderSlot& PhysicsScene::ColliderSlot::operator=(ColliderSlot&&) noexcept =
    default;
PhysicsScene::BodySlot::BodySlot() = default;
PhysicsScene::BodySlot::~BodySlot() = default;
PhysicsScene::BodySlot::BodySlot(BodySlot&&) noexcept = default;
PhysicsScene::BodySlot& PhysicsScene::BodySlot::operator=(BodySlot&&) noexcept = default;

PhysicsScene::PhysicsScene(Engine& engine) : engine_(engine) {
    RouteBulletAllocations();
    configuration_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(configuration_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    // Pairs are looked for once per step, the movers' tree against the still pieces' tree,
    // rather than each mover against the still tree every time its bounds are refreshed
    // (a controller's move, the step's sync, the step itself).
    broadphase_->m_deferedcollide = true;
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                       solver_.get(), configuration_.get());
    // Static pieces sleep and are refreshed one by one when they move.
    world_->setForceUpdateAllAabbs(false);
    world_->setGravity(ToBt(gravity_));
    filter_ = std::make_unique<PairFilter>();
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    emptyShape_ = std::make_unique<btEmptyShape>();
    stack_.reserve(256);
    rayStack_.reserve(256);
    rebind_.reserve(64);
    overlapScratch_.reserve(256);
    slots_.reserve(256);
}

PhysicsScene::~PhysicsScene() {
    // Normally every collider has left by now (objects go before subsystems); cut the
    // ties of any that have not, so they do not call back into a dead scene.
    for (ColliderSlot& s : slots_) {
        if (!s.collider) continue;
        Unplace(s);
        s.collider->world_ = nullptr;
        if (s.parked) {
            s.collider->parkedSlot_ = -1;
            continue;
        }
        s.collider->transform().SetWatcher(nullptr, -1);
        s.inWorld = false;
        s.collider->slot_ = -1;
    }
    for (BodySlot& b : bodies_) {
        if (!b.rb) continue;
        if (b.inWorld) world_->removeRigidBody(b.body.get());
        b.inWorld = false;
        b.rb->body_ = -1;
        b.rb->world_ = nullptr;
    }
}

// ------------------------------------------------------------------ lookups

const PhysicsScene::ColliderSlot* PhysicsScene::SlotOf(const btCollisionObject* object) const {
    const int i = object->getUserIndex();
    if (i < 0 || i >= static_cast<int>(slots_.size())) return nullptr;
    const ColliderSlot& s = slots_[i];
    return s.collider && s.inWorld ? &s : nullptr;
}

int PhysicsScene::FindBodyOn(const Object& object) const {
    for (std::size_t i = 0; i < bodies_.size(); ++i)
        if (bodies_[i].rb && bodies_[i].object == &object) return static_cast<int>(i);
    return -1;
}

bool PhysicsScene::HasControllerOn(const Object& object) const {
    for (const CharacterController* c : controllers_)
        if (&c->gameObject() == &object) return true;
    return false;
}

int PhysicsScene::BodyFor(const Collider& collider) const {
    if (dynamic_cast<const CharacterController*>(&collider)) return -1;
    for (const Transform* at = &collider.transform(); at; at = at->parent()) {
        const Object& o = at->gameObject();
        const int b = FindBodyOn(o);
        if (b >= 0) return b;
        if (HasControllerOn(o)) return -1;  // a controller's subtree is its own
    }
    return -1;
}

// Colliders of one family never pair: the pieces of one body, or a controller and what
// it carries. The family is named by the nearest object (the collider's own or an
// ancestor) with a body or a controller, else by the collider's own object.
const Object* PhysicsScene::FamilyOf(const Collider& collider) const {
    for (const Transform* at = &collider.transform(); at; at = at->parent()) {
        const Object& o = at->gameObject();
        if (FindBodyOn(o) >= 0 || HasControllerOn(o)) return &o;
    }
    return &collider.gameObject();
}

Rigidbody* PhysicsScene::AttachedBody(const Collider& collider) const {
    if (collider.slot_ < 0) return nullptr;
    const int b = slots_[collider.slot_].body;
    return b >= 0 ? bodies_[b].rb : nullptr;
}

bool PhysicsScene::Accepts(const ColliderSlot& s, LayerMask mask, bool hitTriggers,
                           const Object* ignoreTree) const {
    if (!s.inWorld) return false;
    const Object& o = s.collider->gameObject();
    if (!Layers::Contains(mask, o.layer())) return false;
    if (!hitTriggers && s.collider->isTrigger()) return false;
    if (ignoreTree && o.transform().IsChildOf(ignoreTree->transform())) return false;
    return true;
}

// ------------------------------------------------------------------ change tracking

void PhysicsScene::TransformChanged(const Transform&, int tag) {
    for (int slot = tag; slot >= 0; slot = slots_[slot].nextOnTransform) Queue(slot);
}

void PhysicsScene::Queue(int slot) {
    ColliderSlot& s = slots_[slot];
    if (s.queued) return;
    s.queued = true;
    dirty_.push_back(slot);
}

// The colliders of one transform are chained from the transform's tag.
void PhysicsScene::Watch(int slot) {
    ColliderSlot& s = slots_[slot];
    Transform& t = s.collider->transform();
    s.nextOnTransform = t.watcher() == this ? t.watchTag() : -1;
    t.SetWatcher(this, slot);
}

void PhysicsScene::Unwatch(int slot) {
    ColliderSlot& s = slots_[slot];
    Transform& t = s.collider->transform();
    if (t.watcher() == this && t.watchTag() == slot) {
        t.SetWatcher(s.nextOnTransform >= 0 ? this : nullptr, s.nextOnTransform);
    } else if (t.watcher() == this) {
        for (int at = t.watchTag(); at >= 0; at = slots_[at].nextOnTransform)
            if (slots_[at].nextOnTransform == slot) {
                slots_[at].nextOnTransform = s.nextOnTransform;
                break;
            }
    }
    s.nextOnTransform = -1;
}

// Carried by a character controller: it moves whenever the controller does.
bool PhysicsScene::Carried(const Collider& collider) const {
    return HasControllerOn(*FamilyOf(collider));
}

// ------------------------------------------------------------------ registration

bool PhysicsScene::ReadGeometry(ColliderSlot& s) {
    const ColliderGeometry g = s.collider->Geometry();
    const Transform& t = s.collider->transform();
    sync_[s.live].version = t.version();
    s.shapeVersion = s.collider->shapeVersion_;
    s.parent = t.parent();
    if (!g.IsFinite()) {
        if (!s.badPoseLogged)
            LogError(
                "Physics: collider on '{}' has a non-finite pose or size; it keeps its last one",
                s.collider->gameObject().name);
        s.badPoseLogged = true;
        return false;
    }
    s.geometry = g;
    return true;
}

void PhysicsScene::BuildShape(int slot) {
    ColliderSlot& s = slots_[slot];
    const ColliderGeometry& g = s.geometry;
    std::unique_ptr<btCollisionShape> shape;
    std::shared_ptr<const void> keepAlive;
    std::unique_ptr<btStridingMeshInterface> meshData;
    switch (g.kind) {
        case ShapeKind::Box:
            shape =
                std::make_unique<btBoxShape>(ToBt(glm::max(g.halfExtents, Vector3(kMinExtent))));
            break;
        case ShapeKind::Sphere:
            shape = std::make_unique<btSphereShape>(std::max(g.radius, kMinExtent));
            break;
        case ShapeKind::Capsule:
            shape = TakeCapsule(s, std::max(g.radius, kMinExtent), 2.0f * g.halfSegment);
            break;
        case ShapeKind::Mesh: {
            const auto* meshCollider = dynamic_cast<const MeshCollider*>(s.collider);
            const TriangleMesh* mesh = meshCollider ? meshCollider->mesh() : nullptr;
            if (!mesh || mesh->indices.size() < 3) {
                shape = std::make_unique<btEmptyShape>();
                break;
            }
            keepAlive = meshCollider->sharedMesh();
            auto array = std::make_unique<btTriangleIndexVertexArray>(
                static_cast<int>(mesh->indices.size() / 3), const_cast<int*>(mesh->indices.data()),
                static_cast<int>(3 * sizeof(int)), static_cast<int>(mesh->vertices.size()),
                const_cast<btScalar*>(&mesh->vertices[0].x), static_cast<int>(sizeof(Vector3)));
            auto tree = std::make_unique<btBvhTriangleMeshShape>(array.get(), true);
            tree->setLocalScaling(ToBt(g.meshScale));
            meshData = std::move(array);
            shape = std::move(tree);
            break;
        }
    }
    std::unique_ptr<btCollisionShape> sweep;
    if (s.controller) {
        s.sweepSkin = std::max(s.controller->skinWidth(), 0.0f);
        sweep = TakeCapsule(s, std::max(g.radius, kMinExtent) + s.sweepSkin, 2.0f * g.halfSegment);
    }
    if (g.kind == ShapeKind::Capsule && ResizeInPlace(s, shape, sweep)) return;
    // The old shape may still be in use by the world or a body: swap first, free after.
    std::unique_ptr<btCollisionShape> oldShape = std::move(s.shape);
    std::unique_ptr<btCollisionShape> oldSweep = std::move(s.sweepShape);
    std::unique_ptr<btStridingMeshInterface> oldMesh = std::move(s.meshData);
    std::shared_ptr<const void> oldKeep = std::move(s.meshKeepAlive);
    const bool wasIn = s.inWorld;
    const Role role = s.role;
    if (wasIn) Extract(slot);
    Unplace(s);  // an entry kept while switched off holds the old shape
    s.shape = std::move(shape);
    s.sweepShape = std::move(sweep);
    s.meshData = std::move(meshData);
    s.meshKeepAlive = std::move(keepAlive);
    if (wasIn) {
        s.role = role;
        Insert(slot);
    }
    if (s.role == Role::Body && s.body >= 0) ReinsertBody(s.body);
    KeepCapsule(s, std::move(oldShape));
    KeepCapsule(s, std::move(oldSweep));
}

bool PhysicsScene::ResizeInPlace(ColliderSlot& s, std::unique_ptr<btCollisionShape>& shape,
                                 std::unique_ptr<btCollisionShape>& sweep) {
    // A capsule of the world's list (a controller that slides) keeps its broadphase entry
    // and only changes shape: taking it out and back in would allocate the entry anew.
    btCollisionObject* o = s.ownObject.get();
    if (!s.inWorld || s.role == Role::Body || !s.placed || s.alone || s.object != o || !s.shape ||
        s.shape->getShapeType() != CAPSULE_SHAPE_PROXYTYPE || s.meshData)
        return false;
    std::swap(s.shape, shape);
    std::swap(s.sweepShape, sweep);
    o->setCollisionShape(s.shape.get());
    o->setWorldTransform(Pose(s.geometry.center, s.geometry.rotation));
    // Contacts worked out for the old size go; the pairs stay and are worked out again.
    if (btBroadphaseProxy* proxy = o->getBroadphaseHandle())
        broadphase_->getOverlappingPairCache()->cleanProxyFromPairs(proxy, dispatcher_.get());
    world_->updateSingleAabb(o);
    KeepCapsule(s, std::move(shape));
    KeepCapsule(s, std::move(sweep));
    return true;
}

std::unique_ptr<btCollisionShape> PhysicsScene::TakeCapsule(ColliderSlot& s, float radius, float height) {
    auto& spares = s.spareCapsules;
    for (auto it = spares.begin(); it != spares.end(); ++it) {
        const auto& capsule = static_cast<const btCapsuleShape&>(**it);
        if (capsule.getRadius() == radius && capsule.getHalfHeight() == 0.5f * height) {
            std::unique_ptr<btCollisionShape> shape = std::move(*it);
            spares.erase(it);
            return shape;
        }
    }
    return std::make_unique<btCapsuleShape>(radius, height);
}

void PhysicsScene::KeepCapsule(ColliderSlot& s, std::unique_ptr<btCollisionShape> shape) {
    if (!shape || shape->getShapeType() != CAPSULE_SHAPE_PROXYTYPE) return;
    auto& spares = s.spareCapsules;
    if (spares.capacity() < kSpareCapsules) spares.reserve(kSpareCapsules);
    if (spares.size() == kSpareCapsules) spares.erase(spares.begin());  // the oldest size goes
    spares.push_back(std::move(shape));
}

void PhysicsScene::AddCollider(Collider& collider) {
    if (collider.slot_ >= 0) return;
    if (collider.serial_ == 0) collider.serial_ = nextSerial_++;
    // Back from being switched off: its slot still holds its shape and object.
    int slot = collider.parkedSlot_;
    const bool back = slot >= 0;
    collider.parkedSlot_ = -1;
    if (!back && !freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else if (!back) {
        slot = static_cast<int>(slots_.size());
        slots_.emplace_back();
        freeSlots_.reserve(slots_.capacity());  // so that letting one go never allocates
    }
    ColliderSlot& s = slots_[slot];
    const ColliderGeometry before = s.geometry;
    const std::uint32_t shapeVersion = s.shapeVersion;
    const float skin = s.sweepSkin;
    s.parked = false;
    s.collider = &collider;
    s.controller = dynamic_cast<CharacterController*>(&collider);
    s.badPoseLogged = false;
    s.reshapeQueued = false;
    s.body = -1;
    s.role = Role::Static;
    s.inWorld = false;
    collider.slot_ = slot;
    s.live = static_cast<int>(sync_.size());
    sync_.push_back({&collider.transform(), 0, slot});
    s.queued = false;
    Watch(slot);
    // Every slot fits in the change list at once, so marking one never allocates.
    if (dirty_.capacity() < 2 * slots_.size()) dirty_.reserve(4 * slots_.size());
    if (reshaped_.capacity() < slots_.size()) reshaped_.reserve(2 * slots_.size());
    if (!ReadGeometry(s)) {
        // Nothing sensible to place yet: park it far below everything until its pose heals.
        s.geometry = ColliderGeometry{};
        s.geometry.center = Vector3(0.0f, -1e6f, 0.0f);
    }
    if (s.controller) controllers_.push_back(s.controller);
    const bool sameShape = back && s.shape && SameDims(before, s.geometry) &&
                           shapeVersion == s.shapeVersion &&
                           (!s.controller || s.controller->skinWidth() == skin);
    if (!sameShape) BuildShape(slot);
    Rebind(collider.gameObject(), s.controller != nullptr);
}

void PhysicsScene::RemoveCollider(Collider& collider) {
    Release(collider, true, true);
}

void PhysicsScene::DestroyCollider(Collider& collider) {
    Release(collider, true, false);
}

void PhysicsScene::DropCollider(Collider& collider) {
    Release(collider, false, false);
}

void PhysicsScene::Release(Collider& collider, bool rebind, bool keep) {
    const int slot = collider.slot_;
    if (slot < 0) {
        if (!keep && collider.parkedSlot_ >= 0) Discard(collider.parkedSlot_);
        return;
    }
    ColliderSlot& s = slots_[slot];
    const int body = s.role == Role::Body ? s.body : -1;
    if (keep) {
        Park(slot);
    } else {
        Extract(slot);
    }
    Unwatch(slot);
    collider.slot_ = -1;
    if (s.controller) std::erase(controllers_, s.controller);
    if (rebind) {
        // A body that took its shape from this collider picks another (or none) first,
        // so the shape is no longer used when it goes.
        Rebind(collider.gameObject(), s.controller != nullptr);
    } else if (body >= 0) {
        bodies_[body].primary = -1;
        ReinsertBody(body);
    }
    const SyncEntry last = sync_.back();
    sync_[s.live] = last;
    slots_[last.slot].live = s.live;
    sync_.pop_back();
    if (keep) {
        s.live = -1;
        s.body = -1;
        s.role = Role::Static;
        collider.parkedSlot_ = slot;
        return;
    }
    Unplace(s);
    s = ColliderSlot{};
    freeSlots_.push_back(slot);
}

// A switched-off collider keeps its shape, object and broadphase entry, out of every
// pair and query (a cycling fan goes off and on all game long).
void PhysicsScene::Park(int slot) {
    ColliderSlot& s = slots_[slot];
    s.queued = false;
    s.reshapeQueued = false;
    if (!s.inWorld || !s.placed || s.role == Role::Body) {
        Extract(slot);
        s.parked = true;
        return;
    }
    btCollisionObject* o = s.ownObject.get();
    btBroadphaseProxy* proxy = o->getBroadphaseHandle();
    broadphase_->getOverlappingPairCache()->removeOverlappingPairsContainingProxy(
        proxy, dispatcher_.get());
    proxy->m_collisionFilterGroup = 0;
    proxy->m_collisionFilterMask = 0;
    if (!s.alone) o->forceActivationState(DISABLE_SIMULATION);
    s.inWorld = false;
    s.object = nullptr;
    s.parked = true;
}

// What a switched-off collider kept goes for good.
void PhysicsScene::Discard(int slot) {
    ColliderSlot& s = slots_[slot];
    Unplace(s);
    if (s.collider) s.collider->parkedSlot_ = -1;
    s = ColliderSlot{};
    freeSlots_.push_back(slot);
}

// A kept entry goes back into play: its pairs are looked for here, as the library
// looks only when an entry is made or leaves its box.
void PhysicsScene::Restore(ColliderSlot& s, int group) {
    btCollisionObject* o = s.ownObject.get();
    btBroadphaseProxy* proxy = o->getBroadphaseHandle();
    proxy->m_collisionFilterGroup = group;
    proxy->m_collisionFilterMask = MaskOf(group);
    s.group = group;
    o->forceActivationState(s.alone ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
    btVector3 lo, hi;
    o->getCollisionShape()->getAabb(o->getWorldTransform(), lo, hi);
    if (lo != proxy->m_aabbMin || hi != proxy->m_aabbMax) world_->updateSingleAabb(o);
    FindPairs(*o);
}

void PhysicsScene::ColliderChanged(Collider& collider) {
    if (collider.slot_ < 0) return;
    Extract(collider.slot_);
    Rebind(collider.gameObject(), false);
}

// Works out, for every collider on `root` (and below it with `subtree`), which body
// moves it and what part it plays, and puts what changed back into the world.
void PhysicsScene::Rebind(Object& root, bool subtree) {
    rebind_.clear();
    if (subtree) {
        root.CollectInChildren(rebind_, true);
    } else {
        root.GetComponents(rebind_);
    }
    auto inScope = [&](const Object* o) {
        return subtree ? o->transform().IsChildOf(root.transform()) : o == &root;
    };
    // Each body in scope takes the first solid collider of its own object as its shape.
    for (std::size_t b = 0; b < bodies_.size(); ++b) {
        BodySlot& body = bodies_[b];
        if (!body.rb || !inScope(body.object)) continue;
        int chosen = -1;
        for (const auto& owned : body.object->components()) {
            const auto* c = dynamic_cast<const Collider*>(owned.get());
            if (!c || c->slot_ < 0 || c->world_ == nullptr || c->isTrigger()) continue;
            if (dynamic_cast<const CharacterController*>(c)) continue;
            if (!body.rb->isKinematic() && dynamic_cast<const MeshCollider*>(c)) continue;
            chosen = c->slot_;
            break;
        }
        if (chosen != body.primary) {
            if (body.primary >= 0 && slots_[body.primary].collider &&
                slots_[body.primary].role == Role::Body)
                Extract(body.primary);
            if (chosen >= 0) Extract(chosen);
            body.primary = chosen;
            ReinsertBody(static_cast<int>(b));
        }
    }
    for (Collider* c : rebind_) {
        if (c->slot_ < 0) continue;
        ColliderSlot& s = slots_[c->slot_];
        const int body = BodyFor(*c);
        Role role;
        if (s.controller) {
            role = Role::Controller;
        } else if (body >= 0) {
            role = bodies_[body].primary == c->slot_ ? Role::Body : Role::Follower;
        } else {
            role = c->isTrigger() ? Role::Trigger : Role::Static;
        }
        const bool standing = role == Role::Static || role == Role::Trigger;
        const bool moving = standing && (s.seenMoving || Carried(*c));
        if (s.inWorld && s.role == role && s.body == body && s.family == FamilyOf(*c) &&
            s.moving == moving)
            continue;
        Extract(c->slot_);
        s.role = role;
        s.body = body;
        s.moving = moving;
        Insert(c->slot_);
    }
}

// Static pieces go into the broadphase only, not the world's object list: every list
// walk of the step (bounds refresh, islands, kinematic state) then skips the thousands
// of them, while pairs, rays, sweeps and contact tests still find them.
void PhysicsScene::Place(ColliderSlot& s, int group) {
    btCollisionObject* o = s.ownObject.get();
    s.placed = true;
    s.alone = StandsStill(s);
    s.group = group;
    if (!s.alone) {
        world_->addCollisionObject(o, group, MaskOf(group));
        return;
    }
    btVector3 lo, hi;
    o->getCollisionShape()->getAabb(o->getWorldTransform(), lo, hi);
    o->setBroadphaseHandle(broadphase_->createProxy(lo, hi, o->getCollisionShape()->getShapeType(),
                                                    o, group, MaskOf(group), dispatcher_.get()));
}

void PhysicsScene::Unplace(ColliderSlot& s) {
    if (!s.placed) return;
    btCollisionObject* o = s.ownObject.get();
    s.placed = false;
    if (!s.alone) {
        world_->removeCollisionObject(o);
        return;
    }
    if (btBroadphaseProxy* proxy = o->getBroadphaseHandle()) {
        broadphase_->getOverlappingPairCache()->cleanProxyFromPairs(proxy, dispatcher_.get());
        broadphase_->destroyProxy(proxy, dispatcher_.get());
        o->setBroadphaseHandle(nullptr);
    }
}

void PhysicsScene::Extract(int slot) {
    ColliderSlot& s = slots_[slot];
    if (!s.inWorld) return;
    if (s.role != Role::Body) Unplace(s);
    s.inWorld = false;
    s.object = nullptr;
}

void PhysicsScene::Insert(int slot) {
    ColliderSlot& s = slots_[slot];
    if (s.inWorld) return;
    s.parked = false;
    if (s.role == Role::Body) {
        // The body carries the shape; it is in the world already.
        Unplace(s);
        s.object = bodies_[s.body].body.get();
        s.family = FamilyOf(*s.collider);
        s.inWorld = true;
        return;
    }
    if (!s.ownObject) s.ownObject = std::make_unique<btCollisionObject>();
    btCollisionObject* o = s.ownObject.get();
    o->setCollisionShape(s.shape.get());
    o->setUserIndex(slot);
    s.family = FamilyOf(*s.collider);
    o->setUserPointer(const_cast<Object*>(s.family));
    o->setWorldTransform(Pose(s.geometry.center, s.geometry.rotation));
    const bool trigger = s.collider->isTrigger();
    int group = kStatic;
    int flags = 0;
    switch (s.role) {
        case Role::Static:
            group = kStatic;
            flags = btCollisionObject::CF_STATIC_OBJECT;
            break;
        case Role::Trigger:
            group = kTrigger;
            flags = btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE;
            break;
        case Role::Follower:
            group = trigger ? kMoverTrigger : kKinematic;
            flags = btCollisionObject::CF_KINEMATIC_OBJECT |
                    (trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0);
            break;
        case Role::Controller:
            group = kController;
            flags = btCollisionObject::CF_KINEMATIC_OBJECT;
            break;
        case Role::Body:
            break;
    }
    o->setCollisionFlags(flags);
    s.object = o;
    s.inWorld = true;
    if (s.placed && s.alone == StandsStill(s)) {
        Restore(s, group);
        return;
    }
    Unplace(s);
    // Sleeping static pieces are skipped by the per-step bounds refresh; movers stay awake.
    o->forceActivationState(StandsStill(s) ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
    Place(s, group);
}

// ------------------------------------------------------------------ bodies

void PhysicsScene::AddBody(Rigidbody& rb) {
    if (rb.body_ >= 0) return;
    int b;
    if (!freeBodies_.empty()) {
        b = freeBodies_.back();
        freeBodies_.pop_back();
    } else {
        b = static_cast<int>(bodies_.size());
        bodies_.emplace_back();
    }
    BodySlot& body = bodies_[b];
    body.rb = &rb;
    body.object = &rb.gameObject();
    body.primary = -1;
    body.hasTargetPosition = body.hasTargetRotation = false;
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, emptyShape_.get());
    body.body = std::make_unique<btRigidBody>(info);
    body.body->setUserIndex(-1);
    body.body->setUserPointer(body.object);
    body.inWorld = false;
    rb.body_ = b;
    ++liveBodies_;
    ReinsertBody(b);
    Rebind(*body.object, true);
    SetVelocity(rb, rb.velocity_);
    SetAngularVelocity(rb, rb.angularVelocity_);
}

void PhysicsScene::RemoveBody(Rigidbody& rb) {
    const int b = rb.body_;
    if (b < 0) return;
    BodySlot& body = bodies_[b];
    rb.velocity_ = Velocity(rb);
    rb.angularVelocity_ = AngularVelocity(rb);
    if (body.primary >= 0) Extract(body.primary);
    if (body.inWorld) world_->removeRigidBody(body.body.get());
    body.inWorld = false;
    body.primary = -1;
    body.rb = nullptr;
    rb.body_ = -1;
    --liveBodies_;
    Object& object = *body.object;
    Rebind(object, true);
    bodies_[b] = BodySlot{};
    freeBodies_.push_back(b);
}

void PhysicsScene::BodySettingsChanged(Rigidbody& rb) {
    if (rb.body_ < 0) return;
    // Kinematic bodies may use a mesh, dynamic ones may not: the shape choice can change.
    BodySlot& body = bodies_[rb.body_];
    Rebind(*body.object, true);
    ReinsertBody(rb.body_);
}

void PhysicsScene::DropBody(Rigidbody& rb) {
    const int b = rb.body_;
    if (b < 0) return;
    // Torn down without the usual goodbye: its colliders go back to standing alone.
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        ColliderSlot& s = slots_[i];
        if (!s.collider || s.body != b) continue;
        Extract(static_cast<int>(i));
        s.body = -1;
        s.role = s.controller              ? Role::Controller
                 : s.collider->isTrigger() ? Role::Trigger
                                           : Role::Static;
        s.seenMoving = s.moving = true;  // it went about with the body
    }
    BodySlot& body = bodies_[b];
    if (body.inWorld) world_->removeRigidBody(body.body.get());
    body = BodySlot{};
    rb.body_ = -1;
    --liveBodies_;
    freeBodies_.push_back(b);
    for (std::size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].collider && !slots_[i].inWorld && !slots_[i].parked)
            Insert(static_cast<int>(i));
}

void PhysicsScene::ApplyBodySettings(int b) {
    BodySlot& body = bodies_[b];
    btRigidBody& rb = *body.body;
    const Rigidbody& settings = *body.rb;
    btCollisionShape* shape = rb.getCollisionShape();
    if (settings.isKinematic()) {
        rb.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
        rb.setMassProps(0.0f, btVector3(0, 0, 0));
        rb.setLinearFactor(btVector3(1, 1, 1));
        rb.setAngularFactor(btVector3(1, 1, 1));
    } else {
        rb.setCollisionFlags(0);
        const float mass = std::max(settings.mass(), 1e-7f);
        btVector3 inertia(0, 0, 0);
        if (shape->getShapeType() != EMPTY_SHAPE_PROXYTYPE)
            shape->calculateLocalInertia(mass, inertia);
        else
            inertia = btVector3(mass, mass, mass);
        rb.setMassProps(mass, inertia);
        const RigidbodyConstraints c = settings.constraints();
        rb.setLinearFactor(
            btVector3(HasFlag(c, RigidbodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
                      HasFlag(c, RigidbodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
                      HasFlag(c, RigidbodyConstraints::FreezePositionZ) ? 0.0f : 1.0f));
        rb.setAngularFactor(
            btVector3(HasFlag(c, RigidbodyConstraints::FreezeRotationX) ? 0.0f : 1.0f,
                      HasFlag(c, RigidbodyConstraints::FreezeRotationY) ? 0.0f : 1.0f,
                      HasFlag(c, RigidbodyConstraints::FreezeRotationZ) ? 0.0f : 1.0f));
        // Fast bodies (thrown racers, rolling balls) must not pass through thin pieces.
        btVector3 lo, hi;
        shape->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 extent = hi - lo;
        const float size = std::max(0.01f, std::min({extent.x(), extent.y(), extent.z()}));
        rb.setCcdMotionThreshold(size * 0.5f);
        rb.setCcdSweptSphereRadius(size * 0.4f);
    }
    // Frozen axes lose whatever speed they had.
    rb.setLinearVelocity(rb.getLinearVelocity() * rb.getLinearFactor());
    rb.setAngularVelocity(rb.getAngularVelocity() * rb.getAngularFactor());
    rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rb.setGravity(settings.useGravity() && !settings.isKinematic() ? ToBt(gravity_)
                                                                   : btVector3(0, 0, 0));
    rb.setDamping(0.0f, 0.05f);
    rb.setFriction(0.6f);
    rb.setRestitution(0.0f);
    rb.forceActivationState(DISABLE_DEACTIVATION);
    rb.updateInertiaTensor();
}

// Puts a body (back) into the world with its current shape, settings and pose.
void PhysicsScene::ReinsertBody(int b) {
    BodySlot& body = bodies_[b];
    if (!body.rb) return;
    if (body.inWorld) world_->removeRigidBody(body.body.get());
    body.inWorld = false;
    btRigidBody& rb = *body.body;
    const Transform& t = body.object->transform();
    const Vector3 objectPosition = t.position();
    const Quaternion objectRotation = t.rotation();
    if (body.primary >= 0) {
        ColliderSlot& s = slots_[body.primary];
        // The collider may have moved since it was last synced; the offset needs its pose now.
        const ColliderGeometry now = s.collider->Geometry();
        if (now.IsFinite()) {
            s.geometry.center = now.center;
            s.geometry.rotation = now.rotation;
        }
        rb.setCollisionShape(s.shape.get());
        rb.setUserIndex(body.primary);
        body.offset = glm::inverse(objectRotation) * (s.geometry.center - objectPosition);
    } else {
        rb.setCollisionShape(emptyShape_.get());
        rb.setUserIndex(-1);
        body.offset = Vector3(0.0f);
    }
    const btTransform pose = Pose(objectPosition + objectRotation * body.offset, objectRotation);
    rb.setWorldTransform(pose);
    rb.setInterpolationWorldTransform(pose);
    body.transformVersion = t.version();
    ApplyBodySettings(b);
    const int group = body.rb->isKinematic() ? kKinematic : kBody;
    world_->addRigidBody(&rb, group, MaskOf(group));
    body.inWorld = true;
}

Vector3 PhysicsScene::Velocity(const Rigidbody& rb) const {
    if (rb.body_ < 0) return rb.velocity_;
    return FromBt(bodies_[rb.body_].body->getLinearVelocity());
}

Vector3 PhysicsScene::AngularVelocity(const Rigidbody& rb) const {
    if (rb.body_ < 0) return rb.angularVelocity_;
    return FromBt(bodies_[rb.body_].body->getAngularVelocity());
}

void PhysicsScene::SetVelocity(const Rigidbody& rb, const Vector3& v) {
    if (rb.body_ < 0) return;
    btRigidBody& body = *bodies_[rb.body_].body;
    // Frozen axes stay still whatever is asked of them.
    body.setLinearVelocity(ToBt(v) * body.getLinearFactor());
}

void PhysicsScene::SetAngularVelocity(const Rigidbody& rb, const Vector3& w) {
    if (rb.body_ < 0) return;
    btRigidBody& body = *bodies_[rb.body_].body;
    body.setAngularVelocity(ToBt(w) * body.getAngularFactor());
}

void PhysicsScene::AddForce(const Rigidbody& rb, const Vector3& force, ForceMode mode) {
    if (rb.body_ < 0 || rb.isKinematic()) return;
    btRigidBody& body = *bodies_[rb.body_].body;
    const btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force:
            body.applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            body.applyCentralForce(f * std::max(rb.mass(), 1e-7f));
            break;
        case ForceMode::Impulse:
            body.applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            body.setLinearVelocity(body.getLinearVelocity() + f * body.getLinearFactor());
            break;
    }
}

void PhysicsScene::SetTargetPosition(const Rigidbody& rb, const Vector3& position) {
    if (rb.body_ < 0) return;
    BodySlot& body = bodies_[rb.body_];
    body.targetPosition = position;
    body.hasTargetPosition = true;
}

void PhysicsScene::SetTargetRotation(const Rigidbody& rb, const Quaternion& rotation) {
    if (rb.body_ < 0) return;
    BodySlot& body = bodies_[rb.body_];
    body.targetRotation = glm::normalize(rotation);
    body.hasTargetRotation = true;
}

// ------------------------------------------------------------------ step

void PhysicsScene::SetGravity(const Vector3& g) {
    gravity_ = g;
    world_->setGravity(ToBt(g));
    for (std::size_t b = 0; b < bodies_.size(); ++b)
        if (bodies_[b].rb) {
            const Rigidbody& rb = *bodies_[b].rb;
            bodies_[b].body->setGravity(rb.useGravity() && !rb.isKinematic() ? ToBt(g)
                                                                             : btVector3(0, 0, 0));
        }
}

void PhysicsScene::EnsureSynced() {
    const TimeState& t = engine_.time();
    if (t.frameCount == stampFrame_ && t.fixedTime == stampFixedTime_) return;
    SyncAll();
}

void PhysicsScene::UpdateSlotPose(int slot, bool teleportBody) {
    ColliderSlot& s = slots_[slot];
    const ColliderGeometry before = s.geometry;
    const std::uint32_t shapeVersion = s.shapeVersion;
    const bool parentChanged = s.collider->transform().parent() != s.parent;
    if (!ReadGeometry(s)) return;
    // Reparenting can hand a collider to another body (or take it from one), or to a
    // controller's family (or take it out of one).
    if (parentChanged && (BodyFor(*s.collider) != s.body || FamilyOf(*s.collider) != s.family))
        Rebind(s.collider->gameObject(), true);
    const bool reshaped = !SameDims(before, s.geometry) || shapeVersion != s.shapeVersion ||
                          (s.controller && s.controller->skinWidth() != s.sweepSkin);
    if (reshaped) {
        BuildShape(slot);  // puts it back at the new pose
        return;
    }
    if (!s.inWorld) return;
    if (StandsStill(s) && ++s.movesSeen >= kMovesBeforeMoving) {
        // Moved again: re-filing it in the fixed tree at each stop would restart the
        // tree's re-optimisation and allocate; it joins the movers (at its new pose).
        Extract(slot);
        s.seenMoving = s.moving = true;
        Insert(slot);
        return;
    }
    const btTransform pose = Pose(s.geometry.center, s.geometry.rotation);
    if (s.role == Role::Body) {
        if (!teleportBody) return;
        BodySlot& body = bodies_[s.body];
        btRigidBody& rb = *body.body;
        rb.setWorldTransform(pose);
        rb.setInterpolationWorldTransform(pose);
        body.transformVersion = sync_[s.live].version;
        world_->updateSingleAabb(&rb);
        return;
    }
    s.object->setWorldTransform(pose);
    world_->updateSingleAabb(s.object);
}

void PhysicsScene::SyncAll() {
    const TimeState& t = engine_.time();
    stampFrame_ = t.frameCount;
    stampFixedTime_ = t.fixedTime;
    for (const int slot : reshaped_) {
        if (!slots_[slot].collider || !slots_[slot].reshapeQueued || slots_[slot].parked)
            continue;  // gone since
        slots_[slot].reshapeQueued = false;
        UpdateSlotPose(slot, true);
    }
    reshaped_.clear();
    // Only what moved since the last sync: a level's static pieces cost nothing here.
    for (std::size_t i = 0; i < dirty_.size(); ++i) {
        const int slot = dirty_[i];
        ColliderSlot& s = slots_[slot];
        if (!s.collider || !s.queued || s.parked) continue;  // gone (or queued again) since
        s.queued = false;
        const SyncEntry& e = sync_[s.live];
        if (e.transform->version() == e.version) continue;
        UpdateSlotPose(slot, true);
    }
    dirty_.clear();
    // Bodies without a collider follow their transform too.
    for (std::size_t b = 0; b < bodies_.size(); ++b) {
        BodySlot& body = bodies_[b];
        if (!body.rb || body.primary >= 0) continue;
        const Transform& tr = body.object->transform();
        if (tr.version() == body.transformVersion) continue;
        const btTransform pose = Pose(tr.position(), tr.rotation());
        body.body->setWorldTransform(pose);
        body.body->setInterpolationWorldTransform(pose);
        body.transformVersion = tr.version();
    }
}

void PhysicsScene::WriteBack(int b) {
    BodySlot& body = bodies_[b];
    const btTransform& pose = body.body->getWorldTransform();
    const Quaternion rotation = glm::normalize(FromBt(pose.getRotation()));
    const Vector3 origin = FromBt(pose.getOrigin());
    if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(origin.z)) return;
    Transform& t = body.object->transform();
    t.SetPositionAndRotation(origin - rotation * body.offset, rotation);
    body.transformVersion = t.version();
    if (body.primary >= 0) {
        ColliderSlot& s = slots_[body.primary];
        sync_[s.live].version = t.version();
        s.geometry.center = origin;
        s.geometry.rotation = rotation;
    }
}

void PhysicsScene::Simulate(float dt) {
    if (!(dt > 0.0f)) return;
    for (std::size_t b = 0; b < bodies_.size(); ++b) {
        BodySlot& body = bodies_[b];
        if (!body.rb || (!body.hasTargetPosition && !body.hasTargetRotation)) continue;
        btRigidBody& rb = *body.body;
        const btTransform& now = rb.getWorldTransform();
        const Quaternion rotation = body.hasTargetRotation
                                        ? body.targetRotation
                                        : glm::normalize(FromBt(now.getRotation()));
        const Vector3 objectPosition =
            body.hasTargetPosition
                ? body.targetPosition
                : FromBt(now.getOrigin()) - glm::normalize(FromBt(now.getRotation())) * body.offset;
        const btTransform pose = Pose(objectPosition + rotation * body.offset, rotation);
        rb.setWorldTransform(pose);
        // Kinematic bodies travel (the step derives their velocity); dynamic ones are placed.
        if (!body.rb->isKinematic()) rb.setInterpolationWorldTransform(pose);
        world_->updateSingleAabb(&rb);
    }
    if (queryLog_) LogMovers(dt);
    // The fixed tree is rebuilt whole below when static pieces come or go; the library's
    // own re-optimisation, restarted by every piece settling in, would walk it each step.
    broadphase_->m_fixedleft = 0;
    world_->stepSimulation(dt, 0, dt);
    broadphase_->m_fixedleft = 0;
    // Pieces that stay put settle into the broadphase's fixed tree one insertion at a
    // time, which leaves it lopsided after a scene load; rebuild it whole when a batch
    // has come in (or gone), so rays and sweeps visit few boxes.
    btDbvt& fixedTree = broadphase_->m_sets[1];
    if (std::abs(fixedTree.m_leaves - optimizedFixedLeaves_) > kRebuildFixedTreeAfter) {
        fixedTree.optimizeTopDown();
        broadphase_->m_fixedleft = 0;
        optimizedFixedLeaves_ = fixedTree.m_leaves;
    }
    for (std::size_t b = 0; b < bodies_.size(); ++b) {
        BodySlot& body = bodies_[b];
        if (!body.rb) continue;
        const bool moved =
            !body.rb->isKinematic() || body.hasTargetPosition || body.hasTargetRotation;
        body.hasTargetPosition = body.hasTargetRotation = false;
        if (moved) WriteBack(static_cast<int>(b));
    }
}

void PhysicsScene::AttachQueryLog(QueryLog* log) {
    queryLog_ = log;
    if (log) log->still = {kStatic, MaskOf(kStatic), kTrigger, MaskOf(kTrigger)};
}

namespace {
void DescribeShape(const btCollisionShape& shape, QueryLog::Mover& m) {
    using Shape = QueryLog::Mover::Shape;
    m.size = Vector3(0.0f);
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE:
            m.shape = Shape::Box;
            m.size = FromBt(static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin());
            break;
        case SPHERE_SHAPE_PROXYTYPE:
            m.shape = Shape::Sphere;
            m.size.x = static_cast<const btSphereShape&>(shape).getRadius();
            break;
        case CAPSULE_SHAPE_PROXYTYPE:
            m.shape = Shape::Capsule;
            m.size.x = static_cast<const btCapsuleShape&>(shape).getRadius();
            m.size.y = static_cast<const btCapsuleShape&>(shape).getHalfHeight();
            break;
        case EMPTY_SHAPE_PROXYTYPE:
            m.shape = Shape::Empty;
            break;
        default:
            m.shape = Shape::Other;
            break;
    }
}
}  // namespace

// What this step hands the library: every object in the world's list (bodies and movers;
// still pieces live in the broadphase alone), as it stands before the step.
void PhysicsScene::LogMovers(float dt) {
    queryLog_->steps.push_back(dt);
    const btCollisionObjectArray& objects = world_->getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        const btCollisionObject* o = objects[i];
        const btBroadphaseProxy* proxy = o->getBroadphaseHandle();
        if (!proxy) continue;
        QueryLog::Mover m{};
        m.id = reinterpret_cast<std::uintptr_t>(o);
        m.family = reinterpret_cast<std::uintptr_t>(o->getUserPointer());
        const ColliderSlot* slot = SlotOf(o);
        m.layer = slot ? slot->collider->gameObject().layer() : -1;
        DescribeShape(*o->getCollisionShape(), m);
        const btTransform& pose = o->getWorldTransform();
        m.position = FromBt(pose.getOrigin());
        m.rotation = FromBt(pose.getRotation());
        m.inverseMass = -1.0f;
        if (const btRigidBody* rb = btRigidBody::upcast(o)) {
            m.velocity = FromBt(rb->getLinearVelocity());
            m.inverseMass = rb->getInvMass();
        }
        m.flags = o->getCollisionFlags();
        m.group = proxy->m_collisionFilterGroup;
        m.mask = proxy->m_collisionFilterMask;
        m.activation = o->getActivationState();
        queryLog_->movers.push_back(m);
    }
    queryLog_->stepMoversEnd.push_back(static_cast<int>(queryLog_->movers.size()));
}

void PhysicsScene::CollectContacts(std::vector<ObservedContact>& out,
                                   const ContactTracker& tracker) {
    out.clear();
    const int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0) continue;
        const ColliderSlot* s0 = SlotOf(m->getBody0());
        const ColliderSlot* s1 = SlotOf(m->getBody1());
        if (!s0 || !s1) continue;
        const bool trigger = s0->collider->isTrigger() || s1->collider->isTrigger();
        auto mover = [](const ColliderSlot& s) {
            return s.role == Role::Body || s.role == Role::Follower || s.role == Role::Controller;
        };
        auto dynamicBody = [&](const ColliderSlot& s) {
            return s.role == Role::Body && !bodies_[s.body].rb->isKinematic();
        };
        if (trigger ? !(mover(*s0) || mover(*s1)) : !(dynamicBody(*s0) || dynamicBody(*s1)))
            continue;
        float nearest = m->getContactPoint(0).getDistance();
        for (int p = 1; p < points; ++p)
            nearest = std::min(nearest, m->getContactPoint(p).getDistance());
        const bool was = tracker.IsTouching(*s0->collider, *s1->collider, trigger);
        const bool touching =
            was ? nearest <= (trigger ? kTriggerStay : kCollisionStay)
                : (trigger ? nearest < kTriggerEnter : nearest <= kCollisionEnter);
        if (!touching) continue;
        ObservedContact c;
        c.a = s0->collider;
        c.b = s1->collider;
        c.trigger = trigger;
        if (!trigger) {
            auto velocityOf = [&](const ColliderSlot& s) -> Vector3 {
                if (s.role == Role::Body) return FromBt(bodies_[s.body].body->getLinearVelocity());
                if (s.controller) return s.controller->velocity();
                return Vector3(0.0f);
            };
            c.relativeVelocity = velocityOf(*s1) - velocityOf(*s0);
            c.pointCount = std::min(points, Collision::kMaxContacts);
            for (int p = 0; p < c.pointCount; ++p) {
                const btManifoldPoint& pt = m->getContactPoint(p);
                c.points[p] = FromBt(pt.getPositionWorldOnB());
                c.normals[p] = FromBt(pt.m_normalWorldOnB);  // from body 1 towards body 0
                c.separations[p] = pt.getDistance();
            }
        }
        out.push_back(c);
    }
}

int PhysicsScene::pairCount() const {
    return world_->getPairCache()->getNumOverlappingPairs();
}

// ------------------------------------------------------------------ controllers

void PhysicsScene::RefreshController(const CharacterController& controller) {
    if (controller.slot_ < 0) return;
    ColliderSlot& s = slots_[controller.slot_];
    const ColliderGeometry g = controller.Geometry();
    if (!SameDims(g, s.geometry) || controller.skinWidth() != s.sweepSkin ||
        controller.shapeVersion_ != s.shapeVersion)
        UpdateSlotPose(controller.slot_, false);
}

void PhysicsScene::MarkReshaped(int slot) {
    ColliderSlot& s = slots_[slot];
    if (s.reshapeQueued) return;
    s.reshapeQueued = true;
    reshaped_.push_back(slot);
}

void PhysicsScene::ControllerMoved(const CharacterController& controller) {
    if (controller.slot_ < 0) return;
    UpdateSlotPose(controller.slot_, false);
}

// ------------------------------------------------------------------ bake input

void PhysicsScene::CollectStaticGeometry(LayerMask mask, std::vector<Vector3>& vertices,
                                         std::vector<int>& indices) const {
    for (const SyncEntry& e : sync_) {
        const ColliderSlot& s = slots_[e.slot];
        if (!s.inWorld || s.role != Role::Static) continue;
        if (!Layers::Contains(mask, s.collider->gameObject().layer())) continue;
        const ColliderGeometry& g = s.geometry;
        if (g.kind == ShapeKind::Box) {
            const int base = static_cast<int>(vertices.size());
            for (int corner = 0; corner < 8; ++corner) {
                const Vector3 local((corner & 1) ? g.halfExtents.x : -g.halfExtents.x,
                                    (corner & 2) ? g.halfExtents.y : -g.halfExtents.y,
                                    (corner & 4) ? g.halfExtents.z : -g.halfExtents.z);
                vertices.push_back(g.center + g.rotation * local);
            }
            // Two triangles per face, each turned so that its normal points out of the box.
            static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                                 {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
            for (const auto& f : kFaces) {
                const int quad[4] = {base + f[0], base + f[1], base + f[2], base + f[3]};
                for (int half = 0; half < 2; ++half) {
                    int a = quad[0], b = quad[half + 1], c = quad[half + 2];
                    const Vector3 n =
                        glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
                    const Vector3 out = (vertices[a] + vertices[b] + vertices[c]) / 3.0f - g.center;
                    if (glm::dot(n, out) < 0.0f) std::swap(b, c);
                    indices.push_back(a);
                    indices.push_back(b);
                    indices.push_back(c);
                }
            }
        } else if (g.kind == ShapeKind::Mesh) {
            const TriangleMesh* mesh = s.collider->mesh();
            if (!mesh) continue;
            const int base = static_cast<int>(vertices.size());
            for (const Vector3& v : mesh->vertices)
                vertices.push_back(g.center + g.rotation * (v * g.meshScale));
            // A mirrored mesh turns its triangles inside out; turn them back.
            const bool mirrored = g.meshScale.x * g.meshScale.y * g.meshScale.z < 0.0f;
            for (std::size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
                indices.push_back(base + mesh->indices[i]);
                indices.push_back(base + mesh->indices[mirrored ? i + 2 : i + 1]);
                indices.push_back(base + mesh->indices[mirrored ? i + 1 : i + 2]);
            }
        }
    }
}

}  // namespace engine
