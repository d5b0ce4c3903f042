/*
 * Wraps Build in a prefab, so a pool can make racers on demand, each with its own collider, body
 * and scripts.
 */
#include "Scenes/game/RacerTemplate.h"

#include "Scenes/GameLayers.h"
#include "Scripts/Enemy/S_AiController.h"
#include "Scripts/Player/S_SetOrder.h"
#include "Scripts/S_ConstName.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

engine::Object& Build(engine::Engine& e, engine::Transform* parent) {
    engine::Object& o = e.CreateObject("Racer", parent);
    o.tag = S_ConstName::Enemy;
    o.SetLayer(GameLayers::Enemy);
    o.AddComponent<engine::SphereCollider>()->SetRadius(RacerTemplate::kRadius);
    auto* body = o.AddComponent<engine::Rigidbody>();
    // Kinematic and without gravity, the sphere moves when a script moves it and does not fall.
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    o.AddComponent<S_AiController>()->body = body;
    o.AddComponent<S_SetOrder>();
    return o;
}

}  // namespace

engine::Prefab RacerTemplate::Make() {
    return engine::Prefab{"Racer", Build};
}
