#pragma once
// Applies the worn skin to the player. So far it only records the skin id; the costume
// meshes and materials come with the skin shop.
#include "engine/core/Component.h"

class S_ChangeSkinPlayer : public engine::Component {
public:
    int idCurrent = 0;

    // idCurrent = the worn skin id.
    void SetSkin();
};
