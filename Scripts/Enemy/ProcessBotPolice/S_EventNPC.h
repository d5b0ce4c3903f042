#pragma once
// Receives an arena bot's clip events: opens and closes its slap volume and shows its
// swing effect.
#include "engine/core/Component.h"

namespace engine {
class Object;
}
class S_SpoonAttack;

class S_EventNPC : public engine::Component {
public:
    S_SpoonAttack* attacker = nullptr;
    engine::Object* effect = nullptr;

    void StartAttack();
    void StartPlayerAttack() { StartAttack(); }
    void StopAttack();
    void StopPlayerAttack() { StopAttack(); }
    void AudioAttack();

protected:
    void Awake() override;
    void OnEnable() override;
};
