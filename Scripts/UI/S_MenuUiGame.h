#pragma once
// Stand-in for the main menu and HUD until the real menu lands: the members the game
// flow calls, each recorded; the movement-control root that the hub's movement
// permission shows and hides; and the 10-frame fake loading panel.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

class S_MenuUiGame : public engine::Component {
public:
    // The on-screen movement controls.
    engine::Object* UiMove = nullptr;

    // Names of the calls received, in order.
    std::vector<std::string> calls;
    // The last object ActivateMenu was given.
    engine::Object* lastMenu = nullptr;

    static constexpr int kFakeLoadingFrames = 10;

    void StartGame();
    void CheckSave();
    void ActivateMenu(engine::Object* _menuToActivate);
    void SetAcInput(bool status);
    void SetActiveUiMove();
    // Shows the hub's loading panel for 10 frames, hides it, then runs the action.
    void FakeLoadingScreenGeneral(std::function<void()> _actionAfterLoad);

    int CountCalls(const std::string& name) const;

private:
    engine::Routine Ie_FakeLoading(std::function<void()> action);
};
