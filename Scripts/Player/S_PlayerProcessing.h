#pragma once
// The player's run processing on the body: turns contacts with tagged trigger volumes
// into game events (checkpoints, the goal, booster pickups, dead zones), watches falls,
// plays deaths and puts the player back on the course. It also keeps copies of the
// motion flags the locomotion mirrors into it and switches the disguise.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Math.h"

namespace engine {
class CharacterController;
class Collider;
class Object;
class Transform;
}  // namespace engine
namespace platform {
struct AnalyticsParameter;
}

class P_DataPlayer;
class S_ActionGame;
class S_BoosterPlayer;
class S_CameraController;
class S_ChangeSkinPlayer;
class S_ItemBooster;
class S_MainCharactor;
class S_PathPlayerUi;
class S_PlayerAnimationHandler;
class S_PlayerController;
class S_PlayerDie;
class S_PlayerMoveController;
class S_PointCheckOrder;
class S_SetOrder;
class S_SpoonAttack;

class S_PlayerProcessing : public engine::Component {
public:
    using TriggerHandler = void (S_PlayerProcessing::*)(engine::Collider&);

    // --- configured references ---
    S_PlayerAnimationHandler* _playerAnims = nullptr;
    engine::Object* playerRotation = nullptr;
    engine::Object* charactorPl = nullptr;
    S_PlayerMoveController* _playerMoveController = nullptr;
    S_PlayerController* playerController = nullptr;
    S_CameraController* camPlayer = nullptr;
    S_MainCharactor* MainCharactor = nullptr;
    engine::Object* effectWin = nullptr;
    engine::Object* effectPassCheckPoint = nullptr;
    engine::Object* effectTransform = nullptr;
    engine::Object* effectBeAttacked = nullptr;
    S_BoosterPlayer* BoosterPlayer = nullptr;
    S_PathPlayerUi* PathPlayerUi = nullptr;
    S_SetOrder* playerOrder = nullptr;
    S_ChangeSkinPlayer* skinPlayer = nullptr;
    S_PlayerDie* bodyPlayer = nullptr;
    std::shared_ptr<P_DataPlayer> player;
    engine::CharacterController* controller = nullptr;
    std::vector<engine::Object*> objectTransforms;
    std::vector<engine::Object*> listCharactorMains;

    // --- level lists, filled from the remote entries when the component wakes ---
    std::vector<int> levelShowRate;
    std::vector<int> levelShowRateMap1;
    std::vector<int> levelShowRateMap2;
    std::vector<int> levelShowPopupCappingtime;
    std::vector<int> levelShowPopupCappingtimeMap1;
    std::vector<int> levelShowPopupCappingtimeMap2;
    std::vector<int> levelShowPopupCappingtimeMap3;
    std::vector<int> levelShowPopupCappingtimeMap4;
    bool isCappingTime = false;
    int idShowSuggestMap = 10;

    // Enter and exit handlers by tag, registered when the component starts.
    std::map<std::string, TriggerHandler, std::less<>> ActionTrigger;
    std::map<std::string, TriggerHandler, std::less<>> ActionExitTrigger;
    engine::LayerMask layerGround = 0;

    // --- pickups and disguise ---
    engine::Ref<S_ItemBooster> itemBoosterCur;
    bool canShowBooter = true;
    bool isTransform = false;
    int idObject = 0;
    // Told when the disguise changes; receivers add themselves and remove themselves by
    // the id AddActionTransform gave them.
    struct TransformReceiver {
        int id = 0;
        std::function<void(bool)> call;
    };
    std::vector<TransformReceiver> ActionTransform;
    S_ActionGame* idAction = nullptr;
    // Mission text of the last checkpoint passed; the game flow clears it on a reset.
    std::string currentCheckpointString;

    // --- motion copies written by the locomotion and the steering ---
    bool isJumping = false;
    bool isClambing = false;
    bool isJumpDown = false;
    bool ground = false;
    bool isRun = false;
    bool isBooster = false;

    // --- falls, dead zones and deaths ---
    bool detectHeight = true;
    bool _calledHeightDetectionCou = false;
    float death = -20.0f;
    float falling = 0.0f;
    float posYCurrent = 0.0f;
    bool isShowJetpack = false;
    bool isCheckRaycast = false;
    bool isDie = false;
    bool isDeadZone = false;
    bool isWaitDie = false;
    engine::RoutineHandle corouDie;
    S_SpoonAttack* attacker = nullptr;
    bool isShield = false;

