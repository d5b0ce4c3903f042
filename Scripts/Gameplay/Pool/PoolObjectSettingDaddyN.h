#pragma once
// One entry of S2_PoolManager's template list: what to pool and how many to make up front.
#include "engine/core/Engine.h"

struct PoolObjectSettingDaddyN {
    engine::Prefab Template;  // its object carries an S_PoolableObjectController
    int InitNum = 0;
};
