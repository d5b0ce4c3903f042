#include "Scripts/Player/S_PlayReferences.h"

void S_PlayReferences::Attack() {
    // The attack animation and its cool-down come with the inventory.
}

void S_PlayReferences::ShowHp(bool status) {
    hpCurrent = countHp;
    (void)status;
}

bool S_PlayReferences::SetHp() {
    --hpCurrent;
    return hpCurrent > 0;
}
