// The falling, dying and respawning half of the player's run processing: the fall watch
// and its jet-pack offer, dead zones and weapon hits, the death, the lives check and the
// placements (respawn, skip, start of a map, home).
#include <algorithm>

#include <fmt/format.h>

#include "API/LogEvent/Scripts/LogEventManager.h"
#include "Scripts/ControlPlayer/P_DataPlayer.h"
#include "Scripts/ControlPlayer/S_PlayerMoveController.h"
#include "Scripts/Enemy/ProcessBotPolice/S_SpoonAttack.h"
#include "Scripts/Enemy/S_MapController.h"
#include "Scripts/Game/S_GameManager.h"
#include "Scripts/Game/S_MapManager.h"
#include "Scripts/Gameplay/UserInput/S_CameraController.h"
#include "Scripts/Gameplay/UserInput/S_UserInput.h"
#include "Scripts/Player/S_BoosterPlayer.h"
#include "Scripts/Player/S_PlayReferences.h"
#include "Scripts/Player/S_PlayerAnimationHandler.h"
#include "Scripts/Player/S_PlayerDie.h"
#include "Scripts/Player/S_PlayerProcessing.h"
#include "Scripts/Player/S_PointCheckOrder.h"
#include "Scripts/Player/S_SetOrder.h"
#include "Scripts/S_ConstName.h"
#include "Scripts/S_SavePref.h"
#include "Scripts/UI/S_PopupManager.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/Prefs.h"

namespace {

constexpr const char* kFall = "fall";

void SetActive(engine::Object* object, bool active) {
    if (object) object->SetActive(active);
}

bool ShowPopup(PopupName name, bool isPauseGame, bool isShowBG) {
    return S_PopupManager::Ins && S_PopupManager::Ins->ShowPopup(name, isPauseGame, isShowBG);
}

}  // namespace

// --- fall watch ---------------------------------------------------------------------------

void S_PlayerProcessing::FixedUpdate() {
    if (!detectHeight || engine::Time::timeScale() == 0.0f) return;
    HeightDetection();
}

void S_PlayerProcessing::HeightDetection() {
    const bool grounded = controller && controller->isGrounded();
    if (grounded || isClambing || isBooster || !isJumpDown) {
        if (grounded) ResetFall();
        return;
    }
    const float height = transform().position().y;
    falling = height - posYCurrent;
    if (falling < kJetpackOfferFall && !isShowJetpack && !CheckRaycast()) {
        isShowJetpack = true;
        if (!ShowPopup(PopupName::jetPack, true, true)) ContinueFall();
    }
    if (falling <= death) {
        falling = 0.0f;
        posYCurrent = height;
        StartFallDeath();
    }
}

void S_PlayerProcessing::ResetFall() {
    isShowJetpack = false;
    isCheckRaycast = false;
    falling = 0.0f;
    posYCurrent = transform().position().y;
}

// True when there is ground below; once a fall has found the void it stays the void.
bool S_PlayerProcessing::CheckRaycast() {
    if (isCheckRaycast) return true;
    const engine::Vector3 down = -transform().up();
    if (engine::Physics::Raycast(transform().position(), down, kVoidProbeLength, layerGround)) return true;
    isCheckRaycast = true;
    return false;
}

void S_PlayerProcessing::ContinueFall() {
    if (_playerAnims) _playerAnims->SetBool(kFall, true);
}

// --- fall death ---------------------------------------------------------------------------

void S_PlayerProcessing::StartFallDeath() {
    if (_calledHeightDetectionCou) return;
    PlaySound("Fall");
    S_GameManager::Instance()->playerCamAbleToTrack = false;
    _calledHeightDetectionCou = true;
    isDie = true;
    if (_playerAnims) _playerAnims->SetDiePlayer(true);
    isWaitDie = true;
    corouDie = StartRoutine(Ie_DelayDie());
}

engine::Routine S_PlayerProcessing::Ie_DelayDie() {
    co_await engine::Wait(kFallDeathWait);
    // The ground hook may have taken the death meanwhile.
    if (!isWaitDie) co_return;
    isWaitDie = false;
    corouDie = {};
    FinishFallDeath();
}

void S_PlayerProcessing::SetGround(bool value) {
    ground = value;
    if (!value || !isWaitDie) return;
    // Landing during the wait kills at once.
    isWaitDie = false;
    StopRoutine(corouDie);
    corouDie = {};
    FinishFallDeath();
}

void S_PlayerProcessing::FinishFallDeath() {
    if (_playerAnims) _playerAnims->SetBool(kFall, false);
    SetActive(playerRotation, false);
    Die(true);
}

// --- dead zones and hits ------------------------------------------------------------------

