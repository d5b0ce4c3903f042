#pragma once
// An object that lives in the object pool (S2_PoolManager) and is switched off into
// it instead of being destroyed.
#include "engine/core/Engine.h"

class S_PoolableObjectController : public engine::Component {
public:
    // When active: switch off and park under the pool manager at its origin.
    virtual void TurnOffObject();
};
