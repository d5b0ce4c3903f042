/*
 * Turns gestures into finger events at screen positions and runs frames after each event, so the
 * game sees them one by one.
 */
#include "support/PlayerHands.h"

#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

void PlayerHands::Stick(engine::Vector2 direction) {
    // The first push takes two frames, down then move; later pushes only move the held finger.
    // Direction (0, 1) puts it at (400, 500).
    if (!stickDown_) {
        input_.Finger(0, engine::FingerAction::Down, stickCentre_);
        world_.Frames(1);
        stickDown_ = true;
    }
    input_.Finger(0, engine::FingerAction::Move, stickCentre_ + direction * kStickReach);
    world_.Frames(1);
}

void PlayerHands::ReleaseStick() {
    if (!stickDown_) return;
    input_.Finger(0, engine::FingerAction::Up, stickCentre_);
    stickDown_ = false;
    world_.Frames(1);
}

void PlayerHands::Tap(const engine::Button* control) {
    const engine::Vector2 at = control->GetComponent<engine::RectTransform>()->screenRect().center();
    input_.Finger(kTapFinger, engine::FingerAction::Down, at);
    world_.Frames(1);
    input_.Finger(kTapFinger, engine::FingerAction::Up, at);
    world_.Frames(1);
}
