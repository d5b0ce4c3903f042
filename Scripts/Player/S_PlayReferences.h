#pragma once
// The player's scene-wide reference point. So far the attack entry the locomotion calls
// and the health the weapon zones take; the inventory, the health bar and the attack
// animation come with it later.
#include "Scripts/Pattern/S_SingletonBaby.h"

class S_PlayReferences : public S_SingletonBaby<S_PlayReferences> {
public:
    // Health points of a full bar, and those left. Before the first ShowHp none are
    // left, so the first weapon hit kills.
    int countHp = 3;
    int hpCurrent = 0;

    // The slap attack of the HUD control, after the locomotion's own cool-down.
    void Attack();
    // Refills the health (the bar itself comes later).
    void ShowHp(bool status);
    // Loses one health point; true while some remain.
    bool SetHp();
};
