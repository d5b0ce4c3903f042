#pragma once
// A pulsing colour: the material's alpha swings from startColor down to 0 and back, once
// a second, for as long as the component is on.
#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/tween/Tween.h"

namespace engine {
class Material;
}

class S_ChangeColor : public engine::Component {
public:
    std::shared_ptr<engine::Material> mat;
    float startColor = 1.0f;  // the starting alpha
    engine::Color colorCur = engine::Color::White();

    static constexpr float kPulseSeconds = 1.0f;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    engine::Tween pulse_;
};
