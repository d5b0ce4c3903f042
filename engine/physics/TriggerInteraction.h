#pragma once
// Whether a query reports trigger volumes. UseGlobal follows
// PhysicsWorld::queriesHitTriggers (on by default).
#include <cstdint>

namespace engine {

enum class TriggerInteraction : std::uint8_t { UseGlobal, Ignore, Collide };

}  // namespace engine
