#pragma once
// How the tower builders draw a box: a child object scaled to the box, so the object that
// collides, rides or turns keeps a scale of one.
#include <memory>

#include "engine/math/Math.h"

namespace engine {
class Engine;
class Material;
class MeshRenderer;
class Object;
}  // namespace engine

class TowerLook {
public:
    static engine::MeshRenderer* Box(engine::Engine& engine, engine::Object& parent, const engine::Vector3& size,
                                     const engine::Vector3& offset, std::shared_ptr<engine::Material> material);
};
