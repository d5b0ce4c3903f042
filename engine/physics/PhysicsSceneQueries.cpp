// Queries against the scene: rays and sphere overlaps walk the broadphase trees
// themselves (with a reused stack, pruning by the closest hit so far) and test boxes,
// spheres and capsules exactly; meshes go through their own triangle trees. Controller
// sweeps and overlaps use the library's convex sweep and contact tests.
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/physics/BulletConversions.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsScene.h"

namespace engine {
namespace {

// Rays longer than this are cut: past it, single precision cannot place a hit anyway.
constexpr float kMaxRayLength = 1e5f;

// A NaN or infinite component fails here, so the caller can drop the query before the tree walk,
// where comparisons with NaN are false and would prune nothing.
bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// A ray prepared once per cast for many box tests. `direction` must be unit length, so that the
// parameters of the slab test are distances. `inverse` holds one over each component, and on an
// axis flagged `parallel` it is a placeholder 0 that must not be used.
struct RaySetup {
    Vector3 origin;
    Vector3 direction;
    Vector3 inverse;
    bool parallel[3];
};

// Slab test against a node's box; `enter` is where the ray goes in (0 if it starts inside).
bool RayTouchesBox(const btDbvtVolume& box, const RaySetup& ray, float maxDistance, float& enter) {
    const btVector3& lo = box.Mins();
    const btVector3& hi = box.Maxs();
    // The span [t0, t1] starts as the whole ray and each axis narrows it; once it is empty the box
    // is missed. A ray from x = 0 along +x against a box from x = 2 to 4 gives a span of 2 to 4,
    // so `enter` is 2. With a maxDistance of 1, t1 stays 1 and t0 becomes 2, a miss.
    float t0 = 0.0f, t1 = maxDistance;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this pair of faces never crosses them, so it misses unless its origin
        // lies between them, and otherwise the axis puts no limit on the span.
        if (ray.parallel[i]) {
            if (ray.origin[i] < lo[i] || ray.origin[i] > hi[i]) return false;
            continue;
        }
        float a = (lo[i] - ray.origin[i]) * ray.inverse[i];
        float b = (hi[i] - ray.origin[i]) * ray.inverse[i];
        // A negative direction meets the high face first. From x = 10 along -x, a box from 2 to 4
        // gives a = 8 and b = 6, swapped to enter at 6 and leave at 8.
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1) return false;
    }
    // Written only on success; after a false return the caller's value is not set.
    enter = t0;
    return true;
}

// The comparisons are inclusive, so boxes that share no more than a face or a corner still touch.
bool BoxesTouch(const btDbvtVolume& box, const btVector3& lo, const btVector3& hi) {
    const btVector3& a = box.Mins();
    const btVector3& b = box.Maxs();
    return a.x() <= hi.x() && b.x() >= lo.x() && a.y() <= hi.y() && b.y() >= lo.y() &&
           a.z() <= hi.z() && b.z() >= lo.z();
}

// Valid for leaves only: in Bullet's node, `data` shares its storage with the child pointers of
// internal nodes.
const btCollisionObject* ObjectOf(const btDbvtNode* leaf) {
    const auto* proxy = static_cast<const btBroadphaseProxy*>(leaf->data);
    return static_cast<const btCollisionObject*>(proxy->m_clientObject);
}

}  // namespace

// Every leaf of both broadphase trees whose box touches [lo, hi], until `visit` says stop.
template <class Visit>
void PhysicsScene::VisitLeaves(const btVector3& lo, const btVector3& hi, Visit visit) {
    for (const btDbvt& tree : broadphase_->m_sets) {
        if (!tree.m_root) continue;
        // The stack is a member that keeps its capacity between walks. `visit` must therefore not
        // start another VisitLeaves, which would clear the nodes still waiting here.
        stack_.clear();
        stack_.push_back(tree.m_root);
        while (!stack_.empty()) {
            const btDbvtNode* node = stack_.back();
            stack_.pop_back();
            // A parent's box encloses its children, so one miss drops the whole subtree.
            if (!BoxesTouch(node->volume, lo, hi)) continue;
            if (node->isinternal()) {
                stack_.push_back(node->childs[0]);
                stack_.push_back(node->childs[1]);
                continue;
            }
            // Stopping leaves the function, not just the loop, so a tree not yet reached is
            // skipped too.
            if (!visit(node)) return;
        }
    }
}

