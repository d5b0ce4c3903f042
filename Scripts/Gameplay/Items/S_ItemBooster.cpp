/*
 * Flags the stand as used; calling it again changes nothing.
 */
#include "Scripts/Gameplay/Items/S_ItemBooster.h"

void S_ItemBooster::UseItem() {
    isUsed = true;
}
