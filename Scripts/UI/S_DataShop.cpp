/*
 * Keeps a shop button's locked state in its lock object, so without one it reads as unlocked.
 */
#include "Scripts/UI/S_DataShop.h"

#include "engine/core/Object.h"

void S_DataShop::SetSelected(bool selected) {
    if (Selected) Selected->SetActive(selected);
}

void S_DataShop::SetLocked(bool locked) {
    if (lockSkinUi) lockSkinUi->SetActive(locked);
}

bool S_DataShop::IsLocked() const {
    return lockSkinUi && lockSkinUi->activeSelf();
}
