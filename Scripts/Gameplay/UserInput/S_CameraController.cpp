/*
 * Turns the camera pivot toward a goal rotation every frame and runs the timed camera move to a
 * target. The touch channels store their latest vectors; a drag also edits targetAngle, while
 * movement only feeds AutoTurnWanted. Update takes its goal from the automatic turn or from
 * targetAngle, and writes the automatic turn's angles back so that the next drag goes on from
 * there.
 */
#include "Scripts/Gameplay/UserInput/S_CameraController.h"

#include <algorithm>
#include <cmath>

#include "Scripts/Game/S_GameManager.h"
#include "Scripts/Gameplay/UserInput/S_UserInput.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraCollisionExtension.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenService.h"

using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

namespace {
// Component-wise blend along the shorter arc, renormalised; t may leave [0, 1].
Quaternion LerpUnclamped(const Quaternion& a, Quaternion b, float t) {
    // A quaternion and its negative are the same rotation, so b can be negated when the dot
    // product shows the long way round.
    if (glm::dot(a, b) < 0.0f) b = -b;
    Quaternion q(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t,
                 a.z + (b.z - a.z) * t);
    float len = glm::length(q);
    return len > 1e-6f ? q / len : b;
}

float Signed180(float degrees) {
    return degrees > 180.0f ? degrees - 360.0f : degrees;
}
}  // namespace

void S_CameraController::Start() {
    // Set drops any earlier rotation receiver, while Add leaves the other movement receivers in
    // place.
    S_UserInput::UpdateRotate.Set(this, [this](Vector2 d) { SetTargetRotate(d); });
    S_UserInput::UpdateMove.Add(this, [this](Vector2 v) { SetMovement(v); });
    ResetAngle();
}

void S_CameraController::SetCurrentCamera(const Vector3& target) {
    targetAngle = target;
    if (camFollowTarget) camFollowTarget->SetLocalEulerAngles(target);
}

void S_CameraController::ResetAngle() {
    targetAngle = Vector3(0.0f);
    if (camFollowTarget) camFollowTarget->SetRotation(engine::IdentityRotation());
}

void S_CameraController::SetWinGame() {
    if (winCamera) winCamera->SetActive(true);
}

void S_CameraController::SetPauseGame(bool status) {
    isPause = status;
}

void S_CameraController::SetTargetRotate(Vector2 RotateVector) {
    vecRotation = RotateVector;
    // With rotateSpeed 0.3, a drag 10 units up lowers the pitch by 3 degrees; the pitch is kept
    // within its limits, the yaw is unbounded.
    targetAngle.x = std::clamp(targetAngle.x - RotateVector.y * rotateSpeed, minXAngle, maxXAngle);
    targetAngle.y += RotateVector.x * rotateSpeed;
}

void S_CameraController::SetMovement(Vector2 moveTarget) {
    vecMovement = moveTarget;
    // x comes first so that zero lies straight up: a stick at (1, 0) gives 90, at (-1, 0) it gives
    // -90.
    agle = std::atan2(moveTarget.x, moveTarget.y) * engine::kRad2Deg;
}

bool S_CameraController::AutoTurnWanted() const {
    // Only when running to the side: not straight ahead (within 20 degrees of the stick's
    // up) nor back toward the camera (the sector of agleMove around down), and never while
    // the player is dragging the camera.
    const float half = agleMove * 0.5f;
    // With agleMove 90, half is 45, and the camera swings for stick angles from 20 up to, but not
    // including, 135 degrees on either side.
    return isUseAutoMove && vecRotation == Vector2(0.0f) && vecMovement != Vector2(0.0f) &&
           agle > half - 180.0f && agle < 180.0f - half && !(agle > -20.0f && agle < 20.0f);
}

void S_CameraController::Update() {
    S_GameManager* gm = S_GameManager::Instance();
    if (!gm || !gm->playerCamAbleToTrack || isPause || !camFollowTarget) return;
    Quaternion goal;
    if (AutoTurnWanted()) {
        const Vector3 pivot = camFollowTarget->eulerAngles();
        const float yaw = playerRotation ? playerRotation->eulerAngles().y : pivot.y;
        goal =
            engine::RotateTowards(camFollowTarget->rotation(), engine::Euler(pivot.x, yaw, pivot.z),
                                  rotateSpeedStart * engine::Time::deltaTime());
        const Vector3 turned = engine::EulerAngles(goal);
        // Pitch is wrapped to a signed angle because SetTargetRotate clamps it: 350 becomes -10
        // and stays, where an unwrapped 350 would jump to 60.
        targetAngle.x = Signed180(turned.x);
        targetAngle.y = turned.y;
    } else {
        goal = engine::Euler(targetAngle);
    }
    const Quaternion current = camFollowTarget->localRotation();
    // At time scale 1 a frame covers about 0.3 of the remaining turn; at 0 the blend is zero and
    // the pivot stands still.
    if (engine::Angle(current, goal) >= thresold)
        camFollowTarget->SetLocalRotation(
            LerpUnclamped(current, goal, rotateSpeed * engine::Time::timeScale()));
}

void S_CameraController::SetCamPos() {
    StartRoutine(Ie_SetCamPos());
}

engine::Routine S_CameraController::Ie_SetCamPos() {
    S_GameManager* gm = S_GameManager::Instance();
    gm->playerCamAbleToTrack = false;
    gm->SetPlayerAbleToMove(false);
    if (_camera && _target)
        engine::TweenService::Current().MoveTo(_camera->transform(), _target->position(),
                                               _camMoveSpeed);
    // _camMoveSpeed counts as seconds here: at 1.0 the wait is 1.2, so tracking stays off a little
    // beyond that time.
    co_await engine::Wait(_camMoveSpeed + 0.2f);
    gm = S_GameManager::Instance();
    gm->playerCamAbleToTrack = true;
    // Tracking always comes back after the wait, but movement only while the game interface is
    // showing.
    if (gm->gameUI && gm->gameUI->activeInHierarchy()) gm->SetPlayerAbleToMove(true);
    if (cineBrain) cineBrain->SetEnabled(true);
    if (_cineCol) _cineCol->SetEnabled(true);
}
