/*
 * Hands the player's entry to the map controller and, through SetOffMap, closes the trigger by
 * clearing canUse, which OnTriggerEnter checks first.
 */
#include "Scripts/Gameplay/TelePlayer.h"

#include "Scripts/Enemy/S_MapController.h"
#include "Scripts/S_ConstName.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"

void TelePlayer::SetOffMap() {
    if (effect) effect->SetActive(false);
    canUse = false;
}

void TelePlayer::OnTriggerEnter(engine::Collider& other) {
    if (!canUse || !other.gameObject().CompareTag(S_ConstName::Player)) return;
    if (S_MapController::Ins) S_MapController::Ins->TelePlayer(this);
}