    // --- run processing ---
    void SetWin(bool isMiniGame);
    void UseBooster();
    void SetTransform(bool isTransform);
    void LockAtTarget(engine::Vector3 dir, std::function<void()> actionFinish = {});
    void RotationPlayer(engine::Transform& pos);
    void ChangeSkyBox();
    void SetBooster(bool value);
    void SetSkinStart();
    int AddActionTransform(std::function<void(bool)> receiver);
    void RemoveActionTransform(int id);
    void SetJumpDown(bool value) { isJumpDown = value; }
    void setJump(bool isJump) { isJumping = isJump; }
    void SetClamb(bool isJump) { isClambing = isJump; }
    void SetRunning(bool isRunning) { isRun = isRunning; }
    // Every ground query of the locomotion reports here.
    void SetGround(bool ground);

    // --- death and respawn ---
    void OnSetLatestLocation(int _healthToSet, bool _useMoveCam, bool _enablePlayerMovementAfterward,
                             bool isNext);
    void OnResetPlayerPosition();
    void OnSetHomeLocation();
    void SetDieDelay();
    // Game-clock seconds since the run clock was last set, as the events carry them.
    static std::string TimePlayed();
    void ContinueFall();
    void AnimationDeathEvent();

    // Contacts, routed by the volume's tag.
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // --- figures of the run ---
    static constexpr float kSetOnMapDelay = 0.5f;
    static constexpr float kBoosterLockoutSeconds = 2.0f;
    static constexpr float kWinSeconds = 2.0f;
    static constexpr float kLockTurnSeconds = 0.2f;
    static constexpr float kBoosterOffDelay = 0.5f;
    static constexpr int kMaxRateShows = 2;
    // Remote entries holding the level lists and the suggested-map checkpoint.
    static constexpr int kRateEntry = 5;
    static constexpr int kRateMap1Entry = 12;
    static constexpr int kRateMap2Entry = 13;
    static constexpr int kCappingEntry = 7;
    static constexpr int kCappingMap1Entry = 10;
    static constexpr int kCappingMap2Entry = 11;
    static constexpr int kCappingMap3Entry = 16;
    static constexpr int kCappingMap4Entry = 17;
    static constexpr int kSuggestMapEntry = 15;

    // --- figures of falls and deaths ---
    // Below the last ground by more than this, over the void, the jet pack is offered.
    static constexpr float kJetpackOfferFall = -1.0f;
    // A dead zone met less than this far below the last ground offers the shield first.
    static constexpr float kShieldOfferFall = -3.0f;
    static constexpr float kVoidProbeLength = 40.0f;
    static constexpr float kFallDeathWait = 0.5f;
    static constexpr float kDeadZoneGuardSeconds = 0.5f;
    static constexpr float kDeadZoneDeathSeconds = 2.0f;
    // Checkpoints below this respawn at once; from it on a revival is offered.
    static constexpr int kFirstRevivalCheckPoint = 2;
    static constexpr float kSkipRaise = 0.2f;
    static constexpr float kRespawnGra = -5.0f;
    static constexpr float kStartFacingYaw = 180.0f;

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDisable() override;

private:
    // Tag handlers.
    void OnCheckPoint(engine::Collider& other);
    void OnDeadZone(engine::Collider& other);
    void OnGoal(engine::Collider& other);
    void OnLineGoal(engine::Collider& other);
    void OnItemBooster(engine::Collider& other);
    void OnItemBoosterExit(engine::Collider& other);
    void OnActionMap(engine::Collider& other);
    void OnNoEffect(engine::Collider&) {}

    // Run steps.
    void FillLevelLists();
    void RegisterTriggers();
    void NewCheckPoint(S_PointCheckOrder& point, int idOrder);
    void ShowCheckPointOffer(int idOrder, const std::vector<int>& rateList);
    const std::vector<int>& CappingTimeList(int idMap) const;
    const std::vector<int>& RateList(int idMap) const;
    engine::Routine Ie_WinGame(bool isMiniGame);

    // Fall and death steps.
    void HeightDetection();
    void ResetFall();
    bool CheckRaycast();
    void StartFallDeath();
    engine::Routine Ie_DelayDie();
    void FinishFallDeath();
    void Die(bool instantIdle);
    engine::Routine Ie_DeathIdle();
    void DeathAftermath(bool instantIdle);
    void StopPendingDeaths();
    void CheckLives();
    void PlaceBody(engine::Vector3 position);
    void FaceCheckPoint(engine::Vector3 position, int checkPoint);
    int SkipForward(int checkPoint);
    engine::Vector3 MapStartPos() const;

    void ResolveReferences();
    void PlaySound(std::string_view name) const;
    void PlaySound(std::string_view name, float volume) const;
    static void LogEvent(std::string_view name, std::vector<platform::AnalyticsParameter> list);

    engine::RoutineHandle winRoutine_;
    // A dead-zone death waits for its end (AnimationDeathEvent).
    bool isWaitDeathEnd_ = false;
    int nextReceiverId_ = 1;
};
