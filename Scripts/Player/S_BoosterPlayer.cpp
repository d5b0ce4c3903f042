#include "Scripts/Player/S_BoosterPlayer.h"

#include <fmt/format.h>

#include "API/Ads/Scripts/AdManager.h"
#include "API/LogEvent/Scripts/LogEventManager.h"
#include "Scripts/ControlPlayer/S_PlayerMoveController.h"
#include "Scripts/Gameplay/S_DataConfig.h"
#include "Scripts/Manager/S_AudioManagerGame.h"
#include "Scripts/Player/S_PlayerController.h"
#include "Scripts/Player/S_PlayerProcessing.h"
#include "Scripts/S_SavePref.h"
#include "Scripts/UI/S_PopupManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/graphics/ParticleEffect.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/Graphic.h"

namespace {
void Show(engine::Object* o, bool on) {
    if (o) o->SetActive(on);
}
}  // namespace

// --- set-up ---------------------------------------------------------------------------

void S_BoosterPlayer::Awake() {
    idWing = 0;
    if (!playerBaby) playerBaby = GetComponent<S_PlayerProcessing>();
    if (!playerMoveController) playerMoveController = GetComponent<S_PlayerMoveController>();
    if (!playerController) playerController = GetComponent<S_PlayerController>();
}

void S_BoosterPlayer::OnEnable() {
    if (!readRemote_ && S_DataConfig::Ins) {
        readRemote_ = true;
        boosterTime = static_cast<float>(
            S_DataConfig::Ins->getInt(kBoosterTimeEntry, static_cast<int>(boosterTime)));
        timeX2Jump = S_DataConfig::Ins->getInt(kX2JumpEntry, timeX2Jump);
    }
    // Switched off and on again (a respawn, a map change): keep hearing the disguise.
    if (started_) ListenToDisguise();
}

void S_BoosterPlayer::Start() {
    started_ = true;
    ListenToDisguise();
}

void S_BoosterPlayer::ListenToDisguise() {
    if (playerBaby && transformReceiver_ == 0)
        transformReceiver_ = playerBaby->AddActionTransform([this](bool status) { SetTransformObject(status); });
}

void S_BoosterPlayer::OnDisable() {
    SetBooster();
    if (playerBaby && transformReceiver_ != 0) playerBaby->RemoveActionTransform(transformReceiver_);
    transformReceiver_ = 0;
}

// --- shield ---------------------------------------------------------------------------

void S_BoosterPlayer::TurnShield() {
    // Only the blink stops: a double-jump timer running beside it keeps going and still
    // switches the double jump off at its end.
    if (isTurnShield) StopBlink();
    Show(shieldUi, false);
    S_SavePref::SetShield();
    isTurnShield = true;
    if (!listEffectBoosters.empty() && listEffectBoosters[0])
        colorProject = listEffectBoosters[0]->startColor.WithAlpha(1.0f);
    SetShieldEffect(true);
    ApplyShieldColor();
    if (playerBaby) playerBaby->isShield = true;
    shieldHpCurrent = shieldHp;
    Show(shieldAlpha, true);
    if (shieldHpImg) shieldHpImg->fillAmount = 1.0f;
}

void S_BoosterPlayer::SetHpShield() {
    // Spent: the blink is running and the shield still absorbs, without further blinks.
    if (shieldHpCurrent <= 0) return;
    --shieldHpCurrent;
    if (shieldHpImg)
        shieldHpImg->fillAmount = 1.0f - static_cast<float>(shieldHpCurrent) / static_cast<float>(shieldHp);
    if (shieldHpCurrent <= 0) blink_ = StartRoutine(Ie_BlinkShield());
}

engine::Routine S_BoosterPlayer::Ie_BlinkShield() {
    auto& tweens = engine::TweenService::Current();
    blinkD_ = kBlinkFirstStep;
    blinkStep_ = tweens.FloatTo(&gameObject(), &blinkD_, kBlinkLastStep, timeShield).WithEase(engine::Ease::Linear);
    float t = 0.0f;
    float alpha = 0.0f;
    while (t <= timeShield) {
        const float d = blinkD_;
        t += d;
        blinkAlpha_ = tweens.FloatTo(&gameObject(), &colorProject.a, alpha, d)
                          .OnUpdate([this] { ApplyShieldColor(); });
        co_await blinkAlpha_.Completion();
        alpha = alpha == 0.0f ? 1.0f : 0.0f;
    }
    blink_ = {};
    ShieldOff();
}

