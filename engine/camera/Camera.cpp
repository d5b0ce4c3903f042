/*
 * Converts points between world, viewport and pixel space, and keeps the camera in the
 * CameraRegistry while it is enabled. Viewport coordinates run from 0 to 1 across the screen, and
 * the pixel versions only scale them by the screen size held by InputSystem. The camera looks
 * along its local +z axis.
 */
#include "engine/camera/Camera.h"

#include <cmath>

#include "engine/camera/CameraRegistry.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"

namespace engine {

namespace {
constexpr float kMinDepth = 1e-6f;
}

void Camera::Awake() {
    // Taken once in Awake, so disabling and enabling the camera does not change it.
    ordinal_ = engine().GetSubsystem<CameraRegistry>().NextOrdinal();
}
void Camera::OnEnable() {
    engine().GetSubsystem<CameraRegistry>().Add(*this);
}
void Camera::OnDisable() {
    engine().GetSubsystem<CameraRegistry>().Remove(*this);
}

Vector2 Camera::ScreenSize() const {
    return engine().GetSubsystem<InputSystem>().screenSize();
}

float Camera::pixelWidth() const {
    return ScreenSize().x;
}
float Camera::pixelHeight() const {
    return ScreenSize().y;
}

float Camera::aspect() const {
    if (aspectOverride_ > 0.0f) return aspectOverride_;
    Vector2 size = ScreenSize();
    // A screen not yet sized reads as square rather than dividing by zero.
    return size.x > 0.0f && size.y > 0.0f ? size.x / size.y : 1.0f;
}

Ray Camera::ViewportPointToRay(const Vector2& viewport) const {
    // Half the view's height at depth 1, so fieldOfView is the vertical angle in degrees: 90 gives
    // 1. The width follows from the aspect.
    const float tanHalf = std::tan(fieldOfView * 0.5f * kDeg2Rad);
    Vector3 local((viewport.x * 2.0f - 1.0f) * tanHalf * aspect(),
                  (viewport.y * 2.0f - 1.0f) * tanHalf, 1.0f);
    const Transform& t = transform();
    Quaternion rotation = t.rotation();
    // local has a z of 1, so scaling it by nearClipPlane puts the ray's origin on the near plane.
    return Ray(t.position() + rotation * (local * nearClipPlane), rotation * local);
}

Ray Camera::ScreenPointToRay(const Vector2& pixel) const {
    Vector2 size = ScreenSize();
    // On a screen not yet sized, every pixel maps to the centre of the view.
    Vector2 viewport(size.x > 0.0f ? pixel.x / size.x : 0.5f,
                     size.y > 0.0f ? pixel.y / size.y : 0.5f);
    return ViewportPointToRay(viewport);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Transform& t = transform();
    Vector3 local = glm::inverse(t.rotation()) * (world - t.position());
    const float tanHalf = std::tan(fieldOfView * 0.5f * kDeg2Rad);
    // A point in the camera's own plane has no projection; keep the sign so it lands far
    // off screen instead of dividing by zero.
    float depth = std::abs(local.z) < kMinDepth ? std::copysign(kMinDepth, local.z) : local.z;
    // Reverses ViewportPointToRay: with a 90 degree view and aspect 1, local (1, 0, 2) gives x =
    // 0.5, which becomes 0.75 in the viewport.
    float x = local.x / (depth * tanHalf * aspect());
    float y = local.y / (depth * tanHalf);
    // z is the true depth, not the adjusted one. Behind the camera it is negative and x and y come
    // out mirrored, so callers must check its sign before using them.
    return {x * 0.5f + 0.5f, y * 0.5f + 0.5f, local.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    Vector3 v = WorldToViewportPoint(world);
    Vector2 size = ScreenSize();
    return {v.x * size.x, v.y * size.y, v.z};
}

Camera* Camera::main() {
    // Returns null when there is no current engine, no registry or no main camera, so callers have
    // to test the result.
    Engine* e = Engine::Current();
    if (!e) return nullptr;
    auto* registry = e->FindSubsystem<CameraRegistry>();
    return registry ? registry->MainCamera() : nullptr;
}

}  // namespace engine
