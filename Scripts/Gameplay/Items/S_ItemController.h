#pragma once
// A puzzle device (door, lever, breakable wall, box place, lamp): it checks what the
// player must hold, records that it has run and starts its parts; scene events tie
// devices together. A looping device can be used again once its events call FinishLoop.
#include <vector>

#include "Scripts/Gameplay/Items/P_SceneEvent.h"
#include "Scripts/Gameplay/Items/S_IStartinteractive.h"
#include "Scripts/Gameplay/Items/S_Iinteractive.h"
#include "Scripts/Gameplay/Items/nameAudio.h"
#include "Scripts/Gameplay/Items/typeItem.h"
#include "Scripts/Gameplay/Items/typeKey.h"
#include "Scripts/Gameplay/Items/typeMainItem.h"
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {
class Object;
class Renderer;
}  // namespace engine

class S_PlayReferences;

class S_ItemController : public engine::Component, public S_Iinteractive {
public:
    // --- configured ---
    ::typeItem typeItem = ::typeItem::Rotation;
    std::vector<S_IStartinteractive*> ItemRunStart;
    std::vector<S_IStartinteractive*> ItemCurrentFinish;
    ::typeKey typeKey = ::typeKey::none;
    bool isLoop = false;
    ::typeMainItem typeMainItem = ::typeMainItem::none;
    engine::Renderer* renderLight = nullptr;
    engine::Color colorStart{1.0f, 0.0f, 0.0f, 1.0f};
    engine::Color colorTarget{0.0f, 1.0f, 0.0f, 1.0f};
    bool isUseKey = false;
    bool isRemoveKey = false;
    S_ItemController* itemControllerNext = nullptr;
    P_SceneEvent actionStart;
    engine::Object* tutorial = nullptr;
    ::nameAudio nameAudio = ::nameAudio::none;
    bool isTurnOffHint = false;
    // The inventory asked for keys; the scene's one when not configured.
    S_PlayReferences* inventory = nullptr;

    // --- state ---
    P_SceneEvent actionFinish;
    bool isRun = false;
    bool isRunAgain = false;

    bool IsRun() const { return isRun; }

    void ActionInteract() override { StartAction(); }
    void StartAction();
    void FinishLoop();
    void ShowTutorial();
    virtual void RunAudioPlay();

    static constexpr float kAttackIdleDelay = 1.0f;

protected:
    void Start() override;

private:
    // The key and kind checks; false ignores the use.
    bool CanRun(S_PlayReferences* refs);
    void SetLight(const engine::Color& color);
    S_PlayReferences* Inventory();
};
