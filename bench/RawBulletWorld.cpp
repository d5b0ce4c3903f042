/*
 * Runs a plain Bullet world of still boxes, capsules and movers, and answers rays, sweeps and
 * contact counts against it. An object's user index holds its layer and its user pointer its
 * family, and the callbacks here filter on those two values. Adding a capsule or mover returns the
 * index that later calls take. Still boxes go either into the world or, when filters are given,
 * into the broadphase alone; one flag records that choice for the whole world and steers both Step
 * and the destructor, so boxes must all be added the same way.
 */
#include "bench/RawBulletWorld.h"

#include <btBulletDynamicsCommon.h>

#include <cstdlib>

namespace bench {
namespace {

using engine::Vector3;

btVector3 Bt(const Vector3& v) { return {v.x, v.y, v.z}; }

// Bullet's default transform is uninitialised, hence the identity before the origin is set.
btTransform At(const Vector3& p) {
    btTransform t;
    t.setIdentity();
    t.setOrigin(Bt(p));
    return t;
}

// Capsules carry a negative user index; pieces carry their layer.
constexpr int kCapsuleTag = -1;
// Still pieces settled into the fixed tree since its last rebuild that call for another.
constexpr int kRebuildFixedTreeAfter = 32;

// The sign is tested first, so a capsule's -1 never reaches the mask and capsules are on no layer.
bool OnMask(const btCollisionObject* o, engine::LayerMask mask) {
    const int layer = o->getUserIndex();
    return layer >= 0 && engine::Layers::Contains(mask, layer);
}

// Leaves out capsules by their negative index and triggers by their no-response flag.
bool Solid(const btCollisionObject* o) {
    return o->getUserIndex() >= 0 && !(o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE);
}

// Movers carry their family in the user pointer; still pieces and capsules carry none.
bool OfFamily(const btCollisionObject* o, std::uintptr_t family) {
    // Zero means no family to exclude. Without that test it would match each object whose user
    // pointer is null and hide it from the query.
    return family != 0 && reinterpret_cast<std::uintptr_t>(o->getUserPointer()) == family;
}

// Keeps the closest hit of a swept shape. The override replaces Bullet's own group and mask test,
// so only solidity and family decide what can be hit.
struct SolidSweep : btCollisionWorld::ClosestConvexResultCallback {
    SolidSweep(const btVector3& a, const btVector3& b, std::uintptr_t family)
        : ClosestConvexResultCallback(a, b), family(family) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return Solid(o) && !OfFamily(o, family);
    }
    std::uintptr_t family;
};

// Counts penetrating contact points, not objects: one box touched at four points adds four.
struct Counter : btCollisionWorld::ContactResultCallback {
    Counter(const btCollisionObject* self, engine::LayerMask mask, bool solidOnly, std::uintptr_t family = 0)
        : self(self), mask(mask), solidOnly(solidOnly), family(family) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return o != self && OnMask(o, mask) && (!solidOnly || Solid(o)) && !OfFamily(o, family);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        // Bullet also reports points that are near but apart. A distance of -0.02 counts, while 0
        // or 0.01 does not.
        if (cp.getDistance() < 0.0f) ++count;
        return 0;
    }
    const btCollisionObject* self;
    engine::LayerMask mask;
    bool solidOnly;
    std::uintptr_t family;
    int count = 0;
};

// Group masks both ways, and never two objects of one family (a body and the controller
// beside it), as a program on the library would filter its pairs.
struct FamilyFilter : btOverlapFilterCallback {
    // An installed filter callback takes the place of Bullet's default group test, so the test has
    // to be repeated here.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        const void* f0 = static_cast<const btCollisionObject*>(p0->m_clientObject)->getUserPointer();
        const void* f1 = static_cast<const btCollisionObject*>(p1->m_clientObject)->getUserPointer();
        // A null pointer is no family, so two objects without one may still pair.
        return !f0 || f0 != f1;
    }
};

