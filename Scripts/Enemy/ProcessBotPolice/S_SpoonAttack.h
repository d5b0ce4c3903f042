#pragma once
// The slap volume of an enemy's spoon, opened and closed by its attack clip.
// Only the hit window is here so far; the rest of the class comes later.
#include "engine/core/Component.h"

class S_SpoonAttack : public engine::Component {
public:
    bool canAttack = false;

    void SetAttack(bool status);
};