// Expects a unit `direction` and a finite `maxDistance`, because the mesh path computes the ray's
// end point and turns a fraction of its length back into a distance. RayCore ensures both.
bool PhysicsScene::RayAgainst(const ColliderSlot& s, const Vector3& origin,
                              const Vector3& direction, float maxDistance, float& distance,
                              Vector3& normal) const {
    if (s.geometry.kind != ShapeKind::Mesh)
        return s.geometry.Raycast(origin, direction, maxDistance, distance, normal);
    // A mesh collider can hold Bullet's empty shape, which counts as a miss.
    if (s.shape->getShapeType() == EMPTY_SHAPE_PROXYTYPE) return false;

    // Keeps the closest triangle hit together with its normal, turned into world space by the
    // object's rotation when Bullet reports it in local space.
    struct Closest : btCollisionWorld::RayResultCallback {
        btVector3 normalWorld{0, 0, 0};
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r,
                                 bool normalInWorldSpace) override {
            m_closestHitFraction = r.m_hitFraction;
            // hasHit() looks at this pointer, so without the assignment each mesh hit would read
            // as a miss.
            m_collisionObject = r.m_collisionObject;
            normalWorld = normalInWorldSpace ? r.m_hitNormalLocal
                                             : r.m_collisionObject->getWorldTransform().getBasis() *
                                                   r.m_hitNormalLocal;
            // Bullet takes the returned fraction as the new end of the ray, so later triangles
            // have to be nearer to be reported.
            return r.m_hitFraction;
        }
    } result;
    // Level meshes are one-sided, as their winding says.
    result.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    btTransform from, to;
    from.setIdentity();
    to.setIdentity();
    from.setOrigin(ToBt(origin));
    to.setOrigin(ToBt(origin + direction * maxDistance));
    // Tests this one shape under its object's current transform, without going through the
    // broadphase again.
    btCollisionWorld::rayTestSingle(from, to, const_cast<btCollisionObject*>(s.object),
                                    s.shape.get(), s.object->getWorldTransform(), result);
    if (!result.hasHit()) return false;
    // The fraction is relative to the segment passed in: 0.2 with a maxDistance of 50 is a
    // distance of 10.
    distance = result.m_closestHitFraction * maxDistance;
    normal = Normalized(FromBt(result.normalWorld));
    return true;
}

