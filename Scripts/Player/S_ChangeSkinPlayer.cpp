/*
 * Tracks the worn skin as an id only; the model is not redressed here.
 */
#include "Scripts/Player/S_ChangeSkinPlayer.h"

#include <algorithm>

#include "Scripts/S_SavePref.h"

void S_ChangeSkinPlayer::SetSkin() {
    idCurrent = S_SavePref::GetIdSkin();
}

void S_ChangeSkinPlayer::ChangeSkin(int idSkin) {
    idCurrent = std::max(idSkin, 0);
}

int S_ChangeSkinPlayer::ChangeSkin(bool isNext) {
    if (costumeCount <= 0) return idCurrent;
    // With 5 variants, stepping back from 0 gives (-1 + 5) % 5 = 4.
    idCurrent = ((idCurrent + (isNext ? 1 : -1)) % costumeCount + costumeCount) % costumeCount;
    return idCurrent;
}
