/*
 * Moves the game between its menu and play states. Start, OnNextStage and OnResetMap go through
 * LoadLevel, which switches the player off, waits, and then sets up the menu or a new run.
 * Rw_ContinueGame skips that wait and sets up play at once. The map id and checkpoint come from
 * the saved progress, so whatever changes them has to be written before the calls that read them.
 */
#include "Scripts/Game/S_MapManager.h"

#include <algorithm>

#include "Scripts/Enemy/S_MapController.h"
#include "Scripts/Game/S_GameManager.h"
#include "Scripts/Gameplay/UserInput/S_CameraController.h"
#include "Scripts/Player/S_BoosterPlayer.h"
#include "Scripts/Player/S_PlayerProcessing.h"
#include "Scripts/S_ConstName.h"
#include "Scripts/S_SavePref.h"
#include "Scripts/UI/S_MenuUiGame.h"
#include "Scripts/UI/S_PopupManager.h"
#include "engine/camera/CameraBrain.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/prefs/Prefs.h"

namespace {
constexpr const char* kReachedLevel = "ReachedLevel";

// Expects a hub to exist. The references it holds may be null, so callers test those.
S_GameManager& Hub() {
    return *S_GameManager::Instance();
}

S_PlayerProcessing* Player() {
    return Hub().playerBehaviour;
}

void SetPlayerActive(bool active) {
    if (S_PlayerProcessing* p = Player()) p->gameObject().SetActive(active);
}

void EnableCameraBrain() {
    S_CameraController* cam = Hub().playerThidPersonCamController;
    if (cam && cam->cineBrain) cam->cineBrain->SetEnabled(true);
}
}  // namespace

void S_MapManager::Start() {
    engine().SetTargetFrameRate(kTargetFrameRate);
    OnGetLevel();
}

// Gives -1 for an empty table and the last index for an id out of range: with three entries, id 1
// gives 1, while -1 and 5 both give 2.
int S_MapManager::LevelIndexFor(int idMap) const {
    if (levelDataInfo.empty()) return -1;
    if (idMap < 0 || idMap >= static_cast<int>(levelDataInfo.size())) {
        engine::LogWarning("MapManager: no level data for map id {} ({} entries); using the last entry", idMap,
                           levelDataInfo.size());
        return static_cast<int>(levelDataInfo.size()) - 1;
    }
    return idMap;
}

const S_LevelData& S_MapManager::LevelOf(int idMap) const {
    const int index = LevelIndexFor(idMap);
    return index < 0 ? missing_ : levelDataInfo[static_cast<std::size_t>(index)];
}

const S_LevelData& S_MapManager::currentLevel() const {
    return LevelOf(S_SavePref::GetIdMap());
}

// The range is checked again because the public table may have changed since the load stored its
// index.
const S_LevelData& S_MapManager::_currentLevel() const {
    return currentLevelIndex_ < 0 || currentLevelIndex_ >= static_cast<int>(levelDataInfo.size())
               ? missing_
               : levelDataInfo[static_cast<std::size_t>(currentLevelIndex_)];
}

void S_MapManager::OnGetLevel() {
    // Brings in the play camera. The menu setup later passes true, which hides the interface but
    // leaves this camera on.
    Hub().SetCameraPlayer(false);
    if (levelDataInfo.size() <= 1) engine::Prefs::SetInt(kReachedLevel, 0);
    // "ReachedLevel" is only ever written 0: the level to load is the current map's.
    LoadLevel(S_SavePref::GetIdMap(), FollowUp::Menu);
}

void S_MapManager::LoadLevel(int idMap, FollowUp followUp) {
    isLoaded = false;
    SetPlayerActive(false);
    if (levelDataInfo.empty()) engine::LogWarning("MapManager: the scene lists no level data");
    currentLevelIndex_ = LevelIndexFor(idMap);
    // A new request within the half second replaces the pending one, so only the latest follow-up
    // runs.
    StopRoutine(loadRoutine_);
    loadRoutine_ = StartRoutine(Ie_LoadLevel(followUp));
}

engine::Routine S_MapManager::Ie_LoadLevel(FollowUp followUp) {
    co_await engine::Wait(kLevelLoadSeconds);
    if (followUp == FollowUp::Menu)
        SetupMapMenu();
    else
        SetupMapGamePlay(true, false);
    isLoaded = true;
}

