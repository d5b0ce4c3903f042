#pragma once
// A capsule mover, upright whatever the object's rotation. Move(motion) sweeps the
// capsule through the level with collide-and-slide: it climbs steps up to
// `stepOffset`, does not climb slopes steeper than `slopeLimit` (it slides down
// them), keeps `skinWidth` between itself and what it touches, and reports what it
// touched. The controller is itself a collider (rays, overlaps and triggers see it).
// Each Move starts from the transform's world pose, so parenting to a moving
// platform carries the controller, and teleports need nothing special.
#include <cstdint>

#include "engine/physics/Collider.h"

namespace engine {

enum class CollisionFlags : std::uint8_t { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) {
    return a = a | b;
}
constexpr bool HasFlag(CollisionFlags set, CollisionFlags flag) {
    return (static_cast<std::uint8_t>(set) & static_cast<std::uint8_t>(flag)) != 0;
}

class CharacterController : public Collider {
public:
    // Moves by `motion` (world units, not scaled by time) and returns what was touched.
    // A disabled controller (or one on an inactive object) ignores the call.
    CollisionFlags Move(const Vector3& motion);

    CollisionFlags collisionFlags() const { return collisionFlags_; }
    // Touched something below during the last Move.
    bool isGrounded() const { return HasFlag(collisionFlags_, CollisionFlags::Below); }
    // Distance actually travelled by the last Move over the frame (or step) time.
    const Vector3& velocity() const { return velocity_; }

    float height() const { return height_; }
    void SetHeight(float h);
    float radius() const { return radius_; }
    void SetRadius(float r);
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& c);
    float slopeLimit() const { return slopeLimit_; }
    void SetSlopeLimit(float degrees);
    float stepOffset() const { return stepOffset_; }
    void SetStepOffset(float offset);
    float skinWidth() const { return skinWidth_; }
    void SetSkinWidth(float skin);
    // Moves shorter than this do nothing (and touch nothing).
    float minMoveDistance() const { return minMoveDistance_; }
    void SetMinMoveDistance(float distance) {
        minMoveDistance_ = distance < 0.0f ? 0.0f : distance;
    }

    ColliderGeometry Geometry() const override;

protected:
    void OnDisable() override;

private:
    CollisionFlags collisionFlags_ = CollisionFlags::None;
    Vector3 velocity_{0.0f};
    Vector3 center_{0.0f};
    float height_ = 2.0f;
    float radius_ = 0.5f;
    float slopeLimit_ = 45.0f;
    float stepOffset_ = 0.3f;
    float skinWidth_ = 0.08f;
    float minMoveDistance_ = 0.001f;
    bool warnedBadMotion_ = false;
};

}  // namespace engine
