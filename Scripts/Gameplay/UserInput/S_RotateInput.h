#pragma once
// The camera area on the right of the screen: publishes how far the finger moved since
// the previous frame, in the area's local units, for the camera to turn by.
#include "Scripts/Gameplay/UserInput/S_input.h"

class S_RotateInput : public S_input {
public:
    void OnBeginTouch(engine::Vector2 pos) override;
    void OnDrag(engine::Vector2 pos) override;
    void OnStationary(engine::Vector2 pos) override;
    void OnEndTouch() override;
    using S_input::OnDrag;
};
