/*
 * Turns key, mouse and controller state into three virtual fingers, each with a flag that says
 * whether it is down. Poll runs the steps in order: thumb, camera finger, zoom, taps, then back,
 * and uses up the window's drag, wheel and pad presses on the way. A finger lands in one poll and
 * moves or lifts in a later one. Losing focus cancels whatever is down. Zoom is the exception,
 * writing the camera distance directly.
 */
#include "app/play/DesktopControls.h"

#include <algorithm>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Object.h"
#include "engine/input/sdl/SdlInputSource.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace app {

using engine::FingerAction;
using engine::KeyCode;
using engine::PadButton;
using engine::Vector2;

namespace {
bool Pressed(const engine::DesktopState& d, PadButton b) { return d.padPressed[static_cast<int>(b)]; }
}  // namespace

// Keys win over the stick, which is read when the keys sum to zero, as opposite ones do. Up and
// right give (1, 1), length 1.41, cut to about (0.71, 0.71); a half-tilted stick keeps its length
// of 0.5.
Vector2 DesktopControls::MoveDirection(const engine::InputSystem& input) const {
    Vector2 d(0.0f);
    if (input.GetKey(keys_.up) || input.GetKey(KeyCode::Up)) d.y += 1.0f;
    if (input.GetKey(keys_.down) || input.GetKey(KeyCode::Down)) d.y -= 1.0f;
    if (input.GetKey(keys_.right) || input.GetKey(KeyCode::Right)) d.x += 1.0f;
    if (input.GetKey(keys_.left) || input.GetKey(KeyCode::Left)) d.x -= 1.0f;
    if (d == Vector2(0.0f)) d = window_.desktop.leftStick;
    const float length = glm::length(d);
    return length > 1.0f ? d / length : d;
}

void DesktopControls::Poll(engine::InputSystem& input, double unscaledTime) {
    // Limits the step after a long frame: at 900 pixels per second the stick adds at most 90
    // pixels in one poll. The clock is stored before the focus test, so time spent unfocused is
    // not counted.
    const float dt = static_cast<float>(std::clamp(unscaledTime - lastTime_, 0.0, 0.1));
    lastTime_ = unscaledTime;
    engine::DesktopState& desk = window_.desktop;
    if (!desk.focused) {
        Release(input);
        return;
    }
    Thumb(input, MoveDirection(input));
    Vector2 drag = desk.rightDrag + desk.rightStick * kStickTurnPixels * dt;
    desk.rightDrag = Vector2(0.0f);
    const bool turning = desk.rightDown || desk.rightStick != Vector2(0.0f);
    // On the poll where turning starts, CameraDrag just lands the finger and that poll's drag is
    // not applied.
    if (turning || cameraDown_) CameraDrag(input, turning ? drag : Vector2(0.0f));
    if (cameraDown_ && !turning) {
        input.Finger(kCameraFinger, FingerAction::Up, cameraAt_);
        cameraDown_ = false;
    }
    Zoom(desk.wheel);
    desk.wheel = 0.0f;
    Taps(input);
    if (back_ && (input.GetKeyDown(keys_.back) || Pressed(desk, PadButton::Back))) back_();
    // Cleared last, because Taps and the back test both read these presses; left set, one press
    // would count again in the next poll.
    desk.padPressed = {};
}

void DesktopControls::Thumb(engine::InputSystem& input, Vector2 direction) {
    const Vector2 screen = input.screenSize();
    const Vector2 centre(screen.x * kPadX, screen.y * kPadY);
    if (direction == Vector2(0.0f)) {
        if (thumbDown_) input.Finger(kThumbFinger, FingerAction::Up, centre);
        thumbDown_ = false;
        return;
    }
    // The pad floats to where a thumb lands: land this frame, push from the next, or the
    // landing point would already be the pushed one.
    if (!thumbDown_) {
        input.Finger(kThumbFinger, FingerAction::Down, centre);
        thumbDown_ = true;
        return;
    }
    // Measured from the landing point, not the last position, so holding a direction keeps the
    // thumb still: (0.71, 0.71) rests 71 pixels right and up.
    input.Finger(kThumbFinger, FingerAction::Move, centre + direction * kThumbReach);
}

void DesktopControls::CameraDrag(engine::InputSystem& input, Vector2 pixels) {
    if (!cameraDown_) {
        const Vector2 screen = input.screenSize();
        cameraAt_ = Vector2(screen.x * kCameraX, screen.y * kCameraY);
        input.Finger(kCameraFinger, FingerAction::Down, cameraAt_);
        cameraDown_ = true;
        return;
    }
    if (pixels == Vector2(0.0f)) return;
    cameraAt_ += pixels;
    input.Finger(kCameraFinger, FingerAction::Move, cameraAt_);
}

void DesktopControls::Tap(engine::InputSystem& input, const engine::Button* control) {
    // One finger serves all the taps, so a second cannot start while it is down; a missing control
    // is skipped.
    if (!control || tapDown_) return;
    const auto* rect = control->GetComponent<engine::RectTransform>();
    if (!rect) return;
    // Remembered so the lift lands where the press did, even if the control moves in between.
    tapAt_ = rect->screenRect().center();
    input.Finger(kTapFinger, FingerAction::Down, tapAt_);
    tapDown_ = true;
}

void DesktopControls::Taps(engine::InputSystem& input) {
    // A tap is a press this poll and a lift the next, so a button sees a whole click.
    if (tapDown_) {
        input.Finger(kTapFinger, FingerAction::Up, tapAt_);
        tapDown_ = false;
        return;
    }
    const engine::DesktopState& desk = window_.desktop;
    // One tap starts per poll, with jump before slide before slap when several are pressed
    // together.
    if (input.GetKeyDown(keys_.jump) || Pressed(desk, PadButton::South)) Tap(input, targets_.jump);
    else if (input.GetKeyDown(keys_.slide) || Pressed(desk, PadButton::East)) Tap(input, targets_.slide);
    else if (input.GetKeyDown(keys_.slap) || Pressed(desk, PadButton::West)) Tap(input, targets_.slap);
}

void DesktopControls::Zoom(float notches) {
    if (notches == 0.0f || !targets_.camera) return;
    float& distance = targets_.camera->cameraDistance;
    // Positive notches bring the camera closer: 3 notches from 6.0 give 4.5. The result stays
    // within 2 to 12.
    distance = std::clamp(distance - notches * kZoomStep, kMinDistance, kMaxDistance);
}

// Sends Cancel instead of Up, so no finger ends as an ordinary lift. With the flags cleared,
// repeated calls while unfocused send nothing more.
void DesktopControls::Release(engine::InputSystem& input) {
    if (thumbDown_) input.Finger(kThumbFinger, FingerAction::Cancel, Vector2(0.0f));
    if (cameraDown_) input.Finger(kCameraFinger, FingerAction::Cancel, cameraAt_);
    if (tapDown_) input.Finger(kTapFinger, FingerAction::Cancel, tapAt_);
    thumbDown_ = cameraDown_ = tapDown_ = false;
}

}  // namespace app
