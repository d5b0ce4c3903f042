#pragma once
// A pooled object with a model under `modelParent`. Characters build on it; the player
// never runs its set-up path (the player's own start-up and respawn do that work).
#include "Scripts/Gameplay/Character/S_PoolableObjectController.h"
#include "engine/math/Math.h"

namespace engine {
class Transform;
}

class S_StaticModelController;

class S_BaseObjectController : public S_PoolableObjectController {
public:
    engine::Transform* modelParent = nullptr;
    S_StaticModelController* objectModelController = nullptr;
    int curObjectId = 0;
    bool isPlaying = false;

    virtual int CurObjectId() const { return curObjectId; }
    virtual void Setup(int modelId, const engine::Vector3& spawnPos, int extraParm);
    // Also stops play.
    void TurnOffObject() override;
    virtual void OnStartPlay() {}
};
