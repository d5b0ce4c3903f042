/*
 * Runs the smash as a timed routine: sound and explosion come after the first wait, and after the
 * second the item is hidden, the event raised and the collider disabled.
 */
#include "Scripts/Gameplay/Items/S_DataItemAttack.h"

#include "Scripts/Manager/S_PoolManager.h"
#include "engine/core/Object.h"
#include "engine/graphics/Renderer.h"
#include "engine/physics/Collider.h"

void S_DataItemAttack::Awake() {
    if (!render && thisItem) render = thisItem->GetComponent<engine::Renderer>();
}

// The event is held as a pointer across both waits, so it must live until the routine ends.
void S_DataItemAttack::StartAction(const P_SceneEvent* action, bool) { StartRoutine(Ie_Smash(action)); }

engine::Routine S_DataItemAttack::Ie_Smash(const P_SceneEvent* action) {
    co_await engine::Wait(kEffectDelay);
    RunAudioPlay();
    // A part configured after it woke finds the renderer now.
    if (!render && thisItem) render = thisItem->GetComponent<engine::Renderer>();
    if (render)
        if (S_PoolManager* pool = S_PoolManager::Instance()) pool->SetEffectExp(render->bounds().center);
    co_await engine::Wait(kGoneDelay);
    if (thisItem) thisItem->SetActive(false);
    if (action) action->Invoke();
    if (collider) collider->SetEnabled(false);
}
