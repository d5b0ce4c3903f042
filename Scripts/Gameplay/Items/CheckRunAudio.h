#pragma once
// The voice zone of a skin stand: the player walking in makes the stand speak.
#include "engine/core/Component.h"

class S_ItemBooster;

class CheckRunAudio : public engine::Component {
public:
    S_ItemBooster* itemSkin = nullptr;

    void OnTriggerEnter(engine::Collider& other) override;
};
