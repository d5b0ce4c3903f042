/*
 * Runs the state check on updates between Setup and the next disable; enabling alone does not
 * resume it.
 */
#include "Scripts/ControlPlayer/S_BaseCharacterMoveController.h"

void S_BaseCharacterMoveController::Setup() {
    isMoving = false;
    isSetup = true;
}

void S_BaseCharacterMoveController::Update() {
    if (isSetup) CheckUpdateState();
}

void S_BaseCharacterMoveController::OnDisable() {
    isSetup = false;
}
