/*
 * Keeps lists of cameras and virtual cameras and picks the leading one of each on request. Cameras
 * stay sorted by a fixed ordinal; virtual cameras are unsorted and take a new number on each Add,
 * which settles ties in priority. The lists hold raw pointers, so an entry must be removed before
 * its component is destroyed.
 */
#include "engine/camera/CameraRegistry.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/camera/PhysicsObstacleQuery.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Object.h"

namespace engine {

CameraRegistry::CameraRegistry(Engine& engine) : obstacleQuery(PhysicsObstacleQuery(engine)) {}

void CameraRegistry::Add(Camera& camera) {
    if (std::find(cameras_.begin(), cameras_.end(), &camera) != cameras_.end()) return;
    // The binary search needs a sorted list, so ordinal_ must be set before Add and stay unchanged
    // while the camera is listed.
    auto at = std::upper_bound(
        cameras_.begin(), cameras_.end(), &camera,
        [](const Camera* a, const Camera* b) { return a->ordinal_ < b->ordinal_; });
    cameras_.insert(at, &camera);
}

void CameraRegistry::Remove(Camera& camera) {
    std::erase(cameras_, &camera);
}

Camera* CameraRegistry::MainCamera() const {
    for (Camera* c : cameras_)
        if (c->gameObject().CompareTag("MainCamera")) return c;
    return cameras_.empty() ? nullptr : cameras_.front();
}

void CameraRegistry::Add(VirtualCamera& camera) {
    // Renumbered even when already listed, so adding it again makes it the newest among equals.
    camera.liveOrder_ = NextOrdinal();
    if (std::find(virtualCameras_.begin(), virtualCameras_.end(), &camera) == virtualCameras_.end())
        virtualCameras_.push_back(&camera);
}

void CameraRegistry::Remove(VirtualCamera& camera) {
    std::erase(virtualCameras_, &camera);
}

VirtualCamera* CameraRegistry::HighestPriority() const {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* v : virtualCameras_) {
        if (!best || v->priority > best->priority ||
            (v->priority == best->priority && v->liveOrder_ > best->liveOrder_))
            best = v;
    }
    return best;
}

}  // namespace engine