// The meaning of size depends on the shape: half extents for a box, radius in x for a sphere,
// radius in x and half the straight part in y for a capsule. Size (0.4, 0.6) gives a straight part
// of 1.2 and a capsule 2.0 tall. Other shapes become an empty one, so the mover still gets its
// object and index.
std::unique_ptr<btCollisionShape> ShapeOf(const engine::QueryLog::Mover& m) {
    using Shape = engine::QueryLog::Mover::Shape;
    switch (m.shape) {
        case Shape::Box:
            return std::make_unique<btBoxShape>(Bt(m.size));
        case Shape::Sphere:
            return std::make_unique<btSphereShape>(m.size.x);
        case Shape::Capsule:
            return std::make_unique<btCapsuleShape>(m.size.x, 2.0f * m.size.y);
        default:
            return std::make_unique<btEmptyShape>();
    }
}

btTransform PoseOf(const engine::QueryLog::Mover& m) {
    btTransform t = At(m.position);
    t.setRotation(btQuaternion(m.rotation.x, m.rotation.y, m.rotation.z, m.rotation.w));
    return t;
}

// Filters by layer alone, so a ray can hit triggers as well as solid pieces.
struct MaskedRay : btCollisionWorld::ClosestRayResultCallback {
    MaskedRay(const btVector3& a, const btVector3& b, engine::LayerMask mask)
        : ClosestRayResultCallback(a, b), mask(mask) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return OnMask(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask);
    }
    engine::LayerMask mask;
};

}  // namespace

RawBulletWorld::RawBulletWorld() {
    configuration_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(configuration_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                       solver_.get(), configuration_.get());
    // The step then refreshes bounds of active objects only, which is why the placing methods
    // below update bounds themselves.
    world_->setForceUpdateAllAabbs(false);
    world_->setGravity(btVector3(0.0f, -9.81f, 0.0f));
    familyFilter_ = std::make_unique<FamilyFilter>();
    // The pair cache keeps only a raw pointer; the filter has to live as long as the world uses
    // it.
    world_->getPairCache()->setOverlapFilterCallback(familyFilter_.get());
    unitSphere_ = std::make_unique<btSphereShape>(1.0f);
    // Never added to the world: contactTest takes a loose object, and SphereContacts moves and
    // resizes this one for each query.
    probe_ = std::make_unique<btCollisionObject>();
    probe_->setCollisionShape(unitSphere_.get());
    probe_->setUserIndex(kCapsuleTag);
}

// The world holds raw pointers to these objects, so they are taken out before their owners free
// them.
RawBulletWorld::~RawBulletWorld() {
    for (auto& m : movers_)
        if (m.inWorld) world_->removeCollisionObject(m.object.get());
    // A capsule added with inWorld false has no broadphase handle and was never in the world.
    for (auto& c : capsules_)
        if (c.object->getBroadphaseHandle()) world_->removeCollisionObject(c.object.get());
    for (auto& b : boxes_) {
        if (!stillAlone_) {
            world_->removeCollisionObject(b.get());
        } else if (btBroadphaseProxy* proxy = b->getBroadphaseHandle()) {
            // The world does not list these boxes, so the broadphase part of a removal is done by
            // hand: first free what the box's pairs cache, then drop the proxy.
            broadphase_->getOverlappingPairCache()->cleanProxyFromPairs(proxy, dispatcher_.get());
            broadphase_->destroyProxy(proxy, dispatcher_.get());
        }
    }
}

