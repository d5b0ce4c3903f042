#pragma once
// The hub of the game scene: references to the player's components, the cameras, the
// interface roots and the controllers, so that every part of the game reaches them
// through one object; and the movement permission.
#include <array>

#include "Scripts/Pattern/S_SingletonBaby.h"

namespace engine {
class AudioSource;
class CharacterController;
class Object;
class VirtualCamera;
}  // namespace engine

class P_ClockCounter;
class S_BoosterPlayer;
class S_CameraController;
class S_MapManager;
class S_MenuUiGame;
class S_PlayerController;
class S_PlayerProcessing;
class S_PlayerTeleUi;
class S_ShopProcess;
class S_UserInput;

class S_GameManager : public S_SingletonBaby<S_GameManager> {
public:
    // Configured by scene assembly.
    S_PlayerProcessing* playerBehaviour = nullptr;
    S_PlayerController* PlayerController = nullptr;
    S_BoosterPlayer* boosterPlayer = nullptr;
    S_UserInput* userInput = nullptr;
    engine::CharacterController* characterController = nullptr;
    S_CameraController* playerThidPersonCamController = nullptr;
    engine::VirtualCamera* virtualCamera = nullptr;
    // 0: the start camera, 1: the play camera.
    std::array<engine::Object*, 2> cameraGames{};
    S_MapManager* mapMana = nullptr;
    S_MenuUiGame* menuManager = nullptr;
    engine::Object* touchPad = nullptr;
    engine::Object* gameUI = nullptr;
    engine::Object* uiMission = nullptr;
    engine::Object* adMenu = nullptr;
    engine::Object* winScreen = nullptr;
    engine::Object* winMiniGameScreen = nullptr;
    engine::Object* LoadingScreen = nullptr;
    P_ClockCounter* clockCounter = nullptr;
    S_PlayerTeleUi* teleUi = nullptr;
    S_ShopProcess* ShopProcess = nullptr;
    engine::AudioSource* backgroundMusic = nullptr;
    // Recorded by the active level object when it wakes.
    engine::Object* currentMap = nullptr;
    int amountOfAdWatched = 0;

    // Movement permission: off during deaths, respawns, camera moves and the menu.
    bool _playerAbleToMove = false;
    // The camera may follow the player; off only while a scripted camera move runs.
    bool playerCamAbleToTrack = true;

    bool playerAbleToMove() const { return _playerAbleToMove; }
    // Also shows or hides the menu's on-screen movement controls to match.
    void SetPlayerAbleToMove(bool value);
    // The in-game interface is hidden at the start (true) and shown otherwise; leaving
    // the start also switches from the start camera to the play camera.
    void SetCameraPlayer(bool isStart);
};
