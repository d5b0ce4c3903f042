#pragma once
// A treacherous platform: a character standing on it starts a warning, after which the
// platform falls away, tilts or vanishes. A platform that fell or vanished comes back
// two seconds later unless told not to. Its volume reacts to the player's "Charactor"
// collider.
#include <map>

#include "Scripts/Trap/typeTrap.h"
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/tween/Tween.h"

namespace engine {
class Collider;
}

class S_TrapFall : public engine::Component {
public:
    using TrapAction = void (S_TrapFall::*)();

    // --- configured ---
    float timeDelay = 2.0f;
    bool isContinueWhenGetOut = true;
    bool isReset = true;
    ::typeTrap typeTrap = ::typeTrap::Fall;
    engine::Vector3 agleRotation{0.0f};
    float targetChangeColor = 1.0f;

    // --- state ---
    bool isFall = false;
    bool isPlayerIn = false;
    engine::Vector3 posStart{0.0f};
    std::map<::typeTrap, TrapAction> actionTrap;
    // The warning's blink value, 0 or targetChangeColor; nothing is painted with it.
    float warningValue = 0.0f;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // Back at the recorded position, armed and switched on.
    void ResetTrap();

    // Motion figures.
    static constexpr float kFirstStep = 0.3f;
    static constexpr float kLastStep = 0.1f;
    static constexpr float kShakeSeconds = 1.0f;
    static constexpr engine::Vector3 kShakeStrength{0.01f, 0.01f, 0.0f};
    static constexpr int kShakeVibrato = 5;
    static constexpr float kFallShakeRandomness = 0.5f;
    static constexpr float kTiltShakeRandomness = 1.0f;
    static constexpr float kFallDistance = 20.0f;
    static constexpr float kFallSeconds = 1.0f;
    static constexpr float kTiltSeconds = 1.0f;
    static constexpr float kResetSeconds = 2.0f;

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    engine::Routine Ie_Warning();
    engine::Routine Ie_Fall();
    engine::Routine Ie_Rotation();
    void TrapFall();
    void TrapRotation();
    void TrapHide();
    void ScheduleReset();
    engine::Tween StartShake(float randomness);
    void FillActions();

    // A fall or tilt is moving the platform.
    bool acting_ = false;
};
