#pragma once
// A person's hand on the popups: on the frame after a popup opens it presses the popup's
// own decline button (Decline), or leaves it open (HoldOpen). Refuse stands for a popup
// that cannot open: the hand withdraws it in the frame it opened, through the decline.
#include "engine/core/Component.h"

class S_PopupManager;

namespace game {

class PopupHand : public engine::Component {
public:
    enum class Answer { Decline, Refuse, HoldOpen };
    Answer answer = Answer::Decline;
    S_PopupManager* popups = nullptr;

protected:
    void Update() override;

private:
    long long openedFrame_ = -1;
    int seen_ = 0;
};

}  // namespace game
