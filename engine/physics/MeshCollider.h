#pragma once
// A static triangle mesh. Meant for level geometry: it is never the shape of a moving
// body, and rays only hit the front faces of its triangles.
#include <memory>

#include "engine/physics/Collider.h"
#include "engine/physics/TriangleMesh.h"

namespace engine {

class MeshCollider : public Collider {
public:
    // A mesh with a stray index, a partial triangle or a non-finite vertex is refused
    // (logged) and the collider stays empty. Returns whether the mesh was taken.
    bool SetMesh(std::shared_ptr<const TriangleMesh> mesh);
    const TriangleMesh* mesh() const override { return mesh_.get(); }
    const std::shared_ptr<const TriangleMesh>& sharedMesh() const { return mesh_; }

    ColliderGeometry Geometry() const override;

private:
    std::shared_ptr<const TriangleMesh> mesh_;
    Bounds localBounds_;
};

}  // namespace engine
