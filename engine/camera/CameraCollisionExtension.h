#pragma once
// Keeps a virtual camera's view of its target clear: when an obstacle on
// `collideAgainst` stands between the target and the rig's hand, or between the hand and
// the camera, the camera comes in to just in front of it (a sphere of `cameraRadius`
// fits there). It never goes past the target. Pulling in is immediate, so a wall is never seen from
// inside; going back out once the view is clear eases over `dampingFromCollision` seconds.
//
// Sits on the virtual camera's object. The obstacle test is the registry's query
// (physics provides it) unless `obstacleQuery` is set here.
#include "engine/camera/CameraRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/math/Math.h"

namespace engine {

class VirtualCamera;

class CameraCollisionExtension : public Component {
public:
    LayerMask collideAgainst = Layers::Bit(Layers::Default);
    float cameraRadius = 0.2f;
    float dampingFromCollision = 0.0f;
    CameraRegistry::ObstacleQuery obstacleQuery;

    // The camera's distance back from `hand` along `back` (unit), at most `wanted`.
    float Resolve(const Vector3& hand, const Vector3& back, float wanted, float dt, bool snap);
    // `hand`, or the point short of it where an obstacle stands between it and `target`
    // (a shoulder offset into a wall).
    Vector3 ClearArm(const Vector3& target, const Vector3& hand);
    // Whether the last resolve pulled the camera in.
    bool isCorrecting() const { return correcting_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Our own query, else the registry's; null (warned once) without either.
    const CameraRegistry::ObstacleQuery* Query();

    VirtualCamera* owner_ = nullptr;
    float distance_ = -1.0f;  // below zero: nothing resolved yet
    float lastWanted_ = 0.0f;
    bool correcting_ = false;
    bool warnedNoQuery_ = false;
};

}  // namespace engine