void RawBulletWorld::AddBox(const engine::ColliderGeometry& box, int layer, bool trigger,
                            const engine::QueryLog::StillFilters* filters) {
    auto shape = std::make_unique<btBoxShape>(Bt(box.halfExtents));
    auto o = std::make_unique<btCollisionObject>();
    btTransform pose = At(box.center);
    pose.setRotation(btQuaternion(box.rotation.x, box.rotation.y, box.rotation.z, box.rotation.w));
    o->setWorldTransform(pose);
    o->setCollisionShape(shape.get());
    o->setUserIndex(layer);
    o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                         (trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    // A sleeping object is not active, so the step leaves the box's bounds alone.
    o->forceActivationState(ISLAND_SLEEPING);
    if (filters) {
        // Filed in the broadphase only, as the scene files its still pieces: the step's walks
        // over the world's objects (bounds, islands) then skip them, while pairs and queries
        // still find them.
        o->setUserPointer(o.get());  // a family of its own
        // No world call computes the bounds on this path, so they are taken from the shape at its
        // final pose.
        btVector3 lo, hi;
        shape->getAabb(pose, lo, hi);
        // The object is passed as the proxy's client, which is the pointer the filter callbacks
        // cast back; the stored handle lets the destructor find the proxy.
        o->setBroadphaseHandle(broadphase_->createProxy(
            lo, hi, shape->getShapeType(), o.get(), trigger ? filters->triggerGroup : filters->solidGroup,
            trigger ? filters->triggerMask : filters->solidMask, dispatcher_.get()));
        // Pairs looked for once per step, as the scene does.
        broadphase_->m_deferedcollide = true;
        stillAlone_ = true;
    } else {
        // The mask clears the static bit, so two still boxes never form a pair.
        world_->addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                                   btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    }
    // The object points to its shape, so both are kept; moving the owners does not move what they
    // own.
    shapes_.push_back(std::move(shape));
    boxes_.push_back(std::move(o));
}

int RawBulletWorld::AddCapsule(float radius, float height, float skin, bool inWorld) {
    Capsule c;
    // Bullet wants the length between the cap centres: height 1.8 and radius 0.3 give 1.2. The
    // sweep shape keeps that length and adds the skin to the radius, so it grows by the skin on
    // every side.
    const float segment = height - 2.0f * radius;
    c.shape = std::make_unique<btCapsuleShape>(radius, segment);
    c.sweep = std::make_unique<btCapsuleShape>(radius + skin, segment);
    c.object = std::make_unique<btCollisionObject>();
    c.object->setCollisionShape(c.shape.get());
    c.object->setUserIndex(kCapsuleTag);
    c.object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
    c.object->forceActivationState(DISABLE_DEACTIVATION);
    // Like the engine's controllers, capsules meet no static piece in the step.
    if (inWorld)
        world_->addCollisionObject(c.object.get(), btBroadphaseProxy::KinematicFilter,
                                   btBroadphaseProxy::DefaultFilter);
    capsules_.push_back(std::move(c));
    return static_cast<int>(capsules_.size()) - 1;
}

int RawBulletWorld::AddMover(const engine::QueryLog::Mover& m) {
    Mover mover;
    mover.shape = ShapeOf(m);
    // A negative inverse mass marks a plain collision object. Zero makes a body of mass zero, and
    // 0.0125 one of mass 80, the only case that needs an inertia.
    if (m.inverseMass >= 0.0f) {
        const float mass = m.inverseMass > 0.0f ? 1.0f / m.inverseMass : 0.0f;
        btVector3 inertia(0.0f, 0.0f, 0.0f);
        if (mass > 0.0f) mover.shape->calculateLocalInertia(mass, inertia);
        mover.object = std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(mass, nullptr, mover.shape.get(), inertia));
    } else {
        mover.object = std::make_unique<btCollisionObject>();
        mover.object->setCollisionShape(mover.shape.get());
    }
    btCollisionObject* o = mover.object.get();
    // Replaces the flags the body's constructor chose from its mass, so the recorded ones decide
    // whether it is static, kinematic or dynamic.
    o->setCollisionFlags(m.flags);
    o->setUserIndex(m.layer);
    o->setUserPointer(reinterpret_cast<void*>(m.family));
    // Set before the mover enters the world, so its first bounds are right. PlaceMover then finds
    // the pose unchanged and only sets a dynamic body's velocity.
    o->setWorldTransform(PoseOf(m));
    o->forceActivationState(m.activation);
    mover.group = m.group;
    mover.mask = m.mask;
    movers_.push_back(std::move(mover));
    const int index = static_cast<int>(movers_.size()) - 1;
    SetMoverInWorld(index, true);
    PlaceMover(index, m);
    return index;
}

void RawBulletWorld::SetMoverInWorld(int index, bool in) {
    Mover& m = movers_[index];
    // Asking for the state it already has does nothing, which keeps a mover from being added or
    // removed twice.
    if (m.inWorld == in) return;
    m.inWorld = in;
    btCollisionObject* o = m.object.get();
    if (!in) {
        world_->removeCollisionObject(o);
    } else if (btRigidBody* rb = btRigidBody::upcast(o)) {
        // Bodies need this call to be simulated and get the world's gravity. Group and mask are
        // passed again because removal drops them with the proxy.
        world_->addRigidBody(rb, m.group, m.mask);
    } else {
        world_->addCollisionObject(o, m.group, m.mask);
    }
}

