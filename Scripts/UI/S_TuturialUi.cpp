#include "Scripts/UI/S_TuturialUi.h"

S_TuturialUi* S_TuturialUi::Ins = nullptr;

void S_TuturialUi::Awake() {
    Ins = this;
}

void S_TuturialUi::OnDestroy() {
    if (Ins == this) Ins = nullptr;
}

// The movement tutorial is not built yet, so no touch has a hint to close.
void S_TuturialUi::TurnOffBG(bool status) {}

void S_TuturialUi::TurnOffUiMove() {}

void S_TuturialUi::TurnOffUiRotation() {}

void S_TuturialUi::ShowTutorialSlap(bool status) { slapTutorialShown = status; }
