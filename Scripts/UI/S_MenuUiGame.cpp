#include "Scripts/UI/S_MenuUiGame.h"

#include <algorithm>

#include "Scripts/Game/S_GameManager.h"
#include "engine/core/Object.h"

void S_MenuUiGame::StartGame() {
    calls.emplace_back("StartGame");
}

void S_MenuUiGame::CheckSave() {
    calls.emplace_back("CheckSave");
}

void S_MenuUiGame::ActivateMenu(engine::Object* _menuToActivate) {
    calls.emplace_back("ActivateMenu");
    lastMenu = _menuToActivate;
    if (_menuToActivate) _menuToActivate->SetActive(true);
}

void S_MenuUiGame::SetAcInput(bool status) {
    calls.emplace_back("SetAcInput");
    if (UiMove) UiMove->SetActive(status);
}

void S_MenuUiGame::SetActiveUiMove() {
    calls.emplace_back("SetActiveUiMove");
    if (UiMove) UiMove->SetActive(false);
}

void S_MenuUiGame::FakeLoadingScreenGeneral(std::function<void()> _actionAfterLoad) {
    calls.emplace_back("FakeLoadingScreenGeneral");
    StartRoutine(Ie_FakeLoading(std::move(_actionAfterLoad)));
}

engine::Routine S_MenuUiGame::Ie_FakeLoading(std::function<void()> action) {
    engine::Object* panel = S_GameManager::Instance()->LoadingScreen;
    if (panel) panel->SetActive(true);
    for (int i = 0; i < kFakeLoadingFrames; ++i) co_await engine::NextFrame();
    if (panel) panel->SetActive(false);
    if (action) action();
}

int S_MenuUiGame::CountCalls(const std::string& name) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), name));
}
