#pragma once
// The skin shop. So far only the two accessors the bots' skin choice reads; the
// catalogue, ownership and the grid come with the shop itself.
#include <string>

#include "engine/core/Component.h"

class S_ShopProcess : public engine::Component {
public:
    // How many older skins there are (ids 0 .. n - 1).
    int CountSkinOld() const;
    // The body texture's name of a skin, and whether that skin uses the girl base.
    std::string GetTextSkin(int isSKin, bool& isGirl) const;
};
