#pragma once
// A person's hands on the player's touch interface, through the engine's input: a thumb
// on the movement pad and taps on the controls. Each gesture runs the frames it needs.
#include "engine/input/InputSystem.h"
#include "engine/math/Math.h"
#include "engine/testing/TestWorld.h"

namespace engine {
class Button;
}

class PlayerHands {
public:
    PlayerHands(engine::testing::TestWorld& world, engine::InputSystem& input) : world_(world), input_(input) {}

    // Thumb down on the movement pad, then pushed toward a unit direction of the pad
    // ((0, 1) runs away from the camera). Held until released.
    void Stick(engine::Vector2 direction);
    void ReleaseStick();
    // Finger down on a control, lifted the next frame.
    void Tap(const engine::Button* control);

private:
    static constexpr float kStickReach = 100.0f;
    static constexpr int kTapFinger = 2;

    engine::testing::TestWorld& world_;
    engine::InputSystem& input_;
    engine::Vector2 stickCentre_{400.0f, 400.0f};
    bool stickDown_ = false;
};
