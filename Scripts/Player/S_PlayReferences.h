#pragma once
// The player's scene-wide reference point: what the player carries (only the shovel
// counts as a key item, plus the rocket ammunition), the health bar used against armed
// enemies, the attack animation with its cool-down and the turn toward a target and back.
#include <functional>
#include <vector>

#include "Scripts/Gameplay/Items/typeKey.h"
#include "Scripts/Pattern/S_SingletonBaby.h"
#include "engine/math/Math.h"

namespace engine {
class Image;
class Object;
}  // namespace engine

class S_PlayerAnimationHandler;
class S_PlayerController;
class S_PlayerFire;
class S_PlayerMoveController;
class S_PlayerProcessing;

class S_PlayReferences : public S_SingletonBaby<S_PlayReferences> {
public:
    // --- carried ---
    bool isHaveShovel = false;
    int CountFood = 0;  // rocket ammunition: a configured starting value
    bool isHaveRocket = false;
    // Kept for the scenes; nothing reads them.
    bool isHaveKey = false;
    bool isHaveBox = false;
    int idBoxColor = 0;
    bool isBoxJump = false;
    bool isHaveValve = false;

    // --- configured ---
    engine::Object* uiFire = nullptr;
    S_PlayerFire* playerFire = nullptr;
    S_PlayerProcessing* playerProcess = nullptr;
    S_PlayerController* playerController = nullptr;
    S_PlayerMoveController* playerMove = nullptr;
    // HUD icons by index: 0 shovel, 3 rocket ammunition, 9 rocket weapon.
    std::vector<engine::Object*> listPlayerItems;
    engine::Object* spoon = nullptr;
    engine::Object* hpPlayer = nullptr;
    engine::Image* hpFill = nullptr;
    S_PlayerAnimationHandler* animPlayer = nullptr;

    // --- health: before the first ShowHp none is left, so the first weapon hit kills ---
    int countHp = 10;
    int hpCurrent = 0;

    // --- state ---
    bool isRo = false;
    bool isAttack = false;

    S_PlayerProcessing* PlayerProcess() const { return playerProcess; }

    // Key items; virtual so a test can stand in an inventory that holds other keys.
    virtual bool SetDataPlayer(typeKey typeItem);
    virtual bool GetDataPlayer(typeKey typeItem) const;
    // Carried items are never used up.
    virtual void RemoveKey(typeKey key);

    void SetItemUi(int index, bool status);
    void SetUseRocket(bool status);
    void ShowHp(bool status);
    bool SetHp();
    // The attack animation, with a 1 s cool-down.
    void Attack();
    // Turns toward `dir`, calls `ac`, then turns back.
    void LockAtTarget(engine::Vector3 dir, std::function<void()> ac);
    bool isMoving() const;
    bool isJumping() const;
    void SetOffspoon();
    void ResetData() {}

    static constexpr int kShovelIcon = 0;
    static constexpr int kAmmoIcon = 3;
    static constexpr int kRocketIcon = 9;
    static constexpr int kRocketLayer = 1;
    static constexpr float kAttackCoolDown = 1.0f;
    static constexpr float kLockTurnSeconds = 0.2f;
    static constexpr float kLookBackDelay = 1.0f;

protected:
    void Start() override;

private:
    engine::Routine Ie_LockAtTarget(engine::Vector3 dir, std::function<void()> ac);
    void SetBack(bool status);
};
