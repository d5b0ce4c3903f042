#include "Scripts/Game/S_GameManager.h"

void S_GameManager::SetPlayerAbleToMove(bool value) {
    _playerAbleToMove = value;
    // The menu's movement controls follow the permission once the menu is built.
}
