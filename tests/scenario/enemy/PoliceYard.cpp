/*
 * Builds a flat floor, three patrol areas and a player capsule, then bakes the navigation mesh
 * that police characters walk on. The constructor's order matters: layers are defined before
 * objects use them, and a frame runs before the bake. Spawn hands the areas and the layer masks to
 * the prefab, so Wall blocks sight and the capsule is the thing seen. AreaOf reads the same
 * centres that placed the areas, which lets a test turn a destination back into an area index.
 */
#include "scenario/enemy/PoliceYard.h"

#include "Scenes/GameLayers.h"
#include "engine/core/Layers.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"

using engine::Vector3;

namespace police {

namespace {
constexpr float kYard = 80.0f;
// Far corners of the yard, 20 wide, so any patrol point tells its area.
constexpr std::array<Vector3, 3> kAreaCentres{Vector3(-25.0f, 0.5f, 25.0f), Vector3(25.0f, 0.5f, 25.0f),
                                              Vector3(0.0f, 0.5f, -25.0f)};
// An area centred on 25 spans 15 to 35, which keeps it inside the floor's edge at 40.
constexpr float kAreaSide = 20.0f;
// Far off the floor, so that a test which never calls PutPlayer has nobody to chase.
constexpr Vector3 kPlayerAway{0.0f, 0.0f, 500.0f};
}  // namespace

PoliceYard::PoliceYard() {
    GameLayers::Define();
    engine::Object& floor = engine.CreateObject("Floor");
    floor.SetLayer(GameLayers::Ground);
    // The box is 1 high, so a centre at -0.5 puts the walking surface at y 0.
    floor.transform().SetPosition(Vector3(0.0f, -0.5f, 0.0f));
    floor.AddComponent<engine::BoxCollider>()->SetSize(Vector3(kYard, 1.0f, kYard));
    for (std::size_t i = 0; i < areas.size(); ++i) {
        engine::Object& area = engine.CreateObject("PatrolArea");
        area.transform().SetPosition(kAreaCentres[i]);
        area.transform().SetLocalScale(Vector3(kAreaSide, 1.0f, kAreaSide));
        areas[i] = area.AddComponent<engine::MeshRenderer>(engine::PrimitiveShape::Cube);
        // A unit cube in local space; the transform's scale turns it into 20 by 1 by 20 in the
        // world.
        areas[i]->localBounds = engine::Bounds(Vector3(0.0f), Vector3(1.0f));
    }
    player = &engine.CreateObject("Player");
    player->SetLayer(GameLayers::Player);
    player->transform().SetPosition(kPlayerAway);
    auto* body = player->AddComponent<engine::CapsuleCollider>();
    body->SetHeight(3.0f);
    body->SetRadius(0.5f);
    body->SetCenter(Vector3(0.0f, 1.5f, 0.0f));
    world.Frames(1);
    engine.GetSubsystem<engine::Navigation>().BakeScene(engine::Layers::Bit(GameLayers::Ground));
}

PoliceParts PoliceYard::Spawn(PoliceKind kind, Vector3 at, const S_DataBotPolice* data) {
    PoliceOptions o;
    o.kind = kind;
    o.position = at;
    o.data = data;
    o.patrolAreas.assign(areas.begin(), areas.end());
    o.targetMask = engine::Layers::Bit(GameLayers::Player);
    o.obstructionMask = engine::Layers::Bit(GameLayers::Ground);
    engine.BeginBatch();
    PoliceParts p = PolicePrefab::Build(engine, o);
    engine.EndBatch();
    return p;
}

void PoliceYard::PutPlayer(Vector3 at) {
    player->transform().SetPosition(at);
}

engine::Object& PoliceYard::Wall(Vector3 center, Vector3 size) {
    engine::Object& w = engine.CreateObject("Wall");
    w.SetLayer(GameLayers::Ground);
    w.transform().SetPosition(center);
    w.AddComponent<engine::BoxCollider>()->SetSize(size);
    return w;
}

int PoliceYard::AreaOf(const Vector3& point) const {
    // Height is ignored and each side gets 0.5 of slack. Area 0 takes x from -35.5 to -14.5 and
    // area 1 from 14.5 to 35.5, so no point fits two areas.
    for (std::size_t i = 0; i < kAreaCentres.size(); ++i)
        if (std::abs(point.x - kAreaCentres[i].x) <= kAreaSide * 0.5f + 0.5f &&
            std::abs(point.z - kAreaCentres[i].z) <= kAreaSide * 0.5f + 0.5f)
            return static_cast<int>(i);
    return -1;
}

}  // namespace police
