#include "Scripts/Player/S_ChangeSkinPlayer.h"

#include "Scripts/S_SavePref.h"

void S_ChangeSkinPlayer::SetSkin() {
    idCurrent = S_SavePref::GetIdSkin();
}
