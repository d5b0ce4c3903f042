#pragma once
// The tutorial panels. So far only the notifications the touch areas send; the panels
// and the tutorials themselves come later.
#include "engine/core/Component.h"

class S_TuturialUi : public engine::Component {
public:
    static S_TuturialUi* Ins;

    // A touch began on the move pad or the camera area (with false).
    void TurnOffBG(bool status);
    // A touch ended on the move pad.
    void TurnOffUiMove();
    // A touch ended on the camera area.
    void TurnOffUiRotation();
    // Shows or hides the slap hint; recorded until the panels land.
    bool slapTutorialShown = false;
    void ShowTutorialSlap(bool status);

protected:
    void Awake() override;
    void OnDestroy() override;
};
