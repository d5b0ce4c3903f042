/*
 * Runs a device once per use: StartAction checks key and kind through CanRun, sets isRun and
 * starts the parts, and the finish event is raised directly or handed to the finishing parts.
 * isRun blocks further uses until FinishLoop clears it, which also flips the direction of a
 * looping device.
 */
#include "Scripts/Gameplay/Items/S_ItemController.h"

#include "Scripts/Player/S_PlayReferences.h"
#include "Scripts/Player/S_PlayerAnimationHandler.h"
#include "Scripts/UI/S_PopupManager.h"
#include "engine/core/Object.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Renderer.h"

void S_ItemController::Start() {
    if (typeMainItem == ::typeMainItem::turnLight) SetLight(colorStart);
}

S_PlayReferences* S_ItemController::Inventory() {
    if (!inventory) inventory = S_PlayReferences::Instance();
    return inventory;
}

void S_ItemController::SetLight(const engine::Color& color) {
    if (!renderLight) return;
    engine::MaterialPtr mat = renderLight->material();
    if (!mat) return;
    mat->SetColor("_Color", color);
    mat->SetColor("_EmissionColor", color);
}

// This check has effects: GetKey asks the inventory to store the key and Attack triggers the
// player's animation, so it cannot be called just to ask.
bool S_ItemController::CanRun(S_PlayReferences* refs) {
    if (isUseKey && !(refs && refs->GetDataPlayer(typeKey))) return false;
    switch (typeItem) {
        case ::typeItem::Attack:
            if (refs && refs->animPlayer) {
                refs->animPlayer->SetTrigger("attack");
                // The inventory is looked up again when the delayed call runs, and a missing
                // animator is skipped then too.
                Invoke("AttackIdle", kAttackIdleDelay, [this] {
                    S_PlayReferences* r = Inventory();
                    if (!r || !r->animPlayer) return;
                    r->animPlayer->SetTrigger("idle");
                    r->animPlayer->UnTrigger("attack");
                });
            }
            return true;
        case ::typeItem::setKey: return refs && refs->GetDataPlayer(typeKey);
        case ::typeItem::GetKey: return refs && refs->SetDataPlayer(typeKey);
        case ::typeItem::Rotation: return true;
    }
    return true;
}

void S_ItemController::StartAction() {
    if (isRun) return;
    S_PlayReferences* refs = Inventory();
    if (!CanRun(refs)) return;
    if (isUseKey && isRemoveKey && refs) refs->RemoveKey(typeKey);
    if (tutorial && tutorial->activeSelf()) tutorial->SetActive(false);
    // Set before events and parts run, so a listener that uses this device again is turned away by
    // the first test.
    isRun = true;
    actionStart.Invoke();
    for (S_IStartinteractive* part : ItemRunStart)
        if (part) part->StartAction(nullptr, false);
    if (typeMainItem == ::typeMainItem::turnLight) SetLight(colorTarget);
    RunAudioPlay();
    // The first of two box places waits: its partner finishes the puzzle when it runs.
    if (typeItem == ::typeItem::setKey && typeKey == ::typeKey::box && itemControllerNext &&
        !itemControllerNext->IsRun())
        return;
    // With two box places linked to each other, the first finds its partner's isRun false and
    // returns above; the second finds it true and goes on to the finish.
    if (isTurnOffHint && S_PopupManager::Ins) S_PopupManager::Ins->TurnButtonHint(true);
    if (ItemCurrentFinish.empty()) {
        actionFinish.Invoke();
        return;
    }
    // The parts share one event: if two of them raise it, actionFinish is invoked twice.
    for (S_IStartinteractive* part : ItemCurrentFinish)
        if (part) part->StartAction(&actionFinish, isRunAgain);
}

void S_ItemController::FinishLoop() {
    isRun = false;
    // The first use passes false to the finishing parts, the second true, the third false again,
    // so they go out and back in turn.
    if (isLoop) isRunAgain = !isRunAgain;
}

void S_ItemController::ShowTutorial() {
    if (!isRun && tutorial) tutorial->SetActive(true);
}

void S_ItemController::RunAudioPlay() { PlayItemAudio(nameAudio); }
