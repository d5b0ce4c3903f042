#include "Scripts/Player/S_BoosterPlayer.h"

#include "Scripts/Player/S_PlayerProcessing.h"
#include "engine/core/Object.h"

void S_BoosterPlayer::Awake() {
    if (!playerProcessing) playerProcessing = GetComponent<S_PlayerProcessing>();
}

void S_BoosterPlayer::OpenWing() {
    // The wings arrive with the jet pack; until then there is no state to re-apply.
}

void S_BoosterPlayer::TurnShield() {
    isTurnShield = true;
    shieldHpCurrent = shieldHp;
    if (playerProcessing) playerProcessing->isShield = true;
}

void S_BoosterPlayer::SetHpShield() {
    --shieldHpCurrent;
    // The closing blink comes with the shield's looks; until then the last hit ends it.
    if (shieldHpCurrent <= 0) ResetShield();
}

void S_BoosterPlayer::ResetShield() {
    isTurnShield = false;
    shieldHpCurrent = 0;
    if (playerProcessing) playerProcessing->isShield = false;
}
