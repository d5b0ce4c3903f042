/*
 * Adds up the vertical drag of a gesture and fires at the first crossing of the threshold;
 * OnEndDrag rearms it.
 */
#include "Scripts/Gameplay/UserInput/P_DragJumpSlide.h"

#include "Scripts/ControlPlayer/S_PlayerMoveController.h"

namespace {
// Pixels a swipe must go beyond before it counts.
constexpr float kSwipe = 10.0f;
}  // namespace

void P_DragJumpSlide::OnDrag(engine::PointerEventData& e) {
    if (isAction) return;
    // Moves of 4, 4 and 3 pixels reach 11 and jump on the third.
    y += e.delta.y;
    if (y > kSwipe) {
        isAction = true;
        if (player) player->Jump();
    } else if (y < -kSwipe) {
        isAction = true;
        if (player) player->SetSlide();
    }
}

void P_DragJumpSlide::OnEndDrag(engine::PointerEventData& e) {
    y = 0.0f;
    isAction = false;
}
