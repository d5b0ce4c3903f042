#pragma once
// A character mover: takes steering commands and reports moving-state changes once it
// has been set up.
#include <functional>

#include "Scripts/ControlPlayer/S_CharactorController.h"

class S_BaseCharacterMoveController : public S_CharactorController {
public:
    std::function<void(bool)> ChangeState;
    bool isMoving = false;
    bool isSetup = false;

    virtual void Move(const engine::Vector3& target, const engine::Vector3& moveVec,
                      float speedBooster) = 0;
    virtual void Teleport(const engine::Vector3& pos) = 0;
    virtual void TurnOnOffMover(bool isOn) = 0;
    virtual void TurnOffAll() = 0;
    virtual void CheckUpdateState() = 0;
    virtual void Setup();

    bool IsMoving() const { return isMoving; }

protected:
    void Update() override;
    void OnDisable() override;
};
