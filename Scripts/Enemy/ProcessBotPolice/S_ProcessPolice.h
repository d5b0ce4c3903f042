#pragma once
// A police character: ten hit points on a bar, its mover and its sight set up from its
// data, the reset on each enabling and the defeat (a key for an officer, an arena count
// for a bot).
#include <vector>

#include "Scripts/Enemy/ProcessBotPolice/S_DataBotPolice.h"
#include "Scripts/Enemy/ProcessBotPolice/S_IGetDmg.h"
#include "engine/core/Component.h"

namespace engine {
class Animator;
class Collider;
class Image;
class Object;
}  // namespace engine
class S_EventNPC;
class S_FieldOfView;
class S_Movement;

class S_ProcessPolice : public engine::Component, public S_IGetDmg {
public:
    engine::Animator* animBot = nullptr;
    const S_DataBotPolice* dataBot = nullptr;
    S_Movement* movement = nullptr;
    S_FieldOfView* policeLook = nullptr;
    static constexpr int HpMax = 10;
    int HpCurrent = HpMax;
    engine::Image* uiFieldHP = nullptr;
    engine::Object* Key = nullptr;
    engine::Collider* ColliderAttack = nullptr;
    std::vector<engine::Object*> objectUnActiveDie;
    S_EventNPC* eventNPC = nullptr;
    engine::Object* effectBeAttacked = nullptr;
    bool isBotNPC = false;
    bool isDie = false;

    // Each hit costs one point, whatever its damage; hits after the defeat are ignored.
    void GetDmg(int dmg) override;
    void SetAnimMove(float speed);
    void SetAnimState(const char* state);

protected:
    void Start() override;
    void OnEnable() override;

private:
    void Defeat();
    void ShowAlive(bool alive);
};
