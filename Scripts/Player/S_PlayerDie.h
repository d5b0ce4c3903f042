#pragma once
// The ragdoll shown when the player dies: its parts appear and fall under physics for
// 1.5 s, then go back to their places, kinematic and hidden.
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Object;
class Rigidbody;
}  // namespace engine

class S_PlayerDie : public engine::Component {
public:
    // The parts' bodies and their objects, matched by index.
    std::vector<engine::Rigidbody*> bodys;
    std::vector<engine::Object*> bodyObjects;
    // The ragdoll is showing.
    bool isRun = false;
    // How often it was shown.
    int timesTurnedOn = 0;

    static constexpr float kShownSeconds = 1.5f;

    void TurnOn();
    void TurnOff();

protected:
    void OnDisable() override;
};
