#pragma once
// The skin shop. Stand-in until the shop lands: the two accessors the bots' skin choice
// reads, and the data build and the per-map skin placement the loading and the map
// controller ask for, recorded.
#include <string>
#include <vector>

#include "engine/core/Component.h"

class S_MapFirst;

class S_ShopProcess : public engine::Component {
public:
    // The skins' textures in shop order.
    std::vector<std::string> listSkins;
    // The shop's data has been built.
    bool isGetdataDone = false;

    // Recorded calls.
    int dataBuilds = 0;
    std::vector<S_MapFirst*> skinMaps;
    // Tests hold the data build back to see the loading wait for it.
    bool holdData = false;

    // How many older skins there are (ids 0 .. n - 1).
    int CountSkinOld() const;
    // The body texture's name of a skin, and whether that skin uses the girl base.
    std::string GetTextSkin(int isSKin, bool& isGirl) const;

    void GetDataSkin();
    void InitSkinInMap(S_MapFirst* map);
};
