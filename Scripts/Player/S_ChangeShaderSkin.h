#pragma once
// Gives a background character a random texture each time it is enabled: collects the
// materials of its body and hair meshes once, then sets their texture and shows one hair.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {
class Material;
class Object;
class Transform;
}  // namespace engine

class S_ChangeShaderSkin : public engine::Component {
public:
    // Hair is drawn after opaque geometry.
    static constexpr int kHairRenderQueue = 3000;

    engine::Transform* skinMats = nullptr;
    engine::Transform* skinHair = nullptr;
    std::vector<engine::Object*> listHairs;
    std::vector<std::shared_ptr<engine::Material>> listMaterials;
    bool isGetdata = false;

    void ChangeColor(const engine::Color& color);
    void SetResetColor();
    void SetHair(int idSkin);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void Collect();
    void CollectUnder(engine::Transform* root, bool hair);
};
