/*
 * Draws a box by putting a cube on a new child object whose local scale is the box's size and
 * whose local position is the offset; the parent's own transform isn't touched.
 */
#include "Scenes/towers/TowerLook.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshRenderer.h"

engine::MeshRenderer* TowerLook::Box(engine::Engine& engine, engine::Object& parent, const engine::Vector3& size,
                                     const engine::Vector3& offset, std::shared_ptr<engine::Material> material) {
    engine::Object& v = engine.CreateObject("Visual", &parent.transform());
    v.transform().SetLocalPosition(offset);
    v.transform().SetLocalScale(size);
    auto* r = v.AddComponent<engine::MeshRenderer>(engine::PrimitiveShape::Cube);
    r->SetSharedMaterial(std::move(material));
    return r;
}
