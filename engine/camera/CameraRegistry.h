#pragma once
// The engine's live cameras and virtual cameras, kept as they are enabled and
// disabled, so the brain and Camera::main() never search the scene.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Subsystem.h"
#include "engine/math/Ray.h"

namespace engine {

class Engine;
class Camera;
class VirtualCamera;

class CameraRegistry : public Subsystem {
public:
    // Finds the nearest obstacle along `ray` within `maxDistance` for a sphere of `radius`
    // (0: a thin ray) on `mask`; writes how far the sphere's centre travels before it
    // touches. Camera collision asks this; physics answers it.
    using ObstacleQuery = std::function<bool(const Ray& ray, float radius, float maxDistance,
                                             LayerMask mask, float& hitDistance)>;

    // Obstacles come from the engine's physics unless replaced.
    explicit CameraRegistry(Engine& engine);

    void Add(Camera& camera);
    void Remove(Camera& camera);
    Camera* MainCamera() const;
    // Enabled cameras, in the order they were created.
    const std::vector<Camera*>& cameras() const { return cameras_; }

    void Add(VirtualCamera& camera);
    void Remove(VirtualCamera& camera);
    // The live virtual camera with the highest priority; of equals, the one that went
    // live last. Null when none is live.
    VirtualCamera* HighestPriority() const;
    const std::vector<VirtualCamera*>& virtualCameras() const { return virtualCameras_; }

    std::uint64_t NextOrdinal() { return ++ordinal_; }

    // The query collision extensions use when they carry none of their own; physics
    // (PhysicsObstacleQuery) by default.
    ObstacleQuery obstacleQuery;

private:
    std::vector<Camera*> cameras_;
    std::vector<VirtualCamera*> virtualCameras_;
    std::uint64_t ordinal_ = 0;
};

}  // namespace engine
