/*
 * Turns a tower's data into a map object whose children are box colliders and marker points. Build
 * makes the root with its S_MapData, then passes the root to helpers that create the children;
 * those for checkpoints, goal and zones also store pointers to them in that component. Tags and
 * layers, set as the boxes are made, mark what a volume is.
 */
#include "Scenes/game/TowerSkeleton.h"

#include <string>

#include "Scenes/GameLayers.h"
#include "Scenes/towers/TowerData.h"
#include "Scripts/Enemy/S_PointManager.h"
#include "Scripts/Gameplay/S_MapData.h"
#include "Scripts/Gameplay/S_MapFirst.h"
#include "Scripts/Player/S_PointCheckOrder.h"
#include "Scripts/S_ConstName.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"

namespace {

// The goal line's tag, as the run processing compares it.
constexpr const char* kLineGoalTag = "lineGoal";

// Places the box in world space after parenting, so t.WorldPoint decides where it lands whatever
// the parent's position. Tower boxes turn about the vertical axis alone, with box.yaw as the y
// angle.
engine::Object& Box(engine::Engine& e, const std::string& name, const TowerData& t, const TowerBox& box,
                    int layer, engine::Transform& parent, bool trigger) {
    engine::Object& o = e.CreateObject(name, &parent);
    o.transform().SetPosition(t.WorldPoint(box.center));
    o.transform().SetRotation(engine::Euler(engine::Vector3(0.0f, box.yaw, 0.0f)));
    o.SetLayer(layer);
    auto* collider = o.AddComponent<engine::BoxCollider>();
    collider->SetSize(box.size);
    collider->SetIsTrigger(trigger);
    return o;
}

void Pieces(engine::Engine& e, const TowerData& t, engine::Transform& root) {
    for (const TowerPiece& p : t.pieces) {
        // Climbing walls get their own layer, so a probe can be masked to them apart from the
        // floor.
        const int layer = p.kind == TowerPieceKind::ClimbWall ? GameLayers::Clamb : GameLayers::Ground;
        Box(e, p.id, t, p.box, layer, root, false).tag = p.tag;
    }
    // The void and the dead zones are triggers: a character passes into them and is detected
    // there, not stopped by them.
    Box(e, t.voidZone.id, t, t.voidZone.volume, engine::Layers::Default, root, true).tag =
        S_ConstName::DeadZone;
    for (const TowerDeadZone& d : t.deadZones)
        Box(e, d.id, t, d.volume, engine::Layers::Default, root, true).tag = S_ConstName::DeadZone;
}

// Fills two lists in one pass, so entry i of listTransformOrders and entry i of ListCheckPoints
// belong to the same checkpoint. Keep both pushes together.
void Checkpoints(engine::Engine& e, const TowerData& t, engine::Transform& root, S_MapData& data) {
    for (const TowerCheckpoint& c : t.checkpoints) {
        engine::Object& volume = Box(e, c.id, t, c.volume, engine::Layers::Default, root, true);
        volume.tag = S_ConstName::CheckPoint;
        auto* marker = volume.AddComponent<S_PointCheckOrder>();
        marker->rotation = c.yaw;
        // The cast carries the number across, not the name, so both sides must number the missions
        // alike.
        marker->Mission = static_cast<MissionCheckPoint>(static_cast<int>(c.mission));
        data.listTransformOrders.push_back(marker);
        engine::Object& respawn = e.CreateObject(c.id + "Respawn", &root);
        respawn.transform().SetPosition(t.WorldPoint(c.respawn));
        respawn.transform().SetRotation(engine::Euler(engine::Vector3(0.0f, c.yaw, 0.0f)));
        data.ListCheckPoints.push_back(&respawn.transform());
    }
}

void Goal(engine::Engine& e, const TowerData& t, engine::Transform& root, S_MapData& data) {
    Box(e, "LineGoal", t, t.goal.lineGoal, engine::Layers::Default, root, true).tag = kLineGoalTag;
    engine::Object& goal = e.CreateObject("PosGoal", &root);
    goal.transform().SetPosition(t.WorldPoint(t.goal.posGoal));
    data.posGoal = &goal.transform();
}

void Zones(engine::Engine& e, const TowerData& t, engine::Transform& root, S_MapData& data) {
    for (std::size_t i = 0; i < t.zones.size(); ++i) {
        const TowerZone& z = t.zones[i];
        engine::Object& o = e.CreateObject(z.id, &root);
        o.transform().SetPosition(t.WorldPoint(z.position));
        auto* zone = o.AddComponent<S_PointManager>();
        // The id is the zone's place in t.zones, starting at 0, so reordering the data renumbers
        // the zones.
        zone->idPoint = static_cast<int>(i);
        zone->randomPos = z.randomPos;
        zone->InforPoins.emplace_back();
        data.listPointMangers.push_back(zone);
    }
}

}  // namespace

engine::Object& TowerSkeleton::Build(engine::Engine& e, const TowerData& tower, engine::Transform* parent) {
    engine::Object& map = e.CreateObject(tower.id.empty() ? "Tower" : tower.id, parent);
    map.AddComponent<S_MapFirst>();
    auto* data = map.AddComponent<S_MapData>();
    Pieces(e, tower, map.transform());
    Checkpoints(e, tower, map.transform(), *data);
    Goal(e, tower, map.transform(), *data);
    Zones(e, tower, map.transform(), *data);
    return map;
}
