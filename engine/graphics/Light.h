#pragma once
// A light the renderer shines on the scene. Directional lights use only their forward,
// colour and intensity; point and spot lights also reach `range`, spots within
// `spotAngle` degrees.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

enum class LightType { Directional, Point, Spot };

class Light : public Component {
public:
    LightType type = LightType::Directional;
    Color color = Color::White();
    float intensity = 1.0f;
    float range = 10.0f;
    float spotAngle = 30.0f;
};

}  // namespace engine
