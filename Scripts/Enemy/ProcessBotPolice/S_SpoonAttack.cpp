/*
 * Delivers a slap to a character whose collider enters the volume while it is open. SetAttack
 * switches the flag and the collider together, and OnTriggerEnter filters by tag, receiver and
 * owner before it pushes and shows the hit effect.
 */
#include "Scripts/Enemy/ProcessBotPolice/S_SpoonAttack.h"

#include "Scripts/Enemy/ProcessBotPolice/BeSlaped.h"
#include "Scripts/Manager/S_AudioManagerGame.h"
#include "Scripts/Manager/S_PoolManager.h"
#include "Scripts/S_ConstName.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

void S_SpoonAttack::Start() {
    // Measured once, in world space. If either marker is unset, dir keeps its default along +z.
    if (posSlap[0] && posSlap[1]) dir = engine::Normalized(posSlap[1]->position() - posSlap[0]->position());
}

void S_SpoonAttack::SetAttack(bool status) {
    canAttack = status;
    if (col) col->SetEnabled(status);
}

void S_SpoonAttack::OnTriggerEnter(engine::Collider& other) {
    if (!canAttack || !other.gameObject().CompareTag(S_ConstName::Charactor)) return;
    BeSlaped* receiver = other.gameObject().GetComponent<BeSlaped>();
    if (!receiver || receiver == mainCharactor) return;
    receiver->Be_Slaped(dir, Pow);
    const engine::Vector3 at = other.ClosestPoint(transform().position());
    if (auto* pool = S_PoolManager::Instance()) pool->SpawnEffSlap(at);
    if (isPlayer)
        if (auto* audio = S_AudioManagerGame::Instance()) audio->PlayOneShotInDictionary("SFX_Hit");
}
