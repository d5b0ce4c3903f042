#pragma once
// A perspective camera looking along its object's +Z. Screen points are pixels with
// the origin at the bottom left; viewport points run from (0, 0) bottom left to
// (1, 1) top right. The aspect follows the screen unless set.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/math/Ray.h"

namespace engine {

class CameraRegistry;

class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;

    // Width over height: the one set, or the screen's.
    float aspect() const;
    void SetAspect(float widthOverHeight) { aspectOverride_ = widthOverHeight; }
    void ResetAspect() { aspectOverride_ = 0.0f; }

    float pixelWidth() const;
    float pixelHeight() const;

    // From the near plane through the point, unit direction.
    Ray ViewportPointToRay(const Vector2& viewport) const;
    Ray ScreenPointToRay(const Vector2& pixel) const;
    Ray ScreenPointToRay(const Vector3& pixel) const { return ScreenPointToRay(Vector2(pixel)); }
    // x, y on the viewport (or in pixels); z is the distance in front of the camera along
    // its forward, negative behind it.
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;

    // The first enabled camera tagged "MainCamera", else the first enabled camera, of the
    // current engine; null when there is none.
    static Camera* main();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class CameraRegistry;
    Vector2 ScreenSize() const;

    float aspectOverride_ = 0.0f;
    std::uint64_t ordinal_ = 0;  // creation order, so "first" does not depend on toggling
};

}  // namespace engine
