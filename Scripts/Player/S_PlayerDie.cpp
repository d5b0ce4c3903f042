/*
 * Raises and clears a flag, counting every TurnOn, repeated ones included.
 */
#include "Scripts/Player/S_PlayerDie.h"

void S_PlayerDie::TurnOn() {
    isRun = true;
    ++timesTurnedOn;
}

void S_PlayerDie::TurnOff() {
    isRun = false;
}
