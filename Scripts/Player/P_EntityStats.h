#pragma once
// Shared data of an entity's lives; the run processing holds one, nothing reads it yet.
struct P_EntityStats {
    int lifeAmount = 0;
};
