/*
 * Records the id and places the object on set-up; on switch-off it ends play, parks itself and
 * then the static model, which is a poolable object too.
 */
#include "Scripts/Gameplay/Character/S_BaseObjectController.h"

#include "Scripts/Gameplay/Character/Model/S_StaticModelController.h"
#include "engine/core/Transform.h"

void S_BaseObjectController::Setup(int modelId, const engine::Vector3& spawnPos, int extraParm) {
    curObjectId = modelId;
    transform().SetPosition(spawnPos);
}

void S_BaseObjectController::TurnOffObject() {
    isPlaying = false;
    S_PoolableObjectController::TurnOffObject();
    if (objectModelController) objectModelController->TurnOffObject();
}
