/*
 * Drains SDL's event queue and sorts each event into one of two places: finger and key events go
 * to the input system, the rest is gathered in `desktop` for the play loop. Poll passes each event
 * to Handle, which leaves window events to HandleWindow and unlisted types to HandlePad. The mouse
 * flag and the touch slots remember which fingers are down, so that CancelFingers can end them and
 * a release arriving afterwards is ignored. Positions are converted to drawable pixels with the
 * origin at the bottom left before they are stored or sent.
 */
#include "engine/input/sdl/SdlInputSource.h"

#include <SDL.h>

#include <cmath>

namespace engine {
namespace {

constexpr float kStickDeadZone = 0.2f;
constexpr float kStickRange = 32767.0f;

// Scancodes name physical key positions, so W, A, S and D stay in the same place on other keyboard
// layouts. Unmapped keys give None, which Handle drops.
KeyCode FromScancode(SDL_Scancode code) {
    switch (code) {
        case SDL_SCANCODE_W: return KeyCode::W;
        case SDL_SCANCODE_A: return KeyCode::A;
        case SDL_SCANCODE_S: return KeyCode::S;
        case SDL_SCANCODE_D: return KeyCode::D;
        case SDL_SCANCODE_Q: return KeyCode::Q;
        case SDL_SCANCODE_E: return KeyCode::E;
        case SDL_SCANCODE_R: return KeyCode::R;
        case SDL_SCANCODE_F: return KeyCode::F;
        case SDL_SCANCODE_P: return KeyCode::P;
        case SDL_SCANCODE_K: return KeyCode::K;
        case SDL_SCANCODE_UP: return KeyCode::Up;
        case SDL_SCANCODE_DOWN: return KeyCode::Down;
        case SDL_SCANCODE_LEFT: return KeyCode::Left;
        case SDL_SCANCODE_RIGHT: return KeyCode::Right;
        case SDL_SCANCODE_SPACE: return KeyCode::Space;
        case SDL_SCANCODE_LSHIFT: return KeyCode::LeftShift;
        case SDL_SCANCODE_LCTRL: return KeyCode::LeftControl;
        case SDL_SCANCODE_RETURN: return KeyCode::Return;
        case SDL_SCANCODE_ESCAPE: return KeyCode::Escape;
        case SDL_SCANCODE_TAB: return KeyCode::Tab;
        case SDL_SCANCODE_1: return KeyCode::Alpha1;
        case SDL_SCANCODE_2: return KeyCode::Alpha2;
        case SDL_SCANCODE_3: return KeyCode::Alpha3;
        case SDL_SCANCODE_4: return KeyCode::Alpha4;
        case SDL_SCANCODE_5: return KeyCode::Alpha5;
        default: return KeyCode::None;
    }
}

// The result indexes padHeld and padPressed; -1 marks a button with no entry there, and HandlePad
// must check for it first.
int PadIndex(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return static_cast<int>(PadButton::South);
        case SDL_CONTROLLER_BUTTON_B: return static_cast<int>(PadButton::East);
        case SDL_CONTROLLER_BUTTON_X: return static_cast<int>(PadButton::West);
        case SDL_CONTROLLER_BUTTON_Y: return static_cast<int>(PadButton::North);
        case SDL_CONTROLLER_BUTTON_BACK: return static_cast<int>(PadButton::Back);
        case SDL_CONTROLLER_BUTTON_START: return static_cast<int>(PadButton::Start);
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return static_cast<int>(PadButton::LeftShoulder);
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return static_cast<int>(PadButton::RightShoulder);
        default: return -1;
    }
}

// Scales a raw axis to -1..1 and zeroes small deflections: 6000 is about 0.18 and becomes 0, 16384
// gives about 0.5. The range is not stretched after the dead zone, so output jumps from 0 to about
// 0.2 at its edge. The clamp is needed because -32768 divides to slightly below -1.
float StickAxis(Sint16 raw) {
    const float v = static_cast<float>(raw) / kStickRange;
    return std::fabs(v) < kStickDeadZone ? 0.0f : std::fmax(-1.0f, std::fmin(1.0f, v));
}

}  // namespace

