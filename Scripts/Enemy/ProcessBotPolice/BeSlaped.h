#pragma once
// Where a slap lands on a character: a police character loses a hit point, anyone else
// is thrown away by its own mover.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

class S_CharactorController;
class S_ProcessPolice;

class BeSlaped : public engine::Component {
public:
    S_CharactorController* mainCharactor = nullptr;
    S_ProcessPolice* bot = nullptr;
    bool isBot = false;

    static constexpr int kSlapDamage = 10;

    void Be_Slaped(const engine::Vector3& target, float pow);
};
