/*
 * Routes raw touches to two screen areas and relays the vectors they produce to the static
 * channels UpdateMove and UpdateRotate. Each area belongs to at most one finger, whose id is kept
 * in leftTouchId or rightTouchId, with -1 for free. A finger claims an area when it lands and
 * keeps it until it ends or is canceled, even if it slides out of the rectangle.
 */
#include "Scripts/Gameplay/UserInput/S_UserInput.h"

#include "Scripts/Gameplay/UserInput/S_input.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/EventSystem.h"

using engine::Touch;
using engine::TouchPhase;
using engine::Vector2;

void S_UserInput::Start() {
    if (leftScreenInput)
        leftScreenInput->OnUpdateVector = [this](Vector2 v) { OnMoveVectorUpdate(v); };
    if (rightScreenInput)
        rightScreenInput->OnUpdateVector = [this](Vector2 v) { OnRotateVectorUpdate(v); };
}

void S_UserInput::OnEnable() {
    leftTouchId = -1;
    rightTouchId = -1;
}

void S_UserInput::OnDisable() {
    ResetInput();
}

void S_UserInput::OnApplicationPause(bool paused) {
    if (paused) ResetInput();
}

void S_UserInput::OnMoveVectorUpdate(Vector2 vector) {
    if (UpdateMove.HasReceivers()) UpdateMove.Invoke(vector);
}

void S_UserInput::OnRotateVectorUpdate(Vector2 vector) {
    if (UpdateRotate.HasReceivers()) UpdateRotate.Invoke(vector);
}

void S_UserInput::ResetInput() {
    leftTouchId = -1;
    rightTouchId = -1;
    // Called even when no finger was down, which makes a touch pad publish zero. Fingers still on
    // the screen must lift and land again to claim an area.
    if (leftScreenInput) leftScreenInput->OnEndTouch();
    if (rightScreenInput) rightScreenInput->OnEndTouch();
}

void S_UserInput::Update() {
    const auto& touches = engine().GetSubsystem<engine::InputSystem>().touches();
    for (const Touch& touch : touches) HandleTouch(touch);
}

void S_UserInput::HandleTouch(const Touch& touch) {
    bool overInterface = false;
    if (touch.phase == TouchPhase::Began) {
        // Asked only of new touches: only they can be taken by an area.
        if (auto* events = engine().FindSubsystem<engine::EventSystem>())
            overInterface = events->IsPointerOverGameObject(touch.fingerId);
    }
    // The right area is asked first and wins where the two rectangles overlap.
    if (HandleArea(rightScreenInput, rightTouchId, touch, overInterface)) return;
    HandleArea(leftScreenInput, leftTouchId, touch, overInterface);
}

bool S_UserInput::HandleArea(S_input* area, int& ownerId, const Touch& touch, bool overInterface) {
    if (!area) return false;
    if (ownerId == -1) {
        if (touch.phase != TouchPhase::Began) return false;
        // Returning true also keeps the touch from being offered to the left area.
        if (overInterface) return true;  // buttons and popups keep their touches
        if (!area->CheckTouchRect(touch.position)) return false;
        ownerId = touch.fingerId;
        area->OnBeginTouch(touch.position);
        return true;
    }
    if (ownerId != touch.fingerId) return false;
    switch (touch.phase) {
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            area->OnEndTouch();
            ownerId = -1;
            break;
        case TouchPhase::Moved:
            area->OnDrag(touch.position);
            break;
        case TouchPhase::Stationary:
            area->OnStationary(touch.position);
            break;
        case TouchPhase::Began:
            break;
    }
    // The left area may still see this touch, but ignores it unless it is its own finger or a new
    // one.
    return false;
}
