/*
 * Runs the physics step and passes queries and settings on to the scene, which does the actual
 * work. A step goes through sync, simulation, contact collection and contact update in that order,
 * so contacts reflect the poses after the move. The contact list is a member buffer handed from
 * the scene to the tracker. Each step ends by marking the scene stale, which makes the next query
 * sync again.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Engine.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/PhysicsScene.h"

namespace engine {

PhysicsWorld::PhysicsWorld(Engine& engine)
    : engine_(engine),
      scene_(std::make_unique<PhysicsScene>(engine)),
      contacts_(std::make_unique<ContactTracker>()) {
    observed_.reserve(256);
}

// Defined here because the header only forward declares the types its unique_ptr members delete.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::RunPhase(FramePhase phase) {
    if (phase == FramePhase::PhysicsStep) Step(engine_.time().fixedDeltaTime);
}

void PhysicsWorld::Step(float dt) {
    scene_->SyncAll();
    scene_->Simulate(dt);
    scene_->CollectContacts(observed_, *contacts_);
    contacts_->Update(observed_);
    // Handlers and bodies moved things: the next query looks again.
    scene_->MarkStale();
}

Vector3 PhysicsWorld::gravity() const {
    return scene_->gravity();
}
void PhysicsWorld::SetGravity(const Vector3& gravity) {
    scene_->SetGravity(gravity);
}
bool PhysicsWorld::queriesHitTriggers() const {
    return scene_->queriesHitTriggers;
}
void PhysicsWorld::SetQueriesHitTriggers(bool hit) {
    scene_->queriesHitTriggers = hit;
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                           float maxDistance, LayerMask layerMask, TriggerInteraction triggers) {
    return scene_->Raycast(origin, direction, maxDistance, layerMask, triggers, hit);
}

void PhysicsWorld::RaycastBatch(std::span<const RaycastCommand> commands,
                                std::span<RaycastHit> results) {
    scene_->RaycastBatch(commands, results);
}

int PhysicsWorld::OverlapSphere(const Vector3& center, float radius, std::span<Collider*> results,
                                LayerMask layerMask, TriggerInteraction triggers) {
    return scene_->OverlapSphere(center, radius, results, layerMask, triggers);
}

bool PhysicsWorld::CheckSphere(const Vector3& center, float radius, LayerMask layerMask,
                               TriggerInteraction triggers) {
    // An empty result span is fine, as the first overlap ends the search before anything is
    // copied.
    return scene_->OverlapSphere(center, radius, {}, layerMask, triggers, true) > 0;
}

void PhysicsWorld::SetQueryLog(QueryLog* log) {
    scene_->AttachQueryLog(log);
}

void PhysicsWorld::SyncTransforms() {
    scene_->SyncAll();
}

void PhysicsWorld::CollectStaticGeometry(LayerMask layerMask, std::vector<Vector3>& vertices,
                                         std::vector<int>& indices) {
    // The ray and sphere queries sync inside the scene; here it is done before the call.
    scene_->EnsureSynced();
    scene_->CollectStaticGeometry(layerMask, vertices, indices);
}

int PhysicsWorld::colliderCount() const {
    return scene_->colliderCount();
}
int PhysicsWorld::bodyCount() const {
    return scene_->bodyCount();
}
int PhysicsWorld::contactPairCount() const {
    return contacts_->pairCount();
}

}  // namespace engine
