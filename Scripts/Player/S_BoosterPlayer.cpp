#include "Scripts/Player/S_BoosterPlayer.h"

void S_BoosterPlayer::OpenWing() {
    // The wings arrive with the jet pack; until then there is no state to re-apply.
}
