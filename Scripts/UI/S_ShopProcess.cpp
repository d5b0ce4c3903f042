#include "Scripts/UI/S_ShopProcess.h"

// No catalogue yet: no older skins, and every skin reads as the boy base without texture.
int S_ShopProcess::CountSkinOld() const {
    return 0;
}

std::string S_ShopProcess::GetTextSkin(int isSKin, bool& isGirl) const {
    isGirl = false;
    return {};
}

void S_ShopProcess::GetDataSkin() {
    ++dataBuilds;
    if (!holdData) isGetdataDone = true;
}

void S_ShopProcess::InitSkinInMap(S_MapFirst* map) {
    skinMaps.push_back(map);
}
