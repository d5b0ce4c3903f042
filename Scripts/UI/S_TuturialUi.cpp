/*
 * Runs the movement, transform and slap tutorials by switching their UI objects on and off. The
 * movement tutorial is a routine started from OnEnable: it shows the hints, then waits until an
 * input handler sets one of the isTurnOff flags. Those handlers act only while isShow is set, so
 * touches before the hints appear do not count. The transform and slap tutorials are opened and
 * closed by calls from outside and stop the game through HoldPause.
 */
#include "Scripts/UI/S_TuturialUi.h"

#include "Scripts/Game/S_GameController.h"
#include "Scripts/Game/S_GameManager.h"
#include "Scripts/S_SavePref.h"
#include "Scripts/UI/S_MenuUiGame.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"

S_TuturialUi* S_TuturialUi::Ins = nullptr;

namespace {
void SetActive(engine::Object* o, bool active) {
    if (o) o->SetActive(active);
}
}  // namespace

void S_TuturialUi::Awake() {
    Ins = this;
}

// The test keeps an older instance from clearing the pointer after a newer one has taken it over.
void S_TuturialUi::OnDestroy() {
    if (Ins == this) Ins = nullptr;
}

void S_TuturialUi::OnEnable() {
    if (!S_SavePref::GetTutorial()) {
        // The main controls stay hidden until Ie_MoveTutorial turns them back on at its end.
        for (engine::Object* o : listUiMains) SetActive(o, false);
        StartRoutine(Ie_MoveTutorial());
        return;
    }
    if (S_SavePref::GetIdOrder() != 0) S_GameController::Instance()->TurnLightMain();
}

void S_TuturialUi::Start() {
    SetActive(slapButton, S_SavePref::ShowTutorialSlap());
}

engine::Routine S_TuturialUi::Ie_MoveTutorial() {
    co_await engine::Wait(kMoveTutorialDelay);
    SetActive(tutorialUi, true);
    // Must be set before TurnOffBG, which returns at once while isShow is false.
    isShow = true;
    TurnOffBG(true);
    // One finished gesture is enough; the player does not have to complete the others.
    co_await engine::WaitUntil([this] { return isTurnOffMove || isTurnOffRotation || isTurnOffJump; });
    co_await engine::Wait(kMoveTutorialEndDelay);
    for (engine::Object* o : listUiMains) SetActive(o, true);
    // Progress is saved only here, at the end, so leaving during the tutorial makes it start again
    // next time.
    TurnOff();
}

bool S_TuturialUi::HintShowing(int index) const {
    if (index < 0 || index >= static_cast<int>(ObjTutorials.size())) return false;
    const engine::Object* hint = ObjTutorials[static_cast<std::size_t>(index)];
    return hint && hint->activeSelf();
}

void S_TuturialUi::SetBackgrounds(bool on) {
    SetActive(uiBackGroup, on);
    SetActive(uiBackGroupTop, on);
    isShowBG = on;
}

void S_TuturialUi::TurnOffBG(bool status) {
    // Ignores repeated touches that ask for the state already set. A status of true shows the
    // backdrops, false hides them.
    if (!isActiveAndEnabled() || !isShow || status == isShowBG) return;
    SetBackgrounds(status);
}

void S_TuturialUi::TurnOffUiMove() {
    // Counts only while the move hint itself is active, so using the pad under another hint does
    // not finish the tutorial.
    if (!isActiveAndEnabled() || !isShow || isTurnOffMove || !HintShowing(kMoveHint)) return;
    SetBackgrounds(false);
    isTurnOffMove = true;
}

void S_TuturialUi::TurnOffUiRotation() {
    if (!isActiveAndEnabled() || !isShow || isTurnOffRotation || !HintShowing(kRotationHint)) return;
    SetBackgrounds(false);
    isTurnOffRotation = true;
}

void S_TuturialUi::TurnOnUiJump() {
    isTurnOnJump = true;
}

void S_TuturialUi::TurnOffUiJump() {
    // A jump counts only after TurnOnUiJump has armed it.
    if (isTurnOnJump && isShow) isTurnOffJump = true;
}

void S_TuturialUi::TurnOff() {
    SetActive(tutorialUi, false);
    isShow = false;
    S_SavePref::SetTutorial(1);
}

// Once done, the transform tutorial never opens again: the transform button closes it
// only while its flag is 0, so a late opening would stop the game for good.
void S_TuturialUi::TurnOnTransformTutorial() {
    if (S_SavePref::GetTutorialTransform() || isTransformShowing) return;
    isTransformShowing = true;
    SetActive(btnTransform, true);
    HoldPause(true);
    SetActive(tutorialUi, true);
    SetActive(uiBackGroup, true);
    SetActive(uiBackGroupTop, true);
    // Leaves the transform hint as the only active one, since the list is shared with the movement
    // hints.
    for (int i = 0; i < static_cast<int>(ObjTutorials.size()); ++i) SetActive(ObjTutorials[static_cast<std::size_t>(i)], i == kTransformHint);
}

// Does not write the transform flag; until that is stored, TurnOnTransformTutorial can open the
// tutorial again.
void S_TuturialUi::TurnOffTransformTutorial() {
    isTransformShowing = false;
    HoldPause(false);
    SetActive(tutorialUi, false);
    SetActive(uiBackGroup, false);
    SetActive(uiBackGroupTop, false);
    if (kTransformHint < static_cast<int>(ObjTutorials.size())) SetActive(ObjTutorials[kTransformHint], false);
    SetActive(safeText, true);
}

void S_TuturialUi::ShowTutorialSlap(bool status) {
    HoldPause(status);
    SetActive(tutorialSlap, status);
    // The button is switched on with the tutorial and stays on when it closes.
    if (status) SetActive(slapButton, true);
}

void S_TuturialUi::HoldPause(bool hold) {
    // With a menu the pause is held under the tutorial's own holder. Without one the time scale is
    // set directly, and release puts it at 1 whatever it was before.
    if (S_MenuUiGame* menu = S_GameManager::Instance()->menuManager) {
        menu->HoldPause(S_MenuUiGame::PauseHolder::Tutorial, hold);
        return;
    }
    engine::Time::SetTimeScale(hold ? 0.0f : 1.0f);
}
