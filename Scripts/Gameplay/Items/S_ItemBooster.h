#pragma once
// A booster stand on the course. So far what it offers and whether it was used up; the
// stand's looks, skins and turning come with the items.
#include "Scripts/Gameplay/Items/BoosterType.h"
#include "engine/core/Component.h"

class S_ItemBooster : public engine::Component {
public:
    BoosterType boosterType = BoosterType::Shield;
    bool isUsed = false;

    // Marks the stand used up; the run processing switches it off after a granted reward.
    void UseItem();
};
