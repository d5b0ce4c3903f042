/*
 * Shortens a virtual camera's rig with sphere queries. On enable it links itself to the
 * VirtualCamera beside it, whose UpdatePose then calls ClearArm to settle the hand and after that
 * Resolve for the distance behind that hand. Resolve remembers its last distance and wanted
 * length, so it should run once per pose update.
 */
#include "engine/camera/CameraCollisionExtension.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace engine {

namespace {
// Closer than this to the clear distance, the way back out is done.
constexpr float kSettled = 1e-3f;
}  // namespace

void CameraCollisionExtension::OnEnable() {
    owner_ = GetComponent<VirtualCamera>();
    if (owner_) {
        owner_->collision_ = this;
    } else {
        LogWarning("CameraCollisionExtension on '{}' has no VirtualCamera beside it",
                   gameObject().name);
    }
    distance_ = -1.0f;
    correcting_ = false;
}

void CameraCollisionExtension::OnDisable() {
    // The link is cleared only if it still points here, so another extension that took it over
    // stays linked.
    if (owner_ && owner_->collision_ == this) owner_->collision_ = nullptr;
    owner_ = nullptr;
}

const CameraRegistry::ObstacleQuery* CameraCollisionExtension::Query() {
    const CameraRegistry::ObstacleQuery& query =
        obstacleQuery ? obstacleQuery : engine().GetSubsystem<CameraRegistry>().obstacleQuery;
    if (query) return &query;
    if (!warnedNoQuery_) {
        LogWarning(
            "CameraCollisionExtension on '{}': no obstacle query, the camera ignores obstacles",
            gameObject().name);
        warnedNoQuery_ = true;
    }
    return nullptr;
}

Vector3 CameraCollisionExtension::ClearArm(const Vector3& target, const Vector3& hand) {
    const Vector3 arm = hand - target;
    const float length = Magnitude(arm);
    const CameraRegistry::ObstacleQuery* query = length > 0.0f ? Query() : nullptr;
    float hit = 0.0f;
    if (!query ||
        !(*query)(Ray(target, arm), std::max(cameraRadius, 0.0f), length, collideAgainst, hit))
        return hand;
    // The arm is not unit length, so the hit is turned into a share of it: a hit at 1.5 on an arm
    // of 2 keeps 0.75 of the arm.
    return target + arm * (std::clamp(hit, 0.0f, length) / length);
}

float CameraCollisionExtension::Resolve(const Vector3& hand, const Vector3& back, float wanted,
                                        float dt, bool snap) {
    wanted = std::max(wanted, 0.0f);
    float clear = wanted;
    if (const CameraRegistry::ObstacleQuery* query = wanted > 0.0f ? Query() : nullptr) {
        float hit = 0.0f;
        if ((*query)(Ray(hand, back), std::max(cameraRadius, 0.0f), wanted, collideAgainst, hit))
            clear = std::clamp(hit, 0.0f, wanted);
    }

    correcting_ = clear < wanted;
    // Only the way back out after an obstacle eases; following the rig's own distance
    // (a zoom) never lags.
    const bool recovering = distance_ >= 0.0f && distance_ < lastWanted_ && clear > distance_;
    // After a distance of 2 out of a wanted 4, a clear 3 eases out; after a full 4 out of 4, a
    // zoom to 6 is taken at once, and so is anything shorter.
    if (snap || !recovering || dampingFromCollision <= 0.0f) {
        distance_ = clear;
    } else {
        // The exponential form makes the easing independent of the frame rate. With a damping of 1
        // second, going from 1 towards 4, a dt of 0.1 reaches about 1.29.
        distance_ += (clear - distance_) * (1.0f - std::exp(-dt / dampingFromCollision));
        if (clear - distance_ < kSettled) distance_ = clear;
    }
    lastWanted_ = wanted;
    return distance_;
}

}  // namespace engine