void S_MapManager::SetupMapMenu() {
    S_GameManager& hub = Hub();
    if (S_PlayerProcessing* p = Player()) {
        p->detectHeight = true;
        p->SetEnabled(false);
    }
    if (hub.touchPad) hub.touchPad->SetActive(false);
    hub.SetCameraPlayer(true);
    if (hub.menuManager) hub.menuManager->StartGame();
    hub.SetPlayerAbleToMove(false);
    StartRoutine(Ie_Home());
    // LoadLevel switched the player off, and it must be on again for the menu.
    SetPlayerActive(true);
    EnableCameraBrain();
}

// Looks the player up after the wait instead of holding a pointer across it, and activates it
// again in case something switched it off meanwhile.
engine::Routine S_MapManager::Ie_Home() {
    co_await engine::Wait(kHomeDelaySeconds);
    SetPlayerActive(true);
    if (S_PlayerProcessing* p = Player()) p->OnSetHomeLocation();
}

// _newGame resets the player's position and outranks _firstLoad. With both false the player goes
// to its latest location, and with _firstLoad alone it stays where it is. Without a player, only
// the interface and cameras change.
void S_MapManager::SetupMapGamePlay(bool _newGame, bool _firstLoad) {
    S_GameManager& hub = Hub();
    S_PlayerProcessing* p = Player();
    if (p) {
        p->SetEnabled(true);
        p->gameObject().SetActive(true);
    }
    if (hub.touchPad) hub.touchPad->SetActive(true);
    hub.SetCameraPlayer(false);
    if (hub.gameUI) hub.gameUI->SetActive(true);
    EnableCameraBrain();
    if (!p) return;
    if (_newGame)
        p->OnResetPlayerPosition();
    else if (!_firstLoad)
        p->OnSetLatestLocation(-1, false, true, false);
}

// Resumes without a level load, so isLoaded and the chosen level entry stay as they were.
void S_MapManager::Rw_ContinueGame() {
    S_GameManager& hub = Hub();
    if (hub.menuManager) hub.menuManager->CheckSave();
    SetupMapGamePlay(false, false);
    hub.amountOfAdWatched = 2;
    S_SavePref::SetTimePlay();
}

void S_MapManager::OnRestart() {
    if (S_PlayerProcessing* p = Player()) p->OnSetLatestLocation(0, true, true, false);
    if (S_MenuUiGame* menu = Hub().menuManager) menu->FakeLoadingScreenGeneral({});
}

void S_MapManager::OnContinue() {
    if (S_PopupManager::Ins) S_PopupManager::Ins->Rw_Continue();
}

void S_MapManager::OnResetMap(bool setupGame) {
    engine::Prefs::SetInt(kReachedLevel, 0);
    engine::Prefs::SetInt(S_ConstName::CheckPoint, 0);
    if (!setupGame) {
        LoadLevel(S_SavePref::GetIdMap(), FollowUp::Menu);
        return;
    }
    // Only schedules the new run. The checkpoint is already 0, and the lines below finish before
    // the setup half a second later.
    LoadLevel(S_SavePref::GetIdMap(), FollowUp::NewGame);
    if (S_PlayerProcessing* p = Player()) p->currentCheckpointString.clear();
    S_SavePref::SetTimePlay();
}

// A booster assigned to this component takes precedence over the hub's.
void S_MapManager::ResetShield() {
    S_BoosterPlayer* booster = _player ? _player : Hub().boosterPlayer;
    if (booster) booster->ResetShield();
}

void S_MapManager::OnNextStage() {
    // Reads the saved map id at once, so the next map must be stored before this call; nothing
    // here advances it.
    OnGetLevel();
    S_SavePref::SetRunNow(true);
    if (engine::Object* win = Hub().winScreen) win->SetActive(false);
}

engine::Vector3 S_MapManager::OnGetLastLocation() const {
    // Ids count from 1 against the map's points: id 3 reads point 2. Id 0, no map controller or no
    // such point all lead to the level's start.
    const int c = S_SavePref::GetIdCheckPoint();
    if (c != 0 && S_MapController::Ins) {
        if (engine::Transform* point = S_MapController::Ins->GetPointOrder(c - 1)) return point->position();
        engine::LogWarning("MapManager: the map has no checkpoint transforms; resuming at its start");
    }
    return currentLevel().startPos;
}

void S_MapManager::ResetCheckPoint() {
    engine::Prefs::SetInt(S_ConstName::CheckPoint, -1);
    Hub().amountOfAdWatched = 2;
}