void S_BoosterPlayer::StopBlink() {
    if (blink_) StopRoutine(blink_);
    blink_ = {};
    blinkStep_.Kill();
    blinkAlpha_.Kill();
}

void S_BoosterPlayer::ResetShield() {
    StopBlink();
    shieldHpCurrent = 0;
    ShieldOff();
}

void S_BoosterPlayer::ShieldOff() {
    if (playerBaby) playerBaby->isShield = false;
    isTurnShield = false;
    Show(shieldUi, true);
    SetShieldEffect(false);
    Show(shieldAlpha, false);
}

void S_BoosterPlayer::SetShieldEffect(bool on) {
    if (!listEffectBoosters.empty() && listEffectBoosters[0]) listEffectBoosters[0]->gameObject().SetActive(on);
}

void S_BoosterPlayer::ApplyShieldColor() {
    if (!listEffectBoosters.empty() && listEffectBoosters[0]) listEffectBoosters[0]->startColor = colorProject;
}

// --- jet pack -------------------------------------------------------------------------

void S_BoosterPlayer::TurnBooster() {
    ShowWings(true);
    Show(BoosterReward, false);
    S_SavePref::SetCheckBooster(1);
    ResetFuel();
    RunBooster(true, false);
    boosting = true;
    if (isObject) Show(effectJetpackObject, true);
}

void S_BoosterPlayer::ResetFuel() {
    timeBooster = 0.0f;
    SetGauges(1.0f);
    S_SavePref::SetBooster(0.0f);
    SetWing(false);
}

void S_BoosterPlayer::SetGauges(float value) {
    for (engine::Image* gauge : boosterImages)
        if (gauge) gauge->fillAmount = value;
}

void S_BoosterPlayer::RunBooster(bool value, bool isStartGame) {
    if (value && timeBooster >= boosterTime) return;
    if (playerMoveController)
        playerMoveController->RunBooster(value, isStartGame, {}, [this] { Show(boosterUi, true); });
    if (playerBaby) playerBaby->SetBooster(value);
    isClick = value;
    SetWing(value);
    if (playerController) playerController->OnUseSpeedBooster(value);
}

void S_BoosterPlayer::FlyUp(bool flyUp) {
    if (playerMoveController) {
        playerMoveController->flyDown = false;
        playerMoveController->flyUp = flyUp;
    }
    isBooster = flyUp;
}

void S_BoosterPlayer::FlyDown(bool flyDown) {
    if (playerMoveController) {
        playerMoveController->flyUp = false;
        playerMoveController->flyDown = flyDown;
    }
    isBooster = flyDown;
}

void S_BoosterPlayer::FixedUpdate() {
    // Fuel burns only while engaged and climbing, descending or steering.
    if (!isClick || !(isBooster || isMoveBooster)) return;
    timeBooster += engine::Time::fixedDeltaTime();
    SetGauges(1.0f - timeBooster / boosterTime);
    SetWing(true);
    if (timeBooster > boosterTime) FuelOut();
}

void S_BoosterPlayer::FuelOut() {
    isBooster = false;
    RunBooster(false, false);
    Show(boosterUi, false);
    ShowWings(false);
    Show(BoosterReward, true);
    S_SavePref::SetCheckBooster(0);
    SetWing(false);
    boosting = false;
    if (isObject) Show(effectJetpackObject, false);
}

void S_BoosterPlayer::ResetBooster() {
    ResetFuel();
    Show(boosterUi, false);
    ShowWings(false);
    Show(BoosterReward, true);
    S_SavePref::SetCheckBooster(0);
    RunBooster(false, true);
    if (playerMoveController) playerMoveController->isRunBooster = false;
    // No longer owned: the stands may offer it again.
    boosting = false;
    Show(effectJetpackObject, false);
    if (corouBooster) StopRoutine(corouBooster);
    corouBooster = {};
    tw.Kill();
    DoubleJumpOff();
}

void S_BoosterPlayer::MoveBooster(bool isRun) {
    if (isClick && isRun != isMoveBooster) isMoveBooster = isRun;
}

void S_BoosterPlayer::SetBooster() { S_SavePref::SetBooster(timeBooster); }

void S_BoosterPlayer::ShowWings(bool on) {
    if (idWing >= 0 && idWing < static_cast<int>(Wing.size())) Show(Wing[idWing], on);
}

