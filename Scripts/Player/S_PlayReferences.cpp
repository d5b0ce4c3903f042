/*
 * Holds what the player carries and how much health is left, and keeps the icons, animator and
 * fire controls in step with it. Pickups arrive through SetDataPlayer, the rocket through
 * SetUseRocket, and both draw their icons with SetItemUi. The attack and the look-at turn run over
 * time, guarded by isAttack and isRo. Most scene references are optional and are checked before
 * use.
 */
#include "Scripts/Player/S_PlayReferences.h"

#include <algorithm>

#include "Scripts/ControlPlayer/S_PlayerMoveController.h"
#include "Scripts/Game/S_GameController.h"
#include "Scripts/Player/S_PlayerAnimationHandler.h"
#include "Scripts/Player/S_PlayerController.h"
#include "Scripts/Player/S_PlayerFire.h"
#include "Scripts/Player/S_PlayerProcessing.h"
#include "Scripts/S_SavePref.h"
#include "Scripts/UI/S_ArrowTutorial.h"
#include "Scripts/UI/S_MenuUiGame.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"

namespace {
S_MenuUiGame* FindMenu() {
    engine::Engine* e = engine::Engine::Current();
    return e ? e->FindObjectOfType<S_MenuUiGame>() : nullptr;
}
}  // namespace

void S_PlayReferences::Start() {
    // A player who continues a map has already picked the shovel up.
    if (S_SavePref::GetIdOrder() > 0) {
        SetItemUi(kShovelIcon, true);
        isHaveShovel = true;
    }
}

// Only the shovel is taken: it answers true, and any other item answers false with nothing
// changed.
bool S_PlayReferences::SetDataPlayer(typeKey typeItem) {
    if (typeItem != typeKey::Shovel) return false;
    SetItemUi(kShovelIcon, true);
    isHaveShovel = true;
    if (S_GameController* game = S_GameController::Instance()) game->TurnLightMain();
    if (S_ArrowTutorial* arrow = S_ArrowTutorial::FindInstance()) arrow->SetTutorial(false, nullptr);
    return true;
}

bool S_PlayReferences::GetDataPlayer(typeKey typeItem) const {
    return typeItem == typeKey::Shovel && isHaveShovel;
}

void S_PlayReferences::RemoveKey(typeKey) {}

void S_PlayReferences::SetItemUi(int index, bool status) {
    if (listPlayerItems.empty()) return;
    // An index outside the list falls on its nearest end instead of reading past it.
    index = std::clamp(index, 0, static_cast<int>(listPlayerItems.size()) - 1);
    if (engine::Object* icon = listPlayerItems[index]) icon->SetActive(status);
    // The rocket icon has side effects: showing it also shows the spoon object and hides the
    // shovel icon, and hiding it does the reverse.
    if (index != kRocketIcon) return;
    if (spoon) spoon->SetActive(status);
    if (engine::Object* shovel = listPlayerItems[kShovelIcon]) shovel->SetActive(!status);
}

// The one switch for the rocket. The flag, animator layer, icons, fire UI and playerFire change
// together, and the menu's transform button is usable only while the rocket is off.
void S_PlayReferences::SetUseRocket(bool status) {
    isHaveRocket = status;
    if (animPlayer && animPlayer->_playerAnims)
        animPlayer->_playerAnims->SetLayerWeight(kRocketLayer, status ? 1.0f : 0.0f);
    SetItemUi(kRocketIcon, status);
    if (uiFire) uiFire->SetActive(status);
    if (playerFire) playerFire->isFire = status;
    if (S_MenuUiGame* menu = FindMenu()) menu->SetInteractableBtnTransform(!status);
}

// The refill happens for either status; the status only decides whether the bar is visible.
void S_PlayReferences::ShowHp(bool status) {
    if (hpFill) hpFill->fillAmount = 1.0f;
    if (hpPlayer) hpPlayer->SetActive(status);
    hpCurrent = countHp;
}

bool S_PlayReferences::SetHp() {
    --hpCurrent;
    // The cast keeps the division from dropping the fraction: with countHp 3, the first hit leaves
    // 2 / 3 of the bar, and the third leaves 0 and answers false.
    if (hpFill) hpFill->fillAmount = countHp > 0 ? static_cast<float>(hpCurrent) / countHp : 0.0f;
    return hpCurrent > 0;
}

void S_PlayReferences::Attack() {
    if (isAttack) return;
    isAttack = true;
    if (animPlayer) animPlayer->SetTrigger("attack");
    // Calls during the cool-down are dropped, not queued. Clearing the trigger keeps an unused one
    // from starting an attack late.
    Invoke("AttackCoolDown", kAttackCoolDown, [this] {
        if (animPlayer) animPlayer->UnTrigger("attack");
        isAttack = false;
    });
}

void S_PlayReferences::LockAtTarget(engine::Vector3 dir, std::function<void()> ac) {
    StartRoutine(Ie_LockAtTarget(dir, std::move(ac)));
}

void S_PlayReferences::SetBack(bool status) {
    if (animPlayer) animPlayer->SetBool("IsBack", status);
}

// Turns towards dir, runs ac, pauses, then turns back. IsBack is set only if the player was moving
// at the start, and it is cleared at the end in either case.
engine::Routine S_PlayReferences::Ie_LockAtTarget(engine::Vector3 dir, std::function<void()> ac) {
    if (isMoving()) SetBack(true);
    // Must come before the request: if the turn answered at once, a later reset would wipe that
    // answer and the wait below would never end.
    isRo = false;
    // Without the turning node the run processing turns nothing and never answers.
    const bool turns = playerProcess && playerProcess->charactorPl;
    if (turns) {
        playerProcess->LockAtTarget(dir, [this, ac] {
            if (ac) ac();
            isRo = true;
        });
    } else {
        // With isRo set here the wait passes directly, but the look-back delay still applies.
        if (ac) ac();
        isRo = true;
    }
    co_await engine::WaitUntil([this] { return isRo; });
    co_await engine::Wait(kLookBackDelay);
    if (turns)
        playerProcess->LockAtTarget(engine::vec3::zero, [this] { SetBack(false); });
    else
        SetBack(false);
}

bool S_PlayReferences::isMoving() const { return playerController && playerController->IsMoving(); }

bool S_PlayReferences::isJumping() const { return playerMove && playerMove->isJumping; }

void S_PlayReferences::SetOffspoon() {
    if (spoon) spoon->SetActive(false);
}