// Neither syncs nor logs, so callers run EnsureSynced first. `hit` is reset before any check, so a
// refused or missing ray leaves its collider null.
bool PhysicsScene::RayCore(const Vector3& origin, const Vector3& direction, float maxDistance,
                           LayerMask mask, bool hitTriggers, const Object* ignoreTree,
                           RaycastHit& hit) {
    hit = RaycastHit{};
    // Written as a negated comparison so that a NaN distance is refused as well. Infinity passes
    // and is cut to kMaxRayLength below.
    if (!Finite(origin) || !Finite(direction) || !(maxDistance > 0.0f)) return false;
    const float length = Magnitude(direction);
    if (!(length > 1e-12f)) return false;
    RaySetup ray;
    ray.origin = origin;
    // With a unit direction, box entries and hit distances are in the same units as `best`. A
    // direction of (0, 0, 4) with a maxDistance of 10 reaches 10 units, not 40.
    ray.direction = direction / length;
    for (int i = 0; i < 3; ++i) {
        ray.parallel[i] = std::fabs(ray.direction[i]) < 1e-12f;
        ray.inverse[i] = ray.parallel[i] ? 0.0f : 1.0f / ray.direction[i];
    }
    // `best` is both the ray's remaining reach and the closest hit so far. It carries over from
    // one tree to the next, so a hit in the first also prunes the second.
    float best = std::min(maxDistance, kMaxRayLength);
    bool found = false;
    for (const btDbvt& tree : broadphase_->m_sets) {
        float enter;
        if (!tree.m_root || !RayTouchesBox(tree.m_root->volume, ray, best, enter)) continue;
        rayStack_.clear();
        rayStack_.push_back({tree.m_root, enter});
        // Nearer boxes first, so a close hit prunes everything behind it.
        while (!rayStack_.empty()) {
            const RayStep step = rayStack_.back();
            rayStack_.pop_back();
            // `best` may have shrunk since this node was pushed: one entered at 12 is dropped
            // after a hit at 9.
            if (step.enter > best) continue;
            const btDbvtNode* node = step.node;
            if (node->isinternal()) {
                float e0, e1;
                const bool in0 = RayTouchesBox(node->childs[0]->volume, ray, best, e0);
                const bool in1 = RayTouchesBox(node->childs[1]->volume, ray, best, e1);
                if (in0 && in1) {
                    // The farther child is pushed first because the last one pushed is popped
                    // next. With e0 = 3 and e1 = 7, child 1 goes below and child 0 is visited
                    // first.
                    const bool firstNearer = e0 <= e1;
                    rayStack_.push_back(firstNearer ? RayStep{node->childs[1], e1}
                                                    : RayStep{node->childs[0], e0});
                    rayStack_.push_back(firstNearer ? RayStep{node->childs[0], e0}
                                                    : RayStep{node->childs[1], e1});
                } else if (in0) {
                    rayStack_.push_back({node->childs[0], e0});
                } else if (in1) {
                    rayStack_.push_back({node->childs[1], e1});
                }
                continue;
            }
            const ColliderSlot* s = SlotOf(ObjectOf(node));
            // Filtering has to come before `best` is updated, or a rejected collider would shorten
            // the ray and hide an accepted one behind it.
            if (!s || !Accepts(*s, mask, hitTriggers, ignoreTree)) continue;
            float distance;
            Vector3 normal;
            if (!RayAgainst(*s, ray.origin, ray.direction, best, distance, normal)) continue;
            // The first hit is taken even at exactly `best`, the full length of the ray. After
            // that only a strictly nearer one replaces it, so of two equal hits the one tested
            // first stays.
            if (found && !(distance < best)) continue;
            found = true;
            best = distance;
            hit.distance = distance;
            hit.normal = normal;
            hit.collider = s->collider;
        }
    }
    if (found) hit.point = ray.origin + ray.direction * hit.distance;
    return found;
}

bool PhysicsScene::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                           LayerMask mask, TriggerInteraction triggers, RaycastHit& hit,
                           const Object* ignoreTree) {
    EnsureSynced();
    // Logged as the caller gave it, before RayCore checks or normalises anything; the last field
    // is false here and true for batched rays.
    if (queryLog_) queryLog_->rays.push_back({origin, direction, maxDistance, mask, false});
    return RayCore(origin, direction, maxDistance, mask, HitTriggers(triggers), ignoreTree, hit);
}

void PhysicsScene::RaycastBatch(std::span<const RaycastCommand> commands,
                                std::span<RaycastHit> results) {
    // One sync serves the whole batch.
    EnsureSynced();
    // The shorter span sets the count, and result slots past it are left untouched.
    const std::size_t count = std::min(commands.size(), results.size());
    for (std::size_t i = 0; i < count; ++i) {
        const RaycastCommand& c = commands[i];
        if (queryLog_) queryLog_->rays.push_back({c.from, c.direction, c.distance, c.layerMask, true});
        // The return value can be dropped, since RayCore resets each result and a miss shows as a
        // null collider.
        RayCore(c.from, c.direction, c.distance, c.layerMask, HitTriggers(c.triggers), nullptr,
                results[i]);
    }
}

bool PhysicsScene::SphereAgainst(const ColliderSlot& s, const Vector3& center, float radius) const {
    if (s.geometry.kind != ShapeKind::Mesh) return s.geometry.OverlapsSphere(center, radius);
    if (s.shape->getShapeType() == EMPTY_SHAPE_PROXYTYPE) return false;
    // A cheap rejection by the box around the sphere, 2 * radius on an edge, before any triangle
    // is visited.
    if (!s.geometry.meshBounds.Intersects(Bounds(center, Vector3(2.0f * radius)))) return false;

    // Triangles come in the mesh's frame with its scale applied.
    struct Finder : btTriangleCallback {
        Vector3 center;
        float radius2 = 0.0f;
        bool found = false;
        void processTriangle(btVector3* t, int, int) override {
            if (found) return;
            const Vector3 q =
                ClosestPointOnTriangle(FromBt(t[0]), FromBt(t[1]), FromBt(t[2]), center);
            // Squared lengths avoid a root, and a sphere that only touches the triangle counts as
            // overlapping.
            found = SqrMagnitude(q - center) <= radius2;
        }
    } finder;
    // Undoes the mesh's translation and then its rotation. Scale is not undone because the
    // triangles already include it, so the radius holds in this frame unchanged.
    finder.center = glm::inverse(s.geometry.rotation) * (center - s.geometry.center);
    finder.radius2 = radius * radius;
    const btVector3 reach(radius, radius, radius);
    // The box only selects candidate triangles; the distance test in the callback decides.
    static_cast<const btConcaveShape*>(s.shape.get())
        ->processAllTriangles(&finder, ToBt(finder.center) - reach, ToBt(finder.center) + reach);
    return finder.found;
}

