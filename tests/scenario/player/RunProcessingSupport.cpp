/*
 * Sets up and reads the game fixture for tests: it moves the player's body, adds box colliders to
 * the scene, and counts popups and events. Volumes and ground pieces come from one shared box
 * builder and differ in layer, tag and trigger flag. Placing the body also runs physics, while
 * freezing switches off two player scripts.
 */
#include "scenario/player/RunProcessingSupport.h"

#include <algorithm>

#include "Scenes/GameLayers.h"
#include "Scripts/ControlPlayer/S_PlayerMoveController.h"
#include "Scripts/Player/S_PlayerController.h"
#include "Scripts/UI/S_PopupManager.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"

namespace runsupport {

void Place(game::GameFixture& f, engine::Vector3 feet) {
    f.player.body->transform().SetPosition(feet);
    f.world.PhysicsSteps(2);
}

namespace {
// The object's own position is the middle of the box, so callers pass a centre and not the height
// of the surface.
engine::Object& Box(game::GameFixture& f, const std::string& name, engine::Vector3 center,
                    engine::Vector3 size, int layer) {
    engine::Object& o = f.engine.CreateObject(name);
    o.transform().SetPosition(center);
    o.SetLayer(layer);
    o.AddComponent<engine::BoxCollider>()->SetSize(size);
    return o;
}
}  // namespace

engine::Object& Volume(game::GameFixture& f, const std::string& name, const std::string& tag,
                       engine::Vector3 center, engine::Vector3 size) {
    engine::Object& o = Box(f, name, center, size, engine::Layers::Default);
    o.tag = tag;
    // As a trigger the box reports the body without blocking it.
    o.GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
    return o;
}

engine::Object& Ground(game::GameFixture& f, const std::string& name, engine::Vector3 center,
                       engine::Vector3 size) {
    return Box(f, name, center, size, GameLayers::Ground);
}

void Freeze(game::GameFixture& f) {
    f.player.playerController->SetEnabled(false);
    f.player.playerMove->SetEnabled(false);
}

int Shown(const game::GameFixture& f, PopupName name) {
    return f.popups->CountRaised(name);
}

int EventCount(const game::GameFixture& f, const std::string& name) {
    const auto names = f.EventNames();
    // The whole list is counted at each call and names must match exactly; a name that was not
    // sent gives 0.
    return static_cast<int>(std::count(names.begin(), names.end(), name));
}

}  // namespace runsupport
