#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/ControllerColliderHit.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

constexpr int kMaxSlides = 5;
constexpr int kMaxHits = 8;
constexpr int kMaxPushes = 4;
constexpr float kNudge = 1e-4f;   // stop this short of what was touched
constexpr float kFacing = 0.05f;  // normals tilted more than this from level are floor or ceiling
constexpr float kSameSurface = 0.999f;

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

enum class Pass { Up, Side, Down };

// One Move: rise (by the motion's upward part and, when walking on the ground, the
// step offset), slide sideways, then come down again (by the same rise and the
// motion's downward part). The capsule swept is grown by the skin, so the real one
// keeps that much air between itself and what it rests on.
class Mover {
public:
    Mover(PhysicsScene& scene, CharacterController& controller, float cosLimit, float stepOffset,
          float footY)
        : scene_(scene),
          controller_(controller),
          cosLimit_(cosLimit),
          stepOffset_(stepOffset),
          footY_(footY) {}

    Vector3 Run(Vector3 p, const Vector3& motion, float lift) {
        rising_ = motion.y > 0.0f;
        const float up = std::max(motion.y, 0.0f) + lift;
        float climbed = 0.0f;
        if (up > 0.0f) {
            const float before = p.y;
            p = Slide(p, Vector3(0.0f, up, 0.0f), Pass::Up);
            climbed = p.y - before;
        }
        p = Slide(p, Vector3(motion.x, 0.0f, motion.z), Pass::Side);
        const float down = std::min(lift, climbed) + std::max(-motion.y, 0.0f);
        if (down > 0.0f) p = Slide(p, Vector3(0.0f, -down, 0.0f), Pass::Down);
        return p;
    }

    void Reset() {
        flags_ = CollisionFlags::None;
        hitCount_ = 0;
        landedWalkable_ = false;
        bumpedHead_ = false;
    }

    CollisionFlags flags() const { return flags_; }
    bool landedWalkable() const { return landedWalkable_; }
    bool bumpedHead() const { return bumpedHead_; }
    int hitCount() const { return hitCount_; }
    const ControllerContact& hit(int i) const { return hits_[i]; }

private:
    Vector3 Slide(Vector3 pos, Vector3 delta, Pass pass) {
        const Vector3 wanted = delta;
        Vector3 planes[3];
        int planeCount = 0;
        for (int i = 0; i < kMaxSlides; ++i) {
            const float length = Magnitude(delta);
            if (length < 1e-6f) break;
            ControllerContact hit;
            if (!scene_.SweepController(controller_, pos, pos + delta, hit)) {
                pos += delta;
                break;
            }
            const Vector3 dir = delta / length;
            const float travel = std::max(0.0f, hit.distance - kNudge);
            pos += dir * travel;
            Record(hit);
            const Vector3 n = hit.normal;
            Vector3 slideNormal = n;
            if (pass == Pass::Up) {
                // Only a real rise bumps its head; the step lift just stops short.
                if (rising_) flags_ |= CollisionFlags::Above;
                return pos;
            }
            if (pass == Pass::Side) {
                if (n.y >= cosLimit_ && !TooHighEdge(hit)) {
                    flags_ |= CollisionFlags::Below;  // a slope it may walk up
                } else {
                    flags_ |= n.y < -kFacing ? CollisionFlags::Above : CollisionFlags::Sides;
                    if (n.y < -kFacing) bumpedHead_ = true;
                    // Walls, steep slopes and high edges are met as upright walls: never climbed.
                    const Vector3 h(n.x, 0.0f, n.z);
                    const float hl = Magnitude(h);
                    if (hl > 1e-4f) slideNormal = h / hl;
                }
            } else if (n.y > kFacing) {
                flags_ |= CollisionFlags::Below;
                if (Standable(hit)) {
                    landedWalkable_ = true;
                    return pos;  // standing
                }
                // Too steep to stand on: slide down it.
            } else {
                flags_ |= n.y < -kFacing ? CollisionFlags::Above : CollisionFlags::Sides;
            }
            const Vector3 remaining = delta - dir * travel;
            Vector3 next = remaining - slideNormal * glm::dot(remaining, slideNormal);
            // Caught between this surface and an earlier one: run along the crease.
            for (int p = 0; p < planeCount; ++p) {
                if (glm::dot(next, planes[p]) >= -1e-6f) continue;
                const Vector3 crease = glm::cross(planes[p], slideNormal);
                const float cl = Magnitude(crease);
                next =
                    cl > 1e-4f ? crease * (glm::dot(remaining, crease) / (cl * cl)) : Vector3(0.0f);
                break;
            }
            if (planeCount < 3) {
                planes[planeCount++] = slideNormal;
            } else {
                next = Vector3(0.0f);
            }
            if (glm::dot(next, wanted) <= 0.0f) break;  // never slide back against the wish
            delta = next;
        }
        return pos;
    }