// With `stopAtFirst` the result is just 0 or 1 and `results` is never written, so it may be empty.
int PhysicsScene::OverlapSphere(const Vector3& center, float radius, std::span<Collider*> results,
                                LayerMask mask, TriggerInteraction triggers, bool stopAtFirst) {
    // The negated comparison refuses a NaN radius too, while zero is allowed and tests a single
    // point.
    if (!Finite(center) || !(radius >= 0.0f) || !std::isfinite(radius)) return 0;
    EnsureSynced();
    if (queryLog_) queryLog_->spheres.push_back({center, radius, mask});
    const bool hitTriggers = HitTriggers(triggers);
    const btVector3 lo = ToBt(center - Vector3(radius)), hi = ToBt(center + Vector3(radius));
    overlapScratch_.clear();
    bool found = false;
    VisitLeaves(lo, hi, [&](const btDbvtNode* leaf) {
        const ColliderSlot* s = SlotOf(ObjectOf(leaf));
        if (!s || !Accepts(*s, mask, hitTriggers, nullptr)) return true;
        if (!SphereAgainst(*s, center, radius)) return true;
        found = true;
        overlapScratch_.push_back(s->collider);
        return !stopAtFirst;
    });
    if (stopAtFirst) return found ? 1 : 0;
    // In the order colliders entered physics: stable whatever the trees look like.
    std::sort(overlapScratch_.begin(), overlapScratch_.end(),
              [](const Collider* a, const Collider* b) { return a->serial_ < b->serial_; });
    // The cut comes after sorting, so a short buffer gets the earliest colliders: with 5 found and
    // room for 3, the three lowest serials are stored and 3 is returned.
    const std::size_t count = std::min(overlapScratch_.size(), results.size());
    std::copy_n(overlapScratch_.begin(), count, results.begin());
    return static_cast<int>(count);
}

// Every entry whose box touches the object's, paired with it (the pair filter decides).
void PhysicsScene::FindPairs(btCollisionObject& object) {
    btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    btOverlappingPairCache* pairs = broadphase_->getOverlappingPairCache();
    VisitLeaves(proxy->m_aabbMin, proxy->m_aabbMax, [&](const btDbvtNode* leaf) {
        auto* other = static_cast<btBroadphaseProxy*>(leaf->data);
        // The walk also finds the object's own leaf, which must not be paired with itself.
        if (other != proxy) pairs->addOverlappingPair(proxy, other);
        return true;
    });
}

// ------------------------------------------------------------------ controllers

void PhysicsScene::LogCapsule(const CharacterController& controller, const Vector3& from, const Vector3& to,
                              bool sweep) {
    const ColliderGeometry g = controller.Geometry();
    const ColliderSlot& self = slots_[controller.slot_];
    queryLog_->capsules.push_back({reinterpret_cast<std::uintptr_t>(self.family), g.radius,
                                  2.0f * (g.halfSegment + g.radius), controller.skinWidth(), from, to,
                                  sweep});
}