void S_BoosterPlayer::SetWing(bool open) {
    if (open == isOpenWing) return;
    isOpenWing = open;
    OpenWing();
}

void S_BoosterPlayer::OpenWing() {
    if (idWing < 0 || idWing >= static_cast<int>(WingAnim.size()) || !WingAnim[idWing]) return;
    WingAnim[idWing]->SetBool("isOpen", isOpenWing);
}

void S_BoosterPlayer::SetTransformObject(bool status) {
    isObject = status;
    if (idWing >= 0 && idWing < static_cast<int>(WingAnim.size()) && WingAnim[idWing] &&
        WingAnim[idWing]->isActiveAndEnabled())
        WingAnim[idWing]->SetBool("isOpen", isOpenWing);
    Show(effectJetpackObject, status && boosting);
}

// --- timed boosters -------------------------------------------------------------------

engine::Routine S_BoosterPlayer::Ie_TimeBooster(int duration, engine::Text* text, engine::Image* fill,
                                                std::function<void()> on, std::function<void()> off) {
    on();
    if (duration < kShortestTimer || !fill) co_return;
    fill->fillAmount = 0.0f;
    tw = engine::TweenService::Current()
             .FloatTo(&gameObject(), &fill->fillAmount, 1.0f, static_cast<float>(duration))
             .WithEase(engine::Ease::Linear);
    co_await tw.Completion();
    off();
    if (text) {
        text->gameObject().SetActive(false);
        text->text.clear();
    }
}

void S_BoosterPlayer::SetDoubleJump() {
    if (isTurnX2Jump) return;
    engine::Text* text = listTimeBoosterTxts.size() > 1 ? listTimeBoosterTxts[1] : nullptr;
    corouBooster = StartRoutine(Ie_TimeBooster(
        timeX2Jump, text, uiFillX2Jump,
        [this] {
            Show(uiFillX2JumpGroup, true);
            Show(BtnX2Jump, false);
            if (playerMoveController) playerMoveController->isDoubleJump = true;
            isTurnX2Jump = true;
        },
        [this] {
            DoubleJumpOff();
            corouBooster = {};
        }));
}

void S_BoosterPlayer::DoubleJumpOff() {
    Show(uiFillX2JumpGroup, false);
    isTurnX2Jump = false;
    Show(BtnX2Jump, true);
    if (playerMoveController) playerMoveController->isDoubleJump = false;
}

void S_BoosterPlayer::SetLowerGravity() {
    if (isTurnLowGravity) return;
    engine::Log("Show1");
    engine::Text* text = listTimeBoosterTxts.empty() ? nullptr : listTimeBoosterTxts[0];
    // Without a gauge the timer never ends: low gravity stays for the rest of the scene.
    StartRoutine(Ie_TimeBooster(
        timeLowGravity, text, nullptr,
        [this] {
            Show(BtnLowGravity, false);
            if (playerMoveController) playerMoveController->isLowGravity = true;
            isTurnLowGravity = true;
        },
        [] {}));
}

// --- HUD offers -----------------------------------------------------------------------

void S_BoosterPlayer::Btn_Rw_Shield() { AskReward("use_shield_lv", "shield", &S_BoosterPlayer::TurnShield); }

void S_BoosterPlayer::Btn_Rw_Booster() { AskReward("use_jetPack_lv", "jet_pack", &S_BoosterPlayer::TurnBooster); }

void S_BoosterPlayer::AskReward(const char* placement, const char* type, void (S_BoosterPlayer::*grant)()) {
    AdManager* ads = AdManager::Ins;
    if (!ads) return;
    const engine::Ref<S_BoosterPlayer> self(this);
    ads->ShowRewardedVideo(placement + S_SavePref::GetIdLvMap(), [self, type, grant](bool rewarded) {
        S_BoosterPlayer* booster = self.get();
        if (!booster) return;
        if (!rewarded) {
            if (S_PopupManager::Ins) S_PopupManager::Ins->ShowRwFail();
            return;
        }
        (booster->*grant)();
        if (S_AudioManagerGame::Ins) S_AudioManagerGame::Ins->ResetAllAudio();
        if (LogEventManager::Ins)
            LogEventManager::Ins->LogAnalyticsEvent(
                "booster", {{"type", type},
                            {"level", S_SavePref::GetIdLvMap()},
                            {"time_played", fmt::format("{}", engine::Time::time() - S_SavePref::GetTimePlay())}});
    });
}