// The source owns the controller it opened, but not the window. Destroy it before SDL shuts down.
SdlInputSource::~SdlInputSource() {
    if (pad_) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad_));
}

// Mouse events come in window units, which differ from drawable pixels on high-density displays.
// In an 800x600 window with a 1600x1200 drawable, (100, 50) becomes (200, 1100): doubled, then y
// measured from the bottom.
Vector2 SdlInputSource::ToPixels(float x, float y) const {
    int w = 1, h = 1, dw = 1, dh = 1;
    if (window_) {
        SDL_GetWindowSize(window_, &w, &h);
        SDL_GL_GetDrawableSize(window_, &dw, &dh);
    }
    const float sx = w > 0 ? static_cast<float>(dw) / w : 1.0f;
    const float sy = h > 0 ? static_cast<float>(dh) / h : 1.0f;
    return Vector2(x * sx, static_cast<float>(dh) - y * sy);
}

// SDL gives touch positions as 0..1 of the window with y down, so only the drawable size is needed
// here.
Vector2 SdlInputSource::NormalisedToPixels(float x, float y) const {
    int dw = 1, dh = 1;
    if (window_) SDL_GL_GetDrawableSize(window_, &dw, &dh);
    return Vector2(x * dw, (1.0f - y) * dh);
}

// Gives an SDL finger id, which can be any 64-bit value, a small stable slot for as long as it is
// down. Existing ids are looked up before a free slot is taken, so a repeated down does not use
// two. Returns -1 when the id is unknown and `create` is false, or when all four slots are taken.
int SdlInputSource::TouchSlot(std::int64_t id, bool create) {
    for (int i = 0; i < kTouchSlots; ++i)
        if (touchUsed_[i] && touchIds_[i] == id) return i;
    if (!create) return -1;
    for (int i = 0; i < kTouchSlots; ++i)
        if (!touchUsed_[i]) {
            touchUsed_[i] = true;
            touchIds_[i] = id;
            return i;
        }
    return -1;  // a tenth finger is ignored
}

void SdlInputSource::Poll(InputSystem& input, double) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(input, event);
}

// Each cancel is sent at the finger's last known position. Clearing the flags and slots makes a
// second call harmless and lets Handle ignore later moves and releases of the same press.
void SdlInputSource::CancelFingers(InputSystem& input) {
    if (mouseDown_) input.Finger(kMouseFinger, FingerAction::Cancel, desktop.pointer);
    mouseDown_ = false;
    desktop.rightDown = false;
    for (int i = 0; i < kTouchSlots; ++i)
        if (touchUsed_[i]) {
            input.Finger(kFirstTouchFinger + i, FingerAction::Cancel, touchAt_[i]);
            touchUsed_[i] = false;
        }
}

void SdlInputSource::HandleWindow(InputSystem& input, const SDL_Event& event) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Acting only on a change keeps focusChanged from being raised again by a repeated
            // event.
            if (!desktop.focused) return;
            desktop.focused = false;
            desktop.focusChanged = true;
            CancelFingers(input);
            return;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            if (desktop.focused) return;
            desktop.focused = true;
            desktop.focusChanged = true;
            return;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            desktop.resized = true;
            return;
        default: return;
    }
}

