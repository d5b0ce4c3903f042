#pragma once
// The camera's obstacle test on the engine's physics: a bundle of rays standing in for
// a sphere cast (the centre ray and four around it at the sphere's radius), solid
// colliders only, so trigger volumes never pull the camera in.
#include "engine/camera/CameraRegistry.h"

namespace engine {

class Engine;

CameraRegistry::ObstacleQuery PhysicsObstacleQuery(Engine& engine);

}  // namespace engine
