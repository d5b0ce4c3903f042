#pragma once
// One map's level data, an asset the scene lists per map id: where a run at checkpoint
// id 0 begins. `levelID` and `maxMapYValue` are carried for the level designer.
#include "engine/math/Math.h"

class S_LevelData {
public:
    int levelID = 0;
    engine::Vector3 startPos{0.0f};
    float maxMapYValue = 0.0f;
};
