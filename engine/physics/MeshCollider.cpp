/*
 * Checks a triangle mesh when it is set, caches its local bounds, and turns those into world
 * bounds whenever Geometry is asked for. Caching means a moved transform costs eight corner
 * transforms, not a pass over all vertices.
 */
#include "engine/physics/MeshCollider.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace engine {

// Passing null clears the collider and returns true. A refused mesh also replaces the earlier one
// with nothing, and ShapeChanged is called in every case.
bool MeshCollider::SetMesh(std::shared_ptr<const TriangleMesh> mesh) {
    bool ok = true;
    if (mesh) {
        const int vertexCount = static_cast<int>(mesh->vertices.size());
        if (mesh->indices.size() % 3 != 0) {
            LogError("MeshCollider on '{}': {} indices do not make whole triangles",
                     gameObject().name, mesh->indices.size());
            ok = false;
        }
        // Once ok is false later checks are skipped, so only the first problem is logged.
        for (int index : mesh->indices)
            if (ok && (index < 0 || index >= vertexCount)) {
                LogError("MeshCollider on '{}': index {} outside {} vertices", gameObject().name,
                         index, vertexCount);
                ok = false;
            }
        for (const Vector3& v : mesh->vertices)
            if (ok && !(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z))) {
                LogError("MeshCollider on '{}': a vertex is not a finite number",
                         gameObject().name);
                ok = false;
            }
    }
    mesh_ = ok ? std::move(mesh) : nullptr;
    localBounds_ = Bounds{};
    if (mesh_ && !mesh_->vertices.empty()) {
        // Starts from a real vertex so that the default bounds do not stretch the result.
        localBounds_.SetMinMax(mesh_->vertices[0], mesh_->vertices[0]);
        for (const Vector3& v : mesh_->vertices) localBounds_.Encapsulate(v);
    }
    ShapeChanged();
    return ok;
}

ColliderGeometry MeshCollider::Geometry() const {
    ColliderGeometry g;
    g.kind = ShapeKind::Mesh;
    const Transform& t = transform();
    g.center = t.position();
    g.rotation = t.rotation();
    g.meshScale = t.lossyScale();
    const Vector3 lo = localBounds_.min(), hi = localBounds_.max();
    g.meshBounds.SetMinMax(t.TransformPoint(lo), t.TransformPoint(lo));
    // The bits of corner pick low or high per axis: 5 is binary 101, giving hi.x, lo.y, hi.z.
    for (int corner = 1; corner < 8; ++corner)
        g.meshBounds.Encapsulate(t.TransformPoint(
            Vector3(corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z)));
    return g;
}

}  // namespace engine
