#pragma once
// Something drawn: a list of material slots and world bounds. Switching the component
// off hides it.
//
// `sharedMaterials` are the materials as assigned, possibly used by other renderers
// too: changing one changes every renderer that holds it. `material()` / `materials()`
// are this renderer's own: the first call copies the shared material into an instance
// that only this renderer holds, and later calls return that instance. Handing the
// instance to other renderers as their shared material shares it with them on purpose.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/graphics/Material.h"
#include "engine/physics/Bounds.h"

namespace engine {

using MaterialPtr = std::shared_ptr<Material>;

class Renderer : public Component {
public:
    // Box around the drawn shape in the object's own space.
    Bounds localBounds{vec3::zero, vec3::one};

    const std::vector<MaterialPtr>& sharedMaterials() const { return slots_; }
    void SetSharedMaterials(std::vector<MaterialPtr> materials);
    // Slot 0, or null without materials.
    MaterialPtr sharedMaterial() const { return slots_.empty() ? nullptr : slots_.front(); }
    void SetSharedMaterial(MaterialPtr material);

    // This renderer's own instance of slot 0 (null without materials).
    MaterialPtr material();
    // This renderer's own instances of every slot.
    const std::vector<MaterialPtr>& materials();

    // World-space box around localBounds.
    Bounds bounds() const;

private:
    MaterialPtr& Instance(std::size_t slot);

    std::vector<MaterialPtr> slots_;
    // The instances this renderer made, per slot; a slot that no longer holds its
    // instance gets a fresh copy on the next material() call. Weak, so a dropped
    // instance's storage cannot come back as another material at the same address.
    std::vector<std::weak_ptr<Material>> made_;
};

}  // namespace engine
