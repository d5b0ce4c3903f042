#pragma once
// A map action marker on a trigger tagged "ActionMap": for a teleport, `Data` indexes
// the map root's destinations.
#include "engine/core/Component.h"

enum class ActionMap : int {
    None = 0,
    Tele = 1,
};

class S_ActionGame : public engine::Component {
public:
    ::ActionMap ActionMap = ::ActionMap::None;
    int Data = 0;
};
