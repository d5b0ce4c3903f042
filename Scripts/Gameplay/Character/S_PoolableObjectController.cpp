/*
 * Switches an active object off and moves it under the pool manager; one already inactive is left
 * where it is, so a second call changes nothing.
 */
#include "Scripts/Gameplay/Character/S_PoolableObjectController.h"

#include "Scripts/Gameplay/Pool/S2_PoolManager.h"

void S_PoolableObjectController::TurnOffObject() {
    engine::Object& o = gameObject();
    if (!o.activeSelf()) return;
    o.SetActive(false);
    if (S2_PoolManager* pool = S2_PoolManager::Ins) {
        transform().SetParent(&pool->transform(), false);
        transform().SetLocalPosition(engine::vec3::zero);
    }
}
