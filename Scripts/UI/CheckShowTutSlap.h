#pragma once
// The trigger around the player that opens the slap tutorial the first time an enemy
// comes near. Once the tutorial was done ("TutorialSlap" 1) it takes itself away.
#include "engine/core/Component.h"

class CheckShowTutSlap : public engine::Component {
public:
    bool isShowTut = true;

protected:
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
};
