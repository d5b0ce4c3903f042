#include "Scripts/Player/S_PlayReferences.h"

void S_PlayReferences::Attack() {
    // The attack animation and its cool-down come with the inventory.
}
