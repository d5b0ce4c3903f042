#pragma once
// A point id carried by a scene object.
#include "engine/core/Component.h"

class S_SetPoint : public engine::Component {
public:
    int idPoint = 0;
};
