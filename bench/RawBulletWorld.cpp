#include "bench/RawBulletWorld.h"

#include <btBulletDynamicsCommon.h>

namespace bench {
namespace {

using engine::Vector3;

btVector3 Bt(const Vector3& v) { return {v.x, v.y, v.z}; }

btTransform At(const Vector3& p) {
    btTransform t;
    t.setIdentity();
    t.setOrigin(Bt(p));
    return t;
}

// Capsules carry a negative user index; pieces carry their layer.
constexpr int kCapsuleTag = -1;

bool OnMask(const btCollisionObject* o, engine::LayerMask mask) {
    const int layer = o->getUserIndex();
    return layer >= 0 && engine::Layers::Contains(mask, layer);
}

bool Solid(const btCollisionObject* o) {
    return o->getUserIndex() >= 0 && !(o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE);
}

struct SolidSweep : btCollisionWorld::ClosestConvexResultCallback {
    using ClosestConvexResultCallback::ClosestConvexResultCallback;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Solid(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
};

struct Counter : btCollisionWorld::ContactResultCallback {
    explicit Counter(const btCollisionObject* self, engine::LayerMask mask, bool solidOnly)
        : self(self), mask(mask), solidOnly(solidOnly) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return o != self && OnMask(o, mask) && (!solidOnly || Solid(o));
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        if (cp.getDistance() < 0.0f) ++count;
        return 0;
    }
    const btCollisionObject* self;
    engine::LayerMask mask;
    bool solidOnly;
    int count = 0;
};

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
    world_->setForceUpdateAllAabbs(false);
    unitSphere_ = std::make_unique<btSphereShape>(1.0f);
    probe_ = std::make_unique<btCollisionObject>();
    probe_->setCollisionShape(unitSphere_.get());
    probe_->setUserIndex(kCapsuleTag);
}

RawBulletWorld::~RawBulletWorld() {
    for (auto& c : capsules_) world_->removeCollisionObject(c.object.get());
    for (auto& b : boxes_) world_->removeCollisionObject(b.get());
}

void RawBulletWorld::AddBox(const engine::ColliderGeometry& box, int layer, bool trigger) {
    auto shape = std::make_unique<btBoxShape>(Bt(box.halfExtents));
    auto o = std::make_unique<btCollisionObject>();
    btTransform pose = At(box.center);
    pose.setRotation(btQuaternion(box.rotation.x, box.rotation.y, box.rotation.z, box.rotation.w));
    o->setWorldTransform(pose);
    o->setCollisionShape(shape.get());
    o->setUserIndex(layer);
    o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                         (trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    o->forceActivationState(ISLAND_SLEEPING);
    world_->addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                               btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    shapes_.push_back(std::move(shape));
    boxes_.push_back(std::move(o));
}

int RawBulletWorld::AddCapsule(float radius, float height, float skin) {
    Capsule c;
    const float segment = height - 2.0f * radius;
    c.shape = std::make_unique<btCapsuleShape>(radius, segment);
    c.sweep = std::make_unique<btCapsuleShape>(radius + skin, segment);
    c.object = std::make_unique<btCollisionObject>();
    c.object->setCollisionShape(c.shape.get());
    c.object->setUserIndex(kCapsuleTag);
    c.object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
    c.object->forceActivationState(DISABLE_DEACTIVATION);
    // Like the engine's controllers, capsules meet no static piece in the step.
    world_->addCollisionObject(c.object.get(), btBroadphaseProxy::KinematicFilter,
                               btBroadphaseProxy::DefaultFilter);
    capsules_.push_back(std::move(c));
    return static_cast<int>(capsules_.size()) - 1;
}

void RawBulletWorld::PlaceCapsule(int capsule, const Vector3& center) {
    btCollisionObject* o = capsules_[capsule].object.get();
    o->setWorldTransform(At(center));
    world_->updateSingleAabb(o);
}

bool RawBulletWorld::Ray(const Vector3& from, const Vector3& direction, float distance,
                         engine::LayerMask mask, Vector3& point) {
    const btVector3 a = Bt(from), b = Bt(from + direction * distance);
    MaskedRay ray(a, b, mask);
    world_->rayTest(a, b, ray);
    if (!ray.hasHit()) return false;
    point = Vector3(ray.m_hitPointWorld.x(), ray.m_hitPointWorld.y(), ray.m_hitPointWorld.z());
    return true;
}

bool RawBulletWorld::Sweep(int capsule, const Vector3& from, const Vector3& to, float& fraction) {
    SolidSweep sweep(Bt(from), Bt(to));
    world_->convexSweepTest(capsules_[capsule].sweep.get(), At(from), At(to), sweep, 0.0f);
    fraction = sweep.m_closestHitFraction;
    return sweep.hasHit();
}

int RawBulletWorld::CapsuleContacts(int capsule, const Vector3& center) {
    btCollisionObject* o = capsules_[capsule].object.get();
    o->setWorldTransform(At(center));
    Counter counter(o, engine::kAllLayers, true);
    world_->contactTest(o, counter);
    return counter.count;
}

int RawBulletWorld::SphereContacts(const Vector3& center, float radius, engine::LayerMask mask) {
    unitSphere_->setUnscaledRadius(radius);
    probe_->setWorldTransform(At(center));
    Counter counter(probe_.get(), mask, false);
    world_->contactTest(probe_.get(), counter);
    return counter.count;
}

void RawBulletWorld::Step(float dt) { world_->stepSimulation(dt, 0, dt); }

}  // namespace bench