void S_PlayerProcessing::OnDeadZone(engine::Collider& other) {
    if (isShield) {
        if (BoosterPlayer) BoosterPlayer->SetHpShield();
        return;
    }
    if (isDie || isDeadZone) return;
    attacker = other.gameObject().GetComponent<S_SpoonAttack>();
    isDeadZone = true;
    Invoke("DeadZoneGuard", kDeadZoneGuardSeconds, [this] { isDeadZone = false; });
    // Walking in offers the shield first; falling in from higher up does not.
    if (falling > kShieldOfferFall && ShowPopup(PopupName::shield, true, true)) return;
    SetDieDelay();
}

void S_PlayerProcessing::SetDieDelay() {
    if (isDie) return;
    if (attacker) {
        const bool healthLeft = S_PlayReferences::Instance()->SetHp();
        SetActive(effectBeAttacked, true);
        if (healthLeft) return;
        PlaySound("SFX_Hit_Sound");
    }
    SetActive(playerRotation, false);
    S_GameManager::Instance()->SetPlayerAbleToMove(false);
    Die(false);
}

// --- death --------------------------------------------------------------------------------

void S_PlayerProcessing::Die(bool instantIdle) {
    S_GameManager* hub = S_GameManager::Instance();
    engine::Log("DIE");
    isDie = true;
    hub->SetPlayerAbleToMove(false);
    if (hub->userInput) hub->userInput->SetEnabled(false);
    if (_playerAnims) _playerAnims->UnTrigger(S_ConstName::Idle);
    if (bodyPlayer) bodyPlayer->TurnOn();
    // The camera goes back to the start angle before any respawn, so a respawn that
    // follows at once keeps the checkpoint's yaw it sets.
    if (camPlayer) camPlayer->SetCurrentCamera(engine::vec3::zero);
    if (!instantIdle) {
        isWaitDeathEnd_ = true;
        StartRoutine(Ie_DeathIdle());
        DeathAftermath(false);
        return;
    }
    if (_playerAnims) {
        const auto& ids = _playerAnims->animationIDHolder;
        const int idle = _playerAnims->IdleID();
        if (idle >= 0 && idle < static_cast<int>(ids.size()))
            _playerAnims->SetFloatAnims(S_ConstName::Velocity, ids[idle]);
    }
    hub->SetPlayerAbleToMove(true);
    if (hub->userInput) hub->userInput->SetEnabled(true);
    PlaySound("oof death sound");
    CheckLives();
    DeathAftermath(true);
}

engine::Routine S_PlayerProcessing::Ie_DeathIdle() {
    co_await engine::Wait(kDeadZoneDeathSeconds);
    AnimationDeathEvent();
}

void S_PlayerProcessing::AnimationDeathEvent() {
    // Only a dead-zone death waits for its end; anything else has been handled.
    if (!isWaitDeathEnd_) return;
    isWaitDeathEnd_ = false;
    PlaySound("oof death sound");
    S_GameManager* hub = S_GameManager::Instance();
    if (hub->userInput) hub->userInput->SetEnabled(true);
    CheckLives();
}

void S_PlayerProcessing::DeathAftermath(bool instantIdle) {
    if (_playerMoveController) _playerMoveController->SetSlide(false);
    if (S_MapController::Ins) S_MapController::Ins->TurnMiniGame(false);
    LogEvent("level_failed", {{"level", S_SavePref::GetIdLvMap()},
                              {"type_death_", instantIdle ? "fall" : "deathzone"},
                              {"time_played", TimePlayed()}});
}

// No life counter: early checkpoints come back at once, later ones offer a revival.
void S_PlayerProcessing::CheckLives() {
    if (S_SavePref::GetIdOrder() < kFirstRevivalCheckPoint) {
        OnSetLatestLocation(0, true, true, false);
        return;
    }
    // A revival offer that cannot open must not leave the player dead for good.
    if (!ShowPopup(PopupName::revival, false, true)) OnSetLatestLocation(0, true, true, false);
}

// Routines end with their object; what they were waiting for must not linger.
void S_PlayerProcessing::OnDisable() {
    if (gameObject().activeInHierarchy()) return;
    StopPendingDeaths();
}

void S_PlayerProcessing::StopPendingDeaths() {
    isWaitDie = false;
    StopRoutine(corouDie);
    corouDie = {};
    isWaitDeathEnd_ = false;
}

// --- placements ---------------------------------------------------------------------------

