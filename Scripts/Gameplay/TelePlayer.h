#pragma once
// The mini-game entry trigger: the player entering it while it can be used is sent into
// the mini game; once the player comes back it switches itself off for good.
#include "engine/core/Component.h"

namespace engine {
class Transform;
}

class TelePlayer : public engine::Component {
public:
    // Where the player returns after the mini game.
    engine::Transform* posStart = nullptr;
    engine::Object* effect = nullptr;
    int indexMap = 0;
    bool canUse = true;

    engine::Transform* PosStart() const { return posStart; }
    int IndexMap() const { return indexMap; }
    void SetOffMap();

    void OnTriggerEnter(engine::Collider& other) override;
};
