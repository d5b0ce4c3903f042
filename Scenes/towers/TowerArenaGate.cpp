/*
 * Copies this map's bot count into the shared map controller when the player touches the entry,
 * unless a mini game is running or the entry is unusable.
 */
#include "Scenes/towers/TowerArenaGate.h"

#include "Scripts/Enemy/S_MapController.h"
#include "Scripts/Gameplay/TelePlayer.h"
#include "Scripts/S_ConstName.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"

void TowerArenaGate::OnTriggerEnter(engine::Collider& other) {
    S_MapController* maps = S_MapController::Ins;
    if (!maps || maps->isInMiniGame || !entry || !entry->canUse) return;
    if (other.gameObject().CompareTag(S_ConstName::Player)) maps->countBot = countBot;
}
