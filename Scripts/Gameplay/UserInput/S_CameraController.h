#pragma once
// Aims the third-person camera by turning the pivot it follows: by the player's drags on
// the camera area, by an automatic swing behind the player while the player runs to the
// side, and on orders from the run processing. The camera rig follows the pivot.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/Math.h"

namespace engine {
class CameraBrain;
class CameraCollisionExtension;
class Object;
class Transform;
}  // namespace engine

class S_CameraController : public engine::Component {
public:
    // Degrees of pivot turn per unit of drag, and the per-frame blend toward the target.
    float rotateSpeed = 0.3f;
    // Degrees per second of the automatic turn.
    float rotateSpeedStart = 5.0f;
    engine::Transform* camFollowTarget = nullptr;
    float minXAngle = -30.0f;
    float maxXAngle = 60.0f;
    // The pivot turns only while it is at least this many degrees off its target.
    float thresold = 0.05f;
    engine::CameraBrain* cineBrain = nullptr;
    engine::CameraCollisionExtension* _cineCol = nullptr;
    engine::Object* _camera = nullptr;
    engine::Object* winCamera = nullptr;
    float _camMoveSpeed = 1.0f;
    engine::Transform* _target = nullptr;
    engine::Transform* playerRotation = nullptr;
    // Width of the backward sector in which the camera does not swing on its own.
    float agleMove = 90.0f;
    bool isUseAutoMove = true;
    engine::Vector3 targetAngle{0.0f};
    engine::Vector2 vecRotation{0.0f};
    engine::Vector2 vecMovement{0.0f};
    // Direction of the stick in degrees: 0 ahead, positive to the right.
    float agle = 0.0f;
    bool isPause = false;

    void SetCurrentCamera(const engine::Vector3& target);
    void ResetAngle();
    void SetWinGame();
    void SetPauseGame(bool status);
    void SetCamPos();

    // Receivers of the touch router's two channels.
    void SetTargetRotate(engine::Vector2 RotateVector);
    void SetMovement(engine::Vector2 moveTarget);

protected:
    void Start() override;
    void Update() override;

private:
    bool AutoTurnWanted() const;
    engine::Routine Ie_SetCamPos();
};
