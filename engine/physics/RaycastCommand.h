#pragma once
// One ray of a batch (Physics::RaycastBatch): the same parameters as a single
// closest-hit ray cast.
#include <limits>

#include "engine/core/Layers.h"
#include "engine/math/Math.h"
#include "engine/physics/TriggerInteraction.h"

namespace engine {

struct RaycastCommand {
    Vector3 from{0.0f};
    Vector3 direction{0.0f, 0.0f, 1.0f};
    float distance = std::numeric_limits<float>::infinity();
    LayerMask layerMask = kAllLayers;
    TriggerInteraction triggers = TriggerInteraction::UseGlobal;
};

}  // namespace engine