// Moves the controller's sweep shape from `from` to `to` without rotation and reports the first
// solid collider met. `hit` is written only when this returns true.
bool PhysicsScene::SweepController(const CharacterController& controller, const Vector3& from,
                                   const Vector3& to, ControllerContact& hit) {
    if (controller.slot_ < 0) return false;
    const ColliderSlot& self = slots_[controller.slot_];
    if (!self.sweepShape) return false;
    if (queryLog_) LogCapsule(controller, from, to, true);

    struct Sweep : btCollisionWorld::ClosestConvexResultCallback {
        Sweep(const btVector3& a, const btVector3& b, const PhysicsScene& scene,
              const Object& mover)
            : ClosestConvexResultCallback(a, b), scene(scene), mover(mover) {}
        // Replaces Bullet's group and mask test, so layers play no part here. Triggers do not
        // block, and the mover's own hierarchy is skipped so that the controller is not stopped by
        // what it carries.
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const ColliderSlot* s =
                scene.SlotOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
            return s && !s->collider->isTrigger() &&
                   !s->collider->transform().IsChildOf(mover.transform());
        }
        const PhysicsScene& scene;
        const Object& mover;
    } sweep(ToBt(from), ToBt(to), *this, controller.gameObject());

    btTransform a, b;
    a.setIdentity();
    b.setIdentity();
    a.setOrigin(ToBt(from));
    b.setOrigin(ToBt(to));
    world_->convexSweepTest(static_cast<const btConvexShape*>(self.sweepShape.get()), a, b, sweep,
                            0.0f);
    if (!sweep.hasHit() || !sweep.m_hitCollisionObject) return false;
    const ColliderSlot* other = SlotOf(sweep.m_hitCollisionObject);
    if (!other) return false;
    hit.collider = other->collider;
    hit.point = FromBt(sweep.m_hitPointWorld);
    hit.normal = Normalized(FromBt(sweep.m_hitNormalWorld));
    // The fraction becomes a travelled distance: 0.25 of a move 4 long is 1.
    hit.distance = sweep.m_closestHitFraction * Magnitude(to - from);
    return true;
}

// Fills `out` with one contact per solid collider the controller would penetrate at `center`,
// where `distance` is the depth. The controller's collision object is moved there and stays there
// afterwards.
int PhysicsScene::ControllerOverlaps(const CharacterController& controller, const Vector3& center,
                                     std::span<ControllerContact> out) {
    if (controller.slot_ < 0 || out.empty()) return 0;
    ColliderSlot& self = slots_[controller.slot_];
    if (queryLog_) LogCapsule(controller, center, center, false);
    if (!self.inWorld) return 0;

    struct Overlaps : btCollisionWorld::ContactResultCallback {
        Overlaps(const PhysicsScene& scene, const btCollisionObject& me, const Object& mover,
                 std::span<ControllerContact> out)
            : scene(scene), me(me), mover(mover), out(out) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const ColliderSlot* s =
                scene.SlotOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
            return s && !s->collider->isTrigger() &&
                   !s->collider->transform().IsChildOf(mover.transform());
        }
        // Called per contact point, possibly several times for one collider; these are merged into
        // a single entry.
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                                 const btCollisionObjectWrapper* w1, int, int) override {
            // Bullet's distance is negative for penetration, so -0.02 is a depth of 0.02. Points
            // that are apart, or no deeper than 1e-4, are dropped.
            const float depth = -cp.getDistance();
            if (depth <= 1e-4f) return 0;
            // The controller can be on either side of the pair. Bullet's normal points from B
            // towards A, so it is flipped when the controller is B; the stored normal then points
            // at the controller and the point lies on the other collider.
            const bool meFirst = w0->getCollisionObject() == &me;
            const ColliderSlot* s =
                scene.SlotOf(meFirst ? w1->getCollisionObject() : w0->getCollisionObject());
            if (!s) return 0;
            ControllerContact c;
            c.collider = s->collider;
            c.normal = Normalized(FromBt(meFirst ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB));
            c.point = FromBt(meFirst ? cp.getPositionWorldOnB() : cp.getPositionWorldOnA());
            c.distance = depth;
            for (int i = 0; i < count; ++i)
                if (out[i].collider == c.collider) {
                    if (depth > out[i].distance) out[i] = c;  // keep the deepest point per collider
                    return 0;
                }
            // Once the buffer is full new colliders are dropped, but those already stored can
            // still be given a deeper point.
            if (count < static_cast<int>(out.size())) out[count++] = c;
            return 0;
        }
        const PhysicsScene& scene;
        const btCollisionObject& me;
        const Object& mover;
        std::span<ControllerContact> out;
        int count = 0;
    } overlaps(*this, *self.object, controller.gameObject(), out);

    // The contact test reads the pose from the object itself, so it has to be placed before the
    // call.
    self.object->setWorldTransform(Pose(center, IdentityRotation()));
    world_->contactTest(self.object, overlaps);
    return overlaps.count;
}

}  // namespace engine
