#pragma once
// The ragdoll shown when the player dies. So far it only records that it was shown; the
// ragdoll parts and their bodies come with the inventory and attack.
#include "engine/core/Component.h"

class S_PlayerDie : public engine::Component {
public:
    // The ragdoll is showing.
    bool isRun = false;
    // How often it was shown.
    int timesTurnedOn = 0;

    void TurnOn();
    void TurnOff();
};
