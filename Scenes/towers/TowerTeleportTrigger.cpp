/*
 * Passes the volume's action to the map before asking it to teleport, and ignores colliders not
 * tagged as the player.
 */
#include "Scenes/towers/TowerTeleportTrigger.h"

#include "Scripts/Gameplay/S_ActionGame.h"
#include "Scripts/Gameplay/S_MapFirst.h"
#include "Scripts/S_ConstName.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"

void TowerTeleportTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!map || !action || !other.gameObject().CompareTag(S_ConstName::Player)) return;
    map->RunActionMap(action);
    map->Tele();
}