void S_PlayerProcessing::OnSetLatestLocation(int, bool _useMoveCam, bool _enablePlayerMovementAfterward,
                                             bool isNext) {
    S_GameManager* hub = S_GameManager::Instance();
    engine::Log("tele ");
    SetActive(playerRotation, true);
    isDie = false;
    if (_playerAnims) _playerAnims->SetDiePlayer(false);
    isCheckRaycast = false;
    isShowJetpack = false;
    _calledHeightDetectionCou = false;
    detectHeight = false;
    // A death still pending from before the placement does not follow the player there.
    StopPendingDeaths();
    if (player) player->gra = kRespawnGra;
    hub->SetPlayerAbleToMove(false);
    engine::CharacterController* body = hub->characterController ? hub->characterController : controller;
    if (body) body->SetEnabled(false);

    int c = S_SavePref::GetIdCheckPoint();
    engine::Vector3 position;
    if (isNext) {
        c = SkipForward(c);
        engine::Transform* point = S_MapController::Ins ? S_MapController::Ins->GetPointOrder(c - 1) : nullptr;
        // Skipping from the map's start lands on the start.
        position = c > 0 && point ? point->position() + engine::Vector3(0.0f, kSkipRaise, 0.0f) : MapStartPos();
    } else {
        position = hub->mapMana ? hub->mapMana->OnGetLastLocation() : MapStartPos();
        if (playerOrder) playerOrder->idOrder = c;
    }
    if (S_MapController::Ins) S_MapController::Ins->SetOnMap(c - 1);
    FaceCheckPoint(position, c);

    PlaceBody(position);
    if (body) body->SetEnabled(true);
    hub->playerCamAbleToTrack = true;
    hub->SetPlayerAbleToMove(_enablePlayerMovementAfterward);
    detectHeight = true;
    canShowBooter = true;
    if (_useMoveCam) {
        if (_playerAnims) _playerAnims->SetTrigger(S_ConstName::Idle);
        if (_playerMoveController) _playerMoveController->ResetFly();
    }
}

// The revival's skip: one checkpoint further, saved and reported.
int S_PlayerProcessing::SkipForward(int checkPoint) {
    int n = checkPoint > 0 ? checkPoint + 1 : 0;
    if (S_MapController::Ins) n = std::clamp(n, 0, S_MapController::Ins->CountPoint());
    if (playerOrder) playerOrder->idOrder = n;
    if (S_MapController::Ins)
        S_MapController::Ins->SaveIdOrder(n);
    else
        S_SavePref::SetIdCheckPoint(n);
    engine::Log("StartLevel {}", n);
    const std::string mapId = fmt::format("{}", S_SavePref::GetIdMap() + 1);
    LogEvent("level_passed", {{"level", fmt::format("{}{}", n - 1, S_SavePref::GetIdMapEvent())},
                              {"map_id", mapId},
                              {"time_played", TimePlayed()}});
    LogEvent("level_start", {{"level", S_SavePref::GetIdLvMap()}, {"map_id", mapId}, {"time_played", TimePlayed()}});
    return n;
}

// Away from the map's start the player faces the way its checkpoint says; on the start,
// the start's own facing.
void S_PlayerProcessing::FaceCheckPoint(engine::Vector3 position, int checkPoint) {
    S_PointCheckOrder* point = S_MapController::Ins ? S_MapController::Ins->GetCheckPoint(checkPoint) : nullptr;
    if (position.x != MapStartPos().x && point) {
        if (playerRotation) playerRotation->transform().SetRotation(engine::Euler(0.0f, point->rotation, 0.0f));
        if (camPlayer) camPlayer->SetCurrentCamera(engine::Vector3(0.0f, point->rotation, 0.0f));
        return;
    }
    if (playerRotation) playerRotation->transform().SetLocalRotation(engine::Euler(0.0f, kStartFacingYaw, 0.0f));
    if (camPlayer) camPlayer->SetCurrentCamera(engine::vec3::zero);
}

// Every placement starts a new fall reference: being put somewhere is not a fall.
void S_PlayerProcessing::PlaceBody(engine::Vector3 position) {
    transform().SetPosition(position);
    posYCurrent = position.y;
    falling = 0.0f;
}

// The current map's own start, whichever map that is.
engine::Vector3 S_PlayerProcessing::MapStartPos() const {
    S_GameManager* hub = S_GameManager::Instance();
    return hub->mapMana ? hub->mapMana->currentLevel().startPos : engine::vec3::zero;
}

void S_PlayerProcessing::OnResetPlayerPosition() {
    isDie = false;
    if (_playerAnims) _playerAnims->SetDiePlayer(false);
    engine::Prefs::SetInt(S_ConstName::CheckPoint, 0);
    S_SavePref::SetIdCheckPoint(0);
    OnSetLatestLocation(0, true, true, false);
    S_GameManager::Instance()->amountOfAdWatched = 2;
}

void S_PlayerProcessing::OnSetHomeLocation() {
    transform().SetRotation(engine::IdentityRotation());
    PlaceBody(MapStartPos());
    if (playerRotation) playerRotation->transform().SetLocalRotation(engine::IdentityRotation());
    if (camPlayer) camPlayer->SetCurrentCamera(engine::Vector3(0.0f, kStartFacingYaw, 0.0f));
    if (playerOrder) playerOrder->idOrder = 0;
}
