/*
 * Holds a police character's hit points and passes its state on to the parts around it. Start
 * copies the tuning into the mover and the sight, and OnEnable restores what a defeat switched
 * off, so the same object can be used again. GetDmg counts down to Defeat, while SetAnimMove and
 * SetAnimState let the mover drive the animator.
 */
#include "Scripts/Enemy/ProcessBotPolice/S_ProcessPolice.h"

#include "Scripts/Enemy/ProcessBotPolice/S_EventNPC.h"
#include "Scripts/Enemy/ProcessBotPolice/S_FieldOfView.h"
#include "Scripts/Enemy/ProcessBotPolice/S_Movement.h"
#include "Scripts/Enemy/S_MapController.h"
#include "Scripts/Manager/S_AudioManagerGame.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Graphic.h"

namespace {
constexpr const char* kState = "state";
constexpr const char* kDie = "die";
constexpr const char* kDeathSound = "oof death sound";
}  // namespace

void S_ProcessPolice::Start() {
    HpCurrent = HpMax;
    // Without data the struct's defaults apply, and their isNPC is false, so the character acts as
    // an officer.
    const S_DataBotPolice data = dataBot ? *dataBot : S_DataBotPolice{};
    isBotNPC = data.isNPC;
    if (movement) movement->SetData(data.speedWalk, data.speedRun, data.timeOut, data.radiusLook, data.isNPC);
    if (policeLook) policeLook->SetDataView(data.radiusLook, data.AngleLook, data.isNPC);
}

void S_ProcessPolice::OnEnable() {
    HpCurrent = HpMax;
    if (uiFieldHP) uiFieldHP->fillAmount = 1.0f;
    if (ColliderAttack) ColliderAttack->SetEnabled(true);
    isDie = false;
    if (movement) {
        // Cleared first: a mover still marked dead refuses to resume, and would stand for good.
        movement->isDie = false;
        movement->PauseNav(false);
    }
    ShowAlive(true);
}

void S_ProcessPolice::ShowAlive(bool alive) {
    for (engine::Object* o : objectUnActiveDie)
        if (o) o->SetActive(alive);
}

void S_ProcessPolice::GetDmg(int) {
    if (HpCurrent <= 0) return;
    --HpCurrent;
    // The casts keep the fraction: 7 of 10 points fill 0.7 of the bar, where whole-number division
    // would give 0.
    if (uiFieldHP) uiFieldHP->fillAmount = static_cast<float>(HpCurrent) / static_cast<float>(HpMax);
    if (isBotNPC && effectBeAttacked) effectBeAttacked->SetActive(true);
    if (HpCurrent > 0) return;
    Defeat();
}

void S_ProcessPolice::Defeat() {
    if (animBot) animBot->SetTrigger(kDie);
    if (ColliderAttack) ColliderAttack->SetEnabled(false);
    if (isBotNPC) {
        isDie = true;
        if (eventNPC) eventNPC->StopAttack();
        if (S_MapController::Ins) S_MapController::Ins->SetDieBot();
        if (auto* audio = S_AudioManagerGame::Instance()) audio->PlayOneShotInDictionary(kDeathSound);
    } else {
        // Felled mid-swing, the clip that would close the hand never ends: close it here.
        if (eventNPC) eventNPC->StopAttack();
        if (Key) Key->SetActive(true);
    }
    if (movement) {
        // PauseNav does nothing once the mover's isDie is set, so the pause has to come first or
        // the agent would not be stopped.
        movement->PauseNav(true);
        movement->isDie = true;
    }
    ShowAlive(false);
}

void S_ProcessPolice::SetAnimMove(float speed) {
    if (animBot) animBot->SetFloat(kState, speed);
}

void S_ProcessPolice::SetAnimState(const char* state) {
    if (animBot) animBot->SetTrigger(state);
}
