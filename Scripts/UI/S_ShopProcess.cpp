#include "Scripts/UI/S_ShopProcess.h"

// No catalogue yet: no older skins, and every skin reads as the boy base without texture.
int S_ShopProcess::CountSkinOld() const {
    return 0;
}

std::string S_ShopProcess::GetTextSkin(int isSKin, bool& isGirl) const {
    isGirl = false;
    return {};
}
