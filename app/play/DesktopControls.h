#pragma once
// Keys, the right mouse button, the wheel and a game controller played as a person plays
// the touch interface: a virtual thumb on the movement pad, a virtual finger dragging on
// the camera area, taps on the jump, slide and slap controls. Polled after the window's
// own input, it reads the keys of the frame before (a frame of lag nobody feels) and
// feeds fingers the input phase takes in at once.
#include <functional>

#include "app/play/KeyBindings.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Math.h"

namespace engine {
class Button;
class SdlInputSource;
class VirtualCamera;
}  // namespace engine

namespace app {

// The touch interface the controls reach; any may be missing.
struct TouchTargets {
    const engine::Button* jump = nullptr;
    const engine::Button* slide = nullptr;
    const engine::Button* slap = nullptr;
    engine::VirtualCamera* camera = nullptr;
};

class DesktopControls final : public engine::InputSource {
public:
    // Finger ids past the window's own (mouse 0, touches 1 to 4).
    static constexpr int kThumbFinger = 5;
    static constexpr int kCameraFinger = 6;
    static constexpr int kTapFinger = 7;
    // The virtual thumb's landing point, as shares of the screen, and its push in pixels.
    static constexpr float kPadX = 0.2f;
    static constexpr float kPadY = 0.35f;
    static constexpr float kThumbReach = 100.0f;
    static constexpr float kCameraX = 0.68f;
    static constexpr float kCameraY = 0.55f;
    // Right stick: pixels of camera drag per second at full tilt.
    static constexpr float kStickTurnPixels = 900.0f;
    static constexpr float kZoomStep = 0.5f;
    static constexpr float kMinDistance = 2.0f;
    static constexpr float kMaxDistance = 12.0f;

    DesktopControls(engine::SdlInputSource& window, KeyBindings keys) : window_(window), keys_(keys) {}

    void SetTargets(const TouchTargets& targets) { targets_ = targets; }
    // What the back key (and the controller's Back button) does.
    void SetBack(std::function<void()> back) { back_ = std::move(back); }
    const KeyBindings& keys() const { return keys_; }

    void Poll(engine::InputSystem& input, double unscaledTime) override;
    // Lifts every virtual finger (focus loss).
    void Release(engine::InputSystem& input);

    // The pad direction the keys and the stick ask for (unit or zero).
    engine::Vector2 MoveDirection(const engine::InputSystem& input) const;

private:
    void Thumb(engine::InputSystem& input, engine::Vector2 direction);
    void CameraDrag(engine::InputSystem& input, engine::Vector2 pixels);
    void Taps(engine::InputSystem& input);
    void Tap(engine::InputSystem& input, const engine::Button* control);
    void Zoom(float notches);

    engine::SdlInputSource& window_;
    KeyBindings keys_;
    TouchTargets targets_;
    std::function<void()> back_;
    bool thumbDown_ = false;
    bool cameraDown_ = false;
    bool tapDown_ = false;
    engine::Vector2 cameraAt_{0.0f};
    engine::Vector2 tapAt_{0.0f};
    double lastTime_ = 0.0;
};

}  // namespace app
