#pragma once
// A racer's contacts and fate: dead zones, the fall timer after a jump, the finish zone
// that makes it a winner, and death with its recycling a second later.
#include "engine/core/Component.h"

class S_AiController;
class S_PlayerAnimationHandler;

class S_AiProcessState : public engine::Component {
public:
    S_AiController* controller = nullptr;
    S_PlayerAnimationHandler* anim = nullptr;
    // Falling after a jump; written by the auto-runner.
    bool isJumpDown = false;
    bool isWin = false;
    bool isDie = false;
    bool isSlapping = false;
    // Seconds of falling after a jump, counting down from 0.
    float deathY = 0.0f;

    // More than this long falling after a jump kills.
    static constexpr float kFallDeathSeconds = 1.0f;
    static constexpr float kRecycleSeconds = 1.0f;

    void Die(bool isDeadZone);
    void DieCrashAi() { Die(false); }
    // Drops a pending hand-back from an earlier life.
    void CancelRecycle();

    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

private:
    void Win();
};
