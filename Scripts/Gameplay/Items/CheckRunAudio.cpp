/*
 * Passes the player's entry into this trigger on to the linked stand; other colliders are ignored.
 */
#include "Scripts/Gameplay/Items/CheckRunAudio.h"

#include "Scripts/Gameplay/Items/S_ItemBooster.h"
#include "Scripts/S_ConstName.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"

void CheckRunAudio::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().CompareTag(S_ConstName::Player) && itemSkin) itemSkin->RunAudio();
}
