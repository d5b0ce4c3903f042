#pragma once
// The player's scene-wide reference point. So far only the attack entry the locomotion
// calls; the inventory, health and the attack animation come with it later.
#include "Scripts/Pattern/S_SingletonBaby.h"

class S_PlayReferences : public S_SingletonBaby<S_PlayReferences> {
public:
    // The slap attack of the HUD control, after the locomotion's own cool-down.
    void Attack();
};
