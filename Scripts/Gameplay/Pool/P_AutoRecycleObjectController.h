#pragma once
// A pooled object that goes back to the pool by itself a while after it is switched on
// (an effect that has played out).
#include "Scripts/Gameplay/Character/S_PoolableObjectController.h"

class P_AutoRecycleObjectController : public S_PoolableObjectController {
public:
    float recycleTime = 1.0f;  // seconds of game clock (scene content)

protected:
    void OnEnable() override;
};
