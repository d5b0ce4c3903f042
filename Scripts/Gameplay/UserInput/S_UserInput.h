#pragma once
// The touch router: every frame it gives at most one finger to each of the two screen
// areas (movement on the left, camera on the right) and forwards that finger's phases.
// The areas' vectors go out through two static receivers. Touches that begin over an
// interface element (buttons, popups) reach neither area.
#include "Scripts/Gameplay/UserInput/P_Receiver.h"
#include "engine/core/Component.h"
#include "engine/math/Math.h"

class S_input;
namespace engine {
struct Touch;
}

class S_UserInput : public engine::Component {
public:
    static inline P_Receiver<engine::Vector2> UpdateMove;
    static inline P_Receiver<engine::Vector2> UpdateRotate;

    S_input* leftScreenInput = nullptr;
    S_input* rightScreenInput = nullptr;
    int leftTouchId = -1;
    int rightTouchId = -1;

    void OnMoveVectorUpdate(engine::Vector2 vector);
    void OnRotateVectorUpdate(engine::Vector2 vector);
    // Frees both areas; each publishes zero, so nothing keeps moving or turning.
    void ResetInput();

    void OnApplicationPause(bool paused) override;

protected:
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    void HandleTouch(const engine::Touch& touch);
    // Returns true when handling of the touch ends here.
    static bool HandleArea(S_input* area, int& ownerId, const engine::Touch& touch,
                           bool overInterface);
};
