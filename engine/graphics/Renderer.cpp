/*
 * Manages material slots and the world box. made_ runs parallel to slots_, so both are resized
 * together, and Instance compares the two to decide whether a slot needs copying.
 */
#include "engine/graphics/Renderer.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

void Renderer::SetSharedMaterials(std::vector<MaterialPtr> materials) {
    slots_ = std::move(materials);
    // Forgets the earlier instances, so even one handed back here is copied again by the next
    // material() call.
    made_.assign(slots_.size(), {});
}

void Renderer::SetSharedMaterial(MaterialPtr material) {
    if (slots_.empty()) {
        slots_.push_back(std::move(material));
        made_.assign(1, {});
    } else {
        slots_.front() = std::move(material);
    }
}

MaterialPtr& Renderer::Instance(std::size_t slot) {
    MaterialPtr& m = slots_[slot];
    const std::weak_ptr<Material>& made = made_[slot];
    // Neither pointer ordering before the other means they share an owner. Two empty pointers
    // would match as well, which expired() rules out.
    const bool own = !made.owner_before(m) && !m.owner_before(made) && !made.expired();
    if (m && !own) {
        m = std::make_shared<Material>(*m);
        made_[slot] = m;
    }
    return m;
}

MaterialPtr Renderer::material() {
    return slots_.empty() ? nullptr : Instance(0);
}

const std::vector<MaterialPtr>& Renderer::materials() {
    for (std::size_t i = 0; i < slots_.size(); ++i) Instance(i);
    return slots_;
}

Bounds Renderer::bounds() const {
    // The box around the turned, scaled box: each world half-size sums the local
    // half-sizes weighted by how much each local axis leans into it.
    const Matrix4& m = transform().localToWorldMatrix();
    Bounds out;
    out.center = Vector3(m * Vector4(localBounds.center, 1.0f));
    // Matrices are indexed column first. Half-sizes of 0.5 turned 45 degrees about y give 0.707 *
    // 0.5 + 0.707 * 0.5, about 0.707, along x.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            out.extents[row] += std::abs(m[col][row]) * localBounds.extents[col];
    return out;
}

}  // namespace engine
