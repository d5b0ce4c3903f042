#pragma once
// The player's boosters. So far only the jet-pack flags the locomotion reads and writes,
// and the wing hook it calls after a respawn; granting, fuel, timers and the HUD pieces
// come with the boosters themselves.
#include "engine/core/Component.h"

class S_BoosterPlayer : public engine::Component {
public:
    // Jet pack engaged.
    bool isClick = false;
    // The player steers while the jet pack is engaged (written by the locomotion).
    bool isMoveBooster = false;

    // Re-applies the wing state.
    void OpenWing();
};
