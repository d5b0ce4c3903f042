#pragma once
// The player's costume changer: dresses the player's model and remembers the worn skin.
#include "Scripts/Player/S_ChangeCostumePlayerParkour.h"

class S_ChangeSkinPlayer : public S_ChangeCostumePlayerParkour {
public:
    int idCurrent = 0;
    // How many costume variants ChangeSkin(bool) steps through.
    int costumeCount = 0;

    // idCurrent = the worn skin id.
    void SetSkin();
    void ChangeSkin(int idSkin);
    // Steps through the costume variants by one, wrapping both ways; answers the new one.
    int ChangeSkin(bool isNext);
};