// Follows one controller at a time: while one is open, further ones being plugged in are ignored.
void SdlInputSource::HandlePad(const SDL_Event& event) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            if (!pad_) {
                pad_ = SDL_GameControllerOpen(event.cdevice.which);
                desktop.padConnected = pad_ != nullptr;
            }
            return;
        case SDL_CONTROLLERDEVICEREMOVED:
            // On removal `which` is an instance id, whereas on arrival it is a device index, so
            // the open pad's instance id has to be looked up to compare.
            if (pad_ && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(
                            static_cast<SDL_GameController*>(pad_))) == event.cdevice.which) {
                SDL_GameControllerClose(static_cast<SDL_GameController*>(pad_));
                pad_ = nullptr;
                desktop = DesktopState{desktop.quit, desktop.focused, desktop.focusChanged};
            }
            return;
        case SDL_CONTROLLERAXISMOTION: {
            const float v = StickAxis(event.caxis.value);
            switch (event.caxis.axis) {
                case SDL_CONTROLLER_AXIS_LEFTX: desktop.leftStick.x = v; break;
                // SDL's stick y grows downwards; the sign is flipped to make up positive.
                case SDL_CONTROLLER_AXIS_LEFTY: desktop.leftStick.y = -v; break;
                case SDL_CONTROLLER_AXIS_RIGHTX: desktop.rightStick.x = v; break;
                case SDL_CONTROLLER_AXIS_RIGHTY: desktop.rightStick.y = -v; break;
                default: break;
            }
            return;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const int i = PadIndex(event.cbutton.button);
            if (i < 0) return;
            const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
            // The press is noted separately and not cleared on release, so a tap that starts and
            // ends within one poll can still be seen.
            if (down && !desktop.padHeld[i]) desktop.padPressed[i] = true;
            desktop.padHeld[i] = down;
            return;
        }
        default: return;
    }
}

void SdlInputSource::Handle(InputSystem& input, const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: desktop.quit = true; return;
        case SDL_WINDOWEVENT: HandleWindow(input, event); return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) return;  // the touch itself comes too
            const Vector2 p = ToPixels(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            desktop.pointer = p;
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            // Only changes of state are sent. After a cancel mouseDown_ is already false, so the
            // physical release sends no Up for a finger that has ended.
            if (event.button.button == SDL_BUTTON_LEFT && down != mouseDown_) {
                mouseDown_ = down;
                input.Finger(kMouseFinger, down ? FingerAction::Down : FingerAction::Up, p);
            } else if (event.button.button == SDL_BUTTON_RIGHT) {
                desktop.rightDown = down;
            }
            return;
        }
        case SDL_MOUSEMOTION: {
            if (event.motion.which == SDL_TOUCH_MOUSEID) return;
            const Vector2 p = ToPixels(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
            // The drag must be added before the pointer is updated, as it is the distance from the
            // previous position. Button events update the pointer too, so a drag is measured from
            // where the button went down.
            if (desktop.rightDown) desktop.rightDrag += p - desktop.pointer;
            desktop.pointer = p;
            if (mouseDown_) input.Finger(kMouseFinger, FingerAction::Move, p);
            return;
        }
        case SDL_MOUSEWHEEL:
            // Uses the fractional scroll where SDL reports one, and whole notches otherwise.
            desktop.wheel += event.wheel.preciseY != 0.0f ? event.wheel.preciseY : static_cast<float>(event.wheel.y);
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Only a down may claim a slot. Motion or release of a finger that was cancelled, or
            // never got a slot, finds none and is dropped.
            const int slot = TouchSlot(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
            if (slot < 0) return;
            const Vector2 p = NormalisedToPixels(event.tfinger.x, event.tfinger.y);
            // Kept for CancelFingers, which has no event to take a position from.
            touchAt_[slot] = p;
            const FingerAction action = event.type == SDL_FINGERDOWN   ? FingerAction::Down
                                        : event.type == SDL_FINGERUP ? FingerAction::Up
                                                                     : FingerAction::Move;
            input.Finger(kFirstTouchFinger + slot, action, p);
            // Freed only after the Up is sent; the next new finger may then reuse this slot and
            // its finger number.
            if (action == FingerAction::Up) touchUsed_[slot] = false;
            return;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = event.type == SDL_KEYDOWN;
            if (down && event.key.keysym.scancode == SDL_SCANCODE_F12) desktop.screenshot = true;
            if (down && event.key.keysym.scancode == SDL_SCANCODE_F11) desktop.fullscreenToggle = true;
            // Auto-repeat sends more downs while a key is held; the input system gets just the
            // first.
            if (event.key.repeat) return;
            const KeyCode key = FromScancode(event.key.keysym.scancode);
            if (key != KeyCode::None) input.Key(key, down);
            return;
        }
        default: HandlePad(event); return;
    }
}

}  // namespace engine
