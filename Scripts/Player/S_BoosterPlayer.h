#pragma once
// The four boosters the player earns by watching a rewarded advertisement: a shield that
// absorbs dead-zone hits, a jet pack with limited fuel, low gravity and a double jump.
// It grants them, runs their timers and HUD pieces, and switches the locomotion's flags.
// The boosters are independent and can all be on at once.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/tween/Tween.h"

namespace engine {
class Animator;
class Image;
class Object;
class ParticleEffect;
class Text;
}  // namespace engine

class S_PlayerController;
class S_PlayerMoveController;
class S_PlayerProcessing;

class S_BoosterPlayer : public engine::Component {
public:
    // --- configured ---
    // Entry 0 is the shield effect.
    std::vector<engine::ParticleEffect*> listEffectBoosters;
    float timeShield = 5.0f;  // the shield's closing blink
    S_PlayerProcessing* playerBaby = nullptr;  // found on the same object when not set
    S_PlayerMoveController* playerMoveController = nullptr;
    S_PlayerController* playerController = nullptr;
    engine::Object* boosterUi = nullptr;  // climb and descend buttons
    std::vector<engine::Image*> boosterImages;  // fuel gauges, both show the same value
    float boosterTime = 3.0f;  // fuel seconds; remote entry 3
    float boosterReload = 15.0f;  // the refill is never active
    engine::Object* BoosterReward = nullptr;
    std::vector<engine::Animator*> WingAnim;
    std::vector<engine::Object*> Wing;
    engine::Object* shieldUi = nullptr;
    int shieldHp = 3;
    engine::Object* shieldAlpha = nullptr;
    engine::Image* shieldHpImg = nullptr;
    engine::Object* BtnX2Jump = nullptr;
    engine::Object* BtnLowGravity = nullptr;
    // Entry 0 the low-gravity timer text, entry 1 the double-jump one.
    std::vector<engine::Text*> listTimeBoosterTxts;
    engine::Object* effectJetpackObject = nullptr;  // worn while disguised
    engine::Image* uiFillX2Jump = nullptr;
    engine::Object* uiFillX2JumpGroup = nullptr;
    int timeLowGravity = 30;

    // --- state ---
    engine::Color colorProject = engine::Color::White();
    bool isTurnShield = false;
    bool isBooster = false;  // a climb or descend button is held
    bool isClick = false;    // jet pack engaged
    bool isOpenWing = false;
    bool isMoveBooster = false;  // written by the locomotion
    float timeBooster = 0.0f;    // fuel used
    int shieldHpCurrent = 0;
    int idWing = 0;
    int timeX2Jump = 0;  // remote entry 6
    bool boosting = false;
    bool isObject = false;  // disguised
    bool isTurnLowGravity = false;
    bool isTurnX2Jump = false;
    engine::RoutineHandle corouBooster;  // the double-jump timer
    engine::Tween tw;

    bool IsTurnShield() const { return isTurnShield; }
    bool Boosting() const { return boosting; }

    // --- shield ---
    void TurnShield();
    void SetHpShield();
    void ResetShield();
    // --- jet pack ---
    void TurnBooster();
    void RunBooster(bool value, bool isStartGame);
    void FlyUp(bool flyUp);
    void FlyDown(bool flyDown);
    void ResetBooster();
    void OpenWing();
    void MoveBooster(bool isRun);
    void SetBooster();
    // --- timed boosters ---
    void SetLowerGravity();
    void SetDoubleJump();
    // --- HUD offers ---
    void Btn_Rw_Shield();
    void Btn_Rw_Booster();
    void SetTransformObject(bool status);

    static constexpr int kBoosterTimeEntry = 3;
    static constexpr int kX2JumpEntry = 6;
    static constexpr float kBlinkFirstStep = 0.5f;
    static constexpr float kBlinkLastStep = 0.02f;
    // A timed booster shorter than this (or without a gauge) never times out.
    static constexpr int kShortestTimer = 2;

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void FixedUpdate() override;

private:
    engine::Routine Ie_BlinkShield();
    engine::Routine Ie_TimeBooster(int duration, engine::Text* text, engine::Image* fill,
                                   std::function<void()> on, std::function<void()> off);
    void StopBlink();
    void ShieldOff();
    void SetShieldEffect(bool on);
    void ApplyShieldColor();
    void ResetFuel();
    void SetGauges(float value);
    void SetWing(bool open);
    void ShowWings(bool on);
    void FuelOut();
    void DoubleJumpOff();
    void AskReward(const char* placement, const char* type, void (S_BoosterPlayer::*grant)());

    engine::RoutineHandle blink_;
    engine::Tween blinkStep_;
    engine::Tween blinkAlpha_;
    float blinkD_ = kBlinkFirstStep;
    void ListenToDisguise();
    bool readRemote_ = false;
    bool started_ = false;
    int transformReceiver_ = 0;
};