// The mover must be in the world when its pose changes, since the bounds update writes to its
// proxy.
void RawBulletWorld::PlaceMover(int index, const engine::QueryLog::Mover& m) {
    btCollisionObject* o = movers_[index].object.get();
    btRigidBody* rb = btRigidBody::upcast(o);
    const bool dynamic = rb && !o->isStaticOrKinematicObject();
    // Comes before the pose check, so a body that has not moved still gets its new velocity.
    if (dynamic) rb->setLinearVelocity(Bt(m.velocity));
    const btTransform pose = PoseOf(m);
    if (pose == o->getWorldTransform()) return;
    o->setWorldTransform(pose);
    // Kinematic pieces travel (the step derives their velocity); dynamic ones are placed.
    if (dynamic) rb->setInterpolationWorldTransform(pose);
    // Lets queries made before the next step find the mover at its new place, even if it is
    // asleep.
    world_->updateSingleAabb(o);
}

// Needs a capsule that was added to the world, because updating its bounds writes to its proxy.
void RawBulletWorld::PlaceCapsule(int capsule, const Vector3& center) {
    btCollisionObject* o = capsules_[capsule].object.get();
    o->setWorldTransform(At(center));
    world_->updateSingleAabb(o);
}

bool RawBulletWorld::Ray(const Vector3& from, const Vector3& direction, float distance,
                         engine::LayerMask mask, Vector3& point) {
    // Distance is in world units only if direction has length one. On a miss, point keeps its old
    // value.
    const btVector3 a = Bt(from), b = Bt(from + direction * distance);
    MaskedRay ray(a, b, mask);
    world_->rayTest(a, b, ray);
    if (!ray.hasHit()) return false;
    point = Vector3(ray.m_hitPointWorld.x(), ray.m_hitPointWorld.y(), ray.m_hitPointWorld.z());
    return true;
}

bool RawBulletWorld::Sweep(int capsule, const Vector3& from, const Vector3& to, float& fraction,
                           std::uintptr_t family) {
    SolidSweep sweep(Bt(from), Bt(to), family);
    world_->convexSweepTest(capsules_[capsule].sweep.get(), At(from), At(to), sweep, 0.0f);
    // The share of the way from start to end: 0.25 on a sweep of 4 units means contact after 1. It
    // is 1 when nothing is hit.
    fraction = sweep.m_closestHitFraction;
    return sweep.hasHit();
}

// Tests the capsule without its skin, against solid pieces outside the family. The object stays at
// the given centre afterwards, while its stored bounds are not updated here.
int RawBulletWorld::CapsuleContacts(int capsule, const Vector3& center, std::uintptr_t family) {
    btCollisionObject* o = capsules_[capsule].object.get();
    o->setWorldTransform(At(center));
    Counter counter(o, engine::kAllLayers, true, family);
    world_->contactTest(o, counter);
    return counter.count;
}

int RawBulletWorld::SphereContacts(const Vector3& center, float radius, engine::LayerMask mask) {
    unitSphere_->setUnscaledRadius(radius);
    probe_->setWorldTransform(At(center));
    // Not limited to solid pieces, so triggers on the mask count too.
    Counter counter(probe_.get(), mask, false);
    world_->contactTest(probe_.get(), counter);
    return counter.count;
}

void RawBulletWorld::Step(float dt) {
    if (!stillAlone_) {
        // Zero substeps makes Bullet advance once by exactly dt, with no time carried over to the
        // next call.
        world_->stepSimulation(dt, 0, dt);
        return;
    }
    // As the scene does: the still pieces' tree is rebuilt whole when a batch of them has
    // settled in, instead of the library re-optimising it a little at every step.
    btDbvtBroadphase& broadphase = *broadphase_;
    // This is the library's count of pending incremental work on the fixed tree; at zero the step
    // skips that work. It is cleared again afterwards because pieces settling during the step
    // raise it.
    broadphase.m_fixedleft = 0;
    world_->stepSimulation(dt, 0, dt);
    broadphase.m_fixedleft = 0;
    btDbvt& fixedTree = broadphase.m_sets[1];
    // Compares the net change in leaves, up or down. After a rebuild at 2,000 leaves, 2,032 is
    // left alone and 2,033 brings the next one.
    if (std::abs(fixedTree.m_leaves - optimizedFixedLeaves_) > kRebuildFixedTreeAfter) {
        fixedTree.optimizeTopDown();
        optimizedFixedLeaves_ = fixedTree.m_leaves;
    }
}

}  // namespace bench
