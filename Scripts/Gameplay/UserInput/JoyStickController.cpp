/*
 * Forwards pointer events to the on-screen joystick and republishes its axes every frame. Awake
 * fills in the references; OnPointerDown opens a gesture by setting isTouch, which OnDrag and
 * OnPointerUp require before they forward anything. Update publishes whatever the joystick
 * reports, touched or not, while a receiver is installed.
 */
#include "Scripts/Gameplay/UserInput/JoyStickController.h"

#include "engine/camera/Camera.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"

void JoyStickController::Awake() {
    if (JoyStickMain) {
        if (!JoyStickRect) JoyStickRect = JoyStickMain->GetComponent<engine::RectTransform>();
        if (!_mJoyStick) _mJoyStick = JoyStickMain->GetComponent<engine::Joystick>();
    }
    _mCamera = engine::Camera::main();
    eventSystem = engine::EventSystem::current();
    _mCanvas = gameObject().GetComponentInParent<engine::Canvas>();
    if (_mJoyStick) {
        // Hooks of our own on the joystick, empty for now; hooks someone else set stay.
        auto none = [](engine::PointerEventData&) {};
        if (!_mJoyStick->onPointerDown) _mJoyStick->onPointerDown = none;
        if (!_mJoyStick->onPointerUp) _mJoyStick->onPointerUp = none;
        if (!_mJoyStick->onDrag) _mJoyStick->onDrag = none;
    }
}

void JoyStickController::OnPointerDown(engine::PointerEventData& e) {
    isTouch = true;
    // The joystick is moved first, so that it handles the press at its new place.
    if (JoyStickRect) JoyStickRect->SetScreenPosition(e.position);
    if (_mJoyStick) _mJoyStick->OnPointerDown(e);
}

void JoyStickController::OnDrag(engine::PointerEventData& e) {
    if (isTouch && _mJoyStick) _mJoyStick->OnDrag(e);
}

void JoyStickController::OnPointerUp(engine::PointerEventData& e) {
    if (!isTouch) return;
    isTouch = false;
    if (_mJoyStick) _mJoyStick->OnPointerUp(e);
}

void JoyStickController::ReleaseJoystick() {
    if (!_mJoyStick) return;
    // A default event replaces the finger's, since no pointer event is at hand on disabling or
    // pausing.
    engine::PointerEventData e;
    _mJoyStick->OnPointerUp(e);
}

void JoyStickController::OnDisable() {
    ReleaseJoystick();
}

void JoyStickController::OnApplicationPause(bool paused) {
    if (!paused) return;
    ReleaseJoystick();
    // A drag or lift that arrives after the pause is now ignored until the next press.
    isTouch = false;
}

engine::Vector2 JoyStickController::InputVector() const {
    if (!_mJoyStick) return engine::Vector2(0.0f);
    return engine::Vector2(_mJoyStick->Horizontal(), _mJoyStick->Vertical());
}

void JoyStickController::Update() {
    if (OnChangeMoveInput.HasReceivers()) OnChangeMoveInput.Invoke(InputVector());
}
