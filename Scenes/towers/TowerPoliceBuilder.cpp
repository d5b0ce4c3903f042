/*
 * Gives each police entry of a tower a holder object named by its id, with its patrol boxes and
 * the prefab's character under it. Build needs the boxes and the merged data ready before it calls
 * the prefab, which takes both through PoliceOptions.
 */
#include "Scenes/towers/TowerPoliceBuilder.h"

#include "Scenes/GameLayers.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/graphics/MeshRenderer.h"

using engine::Vector3;

namespace {

engine::Renderer* Area(engine::Engine& e, const TowerData& t, const TowerPoliceArea& a, engine::Transform& parent) {
    engine::Object& o = e.CreateObject("PatrolArea", &parent);
    // The place is set in world coordinates but the size as a local scale, so the box has its
    // stated size only while the objects above it are unscaled.
    o.transform().SetPosition(t.WorldPoint(a.center));
    o.transform().SetLocalScale(a.size);
    auto* r = o.AddComponent<engine::MeshRenderer>(engine::PrimitiveShape::Cube);
    r->localBounds = engine::Bounds(Vector3(0.0f), Vector3(1.0f));
    // The area is a designer's box, not scenery: only its bounds are read.
    r->SetEnabled(false);
    return r;
}

}  // namespace

S_DataBotPolice TowerPoliceBuilder::DataOf(const TowerPolice& p) {
    S_DataBotPolice d = p.kind == TowerPoliceKind::Officer ? PolicePrefab::OfficerData() : PolicePrefab::ArenaBotData();
    // Only an absent value falls back to the kind's default; an override of 0 counts as given.
    d.speedWalk = p.data.speedWalk.value_or(d.speedWalk);
    d.speedRun = p.data.speedRun.value_or(d.speedRun);
    d.timeOut = p.data.timeOut.value_or(d.timeOut);
    d.radiusLook = p.data.radiusLook.value_or(d.radiusLook);
    d.AngleLook = p.data.AngleLook.value_or(d.AngleLook);
    return d;
}

TowerPoliceBuild TowerPoliceBuilder::Build(engine::Engine& e, const TowerData& t, engine::Transform& group) {
    TowerPoliceBuild out;
    for (const TowerPolice& p : t.police) {
        engine::Object& holder = e.CreateObject(p.id, &group);
        PoliceOptions o;
        o.kind = p.kind == TowerPoliceKind::Officer ? PoliceKind::Officer : PoliceKind::BackgroundNpc;
        o.position = t.WorldPoint(p.position);
        o.rotation = engine::Euler(0.0f, p.yaw, 0.0f);
        for (const TowerPoliceArea& a : p.patrolAreas) o.patrolAreas.push_back(Area(e, t, a, holder.transform()));
        // The prefab keeps a pointer to the data, read for as long as the character lives.
        out.data.push_back(std::make_shared<const S_DataBotPolice>(DataOf(p)));
        // This raw pointer stays good when the vector grows, since a reallocation moves the shared
        // pointers and not the data they own.
        o.data = out.data.back().get();
        o.targetMask = engine::Layers::Bit(GameLayers::Player);
        o.obstructionMask = engine::Layers::Bit(GameLayers::Ground);
        out.parts.push_back(PolicePrefab::Build(e, o, &holder.transform()));
    }
    return out;
}
