/*
 * Turns finger positions into differences by keeping the previous local point in prePos; a zero
 * goes out on touch, rest and release, so that receivers do not hold on to the last movement.
 */
#include "Scripts/Gameplay/UserInput/S_RotateInput.h"

#include "Scripts/UI/S_TuturialUi.h"

using engine::Vector2;

void S_RotateInput::OnBeginTouch(Vector2 pos) {
    prePos = LocalPoint(pos);
    Publish(Vector2(0.0f));
    if (S_TuturialUi::Ins) S_TuturialUi::Ins->TurnOffBG(false);
}

void S_RotateInput::OnDrag(Vector2 pos) {
    Vector2 p = LocalPoint(pos);
    Publish(p - prePos);
    prePos = p;
}

// A finger held still turns nothing.
void S_RotateInput::OnStationary(Vector2 pos) {
    Publish(Vector2(0.0f));
}

void S_RotateInput::OnEndTouch() {
    Publish(Vector2(0.0f));
    if (S_TuturialUi::Ins) S_TuturialUi::Ins->TurnOffUiRotation();
}