    // A contact with the capsule's rounded end says little about the surface: an edge
    // looks like a slope. So look down just past the contact point: a flatter surface
    // there means an edge of that surface.
    bool ProbeBeyond(const ControllerContact& hit, RaycastHit& probe) const {
        const Vector3 h(hit.normal.x, 0.0f, hit.normal.z);
        const float hl = Magnitude(h);
        const Vector3 start = hit.point - h / hl * 0.02f + Vector3(0.0f, 0.1f, 0.0f);
        return scene_.Raycast(start, vec3::down, 0.25f, kAllLayers, TriggerInteraction::Ignore,
                              probe, &controller_.gameObject());
    }

    static bool Level(const Vector3& n) { return n.x * n.x + n.z * n.z < 1e-6f; }

    // Sideways into a walkable-looking contact: a slope to walk up, or the edge of
    // something higher than a step.
    bool TooHighEdge(const ControllerContact& hit) const {
        if (Level(hit.normal)) return false;  // straight below: plain ground
        RaycastHit probe;
        if (!ProbeBeyond(hit, probe)) return true;
        if (glm::dot(probe.normal, hit.normal) >= kSameSurface) return false;  // one slope
        return probe.point.y > footY_ + stepOffset_ + 1e-3f;
    }

    // Coming down onto a contact: level ground and walkable slopes are stood on, and so
    // is the edge of walkable ground no higher than a step (as when stepping up onto
    // one). Steep slopes, and edges of anything higher, are slid off.
    bool Standable(const ControllerContact& hit) const {
        if (Level(hit.normal)) return true;
        RaycastHit probe;
        if (!ProbeBeyond(hit, probe) || glm::dot(probe.normal, hit.normal) >= kSameSurface)
            return hit.normal.y >= cosLimit_;
        return probe.normal.y >= cosLimit_ && probe.point.y <= footY_ + stepOffset_ + 1e-3f;
    }

    void Record(const ControllerContact& hit) {
        for (int i = 0; i < hitCount_; ++i)
            if (hits_[i].collider == hit.collider) return;
        if (hitCount_ < kMaxHits) hits_[hitCount_++] = hit;
    }

    PhysicsScene& scene_;
    CharacterController& controller_;
    const float cosLimit_;
    const float stepOffset_;
    const float footY_;
    CollisionFlags flags_ = CollisionFlags::None;
    ControllerContact hits_[kMaxHits];
    int hitCount_ = 0;
    bool landedWalkable_ = false;
    bool bumpedHead_ = false;
    bool rising_ = false;
};

// Pushes the capsule out of anything that moved into it since the last Move.
Vector3 Depenetrate(PhysicsScene& scene, const CharacterController& controller, Vector3 pos) {
    ControllerContact contacts[4];
    for (int i = 0; i < kMaxPushes; ++i) {
        const int n = scene.ControllerOverlaps(controller, pos, contacts);
        if (n == 0) break;
        int deepest = 0;
        for (int j = 1; j < n; ++j)
            if (contacts[j].distance > contacts[deepest].distance) deepest = j;
        pos += contacts[deepest].normal * (contacts[deepest].distance + 10.0f * kNudge);
    }
    return pos;
}

}  // namespace

