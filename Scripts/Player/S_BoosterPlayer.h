#pragma once
// The player's boosters. So far the jet-pack flags the locomotion reads and writes, the
// wing hook it calls after a respawn, and the shield's hit count the dead zones take;
// granting, fuel, timers and the HUD pieces come with the boosters themselves.
#include "engine/core/Component.h"

class S_PlayerProcessing;

class S_BoosterPlayer : public engine::Component {
public:
    // Jet pack engaged.
    bool isClick = false;
    // The player steers while the jet pack is engaged (written by the locomotion).
    bool isMoveBooster = false;

    // The shield: how many hits it takes, and how many are left.
    int shieldHp = 3;
    int shieldHpCurrent = 0;
    bool isTurnShield = false;
    // The run processing whose isShield this component drives; found on the same
    // object when not configured.
    S_PlayerProcessing* playerProcessing = nullptr;

    // Re-applies the wing state.
    void OpenWing();
    // Shield on with every hit restored.
    void TurnShield();
    // A dead-zone contact while shielded: the shield takes one hit and goes at the last.
    void SetHpShield();
    // Shield off at once.
    void ResetShield();

protected:
    void Awake() override;
};
