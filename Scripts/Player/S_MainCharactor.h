#pragma once
// Tells enemy sight whether this body is the visible player: false while the player is
// disguised as an object.
#include "engine/core/Component.h"

class S_MainCharactor : public engine::Component {
public:
    bool isMainPlayer = true;
};
