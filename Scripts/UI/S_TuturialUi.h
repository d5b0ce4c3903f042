#pragma once
// The three once-per-install tutorials: movement at the first start (move pad and camera
// rotation), transform when a police officer nears its target, and slap when an enemy
// first comes near. Each is remembered in the progress store.
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Object;
}

class S_TuturialUi : public engine::Component {
public:
    static S_TuturialUi* Ins;
    static constexpr float kMoveTutorialDelay = 2.0f;
    static constexpr float kMoveTutorialEndDelay = 1.0f;
    static constexpr int kMoveHint = 0;
    static constexpr int kRotationHint = 2;
    static constexpr int kTransformHint = 3;

    engine::Object* tutorialUi = nullptr;
    engine::Object* tutorialSlap = nullptr;
    std::vector<engine::Object*> ObjTutorials;
    engine::Object* uiBackGroup = nullptr;
    engine::Object* uiBackGroupTop = nullptr;
    std::vector<engine::Object*> listUiMains;
    engine::Object* btnTransform = nullptr;
    engine::Object* safeText = nullptr;
    engine::Object* slapButton = nullptr;

    bool isShow = false;
    bool isShowBG = true;
    bool isTurnOffMove = false;
    bool isTurnOffRotation = false;
    bool isTurnOffJump = false;
    bool isTurnOnJump = false;
    bool isTransformShowing = false;

    // A touch began on the move pad or the camera area (with false).
    void TurnOffBG(bool status);
    // A touch ended on the move pad.
    void TurnOffUiMove();
    // A touch ended on the camera area.
    void TurnOffUiRotation();
    void TurnOnUiJump();
    void TurnOffUiJump();
    void TurnOff();
    void TurnOnTransformTutorial();
    void TurnOffTransformTutorial();
    void ShowTutorialSlap(bool status);

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine Ie_MoveTutorial();
    bool HintShowing(int index) const;
    void SetBackgrounds(bool on);
    void HoldPause(bool hold);
};
