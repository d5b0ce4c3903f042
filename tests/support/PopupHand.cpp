/*
 * Each frame, checks for an open popup and declines it according to the chosen answer, using the
 * frame number at which it was first seen.
 */
#include "support/PopupHand.h"

#include "Scripts/UI/S_PopupManager.h"
#include "engine/core/Time.h"

namespace game {

void PopupHand::Update() {
    if (!popups || answer == Answer::HoldOpen) return;
    if (popups->popupName == PopupName::none) {
        openedFrame_ = -1;
        return;
    }
    if (openedFrame_ < 0) openedFrame_ = engine::Time::frameCount();
    // Decline waits: seen on frame 10, pressed on 11. Refuse falls through on 10.
    if (answer == Answer::Decline && engine::Time::frameCount() <= openedFrame_) return;
    switch (popups->popupName) {
        case PopupName::revival: popups->NoThanks(); break;
        default: popups->NoThanks_NotInter(); break;
    }
    openedFrame_ = -1;
}

}  // namespace game
