/*
 * Applies the movement permission and the start or play view to the scene objects that are
 * assigned, skipping null ones.
 */
#include "Scripts/Game/S_GameManager.h"

#include "Scripts/UI/S_MenuUiGame.h"
#include "engine/core/Object.h"

void S_GameManager::SetPlayerAbleToMove(bool value) {
    _playerAbleToMove = value;
    if (menuManager && menuManager->UiMove) menuManager->UiMove->SetActive(value);
}

void S_GameManager::SetCameraPlayer(bool isStart) {
    if (gameUI) gameUI->SetActive(!isStart);
    // Going back to the start leaves the cameras as they are.
    if (isStart) return;
    if (cameraGames[0]) cameraGames[0]->SetActive(false);
    if (cameraGames[1]) cameraGames[1]->SetActive(true);
}