CollisionFlags CharacterController::Move(const Vector3& motion) {
    if (!isActiveAndEnabled() || !world_ || slot_ < 0) return CollisionFlags::None;
    if (!Finite(motion)) {
        if (!warnedBadMotion_)
            LogWarning("CharacterController on '{}': Move with a non-finite motion ignored",
                       gameObject().name);
        warnedBadMotion_ = true;
        collisionFlags_ = CollisionFlags::None;
        velocity_ = Vector3(0.0f);
        return collisionFlags_;
    }
    PhysicsScene& scene = world_->scene();
    scene.EnsureSynced();
    scene.RefreshController(*this);

    const ColliderGeometry g = Geometry();
    const Vector3 start = g.center;
    Vector3 pos = Depenetrate(scene, *this, start);
    const float fullHeight = 2.0f * (g.halfSegment + g.radius);
    const float step = std::clamp(stepOffset_, 0.0f, fullHeight);
    const float cosLimit = std::cos(std::clamp(slopeLimit_, 0.0f, 90.0f) * kDeg2Rad);
    const float footY = pos.y - g.halfSegment - g.radius - skinWidth_;
    Mover mover(scene, *this, cosLimit, step, footY);

    if (Magnitude(motion) >= minMoveDistance_) {
        const bool walking = motion.x * motion.x + motion.z * motion.z > 1e-10f;
        const float lift = isGrounded() && walking && motion.y <= 0.0f ? step : 0.0f;
        Vector3 moved = mover.Run(pos, motion, lift);
        // The lift carried it onto something it may not stand on, or raised its head into
        // something low it could pass under: walk again without it.
        if (lift > 0.0f &&
            (mover.bumpedHead() || (moved.y > pos.y + 1e-4f && !mover.landedWalkable()))) {
            mover.Reset();
            moved = mover.Run(pos, motion, 0.0f);
        }
        pos = moved;
    }

    const Vector3 delta = pos - start;
    if (SqrMagnitude(delta) > 0.0f) transform().SetPosition(transform().position() + delta);
    scene.ControllerMoved(*this);
    collisionFlags_ = mover.flags();
    const TimeState& time = engine().time();
    const float dt = time.inFixedStep ? time.fixedDeltaTime : time.deltaTime;
    velocity_ = dt > 0.0f ? delta / dt : Vector3(0.0f);

    if (mover.hitCount() > 0) {
        ControllerColliderHit hit;
        hit.controller = this;
        hit.moveDirection = Normalized(motion);
        hit.moveLength = Magnitude(motion);
        Object& self = gameObject();
        for (int i = 0; i < mover.hitCount(); ++i) {
            hit.collider = mover.hit(i).collider;
            hit.point = mover.hit(i).point;
            hit.normal = mover.hit(i).normal;
            const auto& list = self.components();
            for (std::size_t c = 0; c < list.size() && self.activeInHierarchy(); ++c)
                list[c]->OnControllerColliderHit(hit);
        }
    }
    return collisionFlags_;
}

void CharacterController::OnDisable() {
    Collider::OnDisable();
    collisionFlags_ = CollisionFlags::None;
    velocity_ = Vector3(0.0f);
}

void CharacterController::SetHeight(float h) {
    height_ = std::max(h, 0.0f);
    ShapeChanged();
}

void CharacterController::SetRadius(float r) {
    radius_ = std::max(r, 0.0f);
    ShapeChanged();
}

void CharacterController::SetCenter(const Vector3& c) {
    center_ = c;
    ShapeChanged();
}

void CharacterController::SetSlopeLimit(float degrees) {
    slopeLimit_ = std::clamp(degrees, 0.0f, 180.0f);
}

void CharacterController::SetStepOffset(float offset) {
    stepOffset_ = std::max(offset, 0.0f);
}

void CharacterController::SetSkinWidth(float skin) {
    skinWidth_ = std::max(skin, 0.0f);
    ShapeChanged();
}

ColliderGeometry CharacterController::Geometry() const {
    ColliderGeometry g;
    g.kind = ShapeKind::Capsule;
    const Transform& t = transform();
    const Vector3 scale = glm::abs(t.lossyScale());
    g.center = t.TransformPoint(center_);
    g.rotation = IdentityRotation();  // always upright
    g.radius = std::max(radius_ * std::max(scale.x, scale.z), 1e-4f);
    g.halfSegment = std::max(0.0f, height_ * scale.y * 0.5f - g.radius);
    return g;
}

}  // namespace engine
